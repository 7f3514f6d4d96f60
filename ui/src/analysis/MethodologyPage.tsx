import { Waypoints } from "lucide-react";
import { memo, useCallback, useRef, type KeyboardEvent } from "react";
import { Link } from "react-router-dom";
import type { ScenePlan } from "../lib/generated/records";
import { cn } from "../lib/cn";
import { Button } from "../shell/ui/Button";
import { EmptyState } from "../shell/ui/EmptyState";
import { Tooltip } from "../shell/ui/Tooltip";
import { methodologyLabel, useAnalysisLabels, type AnalysisLabels } from "./analysisLabels";
import { MethodologyPanel } from "./MethodologyPanel";
import { effectiveMethodology, METHODOLOGY_ORDER, scoreBarWidths } from "./methodologyPlan";
import { projectActions, useMoney, useProject } from "./projectStore";
import { padIndex } from "./SceneTable";

export function MethodologyPage() {
  const hasResult = useProject((s) => s.result !== null);
  if (!hasResult) {
    return (
      <EmptyState
        icon={<Waypoints size={28} aria-hidden />}
        title="No methodology plan"
        description="Run the pipeline to score every scene across Practical, Volume, Hybrid, and AI-Assist — with reasoning a line producer can defend."
        action={
          <Button asChild variant="gold">
            <Link to="/script">Go to Script</Link>
          </Button>
        }
      />
    );
  }
  return <MethodologyView />;
}

const selectScene = (sceneId: string) => void projectActions.setSelectedSceneId(sceneId);

function MethodologyView() {
  const plan = useProject((s) => s.result!.plan);
  const hybridTotal = useProject((s) => s.result!.budget.totals.hybrid);
  const { money } = useMoney();
  const schedule = useProject((s) => s.result!.budget.schedule);
  const selectedId = useProject((s) => s.selectedSceneId);
  const labels = useAnalysisLabels();
  const summary = plan.summary;
  const selected = plan.scenes.find((p) => p.sceneId === selectedId) ?? plan.scenes[0] ?? null;
  const grid = useRef<HTMLDivElement>(null);

  const onKeyDown = useCallback((event: KeyboardEvent<HTMLDivElement>, index: number) => {
    const cards = grid.current?.querySelectorAll<HTMLElement>("[data-card]");
    if (!cards) return;
    const columns = Math.max(
      1,
      Math.round((grid.current?.clientWidth ?? 1) / (cards[0]?.clientWidth || 1)),
    );
    const move: Record<string, number> = {
      ArrowRight: 1,
      ArrowLeft: -1,
      ArrowDown: columns,
      ArrowUp: -columns,
    };
    if (event.key in move) {
      event.preventDefault();
      cards[Math.max(0, Math.min(cards.length - 1, index + move[event.key]!))]?.focus();
    }
  }, []);

  return (
    <div className="flex h-full min-h-0">
      <section className="flex min-w-0 flex-1 flex-col" aria-labelledby="methodology-title">
        <div className="shrink-0 border-b border-border px-6 py-4">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F2 · Methodology intelligence
          </p>
          <h2 id="methodology-title" className="font-display text-2xl font-semibold">
            Shoot plan
          </h2>
          <p className="mt-1 text-sm" data-testid="plan-headline">
            {summary.headline}
          </p>
          <p
            className="mt-2 flex flex-wrap items-center gap-x-4 gap-y-1 text-xs text-muted-foreground"
            data-testid="plan-legend"
          >
            {METHODOLOGY_ORDER.map((m) => {
              const label = methodologyLabel(labels, m);
              return (
                <span key={m} className="inline-flex items-center gap-1.5">
                  <span
                    className="h-2 w-2 rounded-full"
                    style={{ background: label.colour }}
                    aria-hidden="true"
                  />
                  {label.short} {summary.counts[m]}
                </span>
              );
            })}
            <span data-testid="priced-schedule">
              · {schedule.hybridVolumeDays} vol days · {schedule.hybridPracticalDays} practical
            </span>
            <span data-testid="plan-estimate">
              (plan&apos;s estimate {summary.volumeShootDays} vol · {summary.practicalShootDays}{" "}
              practical)
            </span>
            <span>· {summary.ueEnvironmentsNeeded} UE envs</span>
            <span className="text-savings" data-testid="live-hybrid-total">
              Live hybrid total {money(hybridTotal)}
            </span>
          </p>
        </div>
        <div className="min-h-0 flex-1 overflow-y-auto p-6">
          <div
            ref={grid}
            className="grid grid-cols-2 gap-3 2xl:grid-cols-3"
            role="list"
            aria-label="Scene plans"
          >
            {plan.scenes.map((scenePlan, i) => (
              <SceneCard
                key={scenePlan.sceneId}
                plan={scenePlan}
                index={i}
                labels={labels}
                selected={scenePlan.sceneId === selected?.sceneId}
                onKeyDown={onKeyDown}
              />
            ))}
          </div>
        </div>
      </section>
      {selected ? <MethodologyPanel plan={selected} labels={labels} /> : null}
    </div>
  );
}

const SceneCard = memo(function SceneCard({
  plan,
  index,
  labels,
  selected,
  onKeyDown,
}: {
  plan: ScenePlan;
  index: number;
  labels: AnalysisLabels | null;
  selected: boolean;
  onKeyDown: (event: KeyboardEvent<HTMLDivElement>, index: number) => void;
}) {
  const method = effectiveMethodology(plan);
  const label = methodologyLabel(labels, method);
  const overridden = plan.userOverride !== undefined;
  const widths = scoreBarWidths(plan.scores);
  return (
    <div
      role="listitem"
      tabIndex={0}
      data-card
      data-scene-id={plan.sceneId}
      aria-current={selected ? "true" : undefined}
      aria-label={`Scene ${plan.sceneIndex}: ${plan.heading}, ${label.short}${overridden ? ", overridden" : ""}`}
      onClick={() => selectScene(plan.sceneId)}
      onKeyDown={(e) => {
        if (e.key === "Enter" || e.key === " ") {
          e.preventDefault();
          selectScene(plan.sceneId);
        } else onKeyDown(e, index);
      }}
      className={cn(
        "flex min-w-0 cursor-pointer flex-col gap-2 rounded-xl border border-border bg-card p-4 text-left outline-none transition-colors hover:border-primary/40 focus-visible:ring-2 focus-visible:ring-ring",
        selected && "border-film-gold ring-1 ring-film-gold",
      )}
    >
      <div className="flex items-center justify-between gap-2">
        <span className="font-mono text-xs text-muted-foreground">
          SC {padIndex(plan.sceneIndex)}
        </span>
        <Tooltip content={label.description + (overridden ? " (manually overridden)" : "")}>
          <span
            className="inline-flex items-center gap-1 rounded-md border px-2 py-0.5 text-[10px] font-semibold uppercase tracking-wider"
            style={{ color: label.colour, borderColor: label.colour }}
            data-testid="methodology-badge"
          >
            {label.short}
            {overridden ? (
              <span className="rounded bg-current/15 px-1 normal-case opacity-80">override</span>
            ) : null}
          </span>
        </Tooltip>
      </div>
      <p className="line-clamp-2 text-sm font-medium">{plan.heading}</p>
      <p className="line-clamp-2 text-xs text-muted-foreground">{plan.creativeRationale}</p>
      <div className="flex justify-between text-[11px] text-muted-foreground">
        <span>Conf {Math.round(plan.confidence * 100)}%</span>
        <span>Alt · {methodologyLabel(labels, plan.runnerUp.methodology).short}</span>
      </div>
      <div className="flex h-1.5 overflow-hidden rounded-full bg-secondary" data-testid="score-bar">
        {METHODOLOGY_ORDER.map((m, i) => {
          const segment = methodologyLabel(labels, m);
          return (
            <Tooltip key={m} content={`${segment.short}: ${plan.scores[m]}`}>
              <span
                data-score={plan.scores[m]}
                style={{
                  width: `${widths[i]}%`,
                  background: segment.colour,
                  opacity: m === method ? 1 : 0.4,
                }}
                className="h-full"
              />
            </Tooltip>
          );
        })}
      </div>
    </div>
  );
});
