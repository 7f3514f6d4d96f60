// The Festivals, Distribution and Marketing tabs of the Strategy page.

import { useMoney } from "../../analysis/projectStore";
import type { DistributionPath, FestivalFit, MarketingPlan } from "../../lib/generated/records";
import { cn } from "../../lib/cn";
import { Badge } from "../../shell/ui/Badge";
import { Card } from "../../shell/ui/Card";
import { capitalize } from "../stages/stageView";
import { sharePercent, tierVariant } from "./strategyView";

export function FestivalsTab({ festivals }: { festivals: readonly FestivalFit[] }) {
  const { money } = useMoney();
  return (
    <ol
      className="grid grid-cols-1 gap-3 md:grid-cols-2 xl:grid-cols-3"
      aria-label="Festival targets"
      data-testid="festivals"
    >
      {festivals.map((festival) => (
        <li key={festival.name} className="min-w-0">
          <Card className="flex h-full flex-col gap-2 p-4" data-testid="festival-card">
            <div className="flex items-start justify-between gap-2">
              <h3 className="min-w-0 font-medium leading-snug" data-testid="festival-name">
                {festival.name}
              </h3>
              <Badge variant={tierVariant(festival.tier)} className="shrink-0">
                Tier {festival.tier}
              </Badge>
            </div>
            <p className="text-xs text-muted-foreground">
              <span className="font-mono text-film-gold" data-testid="festival-fit">
                fit {festival.fitScore}
              </span>{" "}
              · Fee {money(festival.submissionFee)} ·{" "}
              {capitalize(String(festival.premiereRequirement))}
            </p>
            <ul className="flex flex-col gap-0.5 text-xs leading-snug">
              {festival.fitReasons.slice(0, 3).map((reason, i) => (
                <li key={i}>· {reason}</li>
              ))}
            </ul>
          </Card>
        </li>
      ))}
    </ol>
  );
}

export function DistributionTab({ paths }: { paths: readonly DistributionPath[] }) {
  const { money } = useMoney();
  return (
    <ul className="grid grid-cols-1 gap-3 lg:grid-cols-2" aria-label="Distribution paths">
      {paths.map((path) => (
        <li key={path.key} className="min-w-0">
          <Card
            className={cn(
              "flex h-full flex-col gap-2 p-4",
              path.recommended && "border-film-gold/40 bg-film-gold/5",
            )}
            data-testid="distribution-card"
          >
            <div className="flex items-start justify-between gap-2">
              <h3 className="min-w-0 font-medium leading-snug">{path.label}</h3>
              {path.recommended ? <Badge className="shrink-0">Recommended</Badge> : null}
            </div>
            <p className="text-sm leading-relaxed text-muted-foreground">{path.description}</p>
            <p className="flex flex-wrap gap-x-4 text-xs">
              <span>Upfront {money(path.upfrontCost)}</span>
              <span>Timeline {path.timelineMonths} mo</span>
            </p>
            <p className="text-xs italic leading-relaxed">{path.revenueCharacter}</p>
          </Card>
        </li>
      ))}
    </ul>
  );
}

export function MarketingTab({ marketing }: { marketing: MarketingPlan }) {
  const { money } = useMoney();
  return (
    <div className="flex flex-col gap-3">
      <Card className="p-4">
        <h3 className="text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
          Marketing allocation
        </h3>
        <p
          className="mt-1 font-mono text-2xl font-semibold text-film-gold"
          data-testid="marketing-total"
        >
          {money(marketing.totalAllocation)}
        </p>
        <p className="mt-1 text-sm leading-relaxed text-muted-foreground">
          {marketing.positioningNote}
        </p>
      </Card>
      <ol className="flex flex-col gap-3" aria-label="Marketing phases">
        {marketing.phases.map((phase) => {
          const percent = sharePercent(phase.budgetShare);
          return (
            <li key={phase.phase}>
              <Card className="flex flex-col gap-2 p-4" data-testid="marketing-phase">
                <div className="flex flex-wrap items-baseline justify-between gap-x-3">
                  <h4 className="font-medium">{phase.phase}</h4>
                  <span className="text-xs text-muted-foreground" data-testid="phase-share">
                    {percent}% · {phase.timing}
                  </span>
                </div>
                <div
                  className="h-1.5 overflow-hidden rounded-full bg-secondary"
                  role="meter"
                  aria-label={`${phase.phase} share`}
                  aria-valuemin={0}
                  aria-valuemax={100}
                  aria-valuenow={percent}
                  aria-valuetext={`${percent}%`}
                >
                  <div
                    className="h-full rounded-full bg-film-gold"
                    style={{ width: `${Math.min(100, Math.max(0, percent))}%` }}
                  />
                </div>
                <ul className="grid grid-cols-1 gap-x-4 gap-y-0.5 text-xs leading-snug md:grid-cols-2">
                  {phase.actions.map((action) => (
                    <li key={action}>· {action}</li>
                  ))}
                </ul>
              </Card>
            </li>
          );
        })}
      </ol>
    </div>
  );
}
