import * as Tabs from "@radix-ui/react-tabs";
import { Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import { useMoney, useProject } from "../analysis/projectStore";
import type { Strategy } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { Card } from "../shell/ui/Card";
import { Tooltip } from "../shell/ui/Tooltip";
import { ResultGate } from "./stages/ResultGate";
import { capitalize } from "./stages/stageView";
import { RoiTab } from "./strategy/RoiTab";
import { DistributionTab, FestivalsTab, MarketingTab } from "./strategy/StrategyTabs";
import { statCards, type StatCard } from "./strategy/strategyView";

export function StrategyPage() {
  return (
    <ResultGate
      icon={<Sparkles size={28} aria-hidden />}
      title="No strategy plan"
      description="Festivals, distribution paths, marketing phases, and the investor ROI waterfall all derive from the dual-scenario budget."
    >
      {() => <StrategyView />}
    </ResultGate>
  );
}

const TABS: {
  value: string;
  label: string;
  tooltip: string;
  render: (s: Strategy) => ReactNode;
}[] = [
  {
    value: "festivals",
    label: "Festivals",
    tooltip: "Festival targets scored for fit with this project",
    render: (s) => <FestivalsTab festivals={s.festivals} />,
  },
  {
    value: "distribution",
    label: "Distribution",
    tooltip: "Sales and distribution paths with cost and timeline",
    render: (s) => <DistributionTab paths={s.distribution} />,
  },
  {
    value: "marketing",
    label: "Marketing",
    tooltip: "Marketing phases, allocation, and positioning",
    render: (s) => <MarketingTab marketing={s.marketing} />,
  },
  {
    value: "roi",
    label: "ROI waterfall",
    tooltip: "Investor ROI scenarios and capital waterfall",
    render: (s) => <RoiTab roi={s.roi} />,
  },
];

const ACCENTS: Record<NonNullable<StatCard["accent"]>, string> = {
  "producer-estimate": "text-producer-estimate",
  "producer-actual": "text-producer-actual",
  gold: "text-film-gold",
};

function StrategyView() {
  const strategy = useProject((s) => s.result!.strategy);
  const hybridTotal = useProject((s) => s.result!.budget.totals.hybrid);
  const totals = useProject((s) => s.producerTotals);
  const money = useMoney();
  const cards = statCards(hybridTotal, totals, strategy.roi, money.money, money.delta);

  return (
    <div className="h-full min-h-0 overflow-y-auto">
      <section className="flex flex-col gap-5 px-6 py-5" aria-labelledby="strategy-title">
        <header className="flex flex-col gap-1.5">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F6 · Strategy &amp; business
          </p>
          <h2 id="strategy-title" className="font-display text-2xl font-semibold">
            Path to market ·{" "}
            <span className="text-film-gold" data-testid="budget-band">
              {capitalize(strategy.budgetBand)}
            </span>{" "}
            band
          </h2>
          <p className="max-w-5xl text-sm leading-relaxed" data-testid="festival-strategy-note">
            {strategy.festivalStrategyNote}
          </p>
          <p className="text-xs text-muted-foreground">
            ROI uses{" "}
            <span className="text-producer-estimate" data-testid="roi-estimate">
              Producer Estimate ({money.money(totals.estimateTotal)})
            </span>{" "}
            · hybrid topsheet includes Cost Optimization overlays. Change Optimize levers or Budget
            estimates to recompute live.
          </p>
        </header>

        <ul
          className="grid grid-cols-2 gap-3 md:grid-cols-3 2xl:grid-cols-6"
          aria-label="Headline figures"
        >
          {cards.map((card) => (
            <li key={card.caption} className="min-w-0">
              <Card className="h-full px-4 py-3" data-testid="stat-card">
                <p className="text-[11px] font-semibold uppercase tracking-wider text-muted-foreground">
                  {card.caption}
                </p>
                <p
                  className={cn(
                    "mt-1 truncate font-mono text-xl font-semibold",
                    card.accent && ACCENTS[card.accent],
                  )}
                >
                  {card.figure}
                </p>
                {card.sub ? (
                  <p className="mt-0.5 truncate text-xs text-muted-foreground">{card.sub}</p>
                ) : null}
              </Card>
            </li>
          ))}
        </ul>

        <Tabs.Root defaultValue="festivals" className="flex flex-col gap-4">
          <Tabs.List
            aria-label="Strategy sections"
            className="flex w-fit flex-wrap gap-1 rounded-lg border border-border bg-card p-1"
          >
            {TABS.map((tab) => (
              <Tooltip key={tab.value} content={tab.tooltip}>
                <Tabs.Trigger
                  value={tab.value}
                  className={cn(
                    "rounded-md px-3 py-1.5 text-sm font-medium text-muted-foreground transition-colors",
                    "hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                    "aria-selected:bg-secondary aria-selected:text-film-gold",
                  )}
                >
                  {tab.label}
                </Tabs.Trigger>
              </Tooltip>
            ))}
          </Tabs.List>
          {TABS.map((tab) => (
            <Tabs.Content key={tab.value} value={tab.value} className="focus-visible:outline-none">
              {tab.render(strategy)}
            </Tabs.Content>
          ))}
        </Tabs.Root>
      </section>
    </div>
  );
}
