// The Kits page's own state and the rules that change it: which kit is shown, which section is
// selected, what an edit, a reset or an inserted snippet does to a section. Kept apart from React
// so that every rule can be tested on its own. Nothing here is stored anywhere.

import type { Kit, KitKind, KitSection, SectionSource } from "../lib/generated/records";

export type KitsMode = "edit" | "preview";
export type KitLayout = "document" | "presentation";
export type PreviewScope = "all" | "section";

export interface KitsState {
  kind: KitKind;
  /** The kit shown and edited. */
  current: Kit | null;
  /** The latest generator output for the selected kind; what "Reset" goes back to. */
  last: Kit | null;
  busy: boolean;
  selectedId: string | null;
  mode: KitsMode;
  layout: KitLayout;
  scope: PreviewScope;
}

export const INITIAL_KITS_STATE: KitsState = {
  kind: "press",
  current: null,
  last: null,
  busy: false,
  selectedId: null,
  mode: "edit",
  layout: "document",
  scope: "all",
};

export type KitsAction =
  | { type: "selectKind"; kind: KitKind }
  | { type: "generating" }
  /** `shown` is what the page shows next: the fresh kit, or the fresh kit with the edits kept. */
  | { type: "generated"; fresh: Kit; shown: Kit }
  | { type: "generationFailed" }
  | { type: "select"; id: string }
  | { type: "edit"; id: string; body: string }
  | { type: "reset"; id: string }
  | { type: "mode"; mode: KitsMode }
  | { type: "layout"; layout: KitLayout }
  | { type: "scope"; scope: PreviewScope }
  /** A page of the preview was picked: edit that section. */
  | { type: "openSection"; id: string };

/** The section with `id`, if the kit has one. */
export function findSection(kit: Kit | null, id: string | null): KitSection | undefined {
  if (!kit || id === null) return undefined;
  return kit.sections.find((s) => s.id === id);
}

function replaceSection(kit: Kit, id: string, change: Pick<KitSection, "body" | "source">): Kit {
  return { ...kit, sections: kit.sections.map((s) => (s.id === id ? { ...s, ...change } : s)) };
}

export function kitsReducer(state: KitsState, action: KitsAction): KitsState {
  switch (action.type) {
    case "selectKind":
      return action.kind === state.kind ? state : { ...state, kind: action.kind };
    case "generating":
      return { ...state, busy: true };
    case "generated": {
      const keep = findSection(action.shown, state.selectedId);
      return {
        ...state,
        busy: false,
        last: action.fresh,
        current: action.shown,
        selectedId: keep ? keep.id : (action.shown.sections[0]?.id ?? null),
      };
    }
    case "generationFailed":
      return { ...state, busy: false };
    case "select":
      return findSection(state.current, action.id) ? { ...state, selectedId: action.id } : state;
    case "edit":
      if (!state.current || !findSection(state.current, action.id)) return state;
      return {
        ...state,
        current: replaceSection(state.current, action.id, { body: action.body, source: "user" }),
      };
    case "reset": {
      const generated = findSection(state.last, action.id);
      if (!state.current || !generated || !findSection(state.current, action.id)) return state;
      return {
        ...state,
        current: replaceSection(state.current, action.id, {
          body: generated.body,
          source: generated.source,
        }),
      };
    }
    case "mode":
      return { ...state, mode: action.mode };
    case "layout":
      return { ...state, layout: action.layout };
    case "scope":
      return { ...state, scope: action.scope };
    case "openSection":
      return findSection(state.current, action.id)
        ? { ...state, selectedId: action.id, mode: "edit" }
        : state;
  }
}

/** The fresh kit with the producer's kept edits laid over the sections they belong to. A section
 * she cleared comes back generated, as a refresh brings it back. */
export function withKeptEdits(fresh: Kit, kept: readonly KitSection[] | undefined): Kit {
  if (!kept || kept.length === 0) return fresh;
  return {
    ...fresh,
    sections: fresh.sections.map((section) => {
      const edit = kept.find((k) => k.id === section.id && k.body.trim() !== "");
      return edit ? { ...section, body: edit.body, source: edit.source } : section;
    }),
  };
}

/** Whether a fresh kit should go through the edit merge before it is shown: only a refresh that
 * keeps edits, and only over a kit of the same kind. */
export function shouldMerge(
  keepEdits: boolean,
  current: Kit | null,
  kind: KitKind,
): current is Kit {
  return keepEdits && current !== null && current.kind === kind;
}

export type Snippet = "bullet" | "heading" | "paragraph";

export const SNIPPETS: Record<Snippet, string> = {
  bullet: "\n• ",
  heading: "\n\nSECTION HEADING\n",
  paragraph: "\n\n",
};

/** The body after a snippet replaces the selection [start, end) (or goes in at the caret when
 * both are equal; at the end when there is no caret), and where the caret lands. */
export function insertSnippet(
  body: string,
  snippet: Snippet,
  selection: { start: number; end: number } | null,
): { body: string; caret: number } {
  const text = SNIPPETS[snippet];
  const clamp = (n: number) => Math.max(0, Math.min(body.length, n));
  const start = selection ? clamp(Math.min(selection.start, selection.end)) : body.length;
  const end = selection ? clamp(Math.max(selection.start, selection.end)) : body.length;
  return { body: body.slice(0, start) + text + body.slice(end), caret: start + text.length };
}

/** White-space separated words of the trimmed body. */
export function wordCount(body: string): number {
  const trimmed = body.trim();
  return trimmed ? trimmed.split(/\s+/).length : 0;
}

export function sourceCounts(kit: Kit | null): Record<SectionSource, number> {
  const counts: Record<SectionSource, number> = { auto: 0, placeholder: 0, user: 0 };
  for (const section of kit?.sections ?? []) counts[section.source]++;
  return counts;
}

/** Two-digit section numbers: 01, 02 … */
export function sectionNumber(index: number): string {
  return String(index + 1).padStart(2, "0");
}

/** The clipboard text of one section. */
export function sectionClipboardText(section: KitSection): string {
  return `${section.title}\n\n${section.body}`;
}

/** The first `count` lines of a body (the compact live preview shows no more). */
export function firstLines(body: string, count: number): string {
  return body.split(/\r?\n/).slice(0, count).join("\n");
}

export { base64ToBytes } from "../lib/bridge";
