import { AlertCircle, CheckCircle2, Loader2 } from "lucide-react";
import type { CommandStatus } from "../../lib/commandStatus";
import { cn } from "../../lib/cn";

/** The one-line status of a page's action: nothing when idle, a spinner with its label while
 * working, a success message, or the failure's text. Announced politely to screen readers. */
export function StatusLine({ status, className }: { status: CommandStatus; className?: string }) {
  return (
    <div
      role="status"
      aria-live="polite"
      className={cn("min-h-5 text-sm", className)}
      data-status={status.kind}
    >
      {status.kind === "working" ? (
        <span className="inline-flex items-center gap-2 text-muted-foreground">
          <Loader2 className="h-4 w-4 animate-spin" aria-hidden="true" />
          {status.label}
        </span>
      ) : status.kind === "success" ? (
        <span className="inline-flex items-center gap-2 text-savings">
          <CheckCircle2 className="h-4 w-4" aria-hidden="true" />
          {status.message}
        </span>
      ) : status.kind === "error" ? (
        <span className="inline-flex items-center gap-2 text-destructive" role="alert">
          <AlertCircle className="h-4 w-4" aria-hidden="true" />
          {status.message}
        </span>
      ) : null}
    </div>
  );
}
