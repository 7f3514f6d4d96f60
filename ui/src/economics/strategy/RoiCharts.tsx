// Charts of the ROI tab: the three scenarios side by side and the recoupment waterfall of one
// scenario. Each chart is a figure with a caption and a visually hidden table of its figures.

import { useState, type ReactNode } from "react";
import {
  Bar,
  BarChart,
  CartesianGrid,
  Cell,
  Legend,
  ResponsiveContainer,
  Tooltip as ChartTooltip,
  XAxis,
  YAxis,
} from "recharts";
import { cn } from "../../lib/cn";
import { useMoney } from "../../analysis/projectStore";
import type { RoiScenario } from "../../lib/generated/records";
import { Card } from "../../shell/ui/Card";
import { capitalizeWords, scenarioBars, waterfallBars, type WaterfallBar } from "./strategyView";

const COLOURS = {
  gross: "var(--color-film-gold)",
  fees: "var(--color-muted-foreground)",
  debt: "var(--color-method-volume)",
  equity: "var(--color-producer-estimate)",
  producer: "var(--color-savings)",
} as const;

const AXIS = { fill: "var(--color-muted-foreground)", fontSize: 11 };
const GRID = "var(--color-border)";

const tooltipStyle = {
  contentStyle: {
    background: "var(--color-popover)",
    border: "1px solid var(--color-border)",
    borderRadius: 6,
    fontSize: 12,
    color: "var(--color-popover-foreground)",
  },
  itemStyle: { color: "var(--color-popover-foreground)" },
  labelStyle: { color: "var(--color-popover-foreground)", fontWeight: 600 },
  cursor: { fill: "var(--color-secondary)", opacity: 0.5 },
};

function ChartFigure(props: {
  id: string;
  title: string;
  summary: string;
  children: ReactNode;
  table: ReactNode;
  controls?: ReactNode;
}) {
  return (
    <Card className="min-w-0 p-4">
      <figure
        aria-labelledby={`${props.id}-caption`}
        data-testid={props.id}
        className="flex flex-col gap-2"
      >
        <div className="flex flex-wrap items-center justify-between gap-2">
          <figcaption id={`${props.id}-caption`} className="text-sm font-medium">
            {props.title}
          </figcaption>
          {props.controls}
        </div>
        <div role="img" aria-label={props.summary} className="h-[260px] w-full min-w-0">
          {props.children}
        </div>
        <div className="sr-only">{props.table}</div>
      </figure>
    </Card>
  );
}

export function ScenarioChart({ scenarios }: { scenarios: readonly RoiScenario[] }) {
  const { money, compact, roiTicks } = useMoney();
  const data = scenarioBars(scenarios);
  const summary = data
    .map(
      (d) =>
        `${d.name}: gross ${money(d.gross)}, equity returned ${money(d.equity)}, producer net ${money(d.producer)}`,
    )
    .join("; ");
  return (
    <ChartFigure
      id="roi-scenarios-chart"
      title="ROI scenarios"
      summary={`ROI scenarios. ${summary}.`}
      table={
        <table>
          <caption>ROI scenarios</caption>
          <thead>
            <tr>
              <th scope="col">Scenario</th>
              <th scope="col">Gross ultimates</th>
              <th scope="col">Equity returned</th>
              <th scope="col">Producer net</th>
            </tr>
          </thead>
          <tbody>
            {data.map((d) => (
              <tr key={d.key}>
                <th scope="row">{d.name}</th>
                <td>{money(d.gross)}</td>
                <td>{money(d.equity)}</td>
                <td>{money(d.producer)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      }
    >
      <ResponsiveContainer width="100%" height="100%">
        <BarChart
          data={data}
          margin={{ top: 8, right: 8, bottom: 0, left: 8 }}
          accessibilityLayer={false}
        >
          <CartesianGrid stroke={GRID} vertical={false} />
          <XAxis dataKey="name" tick={AXIS} stroke={GRID} />
          <YAxis
            domain={[0, roiTicks[roiTicks.length - 1] ?? 0]}
            ticks={roiTicks}
            tickFormatter={compact}
            tick={AXIS}
            stroke={GRID}
            width={64}
          />
          <ChartTooltip formatter={(value) => money(Number(value))} {...tooltipStyle} />
          <Legend wrapperStyle={{ fontSize: 12 }} itemSorter={null} />
          <Bar
            dataKey="gross"
            name="Gross ultimates"
            fill={COLOURS.gross}
            isAnimationActive={false}
          />
          <Bar
            dataKey="equity"
            name="Equity returned"
            fill={COLOURS.equity}
            isAnimationActive={false}
          />
          <Bar
            dataKey="producer"
            name="Producer net"
            fill={COLOURS.producer}
            isAnimationActive={false}
          />
        </BarChart>
      </ResponsiveContainer>
    </ChartFigure>
  );
}

function WaterfallTooltip({
  active,
  payload,
  money,
}: {
  active?: boolean;
  payload?: readonly { payload?: WaterfallBar }[];
  money: (amount: number) => string;
}) {
  const bar = payload?.[0]?.payload;
  if (!active || !bar) return null;
  return (
    <div style={tooltipStyle.contentStyle} className="px-2.5 py-1.5">
      <p className="font-semibold">{bar.stage}</p>
      <p className="font-mono">{money(bar.amount)}</p>
    </div>
  );
}

export function RecoupmentChart({ scenarios }: { scenarios: readonly RoiScenario[] }) {
  const [key, setKey] = useState("base");
  const { money, compact, roiTicks } = useMoney();
  const scenario = scenarios.find((s) => s.key === key) ?? scenarios[0];
  if (!scenario) return null;
  const data = waterfallBars(scenario.grossUltimates, scenario.waterfall);
  const name = capitalizeWords(scenario.key);
  const summary = data.map((d) => `${d.stage} ${money(d.amount)}`).join("; ");
  return (
    <ChartFigure
      id="recoupment-chart"
      title={`Recoupment waterfall · ${name}`}
      summary={`Recoupment waterfall, ${name} scenario. ${summary}.`}
      controls={
        <div role="group" aria-label="Waterfall scenario" className="flex gap-1">
          {scenarios.map((s) => (
            <button
              key={s.key}
              type="button"
              aria-pressed={s.key === scenario.key}
              onClick={() => setKey(s.key)}
              className={cn(
                "rounded-md border border-border px-2 py-0.5 text-xs text-muted-foreground transition-colors",
                "hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
                s.key === scenario.key && "bg-secondary text-foreground",
              )}
            >
              {capitalizeWords(s.key)}
            </button>
          ))}
        </div>
      }
      table={
        <table>
          <caption>Recoupment waterfall, {name} scenario</caption>
          <thead>
            <tr>
              <th scope="col">Step</th>
              <th scope="col">Amount</th>
              <th scope="col">Remaining</th>
            </tr>
          </thead>
          <tbody>
            {data.map((d) => (
              <tr key={d.stage}>
                <th scope="row">{d.stage}</th>
                <td>{money(d.amount)}</td>
                <td>{money(d.kind === "gross" ? d.amount : d.base)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      }
    >
      <ResponsiveContainer width="100%" height="100%">
        <BarChart
          data={data}
          layout="vertical"
          margin={{ top: 4, right: 12, bottom: 0, left: 0 }}
          accessibilityLayer={false}
        >
          <CartesianGrid stroke={GRID} horizontal={false} />
          <XAxis
            type="number"
            domain={[0, roiTicks[roiTicks.length - 1] ?? 0]}
            ticks={roiTicks}
            tickFormatter={compact}
            tick={AXIS}
            stroke={GRID}
          />
          <YAxis
            type="category"
            dataKey="stage"
            tick={AXIS}
            stroke={GRID}
            width={190}
            interval={0}
          />
          <ChartTooltip
            content={({ active, payload }) => (
              <WaterfallTooltip active={active} payload={payload} money={money} />
            )}
            cursor={tooltipStyle.cursor}
          />
          <Bar dataKey="base" stackId="w" fill="transparent" isAnimationActive={false} />
          <Bar dataKey="amount" stackId="w" isAnimationActive={false}>
            {data.map((d) => (
              <Cell key={d.stage} fill={COLOURS[d.kind]} />
            ))}
          </Bar>
        </BarChart>
      </ResponsiveContainer>
    </ChartFigure>
  );
}
