// The Lights, Ref and Boards tabs of the Previz side panel.

import { ImagePlus, Trash2 } from "lucide-react";
import { useRef, useState } from "react";
import { projectActions, useProject } from "../analysis/projectStore";
import type { PrevizLightingLevels, PrevizScene } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { InputField } from "../shell/ui/Field";
import type { PanelProps } from "./PrevizSidePanel";
import { Slider } from "./PrevizSidePanel";
import { DEFAULT_LIGHT_LEVELS, viewLine } from "./previzView";
import { readReferenceImage } from "./referenceImage";

const LIGHT_SLIDERS: Array<{ key: keyof PrevizLightingLevels; label: string; max: number }> = [
  { key: "key", label: "Key", max: 2.5 },
  { key: "fill", label: "Fill", max: 1.5 },
  { key: "back", label: "Back / rim", max: 1.5 },
  { key: "ambient", label: "Ambient", max: 1 },
];

export function LightsTab({ sceneId, previz }: { sceneId: string; previz: PrevizScene | null }) {
  const levels = useProject((s) => s.previzWorkbench[sceneId]?.lighting) ?? DEFAULT_LIGHT_LEVELS;
  const set = (next: PrevizLightingLevels) => void projectActions.setPrevizLighting(sceneId, next);
  return (
    <div className="flex flex-col gap-3">
      <p className="text-xs text-muted-foreground">
        Key / fill / back / ambient for G&amp;E planning. Markers show in the 3D view.
      </p>
      {LIGHT_SLIDERS.map((s) => (
        <Slider
          key={s.key}
          label={s.label}
          min={0}
          max={s.max}
          step={0.05}
          value={levels[s.key]}
          readout={levels[s.key].toFixed(2)}
          onChange={(v) => set({ ...levels, [s.key]: Math.round(v * 100) / 100 })}
        />
      ))}
      <Slider
        label="Color temp (K)"
        min={2800}
        max={7000}
        step={50}
        value={levels.tempK}
        readout={`${levels.tempK}K`}
        onChange={(tempK) => set({ ...levels, tempK })}
      />
      <Button variant="outline" size="sm" onClick={() => set(DEFAULT_LIGHT_LEVELS)}>
        Reset lights
      </Button>
      {previz ? (
        <p className="text-xs leading-relaxed text-muted-foreground">
          {previz.lighting.volumeInteractionNote}
        </p>
      ) : null}
    </div>
  );
}

export function ReferenceTab({ sceneId }: { sceneId: string }) {
  const entry = useProject((s) => s.previzWorkbench[sceneId]);
  const input = useRef<HTMLInputElement>(null);
  const [error, setError] = useState<string | null>(null);
  const pick = async (file: File | undefined) => {
    if (!file) return;
    const read = await readReferenceImage(file);
    if ("error" in read) return setError(read.error);
    setError(null);
    await projectActions.setSceneReferenceImage(sceneId, read.url, file.name);
  };
  return (
    <div className="flex flex-col gap-3">
      <p className="text-xs text-muted-foreground">
        Add a location or design plate (e.g. South Indian palace reference) as a background plane
        for spatial matching while you plan cameras.
      </p>
      <Button
        variant="gold"
        size="sm"
        tooltip="Upload a reference still or concept plate"
        onClick={() => input.current?.click()}
      >
        <ImagePlus size={14} aria-hidden />
        Upload reference image
      </Button>
      <input
        ref={input}
        type="file"
        accept="image/png,image/jpeg,image/webp"
        className="hidden"
        aria-label="Reference image file"
        data-testid="reference-file"
        onChange={(e) => {
          void pick(e.target.files?.[0]);
          e.target.value = "";
        }}
      />
      {error ? (
        <p role="alert" className="text-xs text-cost-up">
          {error}
        </p>
      ) : null}
      {entry?.referenceImageUrl ? (
        <div className="flex flex-col gap-2">
          <img
            src={entry.referenceImageUrl}
            alt="Reference plate"
            className="max-h-40 w-full rounded border border-border object-contain"
          />
          {entry.referenceLabel ? (
            <p className="truncate text-xs" data-testid="reference-label">
              {entry.referenceLabel}
            </p>
          ) : null}
          <Button
            variant="outline"
            size="sm"
            onClick={() => void projectActions.setSceneReferenceImage(sceneId, null)}
          >
            Clear reference
          </Button>
        </div>
      ) : null}
      <p className="text-xs text-muted-foreground">
        Tip: set Environment class to <strong>period build</strong> or{" "}
        <strong>exotic location</strong> in Breakdown for palace-scale blockouts, then drop the
        plate behind the set.
      </p>
    </div>
  );
}

export function BoardsTab(p: PanelProps & { sceneId: string }) {
  const views = useProject((s) => s.previzWorkbench[p.sceneId]?.savedViews) ?? [];
  const apply = async (viewId: string, shotId: string) => {
    await projectActions.applyStoryboardView(p.sceneId, viewId);
    p.onPickShot(shotId);
  };
  return (
    <div className="flex flex-col gap-3">
      <InputField
        label="Label for next save"
        placeholder="e.g. Hero wide · palace steps"
        value={p.label}
        onChange={(e) => p.onLabel(e.target.value)}
      />
      <Button variant="gold" size="sm" disabled={!p.camera} onClick={p.onSave}>
        Save current view
      </Button>
      {views.length === 0 ? (
        <p className="text-xs text-muted-foreground">
          No storyboard views yet. Frame a shot and save it.
        </p>
      ) : (
        <ul className="flex flex-col gap-2" aria-label="Saved views">
          {views.map((v) => (
            <li key={v.id} className="flex items-center gap-2 rounded-md border border-border p-2">
              <div className="min-w-0 flex-1">
                <p className="truncate text-xs font-semibold">{v.label}</p>
                <p className="truncate font-mono text-[11px] text-muted-foreground">
                  {viewLine(v, p.moveLabel(v.move))}
                </p>
              </div>
              <Button
                variant="secondary"
                size="sm"
                aria-label={`Apply ${v.label}`}
                onClick={() => void apply(v.id, v.shotId)}
              >
                Apply
              </Button>
              <Button
                variant="ghost"
                size="icon"
                className="h-8 w-8"
                aria-label={`Delete ${v.label}`}
                onClick={() => void projectActions.deleteStoryboardView(p.sceneId, v.id)}
              >
                <Trash2 size={14} aria-hidden />
              </Button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
