import { ChevronDown } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { useMoney, useProjectStore, type ScenarioView } from "../analysis/projectStore";
import { useAuthStore } from "../accounts/authStore";
import { cn } from "../lib/cn";
import { Badge } from "./ui/Badge";
import { Tooltip } from "./ui/Tooltip";
import { useGenreLabel } from "./useGenreLabel";
import { UserMenu } from "./UserMenu";

const SCENARIOS: ReadonlyArray<{ view: ScenarioView; label: string; tooltip: string }> = [
  {
    view: "traditional",
    label: "Traditional",
    tooltip: "Show the all-practical traditional budget scenario",
  },
  {
    view: "hybrid",
    label: "Hybrid",
    tooltip: "Show the optimized hybrid (practical + volume) scenario",
  },
  { view: "compare", label: "Compare", tooltip: "Compare traditional and hybrid side by side" },
];

export function Header() {
  const store = useProjectStore();
  const { user } = useAuthStore();
  const { project, result, status, saveState, scenarioView } = store;
  const dirty = saveState === "dirty";
  const savings = result ? store.economicsView.savings : undefined;
  const genreLabel = useGenreLabel(project.genre);
  const { money } = useMoney();
  const navigate = useNavigate();

  return (
    <header className="flex h-16 shrink-0 items-center gap-6 border-b border-border bg-card/90 px-6 backdrop-blur">
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-3">
          <h1 className="min-w-0 font-display text-[20px] font-semibold leading-tight">
            <Tooltip content="Your projects: open, rename, duplicate or start a new one">
              <button
                type="button"
                onClick={() => navigate("/projects")}
                aria-label={`${project.title} — open the project list`}
                className="flex max-w-full items-center gap-1.5 rounded-md text-left hover:text-film-gold focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
              >
                <span className="truncate" data-testid="project-title">
                  {project.title}
                </span>
                <ChevronDown className="h-4 w-4 shrink-0 opacity-60" aria-hidden />
              </button>
            </Tooltip>
          </h1>
          {status === "ready" && result ? (
            <Tooltip content="Scene count and approximate page count from the breakdown">
              <Badge
                variant="secondary"
                className="hidden shrink-0 whitespace-nowrap sm:inline-flex"
                data-testid="scene-badge"
              >
                {result.breakdown.stats.totalScenes} scenes · {result.breakdown.pageCount} pp
              </Badge>
            </Tooltip>
          ) : null}
        </div>
        <div className="truncate text-[13px] text-muted-foreground">
          <span data-testid="genre-label">{genreLabel}</span>
          <span className="mx-1.5 opacity-40">·</span>
          <span>{project.format.toUpperCase()}</span>
          <span className="mx-1.5 opacity-40">·</span>
          <Tooltip
            content={
              dirty
                ? "You have local changes not yet written to disk"
                : "Project is stored locally on this machine"
            }
          >
            <span className={dirty ? "text-film-amber" : undefined}>
              {dirty ? "Unsaved changes" : "Local draft"}
            </span>
          </Tooltip>
        </div>
      </div>

      {result ? (
        <div className="hidden items-center gap-5 lg:flex" data-testid="header-totals">
          {savings ? (
            <Tooltip content="Difference between traditional and hybrid topsheet totals">
              {/* Below 1280 px the title needs the room; the Budget page shows the savings too. */}
              <div className="hidden xl:block" data-testid="header-savings">
                <div className="text-[11px] uppercase tracking-wider text-muted-foreground">
                  {savings.increase ? "Hybrid costs more" : "Hybrid savings"}
                </div>
                <div className={savings.increase ? "money text-cost-up" : "money text-savings"}>
                  {savings.figure} <span className="text-xs">({savings.share})</span>
                </div>
              </div>
            </Tooltip>
          ) : null}
          <div className="hidden h-8 w-px bg-border xl:block" />
          <Tooltip content="Your working producer estimate total from the Budget ledger">
            <div className="text-producer-estimate">
              <div className="text-[11px] uppercase tracking-wider">Producer est.</div>
              <div className="money">{money(store.producerTotals.estimateTotal)}</div>
            </div>
          </Tooltip>
          <div className="h-8 w-px bg-border" />
          <div
            role="group"
            aria-label="Scenario"
            className="flex rounded-md border border-border p-0.5"
          >
            {SCENARIOS.map((s) => (
              <Tooltip key={s.view} content={s.tooltip} side="bottom">
                <button
                  type="button"
                  aria-pressed={scenarioView === s.view}
                  onClick={() => store.setScenarioView(s.view)}
                  className={cn(
                    "rounded px-3 py-1 text-xs transition-colors duration-150",
                    scenarioView === s.view
                      ? "bg-secondary text-foreground ring-1 ring-border"
                      : "text-muted-foreground hover:text-foreground",
                  )}
                >
                  {s.label}
                </button>
              </Tooltip>
            ))}
          </div>
        </div>
      ) : null}

      {user ? <UserMenu user={user} /> : null}
    </header>
  );
}
