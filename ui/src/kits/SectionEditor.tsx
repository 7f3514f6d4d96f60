// Edit mode: the selected section's text, the snippet buttons, copy and reset, and (on wide
// windows) a small live page of the section as it will print.

import { Copy, Hash, List, Pilcrow, RotateCcw } from "lucide-react";
import { useLayoutEffect, useRef, type MouseEvent } from "react";
import type { Kit, KitSection } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { insertSnippet, wordCount, type Snippet } from "./kitModel";
import { DocumentPage } from "./KitPages";
import { SourceBadge } from "./SectionList";
import { SOURCE_TEXT } from "./kitTexts";

const SNIPPET_BUTTONS: { snippet: Snippet; label: string; icon: typeof List }[] = [
  { snippet: "bullet", label: "Insert bullet", icon: List },
  { snippet: "heading", label: "Insert section heading", icon: Hash },
  { snippet: "paragraph", label: "Insert paragraph break", icon: Pilcrow },
];

// The snippet buttons keep the editor's focus and selection when pressed with the pointer.
const keepFocus = (event: MouseEvent) => event.preventDefault();

export function SectionEditor({
  kit,
  section,
  canReset,
  onEdit,
  onReset,
  onCopy,
  onFullPreview,
}: {
  kit: Kit;
  section: KitSection;
  canReset: boolean;
  onEdit: (body: string) => void;
  onReset: () => void;
  onCopy: () => void;
  onFullPreview: () => void;
}) {
  const editor = useRef<HTMLTextAreaElement>(null);
  // The section whose editor has had a caret; a snippet for a section never focused goes at the end.
  const caretFor = useRef<string | null>(null);
  const pendingCaret = useRef<number | null>(null);

  useLayoutEffect(() => {
    const caret = pendingCaret.current;
    const element = editor.current;
    if (caret === null || !element) return;
    pendingCaret.current = null;
    element.focus();
    element.setSelectionRange(caret, caret);
  }, [section.body]);

  const insert = (snippet: Snippet) => {
    const element = editor.current;
    const selection =
      element && caretFor.current === section.id
        ? { start: element.selectionStart, end: element.selectionEnd }
        : null;
    const next = insertSnippet(section.body, snippet, selection);
    pendingCaret.current = next.caret;
    caretFor.current = section.id;
    onEdit(next.body);
  };

  const words = wordCount(section.body);
  return (
    <div className="flex min-w-0 flex-1 gap-4">
      <section className="flex min-w-0 flex-1 flex-col gap-3" aria-labelledby="kit-section-title">
        <div className="flex flex-wrap items-start justify-between gap-3">
          <div className="min-w-0">
            <h3
              id="kit-section-title"
              className="break-words font-display text-xl font-semibold leading-tight"
            >
              {section.title}
            </h3>
            <p className="mt-1 text-xs text-muted-foreground" data-testid="section-meta">
              {SOURCE_TEXT[section.source]} · {words} words
            </p>
          </div>
          <div className="flex flex-wrap items-center gap-1">
            <SourceBadge source={section.source} className="mr-1" />
            {SNIPPET_BUTTONS.map(({ snippet, label, icon: Icon }) => (
              <Button
                key={snippet}
                variant="ghost"
                size="icon"
                className="h-8 w-8"
                aria-label={label}
                tooltip={label}
                onMouseDown={keepFocus}
                onClick={() => insert(snippet)}
              >
                <Icon className="h-4 w-4" aria-hidden="true" />
              </Button>
            ))}
            <Button
              variant="ghost"
              size="icon"
              className="h-8 w-8"
              aria-label="Copy section"
              tooltip="Copy section"
              onClick={onCopy}
            >
              <Copy className="h-4 w-4" aria-hidden="true" />
            </Button>
            <Button
              variant="outline"
              size="sm"
              tooltip="Reset to last auto-generated text"
              disabled={!canReset}
              onClick={onReset}
            >
              <RotateCcw className="h-3.5 w-3.5" aria-hidden="true" />
              Reset
            </Button>
          </div>
        </div>
        <textarea
          key={section.id}
          ref={editor}
          value={section.body}
          onChange={(event) => onEdit(event.target.value)}
          onFocus={() => (caretFor.current = section.id)}
          spellCheck
          placeholder="Write or refine this section…"
          aria-label={`${section.title} text`}
          className="min-h-[360px] w-full flex-1 resize-y rounded-lg border border-border bg-input p-4 text-sm leading-relaxed focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
          data-testid="section-editor"
        />
      </section>
      <aside className="hidden w-[320px] shrink-0 flex-col gap-2 xl:flex" aria-label="Live preview">
        <div className="flex items-center justify-between">
          <p className="text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
            Live preview
          </p>
          <button
            type="button"
            onClick={onFullPreview}
            className="rounded text-xs text-film-gold hover:underline focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
          >
            Full preview →
          </button>
        </div>
        <DocumentPage kit={kit} section={section} compact />
        <p className="text-[11px] leading-snug text-muted-foreground">
          Preview mirrors export typography (cover gold, paper body). Switch to full Preview for
          document vs presentation layout.
        </p>
      </aside>
    </div>
  );
}
