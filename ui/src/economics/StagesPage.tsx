import { Map as MapIcon } from "lucide-react";
import { memo } from "react";
import { projectActions, useProject } from "../analysis/projectStore";
import { cn } from "../lib/cn";
import type { StageMatch } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { ResultGate } from "./stages/ResultGate";
import { StageDetailPanel } from "./stages/StageDetailPanel";
import { cardBadge, cardFacts, shownStage, stagesHeaderLine } from "./stages/stageView";

export function StagesPage() {
  return (
    <ResultGate
      icon={<MapIcon size={28} aria-hidden />}
      title="No stage shortlist"
      description="Once volume days are known, the rental intelligence engine ranks LED stages by fit score against your floor, ceiling, car, and region needs."
    >
      {() => <StagesView />}
    </ResultGate>
  );
}

// Selecting any stage (a disqualified one too) also refreshes the previz in the store.
const selectStage = (stageId: string) => void projectActions.setSelectedStageId(stageId);

function StagesView() {
  const matches = useProject((s) => s.result!.stages);
  const schedule = useProject((s) => s.result!.budget.schedule);
  const selectedStageId = useProject((s) => s.selectedStageId);
  const shown = shownStage(matches, selectedStageId);

  return (
    <div className="flex h-full min-h-0">
      <section className="@container flex min-w-0 flex-1 flex-col" aria-labelledby="stages-title">
        <div className="shrink-0 border-b border-border px-6 py-4">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F5 · LED volume rental
          </p>
          <h2 id="stages-title" className="font-display text-2xl font-semibold">
            Stage finder
          </h2>
          <p className="mt-1 text-sm text-muted-foreground" data-testid="stages-summary">
            {stagesHeaderLine(schedule, matches)}
          </p>
        </div>
        <div className="min-h-0 flex-1 overflow-y-auto p-6">
          <ul
            className="grid grid-cols-1 gap-3 @xl:grid-cols-2 @4xl:grid-cols-3"
            aria-label="Ranked stages"
          >
            {matches.map((match, i) => (
              <li key={match.option.id} className="min-w-0">
                <StageCard
                  match={match}
                  rank={i + 1}
                  shown={match.option.id === shown?.option.id}
                />
              </li>
            ))}
          </ul>
        </div>
      </section>
      {shown ? <StageDetailPanel match={shown} /> : null}
    </div>
  );
}

const StageCard = memo(function StageCard({
  match,
  rank,
  shown,
}: {
  match: StageMatch;
  rank: number;
  shown: boolean;
}) {
  const { option } = match;
  const badge = cardBadge(match);
  return (
    <button
      type="button"
      data-stage-id={option.id}
      data-testid="stage-card"
      aria-pressed={shown}
      aria-label={`${rank}. ${option.name}, ${match.disqualified ? "disqualified" : `fit ${match.fitScore}`}`}
      onClick={() => selectStage(option.id)}
      className={cn(
        "flex h-full w-full min-w-0 flex-col gap-3 rounded-xl border border-border bg-card p-4 text-left transition-colors",
        "hover:border-primary/40 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
        match.disqualified && "opacity-50",
        shown && "border-film-gold/40 bg-secondary ring-1 ring-film-gold/30",
      )}
    >
      <div className="flex w-full items-start justify-between gap-2">
        <div className="min-w-0">
          <p className="font-medium leading-snug">{option.name}</p>
          <p className="text-xs text-muted-foreground">
            {option.city} · {option.region}
          </p>
        </div>
        <Badge variant={badge.variant} className="shrink-0" data-testid="stage-badge">
          {badge.text}
        </Badge>
      </div>
      <div className="grid w-full grid-cols-2 gap-x-3 gap-y-1 text-xs">
        {cardFacts(option).map((fact) => (
          <span key={fact} className="truncate">
            {fact}
          </span>
        ))}
      </div>
      <div className="mt-auto flex w-full items-end justify-between gap-2 border-t border-border pt-2 text-xs">
        <span className="shrink-0">
          <span className="block text-muted-foreground">Day rate</span>
          <span className="font-mono" data-testid="stage-day-rate">
            {match.dayRateText}
          </span>
        </span>
        <span
          className={cn(
            "min-w-0 text-right",
            match.estTotalCost > match.budgetedVolumeSpend ? "text-cost-up" : "text-film-gold",
          )}
          data-testid="stage-spend"
        >
          {match.spendNote}
        </span>
      </div>
    </button>
  );
});
