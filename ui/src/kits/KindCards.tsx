// The four kit kinds to choose from; the selected one is tinted gold.

import { Briefcase, FileText, Megaphone, Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import type { KitKind } from "../lib/generated/records";
import { cn } from "../lib/cn";
import type { KitKindInfo } from "./kitsHost";

const ICONS: Record<KitKind, ReactNode> = {
  press: <FileText className="h-5 w-5" aria-hidden="true" />,
  investor: <Briefcase className="h-5 w-5" aria-hidden="true" />,
  distribution: <Sparkles className="h-5 w-5" aria-hidden="true" />,
  marketing: <Megaphone className="h-5 w-5" aria-hidden="true" />,
};

export function KindCards({
  kinds,
  selected,
  onSelect,
}: {
  kinds: readonly KitKindInfo[];
  selected: KitKind;
  onSelect: (kind: KitKind) => void;
}) {
  return (
    <div
      role="group"
      aria-label="Kit kind"
      className="grid grid-cols-1 gap-3 sm:grid-cols-2 xl:grid-cols-4"
    >
      {kinds.map((info) => {
        const active = info.kind === selected;
        return (
          <button
            key={info.kind}
            type="button"
            aria-pressed={active}
            onClick={() => onSelect(info.kind)}
            data-kind={info.kind}
            className={cn(
              "flex min-w-0 items-start gap-3 rounded-xl border p-4 text-left transition-colors",
              "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
              active
                ? "border-film-gold/60 bg-film-gold/10"
                : "border-border bg-card hover:border-primary/40",
            )}
          >
            <span
              className={cn(
                "flex h-9 w-9 shrink-0 items-center justify-center rounded-lg",
                active ? "bg-film-gold/20 text-film-gold" : "bg-muted text-muted-foreground",
              )}
            >
              {ICONS[info.kind]}
            </span>
            <span className="flex min-w-0 flex-col gap-1">
              <span className="font-medium leading-tight">{info.label}</span>
              <span className="text-xs leading-snug text-muted-foreground">{info.description}</span>
            </span>
          </button>
        );
      })}
    </div>
  );
}
