import { Gauge } from "lucide-react";
import { useProject } from "../analysis/projectStore";
import type { CostCatalog, OptimizeView as OptimizeTexts } from "../lib/generated/records";
import { ScriptFirst } from "./budget/ScriptFirst";
import { AppliedList } from "./optimize/AppliedList";
import { ApproachBanner } from "./optimize/ApproachBanner";
import { LeverCard } from "./optimize/LeverCard";
import { PostureCard } from "./optimize/PostureCard";
import { SavingsSummary } from "./optimize/SavingsSummary";

export function OptimizePage() {
  const ready = useProject((s) => s.result !== null && s.costOptimization.catalog !== null);
  const catalog = useProject((s) => s.costOptimization.catalog);
  const view = useProject((s) => s.economicsView.optimize);
  if (!ready || !catalog || !view) {
    return (
      <ScriptFirst
        icon={<Gauge size={28} aria-hidden />}
        title="Cost optimization not ready"
        description="Run the script pipeline first. Alternatives are generated from your breakdown, methodology plan, and dual-scenario budget."
      />
    );
  }
  return <OptimizeView catalog={catalog} view={view} />;
}

/** The host sends the lists ready-made: the posture's levers in their order, the applied ones. */
function OptimizeView({ catalog, view }: { catalog: CostCatalog; view: OptimizeTexts }) {
  const { smart, applied } = view;

  return (
    <div className="h-full overflow-y-auto animate-fade-in">
      <div className="mx-auto flex max-w-[1400px] flex-col gap-5 p-6">
        <header className="max-w-[60rem]">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            Cost optimization
          </p>
          <h2 className="font-display text-2xl font-semibold">Quality ↔ Cost decisions</h2>
          <p className="mt-1 text-sm text-muted-foreground">
            Quality-aware alternatives from your script and methodology plan. Apply levers before
            you lock the budget — hybrid topsheet, Strategy ROI, and producer estimates update live.
            Manual producer edits are preserved.
          </p>
        </header>
        <div className="grid gap-4 md:grid-cols-[minmax(0,1fr)_280px]">
          <PostureCard />
          <SavingsSummary />
        </div>
        <ApproachBanner catalog={catalog} view={view} />
        {applied.length > 0 ? <AppliedList applied={applied} /> : null}
        <section aria-labelledby="smart-alternatives-title" data-testid="smart-alternatives">
          <h3 className="flex flex-wrap items-baseline gap-2">
            <span id="smart-alternatives-title" className="font-display text-[18px] font-semibold">
              Smart alternatives
            </span>
            <span className="text-sm text-muted-foreground" data-testid="smart-count">
              {smart.length} for {view.postureLabel.toLowerCase()}
            </span>
          </h3>
          {smart.length > 0 ? (
            <ul
              className="mt-3 grid gap-3 md:grid-cols-2 xl:grid-cols-3"
              aria-label="Smart alternatives"
            >
              {smart.map((card) => (
                <LeverCard key={card.lever.id} card={card} />
              ))}
            </ul>
          ) : (
            <p className="mt-3 rounded-xl border border-dashed border-border p-6 text-center text-sm text-muted-foreground">
              No alternatives match this posture for the current script. Try Balanced, or re-run the
              pipeline after methodology edits.
            </p>
          )}
        </section>
        <p className="text-xs text-muted-foreground" data-testid="optimize-footer">
          Engine {catalog.engineVersion} · generated {catalog.generatedAt} · savings are
          planning-grade overlays on the hybrid topsheet, not vendor quotes.
        </p>
      </div>
    </div>
  );
}
