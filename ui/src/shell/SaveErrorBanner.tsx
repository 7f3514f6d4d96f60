// A storage failure stays on screen until a save succeeds: the producer knows her latest changes
// are not on disk yet, and can try again.

import { AlertTriangle } from "lucide-react";
import { projectActions, useProject } from "../analysis/projectStore";
import { Button } from "./ui/Button";

export function SaveErrorBanner() {
  const saveError = useProject((s) => s.saveError);
  const dirty = useProject((s) => s.saveState === "dirty");
  if (!saveError) return null;
  return (
    <div
      role="alert"
      className="flex shrink-0 items-center gap-3 border-b border-destructive/50 bg-destructive/15 px-6 py-2 text-sm"
      data-testid="save-error"
    >
      <AlertTriangle className="h-4 w-4 shrink-0 text-destructive" aria-hidden />
      <span className="min-w-0 flex-1">
        {dirty ? "Your latest changes are not saved. " : null}
        {saveError}
      </span>
      <Button
        size="sm"
        variant="outline"
        onClick={() => void projectActions.saveNow().catch(() => {})}
      >
        Try again
      </Button>
    </div>
  );
}
