import { FileText } from "lucide-react";
import { useState } from "react";
import { Link } from "react-router-dom";
import { cn } from "../lib/cn";
import { Button } from "../shell/ui/Button";
import { EmptyState } from "../shell/ui/EmptyState";
import { useAnalysisLabels } from "./analysisLabels";
import { ElementList } from "./ElementList";
import { projectActions, useMoney, useProject } from "./projectStore";
import { LocationsPanel } from "./LocationsPanel";
import { SceneDetail } from "./SceneDetail";
import { SceneTable } from "./SceneTable";

export function BreakdownPage() {
  const hasResult = useProject((s) => s.result !== null);
  if (!hasResult) {
    return (
      <EmptyState
        icon={<FileText size={28} aria-hidden />}
        title="No breakdown yet"
        description="Upload a screenplay — analysis runs automatically and extracts scenes, characters, locations, flags, and coverage you can edit."
        action={
          <Button asChild variant="gold">
            <Link to="/script">Go to Script</Link>
          </Button>
        }
      />
    );
  }
  return <Breakdown />;
}

type BreakdownView = "scenes" | "elements" | "locations";

const viewTitles: Record<BreakdownView, string> = {
  scenes: "Scene list",
  elements: "Element list",
  locations: "Locations",
};

const selectScene = (sceneId: string) => void projectActions.setSelectedSceneId(sceneId);

function Breakdown() {
  const breakdown = useProject((s) => s.result!.breakdown);
  const hybridTotal = useProject((s) => s.result!.budget.totals.hybrid);
  const { money } = useMoney();
  const selectedId = useProject((s) => s.selectedSceneId);
  const reviewSceneIds = useProject((s) => s.reviewSceneIds);
  const [view, setView] = useState<BreakdownView>("scenes");
  const labels = useAnalysisLabels();
  const scenes = breakdown.scenes;
  const selected = scenes.find((scene) => scene.id === selectedId) ?? scenes[0] ?? null;
  const shots = scenes.reduce((n, scene) => n + scene.suggestedShots.length, 0);
  const userShots = scenes.reduce(
    (n, scene) => n + scene.suggestedShots.filter((s) => s.userAdded).length,
    0,
  );

  return (
    <div className="flex h-full min-h-0">
      <section className="flex min-w-0 flex-1 flex-col" aria-labelledby="breakdown-title">
        <div className="shrink-0 border-b border-border px-6 py-4">
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            F1 · Breakdown
          </p>
          <div className="flex flex-wrap items-center justify-between gap-3">
            <h2 id="breakdown-title" className="font-display text-2xl font-semibold">
              {viewTitles[view]}
            </h2>
            <div
              role="tablist"
              aria-label="Breakdown view"
              className="flex rounded-md border border-border p-0.5"
            >
              {(
                [
                  ["scenes", `Scenes (${scenes.length})`],
                  ["elements", "Elements"],
                  ["locations", `Locations (${breakdown.locations.length})`],
                ] as const
              ).map(([key, label]) => (
                <button
                  key={key}
                  type="button"
                  role="tab"
                  aria-selected={view === key}
                  onClick={() => setView(key)}
                  className={cn(
                    "rounded px-3 py-1 text-xs",
                    view === key
                      ? "bg-secondary text-foreground ring-1 ring-border"
                      : "text-muted-foreground hover:text-foreground",
                  )}
                >
                  {label}
                </button>
              ))}
            </div>
          </div>
          <p className="mt-1 text-sm text-muted-foreground" data-testid="breakdown-figures">
            <span>{breakdown.stats.totalScenes} scenes</span>
            <span className="mx-1.5 opacity-50">·</span>
            <span>
              {breakdown.pageLength === "estimate"
                ? `~${breakdown.pageCount} pages`
                : `${breakdown.pageCount} pages typeset`}
            </span>
            <span className="mx-1.5 opacity-50">·</span>
            <span data-testid="shot-count">{shots} shots</span>
            {userShots > 0 ? (
              <>
                <span className="mx-1.5 opacity-50">·</span>
                <span className="text-film-gold" data-testid="user-shot-count">
                  {userShots} user-added
                </span>
              </>
            ) : null}
            <span className="mx-1.5 opacity-50">·</span>
            <span className="text-savings" data-testid="breakdown-hybrid">
              Hybrid {money(hybridTotal)}
            </span>
          </p>
        </div>
        {view === "scenes" ? (
          <SceneTable
            scenes={scenes}
            selectedId={selected?.id ?? null}
            reviewSceneIds={reviewSceneIds}
            onSelect={selectScene}
          />
        ) : view === "elements" ? (
          <ElementList />
        ) : (
          <LocationsPanel />
        )}
      </section>
      {selected && view === "scenes" ? (
        <SceneDetail key={selected.id} scene={selected} labels={labels} />
      ) : null}
    </div>
  );
}
