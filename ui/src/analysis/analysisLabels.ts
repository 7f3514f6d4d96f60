// The label tables of the analysis pages, asked of the host once and kept for the session.

import { useEffect, useState } from "react";
import { hostAvailable, invokeCommand } from "../lib/host";
import type { Methodology } from "../lib/generated/records";

export interface ChoiceLabel {
  value: string;
  label: string;
}

export interface MethodologyLabel {
  value: Methodology;
  short: string;
  long: string;
  description: string;
  colour: string;
}

export interface AnalysisLabels {
  methodologies: MethodologyLabel[];
  environmentClasses: ChoiceLabel[];
  cameraMoves: Array<ChoiceLabel & { setupMinutes: number }>;
  shotSizes: ChoiceLabel[];
  complexities: ChoiceLabel[];
  vfxNeeds: ChoiceLabel[];
  lightingPresets: ChoiceLabel[];
  flags: ChoiceLabel[];
}

let cached: Promise<AnalysisLabels> | null = null;

export function loadAnalysisLabels(): Promise<AnalysisLabels> {
  if (!cached) {
    cached = invokeCommand<AnalysisLabels>("analysis_labels");
    cached.catch(() => {
      cached = null; // asked again next time
    });
  }
  return cached;
}

/** The label tables, or null until the host has answered. */
export function useAnalysisLabels(): AnalysisLabels | null {
  const [labels, setLabels] = useState<AnalysisLabels | null>(null);
  useEffect(() => {
    if (!hostAvailable()) return;
    let live = true;
    loadAnalysisLabels().then(
      (value) => live && setLabels(value),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return labels;
}

/** The label of `value` in a table; the value itself when the table does not list it. */
export function labelOf(table: ChoiceLabel[] | undefined, value: string): string {
  return table?.find((entry) => entry.value === value)?.label ?? value;
}

export function methodologyLabel(
  labels: AnalysisLabels | null,
  value: Methodology,
): MethodologyLabel {
  return (
    labels?.methodologies.find((m) => m.value === value) ?? {
      value,
      short: value,
      long: value,
      description: "",
      colour: "currentColor",
    }
  );
}
