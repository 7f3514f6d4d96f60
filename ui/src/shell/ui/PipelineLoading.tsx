import { cn } from "../../lib/cn";

export function PipelineLoading({
  label = "Running pipeline…",
  className,
}: {
  label?: string;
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
        <p className="text-xs text-muted-foreground">Deterministic engines · local · offline</p>
      </div>
    </div>
  );
}
