// The kit's sections down the left: number, title and where each section's text came from.

import type { Kit, SectionSource } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { Badge, type BadgeVariant } from "../shell/ui/Badge";
import { sectionNumber } from "./kitModel";
import { SOURCE_BADGE } from "./kitTexts";

const BADGE_VARIANT: Record<SectionSource, BadgeVariant> = {
  auto: "success",
  placeholder: "secondary",
  user: "default",
};

export function SourceBadge({ source, className }: { source: SectionSource; className?: string }) {
  return (
    <Badge
      variant={BADGE_VARIANT[source]}
      className={cn("shrink-0", className)}
      data-source={source}
    >
      {SOURCE_BADGE[source]}
    </Badge>
  );
}

export function SectionList({
  kit,
  selectedId,
  onSelect,
}: {
  kit: Kit;
  selectedId: string | null;
  onSelect: (id: string) => void;
}) {
  return (
    <nav
      className="sticky top-0 flex w-[240px] shrink-0 flex-col gap-2 self-start"
      aria-label="Sections"
    >
      <div className="px-1">
        <p className="text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
          Sections
        </p>
        <p className="truncate text-sm font-medium" title={kit.projectTitle}>
          {kit.projectTitle}
        </p>
      </div>
      <ol className="flex flex-col gap-1">
        {kit.sections.map((section, i) => {
          const selected = section.id === selectedId;
          return (
            <li key={section.id}>
              <button
                type="button"
                aria-current={selected ? "true" : undefined}
                onClick={() => onSelect(section.id)}
                data-section-id={section.id}
                className={cn(
                  "flex w-full items-center gap-2 rounded-md border px-2.5 py-2 text-left text-sm transition-colors",
                  "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                  selected
                    ? "border-film-gold/50 bg-film-gold/10"
                    : "border-transparent hover:border-border hover:bg-secondary/50",
                )}
              >
                <span className="font-mono text-[11px] text-muted-foreground">
                  {sectionNumber(i)}
                </span>
                <span className="min-w-0 flex-1 leading-snug">{section.title}</span>
                <SourceBadge source={section.source} />
              </button>
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
