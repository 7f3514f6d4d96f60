// How the Breakdown page shows a scene's elements in its text: each line split into plain runs
// and runs that name an element, so that the page can mark them in the element's colour.

import type { ElementCategory, SceneElement } from "../lib/generated/records";

export interface TextRun {
  text: string;
  /** The element this run names (the longest name wins where names overlap). */
  element?: SceneElement;
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** A line split at every mention of an element's name, without regard to case; a name counts
 * only as whole words. Elements whose names are not in the text leave the line whole. */
export function markElements(line: string, elements: readonly SceneElement[]): TextRun[] {
  const named = elements.filter((e) => e.name.trim().length > 1);
  if (!named.length) return [{ text: line }];
  const byName = new Map<string, SceneElement>();
  for (const e of named) {
    const key = e.name.trim().toLowerCase();
    if (!byName.has(key)) byName.set(key, e);
  }
  const names = [...byName.keys()].sort((a, b) => b.length - a.length).map(escapeRegExp);
  const pattern = new RegExp(`(?<![\\p{L}\\p{N}])(?:${names.join("|")})(?![\\p{L}\\p{N}])`, "giu");
  const runs: TextRun[] = [];
  let last = 0;
  for (const match of line.matchAll(pattern)) {
    const at = match.index ?? 0;
    if (at > last) runs.push({ text: line.slice(last, at) });
    runs.push({ text: match[0], element: byName.get(match[0].toLowerCase()) });
    last = at + match[0].length;
  }
  if (last < line.length) runs.push({ text: line.slice(last) });
  return runs.length ? runs : [{ text: line }];
}

/** A category's label and breakdown colour, as the host names them. */
export interface CategoryInfo {
  category: ElementCategory;
  label: string;
  colour: string;
}

/** The elements grouped by category, in the order of `categories` (sheet order). */
export function groupByCategory(
  elements: readonly SceneElement[],
  categories: readonly CategoryInfo[],
): { info: CategoryInfo; elements: SceneElement[] }[] {
  return categories
    .map((info) => ({ info, elements: elements.filter((e) => e.category === info.category) }))
    .filter((group) => group.elements.length > 0);
}
