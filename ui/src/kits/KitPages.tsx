// On-screen pages of a kit, drawn like the exported PDFs: the dark cover and the paper section
// pages of the document, and the dark slides of the presentation. Sizes follow the width of the
// nearest size container (the preview column).

import type { KeyboardEvent, ReactNode } from "react";
import type { Kit, KitSection } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { firstLines } from "./kitModel";
import { SOURCE_NOTE } from "./kitTexts";

const GOLD = "#b48c28";

function localDateTime(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toLocaleString();
}

function localDate(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toLocaleDateString();
}

/** A page that opens its section in the editor when picked (click, Enter or Space). */
function Pickable({
  label,
  onPick,
  children,
}: {
  label: string;
  onPick?: () => void;
  children: ReactNode;
}) {
  if (!onPick) return <>{children}</>;
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onPick();
    }
  };
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={label}
      onClick={onPick}
      onKeyDown={onKeyDown}
      className="block w-full cursor-pointer rounded-md outline-none transition-transform hover:scale-[1.005] focus-visible:ring-2 focus-visible:ring-ring"
    >
      {children}
    </div>
  );
}

export function DocumentCover({ kit }: { kit: Kit }) {
  return (
    <div
      className="relative flex w-full flex-col justify-center overflow-hidden rounded-md bg-[#0c0c0e] py-10 pl-12 pr-8 shadow-lg ring-1 ring-border"
      style={{ height: "min(520px, calc(100cqw * 11 / 8.5))" }}
      data-testid="document-cover"
    >
      <span
        className="absolute inset-y-0 left-0 w-1"
        style={{ background: GOLD }}
        aria-hidden="true"
      />
      <p className="text-xs font-bold uppercase tracking-[0.2em]" style={{ color: GOLD }}>
        {kit.label}
      </p>
      <h3 className="mt-3 break-words font-display text-3xl font-semibold leading-tight text-[#f2f0eb]">
        {kit.projectTitle}
      </h3>
      <div className="mt-6 flex flex-col gap-1 text-xs text-[#a8a49a]">
        <p>Generated {localDateTime(kit.generatedAt)}</p>
        <p>ORVEX-Studio · {kit.engineVersion}</p>
        <p className="mt-2">Industry kit — review edited sections before distribution</p>
      </div>
    </div>
  );
}

export function DocumentPage({
  kit,
  section,
  compact,
  onPick,
}: {
  kit: Kit;
  section: KitSection;
  /** The live preview's small page: the body is cut after 12 lines and the footer's right part
   * is left out. */
  compact?: boolean;
  onPick?: () => void;
}) {
  const body = compact ? firstLines(section.body, 12) : section.body;
  return (
    <Pickable label={`Edit section ${section.title}`} onPick={onPick}>
      <article
        className={cn(
          "flex w-full flex-col rounded-md bg-[#fcfaf5] text-left text-[#141416] shadow-lg",
          compact ? "gap-2 p-4" : "gap-3 px-8 py-7",
        )}
        style={compact ? undefined : { minHeight: "clamp(420px, calc(100cqw * 11 / 8.5), 640px)" }}
        data-testid="document-page"
        data-section-id={section.id}
      >
        <header className="border-b pb-1" style={{ borderColor: GOLD }}>
          <p
            className={cn(
              "truncate font-bold uppercase tracking-wider",
              compact ? "text-[9px]" : "text-[10px]",
            )}
            style={{ color: GOLD }}
          >
            {kit.label} · {kit.projectTitle}
          </p>
        </header>
        <h3 className={cn("break-words font-bold", compact ? "text-sm" : "text-xl")}>
          {section.title}
        </h3>
        <div className="h-px bg-[#dcd6c8]" aria-hidden="true" />
        <p
          className={cn(
            "flex-1 whitespace-pre-wrap break-words",
            compact ? "text-[11px] leading-snug" : "text-[13px] leading-relaxed",
          )}
          data-testid="page-body"
        >
          {body}
        </p>
        <footer className="flex items-end justify-between gap-4 pt-2 text-[10px] text-[#64625c]">
          <span>{SOURCE_NOTE[section.source]}</span>
          {compact ? null : (
            <span className="truncate">
              {kit.projectTitle}
              {kit.kind === "press" ? "" : " · Confidential"}
            </span>
          )}
        </footer>
      </article>
    </Pickable>
  );
}

export function PresentationCover({ kit }: { kit: Kit }) {
  return (
    <div
      className="relative flex w-full flex-col justify-center overflow-hidden rounded-md bg-[#0c0c0e] px-12 pb-12 pt-8 shadow-lg ring-1 ring-border"
      style={{ aspectRatio: "11 / 8.5" }}
      data-testid="presentation-cover"
    >
      <p className="text-sm font-bold uppercase tracking-[0.2em]" style={{ color: GOLD }}>
        {kit.label}
      </p>
      <h3 className="mt-3 max-w-[90%] break-words font-display text-4xl font-semibold leading-tight text-[#f2f0eb]">
        {kit.projectTitle}
      </h3>
      <p className="mt-6 text-sm text-[#a09c94]">
        {localDate(kit.generatedAt)} · ORVEX-Studio presentation
      </p>
      <span
        className="absolute inset-x-0 bottom-0 h-1.5"
        style={{ background: GOLD }}
        aria-hidden="true"
      />
    </div>
  );
}

export function PresentationPage({
  kit,
  section,
  onPick,
}: {
  kit: Kit;
  section: KitSection;
  onPick?: () => void;
}) {
  return (
    <Pickable label={`Edit section ${section.title}`} onPick={onPick}>
      <article
        className="relative flex w-full flex-col gap-3 overflow-hidden rounded-md bg-[#0c0c0e] py-7 pl-12 pr-10 text-left shadow-lg ring-1 ring-border"
        style={{ minHeight: "max(280px, calc(100cqw * 8.5 / 11))" }}
        data-testid="presentation-page"
        data-section-id={section.id}
      >
        <span
          className="absolute inset-y-0 left-0 w-1.5"
          style={{ background: GOLD }}
          aria-hidden="true"
        />
        <p className="text-[10px] font-bold uppercase tracking-[0.2em]" style={{ color: GOLD }}>
          {kit.label}
        </p>
        <h3 className="break-words text-2xl font-bold text-white">{section.title}</h3>
        <div className="h-px bg-[#3c3730]" aria-hidden="true" />
        <p
          className="whitespace-pre-wrap break-words text-[15px] leading-relaxed text-[#e6e2da]"
          data-testid="page-body"
        >
          {section.body}
        </p>
      </article>
    </Pickable>
  );
}
