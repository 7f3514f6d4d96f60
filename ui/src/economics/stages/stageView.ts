// Pure view helpers of the Stages page: which match is shown, the header counts and the texts of a
// stage card and of the detail panel.

import type { BudgetSchedule, StageMatch, StageOption } from "../../lib/generated/records";

/** "operator-only" → "Operator-only". */
export function capitalize(text: string): string {
  return text.length ? text[0]!.toUpperCase() + text.slice(1) : text;
}

/** The selected match; else the first qualifying one; else (all disqualified) the first. */
export function shownStage(
  matches: readonly StageMatch[],
  selectedStageId: string | null,
): StageMatch | null {
  return (
    matches.find((m) => m.option.id === selectedStageId) ??
    matches.find((m) => !m.disqualified) ??
    matches[0] ??
    null
  );
}

export function qualifyingCount(matches: readonly StageMatch[]): number {
  return matches.filter((m) => !m.disqualified).length;
}

export function stagesHeaderLine(schedule: BudgetSchedule, matches: readonly StageMatch[]): string {
  return (
    `${schedule.hybridVolumeDays} volume shoot days · ${schedule.volumePrepDays} prep · ` +
    `${qualifyingCount(matches)} of ${matches.length} stages fit`
  );
}

export function cardBadge(match: StageMatch): { text: string; variant: "danger" | "success" } {
  return match.disqualified
    ? { text: "DQ", variant: "danger" }
    : { text: `${match.fitScore} fit`, variant: "success" };
}

/** The four facts of a stage card, in two columns. */
export function cardFacts(option: StageOption): string[] {
  return [
    `Wall ${option.wall.widthM}×${option.wall.heightM}m`,
    `Pitch ${option.wall.pixelPitchMm}mm`,
    `Floor ${option.floorM.width}×${option.floorM.depth}m`,
    `UE ${capitalize(option.ueSupport)}`,
  ];
}

const yesNo = (value: boolean) => (value ? "Yes" : "No");

/** The detail panel's definition list; `money` formats the prep day rate. */
export function stageDetails(
  option: StageOption,
  money: (amount: number) => string,
): [string, string][] {
  return [
    ["Tracking", option.tracking],
    ["Media server", option.mediaServer],
    ["Curve", `${option.wall.curveDeg}°`],
    ["Ceiling panels", yesNo(option.wall.ceilingPanel)],
    ["Car capable", yesNo(option.carCapable)],
    ["Brain bar included", yesNo(option.includesBrainBar)],
    ["Min days", String(option.minDays)],
    ["Prep day rate", money(option.prepDayRate)],
    ["Source", option.source],
  ].map(([term, value]) => [term!, capitalize(value!)]);
}
