import { cn } from "../../lib/cn";
import { Card } from "../../shell/ui/Card";

/** A caption, a large figure in the card's accent colour, and a small sub-line. */
export function StatCard({
  caption,
  figure,
  sub,
  accent,
  testId,
}: {
  caption: string;
  figure: string;
  sub: string;
  /** A text colour class, or nothing for the plain foreground. */
  accent?: string;
  testId?: string;
}) {
  return (
    <Card className="min-w-0 px-4 py-3" data-testid={testId} role="group" aria-label={caption}>
      <p className="truncate text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
        {caption}
      </p>
      <p className={cn("money mt-1 truncate text-xl font-semibold", accent)} data-part="figure">
        {figure}
      </p>
      <p className="mt-0.5 text-xs leading-snug text-muted-foreground" data-part="sub">
        {sub}
      </p>
    </Card>
  );
}
