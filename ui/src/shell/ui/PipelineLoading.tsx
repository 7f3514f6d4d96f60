import { cn } from "../../lib/cn";

/** A run's step under way, as the host reports it. */
export interface PipelineStep {
  step: string;
  stepNumber: number;
  stepCount: number;
}

export function PipelineLoading({
  label = "Running pipeline…",
  progress = null,
  className,
}: {
  label?: string;
  progress?: PipelineStep | null;
  className?: string;
}) {
  return (
    <div
      role="status"
      className={cn("flex min-h-[280px] flex-col items-center justify-center gap-4", className)}
    >
      <div className="h-10 w-10 animate-spin rounded-full border-2 border-primary/25 border-t-primary" />
      <div className="text-center">
        <p className="text-sm font-medium">{label}</p>
        {progress ? (
          <div className="mx-auto mt-3 flex w-64 flex-col gap-1.5">
            <div
              role="progressbar"
              aria-label="Pipeline progress"
              aria-valuemin={0}
              aria-valuemax={progress.stepCount}
              aria-valuenow={progress.stepNumber - 1}
              aria-valuetext={`Step ${progress.stepNumber} of ${progress.stepCount}: ${progress.step}`}
              className="h-1.5 overflow-hidden rounded-full bg-primary/15"
            >
              <div
                className="h-full rounded-full bg-primary transition-[width]"
                style={{ width: `${((progress.stepNumber - 1) / progress.stepCount) * 100}%` }}
              />
            </div>
            <p className="text-xs text-muted-foreground">
              Step {progress.stepNumber} of {progress.stepCount} · {progress.step}
            </p>
          </div>
        ) : null}
        <p className="text-xs text-muted-foreground">Deterministic engines · local · offline</p>
      </div>
    </div>
  );
}
