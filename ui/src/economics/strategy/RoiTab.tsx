// The ROI waterfall tab: the sensitivity note, the three scenario cards and the two charts.

import { cn } from "../../lib/cn";
import { useMoney } from "../../analysis/projectStore";
import type { RoiModel, RoiScenario } from "../../lib/generated/records";
import { Badge } from "../../shell/ui/Badge";
import { Card } from "../../shell/ui/Card";
import { RecoupmentChart, ScenarioChart } from "./RoiCharts";
import { capitalizeWords, grossBarPercent, multipleBadge } from "./strategyView";

export function RoiTab({ roi }: { roi: RoiModel }) {
  return (
    <div className="flex flex-col gap-4">
      <p className="max-w-5xl text-sm leading-relaxed" data-testid="sensitivity-note">
        {roi.sensitivityNote}
      </p>
      {roi.scenarios.length > 0 ? <Scenarios roi={roi} /> : null}
    </div>
  );
}

function Scenarios({ roi }: { roi: RoiModel }) {
  return (
    <>
      <ul className="grid grid-cols-1 gap-3 lg:grid-cols-3" aria-label="ROI scenarios">
        {roi.scenarios.map((scenario) => (
          <li key={scenario.key} className="min-w-0">
            <ScenarioCard scenario={scenario} scenarios={roi.scenarios} />
          </li>
        ))}
      </ul>
      <div className="grid grid-cols-1 gap-3 xl:grid-cols-2">
        <ScenarioChart scenarios={roi.scenarios} />
        <RecoupmentChart scenarios={roi.scenarios} />
      </div>
    </>
  );
}

function ScenarioCard({
  scenario,
  scenarios,
}: {
  scenario: RoiScenario;
  scenarios: readonly RoiScenario[];
}) {
  const { money } = useMoney();
  const badge = multipleBadge(scenario.equityMultiple);
  const net = scenario.netProfitToProducer;
  return (
    <Card
      className="flex h-full flex-col gap-3 p-4"
      data-testid="roi-scenario"
      data-scenario={scenario.key}
    >
      <div className="flex items-start justify-between gap-2">
        <h3 className="min-w-0 text-sm font-medium leading-snug">
          {capitalizeWords(scenario.label)}
        </h3>
        <Badge
          variant={badge.variant}
          className="shrink-0 normal-case"
          data-testid="equity-multiple"
        >
          {badge.text}
        </Badge>
      </div>
      <div>
        <p className="flex justify-between gap-2 text-xs">
          <span className="text-muted-foreground">Gross ultimates</span>
          <span className="font-mono" data-testid="gross-ultimates">
            {money(scenario.grossUltimates)}
          </span>
        </p>
        <div
          className="mt-1 h-1.5 overflow-hidden rounded-full bg-secondary"
          title="Relative gross"
        >
          <div
            className="h-full rounded-full bg-film-gold"
            style={{ width: `${grossBarPercent(scenario.grossUltimates, scenarios)}%` }}
          />
        </div>
      </div>
      <table className="w-full text-xs" aria-label={`${capitalizeWords(scenario.key)} waterfall`}>
        <tbody>
          {scenario.waterfall.map((step) => (
            <tr key={step.stage} className="border-t border-border/60">
              <th scope="row" className="py-1 pr-2 text-left font-normal text-muted-foreground">
                {step.stage}
              </th>
              <td className="py-1 text-right font-mono">{money(step.amount)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="mt-auto flex flex-col gap-1 border-t border-border pt-2 text-sm">
        <p className="flex justify-between gap-2">
          <span>Equity returned</span>
          <span className="font-mono" data-testid="equity-returned">
            {money(scenario.equityReturned)}
          </span>
        </p>
        <p className="flex justify-between gap-2">
          <span>Producer net</span>
          <span
            className={cn("font-mono", net >= 0 ? "text-savings" : "text-cost-up")}
            data-testid="producer-net"
          >
            {money(net)}
          </span>
        </p>
      </div>
    </Card>
  );
}
