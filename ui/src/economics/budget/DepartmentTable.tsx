import { memo, useMemo } from "react";
import { projectActions, useMoney, useProject } from "../../analysis/projectStore";
import { cn } from "../../lib/cn";
import type { Department, DepartmentSummary } from "../../lib/generated/records";
import type { Money } from "../../lib/money";
import { deltaTone, figureColumns, type FigureColumns } from "./budgetView";
import { MoneyCell } from "./MoneyCell";

const commitEstimate = (department: Department) => (text: string) =>
  projectActions.enterProducerValue("estimate", department, text);
const commitActual = (department: Department) => (text: string) =>
  projectActions.enterProducerValue("actual", department, text);

/** Per department: the engine's figures for the current view and the producer's two cells. */
export function DepartmentTable() {
  const departments = useProject((s) => s.result!.budget.departments);
  const totals = useProject((s) => s.result!.budget.totals);
  const view = useProject((s) => s.scenarioView);
  const ledger = useProject((s) => s.producerLedger);
  const producer = useProject((s) => s.producerTotals);
  const columns = useMemo(() => figureColumns(view), [view]);
  const money = useMoney();

  return (
    <div className="overflow-x-auto rounded-xl border border-border bg-card">
      <table
        className={cn("data-table", columns.delta ? "min-w-[920px]" : "min-w-[720px]")}
        aria-label="Department budget"
        data-view={view}
      >
        <thead>
          <tr>
            <th scope="col">Department</th>
            {columns.traditional ? (
              <th scope="col" className="num">
                Traditional
              </th>
            ) : null}
            {columns.hybrid ? (
              <th scope="col" className="num">
                Hybrid
              </th>
            ) : null}
            {columns.delta ? (
              <th scope="col" className="num">
                Delta
              </th>
            ) : null}
            <th scope="col" className="num whitespace-nowrap text-producer-estimate">
              Producer Estimate
            </th>
            <th scope="col" className="num whitespace-nowrap text-producer-actual">
              Producer Actual
            </th>
          </tr>
        </thead>
        <tbody>
          {departments.map((d) => (
            <DepartmentRow
              key={d.department}
              summary={d}
              columns={columns}
              estimate={ledger.estimates[d.department] ?? null}
              actual={ledger.actuals[d.department] ?? null}
              money={money}
            />
          ))}
        </tbody>
        <tfoot>
          <tr data-testid="budget-total-row">
            <td>Total</td>
            {columns.traditional ? (
              <td className="num">{money.money(totals.traditional)}</td>
            ) : null}
            {columns.hybrid ? (
              <td className="num text-primary">{money.money(totals.hybrid)}</td>
            ) : null}
            {columns.delta ? (
              <td className={cn("num", deltaTone(-totals.savings))}>
                {money.delta(-totals.savings)}
              </td>
            ) : null}
            <td className="num text-producer-estimate" data-testid="estimate-total">
              {money.money(producer.estimateTotal)}
            </td>
            <td className="num text-producer-actual" data-testid="actual-total">
              {producer.actualEntered > 0 ? money.money(producer.actualTotal) : "—"}
            </td>
          </tr>
        </tfoot>
      </table>
    </div>
  );
}

const DepartmentRow = memo(function DepartmentRow({
  summary,
  columns,
  estimate,
  actual,
  money,
}: {
  summary: DepartmentSummary;
  columns: FigureColumns;
  estimate: number | null;
  actual: number | null;
  money: Money;
}) {
  const driver = summary.deltaDrivers[0];
  return (
    <tr data-department={summary.department}>
      <td className="max-w-[18rem]">
        <div className="font-medium">{summary.label}</div>
        {driver ? (
          <div className="truncate text-xs text-muted-foreground" title={driver}>
            {driver}
          </div>
        ) : null}
      </td>
      {columns.traditional ? (
        <td className="num text-muted-foreground">{money.money(summary.traditional)}</td>
      ) : null}
      {columns.hybrid ? <td className="num">{money.money(summary.hybrid)}</td> : null}
      {columns.delta ? (
        <td className={cn("num", deltaTone(summary.delta))}>{money.delta(summary.delta)}</td>
      ) : null}
      <td className="num">
        <MoneyCell
          value={estimate}
          placeholder={String(summary.hybrid)}
          tone="estimate"
          onCommit={commitEstimate(summary.department)}
          data-department={summary.department}
        />
      </td>
      <td className="num">
        <MoneyCell
          value={actual}
          placeholder="—"
          tone="actual"
          onCommit={commitActual(summary.department)}
          data-department={summary.department}
        />
      </td>
    </tr>
  );
});
