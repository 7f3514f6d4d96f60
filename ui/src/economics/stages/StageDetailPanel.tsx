import { useMoney } from "../../analysis/projectStore";
import type { StageMatch } from "../../lib/generated/records";
import { stageDetails } from "./stageView";

/** The shown stage's notes, facts and fit reasons. */
export function StageDetailPanel({ match }: { match: StageMatch }) {
  const { option } = match;
  const { money } = useMoney();
  return (
    <aside
      className="flex w-[360px] shrink-0 flex-col gap-4 overflow-y-auto border-l border-border bg-card/40 p-5"
      aria-label={`Stage details: ${option.name}`}
      data-testid="stage-detail"
    >
      <div>
        <h3 className="break-words font-display text-lg font-semibold leading-snug">
          {option.name}
        </h3>
        <p className="mt-1 text-sm leading-relaxed text-muted-foreground">{option.notes}</p>
      </div>
      <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1.5 text-sm">
        {stageDetails(option, money).map(([term, value]) => (
          <div key={term} className="contents">
            <dt className="text-muted-foreground">{term}</dt>
            <dd className="min-w-0 break-words text-right">{value}</dd>
          </div>
        ))}
      </dl>
      <section aria-labelledby="fit-reasons-title">
        <h4
          id="fit-reasons-title"
          className="mb-2 text-xs font-semibold uppercase tracking-wider text-muted-foreground"
        >
          Fit reasons
        </h4>
        <ul className="flex flex-col gap-1.5" data-testid="fit-reasons">
          {match.reasons.map((reason, i) => (
            <li key={i} className="rounded-md border border-border px-3 py-2 text-sm leading-snug">
              {reason}
            </li>
          ))}
        </ul>
      </section>
      <p className="text-xs text-muted-foreground">
        Selecting a stage feeds Previz volume mock dimensions.
      </p>
    </aside>
  );
}
