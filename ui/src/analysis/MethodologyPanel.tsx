import type { Methodology, ScenePlan } from "../lib/generated/records";
import { SelectField } from "../shell/ui/Field";
import { methodologyLabel, type AnalysisLabels } from "./analysisLabels";
import { effectiveMethodology, METHODOLOGY_ORDER } from "./methodologyPlan";
import { projectActions } from "./projectStore";

function PanelSection({
  title,
  children,
  className,
}: {
  title: string;
  children: React.ReactNode;
  className?: string;
}) {
  return (
    <section aria-label={title} className={className}>
      <h4 className="mb-1 text-xs font-semibold uppercase tracking-wider text-muted-foreground">
        {title}
      </h4>
      {children}
    </section>
  );
}

export function MethodologyPanel({
  plan,
  labels,
}: {
  plan: ScenePlan;
  labels: AnalysisLabels | null;
}) {
  const choices = METHODOLOGY_ORDER.map((m) => ({
    value: m,
    label: methodologyLabel(labels, m).short + (m === plan.recommended ? " (engine)" : ""),
  }));
  const runnerUp = methodologyLabel(labels, plan.runnerUp.methodology);
  const { performanceSpace, continuity, lighting } = plan.flags;
  return (
    <aside
      className="flex w-[380px] shrink-0 flex-col gap-5 overflow-y-auto border-l border-border bg-card/40 p-5"
      aria-label={`Scene ${plan.sceneIndex} methodology`}
    >
      <div>
        <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
          Scene {plan.sceneIndex}
        </p>
        <h3 className="mt-1 break-words font-display text-lg font-semibold leading-snug">
          {plan.heading}
        </h3>
      </div>
      <div>
        <SelectField
          label="Methodology override"
          value={effectiveMethodology(plan)}
          choices={choices}
          onChange={(e) =>
            void projectActions.overrideMethodology(plan.sceneId, e.target.value as Methodology)
          }
        />
        <p className="mt-1 text-xs text-muted-foreground">
          An override reprices the Budget and re-ranks the Stages at once.
        </p>
      </div>
      <PanelSection title="Creative rationale">
        <p className="text-sm leading-relaxed">{plan.creativeRationale}</p>
      </PanelSection>
      <PanelSection title="Cost rationale">
        <p className="text-sm leading-relaxed">{plan.costRationale}</p>
      </PanelSection>
      <PanelSection title="Runner-up">
        <span
          className="mb-1 inline-flex rounded-md border px-2 py-0.5 text-[10px] font-semibold uppercase tracking-wider"
          style={{ color: runnerUp.colour, borderColor: runnerUp.colour }}
        >
          {runnerUp.short}
        </span>
        <p className="text-sm leading-relaxed">{plan.runnerUp.tradeoff}</p>
      </PanelSection>
      {performanceSpace ? (
        <PanelSection title="Performance space" className="text-method-volume">
          <p className="text-sm leading-relaxed">{performanceSpace.protectedNote}</p>
          <p className="text-sm">
            Floor ≥ {performanceSpace.minFloorM.width}m × {performanceSpace.minFloorM.depth}m
          </p>
        </PanelSection>
      ) : null}
      {continuity ? (
        <PanelSection title="Continuity">
          <p className="text-sm leading-relaxed">{continuity.note}</p>
        </PanelSection>
      ) : null}
      {lighting ? (
        <PanelSection title={`Lighting · moiré ${lighting.moireRisk}`}>
          <p className="text-sm leading-relaxed">{lighting.note}</p>
        </PanelSection>
      ) : null}
      {plan.shotOverrides.length ? (
        <PanelSection title="Shot-level overrides">
          <ul className="flex flex-col gap-1.5 text-sm">
            {plan.shotOverrides.map((o) => (
              <li key={o.shotId}>
                <span className="font-mono text-xs text-film-gold">
                  {o.code} → {methodologyLabel(labels, o.methodology).short}
                </span>
                <span className="block text-xs text-muted-foreground">{o.reason}</span>
              </li>
            ))}
          </ul>
        </PanelSection>
      ) : null}
    </aside>
  );
}
