import { useId, useMemo } from "react";
import {
  Bar,
  BarChart,
  CartesianGrid,
  Legend,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from "recharts";
import { useMoney, useProject } from "../../analysis/projectStore";
import { Card, CardContent, CardHeader, CardTitle } from "../../shell/ui/Card";
import { figureColumns } from "./budgetView";
import { chartSummary, departmentBars } from "./chartData";
import { themeColour } from "./themeColour";

const ROW_HEIGHT = 26;

/** Traditional against hybrid cost per department, as horizontal bars, with the same figures in a
 * table that only assistive technology reads. */
export function BudgetChart() {
  const departments = useProject((s) => s.result!.budget.departments);
  const view = useProject((s) => s.scenarioView);
  const columns = useMemo(() => figureColumns(view), [view]);
  const bars = useMemo(() => departmentBars(departments), [departments]);
  const money = useMoney();
  const summary = chartSummary(bars, columns, money);
  const captionId = useId();
  const colours = {
    traditional: themeColour("--color-muted-foreground", "#b0aca3"),
    hybrid: themeColour("--color-film-gold", "#d4af37"),
    grid: themeColour("--color-border", "#2e2e36"),
    text: themeColour("--color-muted-foreground", "#b0aca3"),
    panel: themeColour("--color-popover", "#18181b"),
    foreground: themeColour("--color-foreground", "#f2f0eb"),
  };
  const height = Math.max(
    160,
    bars.length * ROW_HEIGHT * (columns.traditional && columns.hybrid ? 1.3 : 1) + 64,
  );

  return (
    <Card data-testid="budget-chart">
      <figure aria-labelledby={captionId} className="m-0">
        <CardHeader className="pb-2">
          <CardTitle>Traditional vs hybrid by department</CardTitle>
          <figcaption
            id={captionId}
            className="text-sm text-muted-foreground"
            data-testid="budget-chart-summary"
          >
            {summary}
          </figcaption>
        </CardHeader>
        <CardContent>
          <div role="img" aria-label={summary} style={{ height }} className="w-full">
            <ResponsiveContainer width="100%" height="100%">
              <BarChart
                data={bars}
                layout="vertical"
                margin={{ top: 4, right: 16, bottom: 4, left: 8 }}
                barCategoryGap={4}
                accessibilityLayer={false}
              >
                <CartesianGrid horizontal={false} stroke={colours.grid} />
                <XAxis
                  type="number"
                  domain={[0, money.budgetTicks[money.budgetTicks.length - 1] ?? 0]}
                  ticks={money.budgetTicks}
                  tickFormatter={(v: number) => money.compact(v)}
                  stroke={colours.grid}
                  tick={{ fill: colours.text, fontSize: 11 }}
                />
                <YAxis
                  type="category"
                  dataKey="label"
                  width={170}
                  interval={0}
                  stroke={colours.grid}
                  tick={{ fill: colours.text, fontSize: 11 }}
                />
                <Tooltip
                  cursor={{ fill: "rgb(255 255 255 / 0.04)" }}
                  formatter={(value) => money.money(Number(value))}
                  contentStyle={{
                    background: colours.panel,
                    border: `1px solid ${colours.grid}`,
                    borderRadius: 6,
                  }}
                  labelStyle={{ color: colours.foreground }}
                />
                <Legend wrapperStyle={{ fontSize: 12, color: colours.text }} />
                {columns.traditional ? (
                  <Bar
                    dataKey="traditional"
                    name="Traditional"
                    fill={colours.traditional}
                    isAnimationActive={false}
                  />
                ) : null}
                {columns.hybrid ? (
                  <Bar
                    dataKey="hybrid"
                    name="Hybrid"
                    fill={colours.hybrid}
                    isAnimationActive={false}
                  />
                ) : null}
              </BarChart>
            </ResponsiveContainer>
          </div>
          <table className="sr-only" data-testid="budget-chart-table">
            <caption>Cost per department</caption>
            <thead>
              <tr>
                <th scope="col">Department</th>
                {columns.traditional ? <th scope="col">Traditional cost</th> : null}
                {columns.hybrid ? <th scope="col">Hybrid cost</th> : null}
              </tr>
            </thead>
            <tbody>
              {bars.map((b) => (
                <tr key={b.department}>
                  <th scope="row">{b.label}</th>
                  {columns.traditional ? <td>{money.money(b.traditional)}</td> : null}
                  {columns.hybrid ? <td>{money.money(b.hybrid)}</td> : null}
                </tr>
              ))}
            </tbody>
          </table>
        </CardContent>
      </figure>
    </Card>
  );
}
