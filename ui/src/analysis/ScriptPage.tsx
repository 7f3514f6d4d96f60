import { FileUp, Play, Settings2, Sparkles } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { errorText } from "../lib/errors";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "../shell/ui/Card";
import { PipelineLoading } from "../shell/ui/PipelineLoading";
import { useGenreLabel } from "../shell/useGenreLabel";
import { ProjectSettingsDialog } from "../projects/ProjectSettingsDialog";
import type { PageLength } from "../lib/generated/records";
import { ImportChoiceDialog, type ImportTarget } from "./ImportChoiceDialog";
import { projectActions, useProject } from "./projectStore";
import { RevisionsPanel } from "./RevisionsPanel";
import { MESSAGES, readScriptFile, SCRIPT_FILE_ACCEPT } from "./scriptIntake";
import { useDraftText } from "./useDraftText";

const PLACEHOLDER = [
  "Paste your Fountain screenplay here…",
  "",
  "INT. LOCATION - DAY",
  "",
  "Action. Character speaks.",
  "",
  "CHARACTER",
  "Dialogue.",
].join("\n");

const PIPELINE_STEPS = [
  "Script analysis → scenes, flags, coverage",
  "Methodology scoring → Practical / Volume / Hybrid / AI",
  "Dual budget → Traditional vs Optimized Hybrid",
  "Stage match → LED volume shortlist",
  "Strategy → festivals, distribution, ROI",
];

const PAGE_LENGTHS: { value: PageLength; label: string; hint: string }[] = [
  {
    value: "typeset",
    label: "Typeset",
    hint: "Scene lengths as the script prints on standard pages",
  },
  { value: "estimate", label: "Estimate", hint: "Scene lengths from the line-count estimate" },
];

/** The page count by both measures, and the one-click switch between them. */
function PageLengthSwitch() {
  const pageLength: PageLength = useProject((s) => s.project.pageLength ?? "estimate");
  const counts = useProject((s) => s.result?.breakdown.pageCounts ?? null);
  return (
    <div className="flex flex-wrap items-center gap-3" data-testid="page-length">
      <div
        role="radiogroup"
        aria-label="Page length"
        className="inline-flex rounded-md border border-border p-0.5"
      >
        {PAGE_LENGTHS.map(({ value, label, hint }) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={pageLength === value}
            title={hint}
            onClick={() => void projectActions.setPageLength(value)}
            className={
              "rounded px-3 py-1 text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring " +
              (pageLength === value
                ? "bg-secondary font-medium text-foreground"
                : "text-muted-foreground")
            }
          >
            {label}
          </button>
        ))}
      </div>
      {counts ? (
        <span className="text-sm text-muted-foreground" data-testid="page-counts">
          {counts.typeset} pp typeset · {counts.estimate} pp estimate
        </span>
      ) : null}
    </div>
  );
}

function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** Opens the file picker; resolves with the picked file, or null when the user picked none. */
function pickScriptFile(): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = SCRIPT_FILE_ACCEPT;
    input.addEventListener("change", () => resolve(input.files?.[0] ?? null), { once: true });
    input.addEventListener("cancel", () => resolve(null), { once: true });
    input.click();
  });
}

export function ScriptPage() {
  const navigate = useNavigate();
  const status = useProject((s) => s.status);
  const progress = useProject((s) => s.progress);
  const error = useProject((s) => s.error);
  const fileName = useProject((s) => s.fileName);
  const storedText = useProject((s) => s.scriptText);
  const project = useProject((s) => s.project);
  const summaryCounts = useProject((s) => s.result?.plan?.summary.counts ?? null);
  // A run's result is a new record each time: a run that ends "ready" after an earlier "ready"
  // (no other status seen in between) is still noticed.
  const result = useProject((s) => s.result);
  const genreLabel = useGenreLabel(project.genre);
  const script = useDraftText(storedText, projectActions.setScriptText);
  const title = useDraftText(project.title, projectActions.setProjectTitle);
  const goToBreakdown = useRef(false);
  const hasScript = storedText.trim() !== "" || result !== null;
  const [settingsOpen, setSettingsOpen] = useState(false);
  // The pending question of where an import goes, with what to do once answered.
  const [asking, setAsking] = useState<{
    what: string;
    then: (target: ImportTarget) => Promise<void>;
  } | null>(null);

  /** Runs `load` in the open project, or first in a new one when the producer chooses so. */
  const withTarget = (what: string, load: (target: ImportTarget) => Promise<void>) => {
    if (!hasScript) return load("new-draft");
    setAsking({ what, then: load });
    return Promise.resolve();
  };
  const prepareTarget = async (target: ImportTarget) => {
    if (target === "new-project") await projectActions.newProject();
  };

  useEffect(() => {
    if (status === "ready" && goToBreakdown.current) {
      goToBreakdown.current = false;
      navigate("/breakdown");
    } else if (status === "error") {
      goToBreakdown.current = false;
    }
  }, [status, result, navigate]);

  const loadDemo = () =>
    withTarget("the demo screenplay", async (target) => {
      await title.flush();
      await prepareTarget(target);
      goToBreakdown.current = true;
      await projectActions.loadDemo();
    });

  const reportImportFailure = async (failure: unknown) => {
    goToBreakdown.current = false;
    const message =
      failure instanceof Error && failure.message ? errorText(failure) : MESSAGES.importFailed;
    await projectActions.setImportError(message).catch(() => undefined);
  };

  const uploadAndAnalyze = async () => {
    try {
      const file = await pickScriptFile();
      if (!file) return;
      const imported = await readScriptFile(file);
      await title.flush();
      await withTarget(`“${imported.name}”`, async (target) => {
        try {
          await prepareTarget(target);
          goToBreakdown.current = true;
          // An untitled project takes the title page's title, else the file's name.
          await projectActions.loadScript(imported.text, imported.format, imported.name, {
            autoRun: true,
            titleFromFileName: true,
          });
        } catch (failure) {
          await reportImportFailure(failure);
        }
      });
    } catch (failure) {
      await reportImportFailure(failure);
    }
  };

  const runPipeline = async () => {
    await script.flush();
    goToBreakdown.current = true;
    await projectActions.runAnalysis();
  };

  if (status === "running") {
    return (
      <div className="flex h-full items-center justify-center">
        <PipelineLoading
          label="Parsing script · scoring methodology · building dual budget…"
          progress={progress}
        />
      </div>
    );
  }

  const blank = script.draft.trim() === "";
  return (
    <div className="h-full overflow-y-auto">
      <div className="mx-auto grid max-w-[1400px] gap-6 p-6 lg:grid-cols-[minmax(0,1fr)_320px] xl:p-8">
        <section className="flex min-w-0 flex-col gap-5" aria-labelledby="script-title">
          <div>
            <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
              F1 · Script ingest
            </p>
            <h2 id="script-title" className="mt-1 font-display text-3xl font-semibold">
              Bring the screenplay
            </h2>
            <p className="mt-2 max-w-3xl text-[15px] leading-relaxed text-muted-foreground">
              Paste Fountain, upload Fountain/FDX/TXT/PDF, or load the demo. Uploads and demos start
              the breakdown pipeline automatically. PDFs are extracted via Pdfium (clean UTF-8) —
              never binary-decoded.
            </p>
          </div>

          <Card>
            <CardHeader className="flex-row flex-wrap items-center justify-between gap-3">
              <div className="min-w-0">
                <CardTitle>Script source</CardTitle>
                <CardDescription className="truncate" data-testid="script-source">
                  {fileName ?? "Untitled · Fountain / plain text"}
                </CardDescription>
              </div>
              <div className="flex flex-wrap gap-2">
                <Button
                  variant="outline"
                  onClick={() => void loadDemo()}
                  tooltip="Load the sample screenplay and auto-run breakdown, methodology, and budget"
                >
                  <Sparkles className="h-4 w-4" aria-hidden="true" />
                  Load demo
                </Button>
                <Button
                  variant="secondary"
                  onClick={() => void uploadAndAnalyze()}
                  tooltip="Import a script and auto-start the full pipeline"
                >
                  <FileUp className="h-4 w-4" aria-hidden="true" />
                  Upload &amp; analyze
                </Button>
              </div>
            </CardHeader>
            <CardContent>
              <textarea
                aria-label="Screenplay text"
                className="min-h-[420px] w-full resize-y rounded-lg border border-border bg-input p-4 font-mono text-[13px] leading-relaxed focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
                spellCheck={false}
                placeholder={PLACEHOLDER}
                value={script.draft}
                onChange={(e) => script.change(e.target.value)}
                onBlur={() => void script.flush()}
              />
            </CardContent>
          </Card>

          {error ? (
            <div
              role="alert"
              className="rounded-lg border border-destructive/60 bg-destructive/10 px-4 py-3 text-sm"
            >
              {error}
            </div>
          ) : null}

          <div className="flex flex-wrap items-center gap-4">
            <Button
              variant="gold"
              size="lg"
              disabled={blank}
              onClick={() => void runPipeline()}
              tooltip="Parse the script and build breakdown, methodology, budget, stages, and strategy"
            >
              <Play className="h-4 w-4" aria-hidden="true" />
              Run full pipeline
            </Button>
            <span className="text-sm text-muted-foreground">
              Local · deterministic · no network required
            </span>
          </div>
          <PageLengthSwitch />
          <RevisionsPanel />
        </section>

        <aside className="flex flex-col gap-5" aria-label="Project and pipeline">
          <Card>
            <CardHeader className="flex-row items-start justify-between gap-3">
              <div className="min-w-0">
                <CardTitle>Project</CardTitle>
                <CardDescription>Defaults for budget + stage matching</CardDescription>
              </div>
              <Button
                size="icon"
                variant="outline"
                aria-label="Project settings"
                tooltip="Genre, format, runtime, regions, cast, union, VP appetite, ceiling and contingency"
                onClick={() => setSettingsOpen(true)}
              >
                <Settings2 className="h-4 w-4" aria-hidden />
              </Button>
            </CardHeader>
            <CardContent className="flex flex-col gap-4">
              <label className="flex flex-col gap-1.5 text-sm">
                <span className="text-muted-foreground">Title</span>
                <input
                  className="h-9 rounded-md border border-border bg-input px-3 text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
                  value={title.draft}
                  onChange={(e) => title.change(e.target.value)}
                  onBlur={() => void title.flush()}
                />
              </label>
              <dl className="grid grid-cols-2 gap-2">
                {[
                  ["Genre", genreLabel],
                  ["Region", project.homeRegion],
                  ["Cast", capitalise(project.preferences.castTier)],
                  ["VP appetite", `${project.preferences.virtualAppetite}/100`],
                ].map(([label, value]) => (
                  <div
                    key={label}
                    className="min-w-0 rounded-lg border border-border bg-secondary/40 px-3 py-2"
                  >
                    <dt className="text-[10px] uppercase tracking-wider text-muted-foreground">
                      {label}
                    </dt>
                    <dd className="truncate text-sm font-medium">{value}</dd>
                  </div>
                ))}
              </dl>
            </CardContent>
          </Card>

          <Card>
            <CardHeader>
              <CardTitle>Pipeline</CardTitle>
            </CardHeader>
            <CardContent className="flex flex-col gap-3">
              <ol className="flex flex-col gap-2 text-sm">
                {PIPELINE_STEPS.map((step, i) => (
                  <li key={step} className="flex gap-3">
                    <span className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full border border-film-gold/40 text-[11px] text-film-gold">
                      {i + 1}
                    </span>
                    <span className="text-muted-foreground">{step}</span>
                  </li>
                ))}
              </ol>
              {summaryCounts ? (
                <div className="flex flex-wrap gap-2">
                  <Badge variant="success">Pipeline ready</Badge>
                  <Badge variant="secondary">
                    {summaryCounts.VOLUME} volume · {summaryCounts.HYBRID} hybrid
                  </Badge>
                </div>
              ) : null}
            </CardContent>
          </Card>
        </aside>
      </div>
      {settingsOpen ? <ProjectSettingsDialog onClose={() => setSettingsOpen(false)} /> : null}
      {asking ? (
        <ImportChoiceDialog
          what={asking.what}
          projectTitle={project.title}
          onCancel={() => setAsking(null)}
          onChoose={(target) => {
            const { then } = asking;
            setAsking(null);
            void then(target);
          }}
        />
      ) : null}
    </div>
  );
}
