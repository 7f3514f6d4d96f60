// Project settings: genre, format, runtime, home region and the stage regions considered, cast
// tier, union status, VP appetite, budget ceiling and contingency. The host gives the choices,
// ranges and labels; saving re-runs the pipeline keeping the producer's own work.

import { Settings2 } from "lucide-react";
import { useEffect, useState } from "react";
import {
  projectActions,
  type ProjectSettings,
  type ProjectSettingsOptions,
  type SettingChoice,
  type SettingRange,
} from "../analysis/projectStore";
import { ModalFrame } from "../documents/ModalFrame";
import { errorText } from "../lib/errors";
import { Button } from "../shell/ui/Button";
import { InputField, SelectField } from "../shell/ui/Field";

function CheckList({
  legend,
  choices,
  chosen,
  onChange,
}: {
  legend: string;
  choices: SettingChoice[];
  chosen: string[];
  onChange: (next: string[]) => void;
}) {
  return (
    <fieldset className="min-w-0">
      <legend className="mb-1 text-xs text-muted-foreground">{legend}</legend>
      <div className="grid grid-cols-2 gap-x-3 gap-y-1 sm:grid-cols-3">
        {choices.map((c) => (
          <label key={c.value} className="flex items-center gap-2 text-sm">
            <input
              type="checkbox"
              checked={chosen.includes(c.value)}
              onChange={(e) =>
                onChange(
                  e.target.checked ? [...chosen, c.value] : chosen.filter((v) => v !== c.value),
                )
              }
            />
            <span className="truncate">{c.label}</span>
          </label>
        ))}
      </div>
    </fieldset>
  );
}

/** A number setting with the host's range; an empty field is sent as "no number" and refused. */
function RangeField({
  range,
  label,
  value,
  onChange,
}: {
  range: SettingRange;
  label?: string;
  value: number;
  onChange: (value: number) => void;
}) {
  return (
    <InputField
      label={label ?? range.label}
      type="number"
      inputMode={range.step < 1 ? "decimal" : "numeric"}
      min={range.min}
      max={range.max}
      step={range.step}
      value={Number.isNaN(value) ? "" : value}
      onChange={(e) => onChange(e.target.value.trim() === "" ? Number.NaN : Number(e.target.value))}
    />
  );
}

type ChoiceSetting = "genre" | "format" | "homeRegion" | "castTier" | "unionStatus";
const CHOICE_SETTINGS: Record<
  ChoiceSetting,
  { label: string; choices: "genres" | "formats" | "regions" | "castTiers" | "unionStatuses" }
> = {
  genre: { label: "Genre", choices: "genres" },
  format: { label: "Format", choices: "formats" },
  homeRegion: { label: "Home region", choices: "regions" },
  castTier: { label: "Cast tier", choices: "castTiers" },
  unionStatus: { label: "Union status", choices: "unionStatuses" },
};

export function ProjectSettingsDialog({ onClose }: { onClose: () => void }) {
  const [options, setOptions] = useState<ProjectSettingsOptions | null>(null);
  const [draft, setDraft] = useState<ProjectSettings | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let live = true;
    Promise.all([projectActions.projectSettingsOptions(), projectActions.projectSettings()])
      .then(([o, s]) => {
        if (!live) return;
        setOptions(o);
        setDraft(s);
      })
      .catch((e: unknown) => live && setError(errorText(e)));
    return () => {
      live = false;
    };
  }, []);

  const set = <K extends keyof ProjectSettings>(key: K, value: ProjectSettings[K]) =>
    setDraft((d) => (d ? { ...d, [key]: value } : d));
  // The settings chosen from one list of the host's choices.
  const choice = (key: ChoiceSetting) =>
    options && draft ? (
      <SelectField
        label={CHOICE_SETTINGS[key].label}
        choices={options[CHOICE_SETTINGS[key].choices]}
        value={draft[key]}
        onChange={(e) => set(key, e.target.value)}
      />
    ) : null;

  const save = async () => {
    if (!draft) return;
    setSaving(true);
    setError(null);
    try {
      await projectActions.setProjectSettings(draft);
      onClose();
    } catch (e) {
      setError(errorText(e));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ModalFrame
      title="Project settings"
      icon={<Settings2 className="h-5 w-5 text-film-gold" aria-hidden />}
      description="Planning defaults for budget, methodology and stage matching. Saving re-runs the pipeline and keeps your edits, estimates and levers."
      onClose={onClose}
      className="max-w-[720px]"
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <div className="flex-1" />
          <Button variant="gold" disabled={!draft || saving} onClick={() => void save()}>
            {saving ? "Saving…" : "Save settings"}
          </Button>
        </>
      }
    >
      {error ? (
        <div
          role="alert"
          className="mb-3 rounded-md border border-destructive/60 bg-destructive/10 px-3 py-2 text-sm"
        >
          {error}
        </div>
      ) : null}
      {options && draft ? (
        <div className="grid gap-4 sm:grid-cols-2">
          {choice("genre")}
          {choice("format")}
          <div className="sm:col-span-2">
            <CheckList
              legend="Sub-genres"
              choices={options.genres.filter((g) => g.value !== draft.genre)}
              chosen={draft.subGenres.filter((g) => g !== draft.genre)}
              onChange={(next) => set("subGenres", next)}
            />
          </div>
          <RangeField
            range={options.targetRuntimeMin}
            value={draft.targetRuntimeMin}
            onChange={(v) => set("targetRuntimeMin", v)}
          />
          <RangeField
            range={options.budgetCeiling}
            label={`${options.budgetCeiling.label} ($)`}
            value={draft.budgetCeiling}
            onChange={(v) => set("budgetCeiling", v)}
          />
          {choice("homeRegion")}
          {choice("castTier")}
          <div className="sm:col-span-2">
            <CheckList
              legend="Stage regions considered"
              choices={options.regions}
              chosen={draft.acceptableStageRegions}
              onChange={(next) => set("acceptableStageRegions", next)}
            />
          </div>
          {choice("unionStatus")}
          <RangeField
            range={options.contingencyPct}
            value={draft.contingencyPct}
            onChange={(v) => set("contingencyPct", v)}
          />
          <label className="flex min-w-0 flex-col gap-1 text-xs sm:col-span-2">
            <span className="text-muted-foreground">
              {options.virtualAppetite.label}: {draft.virtualAppetite}/100
            </span>
            <input
              type="range"
              min={options.virtualAppetite.min}
              max={options.virtualAppetite.max}
              step={options.virtualAppetite.step}
              value={draft.virtualAppetite}
              onChange={(e) => set("virtualAppetite", Number(e.target.value))}
              className="accent-[hsl(var(--film-gold))]"
            />
          </label>
        </div>
      ) : error ? null : (
        <p className="text-sm text-muted-foreground">Loading settings…</p>
      )}
    </ModalFrame>
  );
}
