import { Check, Lightbulb, X } from "lucide-react";
import { memo } from "react";
import { Link } from "react-router-dom";
import { projectActions } from "../../analysis/projectStore";
import { cn } from "../../lib/cn";
import type { LeverView, QualityImpact } from "../../lib/generated/records";
import { Badge } from "../../shell/ui/Badge";
import { Button } from "../../shell/ui/Button";
import { removeLever } from "./AppliedList";

const IMPACT_TONE: Record<QualityImpact, string> = {
  low: "text-savings",
  medium: "text-producer-actual",
  high: "text-cost-up",
};

const applyLever = (id: string) =>
  void projectActions.applyCostAlternative(id).catch(() => undefined);

const APPLY = {
  variant: "secondary",
  tooltip: "Accept this alternative and reduce the hybrid topsheet",
  run: applyLever,
  Icon: Check,
  label: "Apply",
} as const;
const REMOVE = {
  variant: "outline",
  tooltip: "Stop applying this savings lever",
  run: removeLever,
  Icon: X,
  label: "Remove",
} as const;

/** One lever of the smart list: what it is, what it saves, what it costs in quality. */
export const LeverCard = memo(function LeverCard({ card }: { card: LeverView }) {
  const { lever, applied, recommended } = card;
  const action = applied ? REMOVE : APPLY;
  return (
    <li
      className={cn(
        "flex min-w-0 flex-col gap-3 rounded-xl border bg-card p-4",
        applied ? "border-savings/60" : recommended ? "border-film-gold/60" : "border-border",
      )}
      data-lever-id={lever.id}
      data-applied={applied}
      data-recommended={recommended && !applied}
      aria-label={lever.title}
    >
      <div className="flex flex-wrap gap-1.5">
        <Badge variant="outline">{card.categoryLabel}</Badge>
        {recommended && !applied ? (
          <Badge>
            <Lightbulb className="mr-1 h-3 w-3" aria-hidden="true" />
            Recommended
          </Badge>
        ) : null}
        {applied ? <Badge variant="success">Applied</Badge> : null}
      </div>
      <div className="min-w-0">
        <h4 className="font-medium leading-snug">{lever.title}</h4>
        <p className="mt-1 text-sm text-muted-foreground">{lever.explanation}</p>
      </div>
      <div className="mt-auto grid grid-cols-2 gap-2">
        <div className="rounded-md border border-border bg-muted/50 px-3 py-2">
          <p className="text-[10px] uppercase tracking-wider text-muted-foreground">Est. savings</p>
          <p className="money text-sm font-semibold text-savings" data-part="savings">
            {card.savingsText}
          </p>
        </div>
        <div className="rounded-md border border-border bg-muted/50 px-3 py-2">
          <p className="text-[10px] uppercase tracking-wider text-muted-foreground">
            Quality impact
          </p>
          <p
            className={cn("text-sm font-semibold", IMPACT_TONE[lever.qualityImpact])}
            data-part="impact"
          >
            {card.impactLabel}
          </p>
        </div>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Button
          variant={action.variant}
          size="sm"
          tooltip={action.tooltip}
          onClick={() => action.run(lever.id)}
          aria-label={`${action.label} ${lever.title}`}
        >
          <action.Icon className="h-4 w-4" aria-hidden="true" />
          {action.label}
        </Button>
        <Button
          asChild
          variant="ghost"
          size="sm"
          tooltip="Open Budget to edit producer estimate and actual columns"
        >
          <Link to="/budget">Customize on Budget</Link>
        </Button>
      </div>
    </li>
  );
});
