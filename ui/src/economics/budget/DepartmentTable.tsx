import { memo, useMemo } from "react";
import { projectActions, useProject } from "../../analysis/projectStore";
import { cn } from "../../lib/cn";
import { formatMoney, formatMoneyDelta } from "../../lib/format";
import type { Department, DepartmentSummary } from "../../lib/generated/records";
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
            {columns.traditional ? <th scope="col" className="num">Traditional</th> : null}
            {columns.hybrid ? <th scope="col" className="num">Hybrid</th> : null}
            {columns.delta ? <th scope="col" className="num">Delta</th> : null}
            <th scope="col" className="num whitespace-nowrap text-producer-estimate">Producer Estimate</th>
            <th scope="col" className="num whitespace-nowrap text-producer-actual">Producer Actual</th>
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
            />
          ))}
        </tbody>
        <tfoot>
          <tr data-testid="budget-total-row">
            <td>Total</td>
            {columns.traditional ? <td className="num">{formatMoney(totals.traditional)}</td> : null}
            {columns.hybrid ? <td className="num text-primary">{formatMoney(totals.hybrid)}</td> : null}
            {columns.delta ? <td className="num text-savings">{formatMoneyDelta(-totals.savings)}</td> : null}
            <td className="num text-producer-estimate" data-testid="estimate-total">
              {formatMoney(producer.estimateTotal)}
            </td>
            <td className="num text-producer-actual" data-testid="actual-total">
              {producer.actualEntered > 0 ? formatMoney(producer.actualTotal) : "—"}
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
}: {
  summary: DepartmentSummary;
  columns: FigureColumns;
  estimate: number | null;
  actual: number | null;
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
        <td className="num text-muted-foreground">{formatMoney(summary.traditional)}</td>
      ) : null}
      {columns.hybrid ? <td className="num">{formatMoney(summary.hybrid)}</td> : null}
      {columns.delta ? (
        <td className={cn("num", deltaTone(summary.delta))}>{formatMoneyDelta(summary.delta)}</td>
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
