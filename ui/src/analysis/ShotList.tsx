import { Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import type {
  LightingPreset,
  Scene,
  Shot,
  ShotComplexity,
  ShotSize,
  VfxNeed,
} from "../lib/generated/records";
import { invokeCommand } from "../lib/host";
import { cn } from "../lib/cn";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { InputField, SelectField, TextAreaField } from "../shell/ui/Field";
import { labelOf, type AnalysisLabels } from "./analysisLabels";
import { projectActions } from "./projectStore";
import { useDraftText } from "./useDraftText";

/** The one-line summaries of the scene's shots, asked of the host whenever the shots change. */
function useShotSummaries(shots: Shot[]): string[] {
  const [summaries, setSummaries] = useState<{ shots: Shot[]; lines: string[] } | null>(null);
  useEffect(() => {
    let live = true;
    invokeCommand<string[]>("analysis_shot_summaries", { shots }).then(
      (lines) => live && setSummaries({ shots, lines }),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [shots]);
  return summaries?.shots === shots ? summaries.lines : [];
}

export function ShotList({
  scene,
  labels,
  expandedShotId,
  onToggle,
  onRemoved,
}: {
  scene: Scene;
  labels: AnalysisLabels | null;
  expandedShotId: string | null;
  onToggle: (shotId: string) => void;
  onRemoved: () => void;
}) {
  const summaries = useShotSummaries(scene.suggestedShots);
  return (
    <ul className="flex flex-col gap-2" aria-label="Shots">
      {scene.suggestedShots.map((shot, i) => {
        const expanded = shot.id === expandedShotId;
        return (
          <li
            key={shot.id}
            className={cn("rounded-lg border border-border", expanded && "border-primary/50")}
          >
            <button
              type="button"
              aria-expanded={expanded}
              aria-label={`Shot ${shot.code}, ${shot.size}, ${labelOf(labels?.cameraMoves, shot.move)}`}
              onClick={() => onToggle(shot.id)}
              className="flex w-full flex-col gap-1 rounded-lg px-3 py-2 text-left hover:bg-secondary/40 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
            >
              <span className="flex flex-wrap items-center gap-1.5">
                <span className="font-mono text-xs font-semibold text-film-gold">{shot.code}</span>
                <span className="text-xs font-medium">{shot.size}</span>
                <Badge variant="outline">{labelOf(labels?.cameraMoves, shot.move)}</Badge>
                {shot.userAdded ? <Badge variant="default">User</Badge> : null}
                <span className="ml-auto font-mono text-[11px] text-muted-foreground">
                  {shot.lensMm ?? 35}mm
                </span>
              </span>
              <span className="line-clamp-2 text-xs">{shot.description}</span>
              <span className="text-[11px] text-muted-foreground" data-testid="shot-summary">
                {summaries[i] ?? ""}
              </span>
            </button>
            {expanded ? (
              <ShotEditor sceneId={scene.id} shot={shot} labels={labels} onRemoved={onRemoved} />
            ) : null}
          </li>
        );
      })}
    </ul>
  );
}

/** A whole number from a field: empty or not a number gives `fallback`, zero too when
 * `zeroIsEmpty`. */
export function wholeNumberOr(text: string, fallback: number, zeroIsEmpty: boolean): number {
  const value = Math.round(Number(text));
  if (text.trim() === "" || !Number.isFinite(value)) return fallback;
  if (zeroIsEmpty && value === 0) return fallback;
  return value;
}

function ShotEditor({
  sceneId,
  shot,
  labels,
  onRemoved,
}: {
  sceneId: string;
  shot: Shot;
  labels: AnalysisLabels | null;
  onRemoved: () => void;
}) {
  const update = (changes: Partial<Shot>) =>
    void projectActions.updateShot(sceneId, shot.id, changes);
  const description = useDraftText(
    shot.description,
    (text) => projectActions.updateShot(sceneId, shot.id, { description: text }),
    0,
  );
  const notes = useDraftText(
    shot.notes,
    (text) => projectActions.updateShot(sceneId, shot.id, { notes: text }),
    0,
  );
  const fallback = (value: string) => [{ value, label: value }];

  return (
    <div className="grid grid-cols-2 gap-2 border-t border-border p-3" data-testid="shot-editor">
      <SelectField
        label="Technique"
        value={shot.move}
        choices={labels?.cameraMoves ?? fallback(shot.move)}
        onChange={(e) => update({ move: e.target.value })}
      />
      <SelectField
        label="Size"
        value={shot.size}
        choices={labels?.shotSizes ?? fallback(shot.size)}
        onChange={(e) => update({ size: e.target.value as ShotSize })}
      />
      <SelectField
        label="Complexity"
        value={shot.complexity ?? "moderate"}
        choices={labels?.complexities ?? fallback(shot.complexity)}
        onChange={(e) => update({ complexity: e.target.value as ShotComplexity })}
      />
      <SelectField
        label="VFX need"
        value={shot.vfxNeed ?? "none"}
        choices={labels?.vfxNeeds ?? fallback(shot.vfxNeed)}
        onChange={(e) => update({ vfxNeed: e.target.value as VfxNeed })}
      />
      <SelectField
        label="Lighting"
        value={shot.lightingPreset ?? "three-point"}
        choices={labels?.lightingPresets ?? fallback(shot.lightingPreset)}
        onChange={(e) => update({ lightingPreset: e.target.value as LightingPreset })}
      />
      <NumberEditor
        label="Lens (mm)"
        value={shot.lensMm ?? 35}
        min={12}
        max={200}
        onCommit={(t) => update({ lensMm: wholeNumberOr(t, 35, true) })}
      />
      <NumberEditor
        label="Setup (min)"
        value={shot.setupMinutes}
        min={5}
        max={180}
        onCommit={(t) => update({ setupMinutes: wholeNumberOr(t, 20, true) })}
      />
      <NumberEditor
        label="Crowd size"
        value={shot.crowdSize}
        min={0}
        max={500}
        onCommit={(t) => update({ crowdSize: wholeNumberOr(t, 0, false) })}
      />
      <InputField
        label="Description"
        className="col-span-2"
        value={description.draft}
        onChange={(e) => description.change(e.target.value)}
      />
      <TextAreaField
        label="Notes"
        className="col-span-2"
        rows={2}
        placeholder="Blocking, performance, gear notes…"
        value={notes.draft}
        onChange={(e) => notes.change(e.target.value)}
      />
      <Button
        variant="destructive"
        size="sm"
        className="col-span-2"
        tooltip="Remove this shot and reprice budget"
        onClick={() => {
          onRemoved();
          void projectActions.removeShot(sceneId, shot.id);
        }}
      >
        <Trash2 className="h-3.5 w-3.5" aria-hidden="true" />
        Remove shot
      </Button>
    </div>
  );
}

/** A number field that shows the store's value and applies a change at once. */
function NumberEditor({
  label,
  value,
  min,
  max,
  onCommit,
}: {
  label: string;
  value: number;
  min: number;
  max: number;
  onCommit: (text: string) => void;
}) {
  const [text, setText] = useState<string | null>(null);
  return (
    <InputField
      label={label}
      type="number"
      min={min}
      max={max}
      value={text ?? String(value)}
      onChange={(e) => {
        setText(e.target.value);
        onCommit(e.target.value);
      }}
      onBlur={() => setText(null)}
    />
  );
}
