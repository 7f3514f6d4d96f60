// The project's drafts on the Script page: the list (open one read-only, compare it with the
// current draft, make it current again), the scenes a new draft changed that still await the
// producer's review, and the revision report of what the draft changed.

import { useState } from "react";
import { ModalFrame } from "../documents/ModalFrame";
import { errorText } from "../lib/errors";
import { base64ToBytes } from "../lib/bridge";
import { saveBytesExport, saveTextExport } from "../lib/exportSave";
import type { ScriptRevision } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "../shell/ui/Card";
import {
  projectActions,
  useProject,
  type RevisionFigure,
  type RevisionMoney,
  type RevisionReport,
  type RevisionScene,
} from "./projectStore";

function eighths(value: number | null): string {
  if (value === null) return "—";
  const pages = Math.floor(value / 8);
  const rest = value % 8;
  if (pages === 0) return `${rest}/8`;
  return rest === 0 ? `${pages}` : `${pages} ${rest}/8`;
}

function signed(n: number): string {
  return n === 0 ? "±0" : n > 0 ? `+${n}` : `−${-n}`;
}

function position(s: RevisionScene): string {
  const from = s.oldIndex === null ? "new" : `${s.oldIndex}`;
  const to = s.newIndex === null ? "out" : `${s.newIndex}`;
  return `${from} → ${to}`;
}

function SceneList({ title, scenes }: { title: string; scenes: RevisionScene[] }) {
  if (scenes.length === 0) return null;
  return (
    <section aria-label={title} className="flex flex-col gap-1">
      <h4 className="text-xs uppercase tracking-wider text-muted-foreground">
        {title} ({scenes.length})
      </h4>
      <ul className="flex flex-col gap-1 text-sm">
        {scenes.map((s) => (
          <li
            key={`${s.oldIndex}-${s.newIndex}`}
            className="flex min-w-0 flex-col gap-1 rounded-md border border-border px-2 py-1"
          >
            <div className="flex min-w-0 items-baseline gap-2">
              <span className="shrink-0 font-mono text-xs text-muted-foreground">
                {position(s)}
              </span>
              <span className="min-w-0 flex-1 truncate" title={s.heading}>
                {s.number ? `${s.number} ` : ""}
                {s.heading}
              </span>
              <span className="shrink-0 text-xs text-muted-foreground">
                {eighths(s.eighths.old)} → {eighths(s.eighths.new)} pp
              </span>
            </div>
            {s.diff ? (
              <p className="max-h-28 overflow-y-auto break-words text-xs leading-relaxed text-muted-foreground">
                {s.diff.map((piece, i) =>
                  piece.change === "same" ? (
                    <span key={i}>{piece.text} </span>
                  ) : piece.change === "added" ? (
                    <ins key={i} className="bg-savings/15 text-savings no-underline">
                      {piece.text}{" "}
                    </ins>
                  ) : (
                    <del key={i} className="bg-cost-up/15 text-cost-up line-through">
                      {piece.text}{" "}
                    </del>
                  ),
                )}
              </p>
            ) : null}
          </li>
        ))}
      </ul>
    </section>
  );
}

// One figure of the report: its old and new value and the difference, as texts.
function Row({ label, cells }: { label: string; cells: [string, string, string] }) {
  return (
    <tr>
      <th scope="row" className="py-0.5 pr-3 text-left font-normal text-muted-foreground">
        {label}
      </th>
      <td className="py-0.5 text-right tabular-nums">{cells[0]}</td>
      <td className="py-0.5 text-right tabular-nums">{cells[1]}</td>
      <td className="py-0.5 pl-3 text-right tabular-nums">{cells[2]}</td>
    </tr>
  );
}

function FigureRow({ label, figure }: { label: string; figure: RevisionFigure }) {
  return (
    <Row
      label={label}
      cells={[`${figure.old}`, `${figure.new}`, signed(figure.new - figure.old)]}
    />
  );
}

function MoneyRow({ label, figure }: { label: string; figure: RevisionMoney }) {
  return <Row label={label} cells={[figure.oldText, figure.newText, figure.differenceText]} />;
}

export function RevisionReportView({ report }: { report: RevisionReport }) {
  const departments = report.departments.filter(
    (d) => d.traditional.old !== d.traditional.new || d.hybrid.old !== d.hybrid.new,
  );
  return (
    <div
      className="flex min-w-0 flex-col gap-4"
      aria-label={`Revision report ${report.from} to ${report.to}`}
    >
      <div className="overflow-x-auto">
        <table className="w-full text-sm">
          <thead>
            <tr className="text-xs text-muted-foreground">
              <th scope="col" className="text-left font-normal">
                {report.from} → {report.to}
              </th>
              <th scope="col" className="text-right font-normal">
                Old
              </th>
              <th scope="col" className="text-right font-normal">
                New
              </th>
              <th scope="col" className="text-right font-normal">
                Difference
              </th>
            </tr>
          </thead>
          <tbody>
            <FigureRow label="Pages" figure={report.pages} />
            <FigureRow label="Shoot days (traditional)" figure={report.shootDays} />
            <FigureRow label="Shoot days (hybrid)" figure={report.hybridShootDays} />
            <MoneyRow label="Traditional budget" figure={report.budget.traditional} />
            <MoneyRow label="Hybrid budget" figure={report.budget.hybrid} />
            {departments.map((d) => (
              <MoneyRow key={d.label} label={`${d.label} (hybrid)`} figure={d.hybrid} />
            ))}
          </tbody>
        </table>
      </div>
      <SceneList title="Added" scenes={report.added} />
      <SceneList title="Omitted" scenes={report.omitted} />
      <SceneList title="Changed" scenes={report.changed} />
      <SceneList title="Moved" scenes={report.moved} />
      <SceneList title="Split" scenes={report.split} />
      <SceneList title="Merged" scenes={report.merged} />
      <dl className="grid grid-cols-2 gap-2 text-sm">
        <div className="min-w-0">
          <dt className="text-xs uppercase tracking-wider text-muted-foreground">Cast added</dt>
          <dd className="break-words">{report.castAdded.join(", ") || "None"}</dd>
        </div>
        <div className="min-w-0">
          <dt className="text-xs uppercase tracking-wider text-muted-foreground">Cast dropped</dt>
          <dd className="break-words">{report.castDropped.join(", ") || "None"}</dd>
        </div>
      </dl>
      {report.methodology.length > 0 ? (
        <section aria-label="Methodology changes" className="flex flex-col gap-1 text-sm">
          <h4 className="text-xs uppercase tracking-wider text-muted-foreground">
            Methodology changes
          </h4>
          <ul>
            {report.methodology.map((m) => (
              <li key={m.newIndex} className="truncate" title={m.heading}>
                {m.newIndex}. {m.heading}: {m.oldLabel} → {m.newLabel}
              </li>
            ))}
          </ul>
        </section>
      ) : null}
    </div>
  );
}

function formatDate(iso: string): string {
  return iso.slice(0, 16).replace("T", " ");
}

export function RevisionsPanel() {
  const revisions = useProject((s) => s.revisions);
  const report = useProject((s) => s.revisionReport);
  const reviewIds = useProject((s) => s.reviewSceneIds);
  const scenes = useProject((s) => s.result?.breakdown.scenes ?? null);
  const [comparison, setComparison] = useState<RevisionReport | null>(null);
  const [viewing, setViewing] = useState<{ revision: ScriptRevision; text: string } | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [comparedIds, setComparedIds] = useState<[string, string] | null>(null);
  const [saved, setSaved] = useState<string | null>(null);
  const current = revisions.at(-1);
  if (!current) return null;
  const run = async (work: () => Promise<void>) => {
    setError(null);
    try {
      await work();
    } catch (e) {
      setError(errorText(e));
    }
  };
  const exportReport = async (format: "csv" | "pdf") => {
    setSaved(null);
    const ids =
      comparison && comparedIds
        ? { oldRevisionId: comparedIds[0], newRevisionId: comparedIds[1] }
        : {};
    const file = await projectActions.call<{ fileName: string; text?: string; data?: string }>(
      "renderRevisionReport",
      { format, ...ids },
    );
    const result =
      format === "pdf"
        ? await saveBytesExport(file.fileName, base64ToBytes(file.data ?? ""))
        : await saveTextExport(file.fileName, file.text);
    if (!result.ok && !result.cancelled) throw new Error(result.error ?? "Export failed.");
    if (result.ok) setSaved(`Saved ${file.fileName}`);
  };
  const reviewScenes = (scenes ?? []).filter((s) => reviewIds.includes(s.id));
  const shown = comparison ?? report;
  return (
    <Card>
      <CardHeader>
        <CardTitle>Drafts</CardTitle>
        <CardDescription>
          {revisions.length === 1
            ? `${current.name} draft`
            : `${revisions.length} drafts · current: ${current.name}`}
        </CardDescription>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <ul className="flex flex-col gap-1.5" aria-label="Drafts of this project">
          {[...revisions].reverse().map((r) => (
            <li
              key={r.id}
              className="flex min-w-0 flex-wrap items-center gap-2 rounded-md border border-border px-2 py-1.5 text-sm"
            >
              <span className="font-medium">{r.name}</span>
              {r.id === current.id ? <Badge variant="success">Current</Badge> : null}
              <span
                className="min-w-0 flex-1 truncate text-xs text-muted-foreground"
                title={r.fileName}
              >
                {r.fileName} · {r.sceneCount} scenes · {r.pageCount} pp · {formatDate(r.createdAt)}
              </span>
              <Button
                size="sm"
                variant="ghost"
                aria-label={`Open the ${r.name} draft read-only`}
                onClick={() =>
                  void run(async () => setViewing(await projectActions.revisionScript(r.id)))
                }
              >
                Open
              </Button>
              {r.id !== current.id ? (
                <>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`Compare the ${r.name} draft with the current draft`}
                    onClick={() =>
                      void run(async () => {
                        setComparison(await projectActions.compareRevisions(r.id, current.id));
                        setComparedIds([r.id, current.id]);
                      })
                    }
                  >
                    Compare
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`Make the ${r.name} draft current again`}
                    onClick={() =>
                      void run(async () => {
                        setComparison(null);
                        await projectActions.makeRevisionCurrent(r.id);
                      })
                    }
                  >
                    Make current
                  </Button>
                </>
              ) : null}
            </li>
          ))}
        </ul>
        {error ? (
          <p role="alert" className="text-sm text-cost-up">
            {error}
          </p>
        ) : null}
        {reviewScenes.length > 0 ? (
          <section aria-label="Scenes to review" className="flex flex-col gap-1.5">
            <h3 className="text-sm font-medium">Scenes to review</h3>
            <ul className="flex flex-col gap-1">
              {reviewScenes.map((s) => (
                <li key={s.id} className="flex min-w-0 items-center gap-2 text-sm">
                  <Badge variant="default">changed — review</Badge>
                  <span className="min-w-0 flex-1 truncate" title={s.heading}>
                    {s.index}. {s.heading}
                  </span>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`Mark scene ${s.index} reviewed`}
                    onClick={() =>
                      void run(() => projectActions.clearSceneReview(s.id).then(() => {}))
                    }
                  >
                    Reviewed
                  </Button>
                </li>
              ))}
            </ul>
          </section>
        ) : null}
        {shown ? (
          <section aria-label="What changed" className="flex flex-col gap-2">
            <div className="flex items-center gap-2">
              <h3 className="flex-1 text-sm font-medium">What changed</h3>
              {(["csv", "pdf"] as const).map((format) => (
                <Button
                  key={format}
                  size="sm"
                  variant="outline"
                  onClick={() => void run(() => exportReport(format))}
                >
                  Export {format.toUpperCase()}
                </Button>
              ))}
              {comparison ? (
                <Button size="sm" variant="ghost" onClick={() => setComparison(null)}>
                  Back to the latest change
                </Button>
              ) : null}
            </div>
            {saved ? (
              <p role="status" className="text-xs text-muted-foreground">
                {saved}
              </p>
            ) : null}
            <RevisionReportView report={shown} />
          </section>
        ) : null}
      </CardContent>
      {viewing ? (
        <ModalFrame
          title={`${viewing.revision.name} draft`}
          description={`${viewing.revision.fileName} · read-only`}
          onClose={() => setViewing(null)}
          className="max-w-[760px]"
          footer={
            <Button variant="ghost" onClick={() => setViewing(null)}>
              Done
            </Button>
          }
        >
          <pre
            aria-label={`Text of the ${viewing.revision.name} draft`}
            tabIndex={0}
            className="max-h-[60vh] overflow-auto whitespace-pre-wrap break-words font-mono text-xs"
          >
            {viewing.text}
          </pre>
        </ModalFrame>
      ) : null}
    </Card>
  );
}
