import { Clapperboard, Plus } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router-dom";
import type { EnvironmentClass, Scene } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { SelectField } from "../shell/ui/Field";
import { labelOf, type AnalysisLabels } from "./analysisLabels";
import { projectActions, useProject } from "./projectStore";
import { ShotList } from "./ShotList";

/** Shot technique and size chosen in the "Add shot" box; kept while the user moves between
 * scenes. */
let addShotChoice = { move: "static", size: "MEDIUM" };

export function excerpt(text: string, limit = 120): string {
  const chars = [...text];
  return chars.length > limit ? chars.slice(0, limit).join("") + "…" : text;
}

export function SceneDetail({ scene, labels }: { scene: Scene; labels: AnalysisLabels | null }) {
  const navigate = useNavigate();
  const [choice, setChoice] = useState(addShotChoice);
  const [expandedShotId, setExpandedShotId] = useState<string | null>(null);
  const choose = (next: typeof choice) => {
    addShotChoice = next;
    setChoice(next);
  };

  const addShot = async () => {
    const moveLabel = labelOf(labels?.cameraMoves, choice.move);
    const id = await projectActions.addShot(scene.id, {
      move: choice.move,
      size: choice.size as Scene["suggestedShots"][number]["size"],
      description: `${choice.size} · ${moveLabel} — user coverage`,
    });
    if (typeof id === "string") setExpandedShotId(id);
  };

  const toReview = useProject((s) => s.reviewSceneIds.includes(scene.id));
  const n = scene.suggestedShots.length;
  return (
    <aside
      className="flex w-[400px] shrink-0 flex-col overflow-y-auto border-l border-border bg-card/40"
      aria-label={`Scene ${scene.index} details`}
    >
      <div className="flex flex-col gap-5 p-5">
        <div>
          <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
            Scene {scene.index}
          </p>
          <h3 className="mt-1 break-words font-display text-lg font-semibold leading-snug">
            {scene.heading}
          </h3>
          <p className="mt-2 text-sm leading-relaxed text-muted-foreground">
            {scene.synopsis || "No synopsis extracted."}
          </p>
          {toReview ? (
            <div className="mt-2 flex items-center gap-2">
              <Badge variant="default">changed — review</Badge>
              <Button
                size="sm"
                variant="ghost"
                aria-label={`Mark scene ${scene.index} reviewed`}
                onClick={() => void projectActions.clearSceneReview(scene.id)}
              >
                Reviewed
              </Button>
            </div>
          ) : null}
        </div>

        <dl className="grid grid-cols-4 gap-2">
          {[
            ["INT/EXT", scene.intExt],
            ["Time", scene.timeOfDay],
            ["Page ⅛", String(scene.pageEighths)],
            ["Confidence", `${Math.round(scene.confidence * 100)}%`],
          ].map(([label, value]) => (
            <div
              key={label}
              className="min-w-0 rounded-lg border border-border bg-secondary/40 px-2 py-1.5"
            >
              <dt className="truncate text-[10px] uppercase tracking-wider text-muted-foreground">
                {label}
              </dt>
              <dd className="truncate text-xs font-medium" title={value}>
                {value}
              </dd>
            </div>
          ))}
        </dl>

        <div>
          <SelectField
            label="Environment class"
            value={scene.environmentClass}
            choices={
              labels?.environmentClasses ?? [
                { value: scene.environmentClass, label: scene.environmentClass },
              ]
            }
            onChange={(e) =>
              void projectActions.updateSceneEnvironment(
                scene.id,
                e.target.value as EnvironmentClass,
              )
            }
          />
          <p className="mt-1 text-xs text-muted-foreground">
            Changes methodology scoring, PreViz blockout, and VFX pricing.
          </p>
        </div>

        <section aria-label="Characters">
          <h4 className="mb-1.5 text-xs font-semibold uppercase tracking-wider text-muted-foreground">
            Characters
          </h4>
          {scene.characters.length ? (
            <div className="flex flex-wrap gap-1">
              {scene.characters.map((name) => (
                <Badge key={name} variant="secondary">
                  {name}
                </Badge>
              ))}
            </div>
          ) : (
            <p className="text-sm text-muted-foreground">None detected</p>
          )}
        </section>

        <section aria-label="Production flags">
          <h4 className="mb-1.5 text-xs font-semibold uppercase tracking-wider text-muted-foreground">
            Production flags
          </h4>
          {scene.flags.length ? (
            <ul className="flex flex-col gap-2" data-testid="scene-flags">
              {scene.flags.map((flag) => (
                <li
                  key={flag.flag}
                  className="rounded-md border border-cost-up/30 bg-cost-up/5 px-2.5 py-1.5 text-xs"
                >
                  <span className="font-semibold text-cost-up">{flag.flag.replace(/_/g, " ")}</span>
                  {flag.evidence[0] ? (
                    <span className="mt-0.5 block text-muted-foreground">
                      “{excerpt(flag.evidence[0])}”
                    </span>
                  ) : null}
                </li>
              ))}
            </ul>
          ) : (
            <p className="text-sm text-muted-foreground">No flags on this scene.</p>
          )}
        </section>

        <section aria-label="Coverage" className="flex flex-col gap-3">
          <div className="flex items-center justify-between">
            <h4 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
              Coverage · {n} {n === 1 ? "shot" : "shots"}
            </h4>
            <Button
              size="sm"
              variant="outline"
              onClick={() => navigate("/previz")}
              tooltip="Open PreViz for this scene’s cameras"
            >
              <Clapperboard className="h-3.5 w-3.5" aria-hidden="true" />
              PreViz
            </Button>
          </div>

          <div className="rounded-lg border border-border bg-secondary/30 p-3">
            <p className="mb-2 text-xs font-semibold">Add shot</p>
            <div className="grid grid-cols-2 gap-2">
              <SelectField
                label="Technique"
                value={choice.move}
                choices={labels?.cameraMoves ?? [{ value: "static", label: "Static" }]}
                onChange={(e) => choose({ ...choice, move: e.target.value })}
              />
              <SelectField
                label="Size"
                value={choice.size}
                choices={labels?.shotSizes ?? [{ value: "MEDIUM", label: "MEDIUM" }]}
                onChange={(e) => choose({ ...choice, size: e.target.value })}
              />
            </div>
            <Button
              variant="gold"
              size="sm"
              className="mt-3 w-full"
              onClick={() => void addShot()}
              tooltip="Add coverage — updates PreViz cameras and budget"
            >
              <Plus className="h-3.5 w-3.5" aria-hidden="true" />
              Add shot to scene
            </Button>
          </div>

          <ShotList
            scene={scene}
            labels={labels}
            expandedShotId={expandedShotId}
            onToggle={(id) => setExpandedShotId((current) => (current === id ? null : id))}
            onRemoved={() => setExpandedShotId(null)}
          />
        </section>
      </div>
    </aside>
  );
}
