// The Previz page: the selected scene's 3D blockout with its overlays, and the workbench panel.
// Persistent changes go through the project store; the page keeps only view state.

import { Box, Save } from "lucide-react";
import { lazy, Suspense, useCallback, useMemo, useState } from "react";
import { labelOf, useAnalysisLabels } from "../analysis/analysisLabels";
import { projectActions, useProject } from "../analysis/projectStore";
import { cn } from "../lib/cn";
import type { PrevizCamera, PrevizScene, Scene } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { ResultGate } from "../economics/stages/ResultGate";
import { PrevizSidePanel, type PanelTab } from "./PrevizSidePanel";
import { LoadingKnot } from "./LoadingKnot";
import { activeCamera, cameraLine, DEFAULT_LIGHT_LEVELS, perfSuffix } from "./previzView";

// The renderer (three.js) is a chunk of its own: the panel and the overlays show at once, and the
// knot stands in until the renderer has loaded.
const PrevizViewport = lazy(() =>
  import("./PrevizViewport").then((m) => ({ default: m.PrevizViewport })),
);

export function PrevizPage() {
  return (
    <ResultGate
      icon={<Box size={28} aria-hidden />}
      title="Previz not ready"
      description="Upload a script (pipeline runs automatically) to compile blockout environments, cameras from coverage, lighting, and LED volume mock dimensions."
    >
      {() => <PrevizWorkbench />}
    </ResultGate>
  );
}

function PrevizWorkbench() {
  const scenes = useProject((s) => s.result!.breakdown.scenes);
  const selectedSceneId = useProject((s) => s.selectedSceneId);
  const previz = useProject((s) => s.previz);
  const stageName = useProject(
    (s) => s.result!.stages.find((m) => m.option.id === s.selectedStageId)?.option.name ?? null,
  );
  const labels = useAnalysisLabels();
  const moveLabel = useCallback((move: string) => labelOf(labels?.cameraMoves, move), [labels]);

  const [volumeOn, setVolumeOn] = useState(true);
  const [localShotId, setLocalShotId] = useState<string | null>(null);
  const [tab, setTab] = useState<PanelTab>("shots");
  const [label, setLabel] = useState("");

  const scene: Scene | null = scenes.find((s) => s.id === selectedSceneId) ?? scenes[0] ?? null;
  const camera = activeCamera(previz, localShotId);

  const pickScene = (sceneId: string) => {
    setLocalShotId(null);
    void projectActions.setSelectedSceneId(sceneId);
  };
  const save = () => {
    if (!scene || !camera) return;
    const notes = scene.suggestedShots.find((s) => s.id === camera.shotId)?.notes ?? "";
    void projectActions.saveStoryboardView(scene.id, {
      label: label.trim() || undefined,
      notes,
      shotId: camera.shotId,
    });
    setLabel("");
  };

  return (
    <div className="flex h-full min-h-0">
      <section
        className="relative min-w-0 flex-1 overflow-hidden bg-[#0a0a0c]"
        aria-label="Previz viewport"
      >
        {previz ? (
          <>
            <Viewport previz={previz} camera={camera} moveLabel={moveLabel} volumeOn={volumeOn} />
            <Overlays
              scene={scene}
              previz={previz}
              camera={camera}
              moveLabel={moveLabel}
              stageName={stageName}
              volumeOn={volumeOn}
              onVolume={() => setVolumeOn((v) => !v)}
              onSave={save}
            />
          </>
        ) : (
          <p className="absolute inset-x-0 top-1/2 text-center text-sm text-muted-foreground">
            Select a scene to compile previz.
          </p>
        )}
      </section>
      <PrevizSidePanel
        scenes={scenes}
        scene={scene}
        previz={previz}
        camera={camera}
        moveLabel={moveLabel}
        tab={tab}
        onTab={setTab}
        onPickScene={pickScene}
        onPickShot={setLocalShotId}
        label={label}
        onLabel={setLabel}
        onSave={save}
      />
    </div>
  );
}

function Viewport(props: {
  previz: PrevizScene;
  camera: PrevizCamera | null;
  moveLabel: (move: string) => string;
  volumeOn: boolean;
}) {
  const levels = props.previz.lightingLevels ?? DEFAULT_LIGHT_LEVELS;
  const move = props.camera ? props.moveLabel(props.camera.move) : "";
  const stableLevels = useMemo(
    () => levels,
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [levels.key, levels.fill, levels.back, levels.ambient, levels.tempK],
  );
  return (
    <Suspense fallback={<LoadingKnot />}>
      <PrevizViewport
        previz={props.previz}
        camera={props.camera}
        moveLabel={move}
        levels={stableLevels}
        volumeOn={props.volumeOn}
      />
    </Suspense>
  );
}

const overlayBox =
  "pointer-events-auto rounded-md border border-border/60 bg-background/75 px-3 py-2 backdrop-blur-sm";

function Overlays(p: {
  scene: Scene | null;
  previz: PrevizScene;
  camera: PrevizCamera | null;
  moveLabel: (move: string) => string;
  stageName: string | null;
  volumeOn: boolean;
  onVolume: () => void;
  onSave: () => void;
}) {
  const warning = p.camera?.warnings[0];
  const perf = perfSuffix(p.previz);
  return (
    <div className="pointer-events-none absolute inset-0 flex flex-col justify-between p-3">
      <div className="flex items-start justify-between gap-3">
        <div className={cn(overlayBox, "min-w-0 max-w-[60%]")} data-testid="previz-title">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F4 · Production previz
          </p>
          <h2 className="truncate font-display text-lg font-semibold" data-testid="previz-heading">
            {p.scene?.heading ?? "—"}
          </h2>
          {p.previz.referenceLabel ? (
            <p className="truncate text-xs text-muted-foreground">{`Ref: ${p.previz.referenceLabel}`}</p>
          ) : null}
        </div>
        <div className="pointer-events-auto flex shrink-0 gap-2">
          <Button
            size="sm"
            variant={p.volumeOn ? "gold" : "secondary"}
            aria-pressed={p.volumeOn}
            tooltip={p.volumeOn ? "Hide the LED volume stage mock" : "Show LED volume stage mock"}
            onClick={p.onVolume}
          >
            <Box size={14} aria-hidden />
            Volume
          </Button>
          <Button
            size="sm"
            variant="secondary"
            disabled={!p.scene || !p.camera}
            tooltip="Save current camera as a storyboard view"
            onClick={p.onSave}
          >
            <Save size={14} aria-hidden />
            Save view
          </Button>
        </div>
      </div>
      <div className="flex items-end justify-between gap-3">
        <div className={cn(overlayBox, "min-w-0 max-w-[58%] text-xs")} data-testid="previz-camera">
          {p.camera ? (
            <>
              <p className="truncate font-mono">
                {cameraLine(p.camera, p.moveLabel(p.camera.move))}
              </p>
              {warning ? (
                <p className="line-clamp-2 text-amber-400" data-testid="previz-warning">
                  {warning}
                </p>
              ) : null}
            </>
          ) : (
            <p>No camera</p>
          )}
        </div>
        <p
          className={cn(overlayBox, "min-w-0 max-w-[40%] text-right text-xs")}
          data-testid="previz-stage"
        >
          {`Stage: ${p.stageName ?? "No stage selected"}`}
          {perf ? <span className="text-film-gold">{perf}</span> : null}
        </p>
      </div>
    </div>
  );
}
