import { Check, Sparkles } from "lucide-react";
import { projectActions, useProject } from "../../analysis/projectStore";
import type { CostCatalog, OptimizeView } from "../../lib/generated/records";
import { Button } from "../../shell/ui/Button";

const applyRecommended = () =>
  void projectActions.applyRecommendedApproach().catch(() => undefined);

/** The current posture's suggested package and the button that applies exactly that package. */
export function ApproachBanner({ catalog, view }: { catalog: CostCatalog; view: OptimizeView }) {
  const position = useProject((s) => s.costOptimization.sliderPosition);
  const approach = catalog.approaches[position];
  return (
    <section
      className="flex flex-wrap items-center justify-between gap-4 rounded-xl border border-film-gold/40 bg-film-gold/5 p-5"
      aria-labelledby="approach-headline"
      data-testid="approach-banner"
    >
      <div className="min-w-0 flex-1 basis-[28rem]">
        <p className="flex items-center gap-2 text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
          <Sparkles className="h-4 w-4" aria-hidden="true" />
          Recommended approach · {view.postureLabel}
        </p>
        <h3 id="approach-headline" className="mt-1 font-display text-xl font-semibold">
          {approach.headline}
        </h3>
        <p className="mt-1 text-sm text-muted-foreground">{approach.summary}</p>
        <p className="mt-2 text-sm" data-testid="approach-package">
          Package value <span className="money text-savings">{view.combinedSavingsText}</span> ·{" "}
          {approach.suggestedIds.length} levers
        </p>
      </div>
      <Button
        variant="gold"
        tooltip="Apply the engine’s suggested savings package for the current quality posture"
        onClick={applyRecommended}
      >
        <Check className="h-4 w-4" aria-hidden="true" />
        Apply recommended package
      </Button>
    </section>
  );
}
