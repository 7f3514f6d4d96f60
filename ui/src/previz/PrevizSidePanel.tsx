// The Previz side panel: scene list, then the Shots / Camera / Lights / Ref / Boards tabs.

import { Film } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { projectActions } from "../analysis/projectStore";
import { cn } from "../lib/cn";
import type { PrevizCamera, PrevizScene, Scene } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { BoardsTab, LightsTab, ReferenceTab } from "./PrevizTabs";
import { NUDGES, nudgeTweak, pointLine, sceneRowLabel } from "./previzView";

export type PanelTab = "shots" | "camera" | "lights" | "reference" | "boards";

const TABS: Array<{ id: PanelTab; label: string }> = [
  { id: "shots", label: "Shots" },
  { id: "camera", label: "Camera" },
  { id: "lights", label: "Lights" },
  { id: "reference", label: "Ref" },
  { id: "boards", label: "Boards" },
];

export interface PanelProps {
  scenes: Scene[];
  scene: Scene | null;
  previz: PrevizScene | null;
  camera: PrevizCamera | null;
  moveLabel: (move: string) => string;
  tab: PanelTab;
  onTab: (tab: PanelTab) => void;
  onPickScene: (sceneId: string) => void;
  onPickShot: (shotId: string) => void;
  label: string;
  onLabel: (label: string) => void;
  onSave: () => void;
}

export function PrevizSidePanel(p: PanelProps) {
  return (
    <aside
      className="flex w-[320px] shrink-0 flex-col overflow-hidden border-l border-border bg-card/40"
      aria-label="Previz workbench"
    >
      <div className="shrink-0 border-b border-border p-4">
        <h2 className="font-display text-base font-semibold">Scenes</h2>
        <p className="text-xs text-muted-foreground">Coverage → cameras · lights · refs · boards</p>
        <ul className="mt-2 max-h-32 overflow-y-auto pr-1" aria-label="Scenes">
          {p.scenes.map((s) => (
            <li key={s.id}>
              <button
                type="button"
                aria-current={s.id === p.scene?.id ? "true" : undefined}
                onClick={() => p.onPickScene(s.id)}
                className={cn(
                  "w-full truncate rounded px-2 py-1 text-left text-xs hover:bg-secondary/70 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                  s.id === p.scene?.id && "bg-secondary font-semibold text-film-gold",
                )}
              >
                {sceneRowLabel(s.index, s.heading)}
              </button>
            </li>
          ))}
        </ul>
      </div>
      <div
        role="tablist"
        aria-label="Workbench"
        className="flex shrink-0 border-b border-border px-2"
      >
        {TABS.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            id={`previz-tab-${t.id}`}
            aria-selected={p.tab === t.id}
            aria-controls="previz-tabpanel"
            onClick={() => p.onTab(t.id)}
            className={cn(
              "flex-1 border-b-2 border-transparent px-1 py-2 text-xs font-medium text-muted-foreground hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
              p.tab === t.id && "border-film-gold text-foreground",
            )}
          >
            {t.label}
          </button>
        ))}
      </div>
      <div
        role="tabpanel"
        id="previz-tabpanel"
        aria-labelledby={`previz-tab-${p.tab}`}
        className="min-h-0 flex-1 overflow-y-auto p-4 text-sm"
      >
        <TabBody {...p} />
      </div>
    </aside>
  );
}

function TabBody(p: PanelProps) {
  const scene = p.scene;
  switch (p.tab) {
    case "shots":
      return <ShotsTab {...p} />;
    case "camera":
      return scene && p.camera ? <CameraTab sceneId={scene.id} camera={p.camera} /> : null;
    case "lights":
      return scene ? <LightsTab sceneId={scene.id} previz={p.previz} /> : null;
    case "reference":
      return scene ? <ReferenceTab sceneId={scene.id} /> : null;
    case "boards":
      return scene ? <BoardsTab {...p} sceneId={scene.id} /> : null;
  }
}

function ShotsTab(p: PanelProps) {
  const navigate = useNavigate();
  const shots = p.scene?.suggestedShots ?? [];
  return (
    <div className="flex flex-col gap-2">
      {shots.length === 0 ? (
        <p className="text-muted-foreground">No shots — add coverage in Breakdown.</p>
      ) : (
        <ul className="flex flex-col gap-1.5" aria-label="Shots">
          {shots.map((shot) => {
            const cam = p.previz?.cameras.find((c) => c.shotId === shot.id);
            const active = p.camera?.shotId === shot.id;
            return (
              <li key={shot.id}>
                <button
                  type="button"
                  aria-pressed={active}
                  onClick={() => p.onPickShot(shot.id)}
                  className={cn(
                    "w-full rounded-md border border-border p-2 text-left hover:border-primary/40 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                    active && "border-film-gold/50 bg-secondary",
                  )}
                >
                  <span className="flex items-center justify-between gap-2">
                    <span className="font-mono text-xs font-semibold">{shot.code}</span>
                    <Badge variant="outline">{`${cam?.lensMm ?? shot.lensMm ?? 35}mm`}</Badge>
                  </span>
                  <span className="block text-xs text-muted-foreground">
                    {`${shot.size} · ${p.moveLabel(shot.move)}${shot.userAdded ? " · user" : ""}`}
                  </span>
                  {shot.notes ? (
                    <span className="line-clamp-2 text-xs italic">{shot.notes}</span>
                  ) : null}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <Button variant="outline" size="sm" onClick={() => navigate("/breakdown")}>
        <Film size={14} aria-hidden />
        Edit coverage in Breakdown
      </Button>
    </div>
  );
}

function CameraTab({ sceneId, camera }: { sceneId: string; camera: PrevizCamera }) {
  const tweak = (t: Parameters<typeof projectActions.tweakPrevizCamera>[2]) =>
    void projectActions.tweakPrevizCamera(sceneId, camera.shotId, t);
  return (
    <div className="flex flex-col gap-3">
      <p className="text-xs text-muted-foreground">
        Nudge the active camera for planning. Orbit still works in the viewport; saved views store
        these numbers.
      </p>
      <div className="grid grid-cols-4 gap-1.5">
        {NUDGES.map((n) => (
          <Button
            key={n.label}
            variant="secondary"
            size="sm"
            className="px-1"
            onClick={() => tweak(nudgeTweak(camera, n))}
          >
            {n.label}
          </Button>
        ))}
      </div>
      <Slider
        label="Lens (mm)"
        min={14}
        max={135}
        step={1}
        value={camera.lensMm}
        readout={`${camera.lensMm}mm`}
        onChange={(lensMm) => tweak({ lensMm })}
      />
      <Slider
        label="T-stop"
        min={1.4}
        max={11}
        step={0.1}
        value={camera.tStop}
        readout={`T${camera.tStop.toFixed(1)}`}
        onChange={(tStop) => tweak({ tStop: Math.round(tStop * 10) / 10 })}
      />
      <p className="font-mono text-xs text-muted-foreground" data-testid="camera-position">
        pos {pointLine(camera.position)}
      </p>
      <p className="font-mono text-xs text-muted-foreground" data-testid="camera-look">
        look {pointLine(camera.lookAt)}
      </p>
    </div>
  );
}

export function Slider(props: {
  label: string;
  min: number;
  max: number;
  step: number;
  value: number;
  readout: string;
  onChange: (value: number) => void;
}) {
  return (
    <label className="flex flex-col gap-1 text-xs">
      <span className="flex justify-between">
        <span className="text-muted-foreground">{props.label}</span>
        <span className="font-mono">{props.readout}</span>
      </span>
      <input
        type="range"
        min={props.min}
        max={props.max}
        step={props.step}
        value={props.value}
        aria-label={props.label}
        onChange={(e) => props.onChange(Number(e.target.value))}
        className="accent-film-gold"
      />
    </label>
  );
}
