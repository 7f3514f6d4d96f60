// The line above the kit: its label, how many sections are auto-filled, need editing or were
// edited, the engine version, and the edit/preview switch.

import { Eye, Pencil } from "lucide-react";
import type { Kit } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { sourceCounts, type KitsMode } from "./kitModel";
import { SOURCE_BADGE } from "./kitTexts";
import { Switch } from "./Switch";

const MODES = [
  { value: "edit", label: "Edit", icon: <Pencil className="h-3.5 w-3.5" aria-hidden="true" /> },
  { value: "preview", label: "Preview", icon: <Eye className="h-3.5 w-3.5" aria-hidden="true" /> },
] as const;

function Chip({
  label,
  count,
  className,
  testId,
}: {
  label: string;
  count: number;
  className: string;
  testId: string;
}) {
  return (
    <span
      className={cn(
        "inline-flex items-center gap-1 rounded-md border px-2 py-0.5 text-xs",
        className,
      )}
      data-testid={testId}
    >
      {label} <span className="font-mono font-semibold">{count}</span>
    </span>
  );
}

export function KitToolbar({
  kit,
  mode,
  onMode,
}: {
  kit: Kit;
  mode: KitsMode;
  onMode: (mode: KitsMode) => void;
}) {
  const counts = sourceCounts(kit);
  return (
    <div className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-border bg-card px-4 py-2.5">
      <div className="flex min-w-0 flex-wrap items-center gap-2 text-sm" data-testid="kit-toolbar">
        <span className="font-semibold" data-testid="kit-label">
          {kit.label}
        </span>
        <span className="text-muted-foreground" aria-hidden="true">
          ·
        </span>
        <Chip
          label={SOURCE_BADGE.auto}
          count={counts.auto}
          testId="count-auto"
          className="border-savings/30 bg-savings/15 text-savings"
        />
        <Chip
          label={SOURCE_BADGE.placeholder}
          count={counts.placeholder}
          testId="count-placeholder"
          className="border-border bg-muted text-muted-foreground"
        />
        <Chip
          label={SOURCE_BADGE.user}
          count={counts.user}
          testId="count-user"
          className="border-film-gold/30 bg-film-gold/15 text-film-gold"
        />
        <span className="text-xs text-muted-foreground">· v{kit.engineVersion}</span>
      </div>
      <Switch label="View mode" options={MODES} value={mode} onChange={onMode} />
    </div>
  );
}
