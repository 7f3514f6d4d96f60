// The Kits page's own texts and the status messages of its actions.

import type { ExportSaveResult } from "../lib/exportSave";
import type { KitSection, SectionSource } from "../lib/generated/records";
import type { KitLayout } from "./kitModel";

/** A status line state with how long a success stays before the line returns to idle. */
export type KitStatus =
  | { kind: "idle" }
  | { kind: "working"; label: string }
  | { kind: "success"; message: string; clearMs: number }
  | { kind: "error"; message: string };

export const GENERATION_CLEAR_MS = 4000;
export const COPY_CLEAR_MS = 2500;
export const EXPORT_CLEAR_MS = 6000;
/** Generation waits this long so that the working state is drawn first. */
export const GENERATION_DELAY_MS = 160;

export const SOURCE_BADGE: Record<SectionSource, string> = {
  auto: "Auto",
  placeholder: "Needs edit",
  user: "Edited",
};

export const SOURCE_TEXT: Record<SectionSource, string> = {
  auto: "Auto-generated from project data — review before release",
  placeholder: "Needs your input before external use",
  user: "Manually edited",
};

/** The note under a section in the document layout. */
export const SOURCE_NOTE: Record<SectionSource, string> = {
  auto: "Auto-filled from project data",
  placeholder: "Placeholder — replace before release",
  user: "User-edited",
};

export function generatedStatus(label: string, keepEdits: boolean): KitStatus {
  return {
    kind: "success",
    message: keepEdits
      ? `${label} refreshed — your manual edits were kept.`
      : `${label} fully regenerated from project data.`,
    clearMs: GENERATION_CLEAR_MS,
  };
}

export function copiedStatus(section: KitSection): KitStatus {
  return {
    kind: "success",
    message: `Copied “${section.title}” to clipboard.`,
    clearMs: COPY_CLEAR_MS,
  };
}

export const COPY_FAILED: KitStatus = { kind: "error", message: "Could not copy to clipboard." };

export function exportWorkingLabel(kitLabel: string, layout: KitLayout): string {
  return layout === "document" ? `${kitLabel} PDF` : `${kitLabel} presentation PDF`;
}

/** The status after the save: a saved path, a download, nothing for a cancel, or the error. */
export function exportStatus(result: ExportSaveResult, fileName: string): KitStatus {
  if (result.ok) {
    const message = result.path ? `Saved ${fileName} → ${result.path}` : `Downloaded ${fileName}`;
    return { kind: "success", message, clearMs: EXPORT_CLEAR_MS };
  }
  if (result.cancelled) return { kind: "idle" };
  return { kind: "error", message: result.error ?? "Export failed." };
}
