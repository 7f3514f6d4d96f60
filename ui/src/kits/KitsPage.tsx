// The Kits page: pick one of the four industry kits, see it generated from the current project,
// edit its sections, preview it as document pages or slides, copy a section, export a PDF.
// The producer's edits are kept with the project, per kind; "Reset" and "Full regen" drop them.

import { Download, Loader2, Megaphone, Presentation, RefreshCw, RotateCcw } from "lucide-react";
import { useCallback, useEffect, useReducer, useRef, useState } from "react";
import { projectActions, projectStore } from "../analysis/projectStore";
import { errorText } from "../lib/errors";
import { saveBytesExport } from "../lib/exportSave";
import type { Kit, KitKind, KitSection } from "../lib/generated/records";
import { Button, type ButtonVariant } from "../shell/ui/Button";
import { ResultGate } from "../economics/stages/ResultGate";
import { StatusLine } from "../shell/ui/StatusLine";
import { KindCards } from "./KindCards";
import { KitPreview } from "./KitPreview";
import { KitToolbar } from "./KitToolbar";
import { SectionEditor } from "./SectionEditor";
import { SectionList } from "./SectionList";
import {
  findSection,
  INITIAL_KITS_STATE,
  kitsReducer,
  sectionClipboardText,
  shouldMerge,
  type KitLayout,
  withKeptEdits,
} from "./kitModel";
import { kitPdfFileName, mergeKitEdits, renderKitPdf, useKitKinds } from "./kitsHost";
import {
  copiedStatus,
  COPY_FAILED,
  exportStatus,
  exportWorkingLabel,
  generatedStatus,
  GENERATION_DELAY_MS,
  type KitStatus,
} from "./kitTexts";

export function KitsPage() {
  return (
    <ResultGate
      icon={<Megaphone size={28} aria-hidden />}
      title="Kits need a project pipeline"
      description="Run script analysis so kits can auto-fill logline drafts, cast, locations, budget, methodology, festivals, and ROI. You can still edit every section before export."
      whileReady
    >
      {() => <KitsWorkspace />}
    </ResultGate>
  );
}

const EXPORTS: {
  layout: KitLayout;
  label: string;
  tooltip: string;
  variant: ButtonVariant;
  icon: typeof Download;
}[] = [
  {
    layout: "document",
    label: "Export PDF",
    tooltip: "Export a multi-page portrait PDF of this kit",
    variant: "secondary",
    icon: Download,
  },
  {
    layout: "presentation",
    label: "Export presentation",
    tooltip: "Export landscape presentation slides as a PDF",
    variant: "gold",
    icon: Presentation,
  },
];

const IDLE: KitStatus = { kind: "idle" };

/** The status line's state; a success returns to idle after its own delay unless another status
 * replaced it first. */
function useKitStatus(): [KitStatus, (status: KitStatus) => void] {
  const [status, setStatus] = useState<KitStatus>(IDLE);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const show = useCallback((next: KitStatus) => {
    clearTimeout(timer.current);
    setStatus(next);
    if (next.kind === "success") timer.current = setTimeout(() => setStatus(IDLE), next.clearMs);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [status, show];
}

const KEEP_EDIT_DELAY_MS = 300;

const delay = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function KitsWorkspace() {
  const { kinds, error: kindsError } = useKitKinds();
  const [state, dispatch] = useReducer(kitsReducer, INITIAL_KITS_STATE);
  const [status, show] = useKitStatus();
  const [exporting, setExporting] = useState<KitLayout | null>(null);
  // The shown kit as of the last render, for the merge that runs after an await.
  const currentKit = useRef<Kit | null>(null);
  const shownKit = state.current;
  useEffect(() => {
    currentKit.current = shownKit;
  }, [shownKit]);
  // Only the latest generation may publish its kit.
  const request = useRef(0);
  useEffect(() => () => void request.current++, []);

  const kindsLoaded = kinds.length > 0;
  const kindList = useRef(kinds);
  useEffect(() => {
    kindList.current = kinds;
  }, [kinds]);
  useEffect(() => {
    if (kindsError) show({ kind: "error", message: kindsError });
  }, [kindsError, show]);

  const generate = useCallback(
    async (kind: KitKind, keepEdits: boolean) => {
      const mine = ++request.current;
      dispatch({ type: "generating" });
      show({
        kind: "working",
        label: kindList.current.find((k) => k.kind === kind)?.label ?? kind,
      });
      await delay(GENERATION_DELAY_MS);
      if (mine !== request.current) return;
      try {
        const fresh = await projectActions.generateKit(kind);
        // The edits kept with the project come back on every visit and after a restart.
        let shown = withKeptEdits(fresh, projectStore.getState().kitEdits[kind]);
        // Edits typed while the merge was on its way are merged again, so none is lost.
        for (let previous = currentKit.current; shouldMerge(keepEdits, previous, kind);) {
          shown = await mergeKitEdits(shown, previous);
          if (currentKit.current === previous) break;
          previous = currentKit.current;
        }
        if (mine !== request.current) return;
        dispatch({ type: "generated", fresh, shown });
        show(generatedStatus(fresh.label, keepEdits));
      } catch (failure) {
        if (mine !== request.current) return;
        dispatch({ type: "generationFailed" });
        show({ kind: "error", message: errorText(failure) });
      }
    },
    [show],
  );

  // A fresh kit whenever the page opens and whenever the kind changes.
  useEffect(() => {
    if (kindsLoaded) void generate(state.kind, false);
  }, [kindsLoaded, state.kind, generate]);

  const exportKit = async (layout: KitLayout) => {
    const kit = state.current;
    if (!kit) return;
    setExporting(layout);
    show({ kind: "working", label: exportWorkingLabel(kit.label, layout) });
    try {
      const fileName = await kitPdfFileName(kit.projectTitle, kit.kind, layout);
      const bytes = await renderKitPdf(kit, layout);
      show(exportStatus(await saveBytesExport(fileName, bytes), fileName));
    } catch (failure) {
      console.error("Kit PDF export failed", failure);
      show({ kind: "error", message: errorText(failure) });
    } finally {
      setExporting(null);
    }
  };

  // Edits are kept with the project, a section at a time, shortly after typing stops.
  const pendingEdit = useRef<{
    id: string;
    timer: ReturnType<typeof setTimeout>;
    send: () => void;
  } | null>(null);
  const keepEdit = useCallback(
    (kind: KitKind, section: KitSection | null, resetId?: string) => {
      const id = section?.id ?? resetId ?? "";
      const pending = pendingEdit.current;
      if (pending) {
        clearTimeout(pending.timer);
        // Another section's edit goes now; the same section's is replaced by this one.
        if (pending.id !== id) pending.send();
      }
      const send = () => {
        pendingEdit.current = null;
        const sent = section
          ? projectActions.setKitSection(kind, section)
          : projectActions.resetKitSection(kind, resetId ?? "");
        sent.catch((failure: unknown) => show({ kind: "error", message: errorText(failure) }));
      };
      if (!section) return send();
      pendingEdit.current = { id, timer: setTimeout(send, KEEP_EDIT_DELAY_MS), send };
    },
    [show],
  );
  // Leaving the page sends the edit still waiting.
  useEffect(
    () => () => {
      if (!pendingEdit.current) return;
      clearTimeout(pendingEdit.current.timer);
      pendingEdit.current.send();
    },
    [],
  );

  const selected = findSection(state.current, state.selectedId);
  const copySection = async () => {
    if (!selected) return;
    try {
      await navigator.clipboard.writeText(sectionClipboardText(selected));
      show(copiedStatus(selected));
    } catch {
      show(COPY_FAILED);
    }
  };

  const working = status.kind === "working";
  const exportDisabled = !state.current || state.busy || working;
  const kit = state.current;
  return (
    <div className="h-full overflow-y-auto" data-testid="kits-page">
      <div className="flex min-w-0 flex-col gap-5 p-6">
        <header className="flex flex-wrap items-start justify-between gap-4">
          <div className="min-w-[18rem] max-w-3xl flex-1">
            <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
              Marketing &amp; kits
            </p>
            <h2 className="font-display text-2xl font-semibold">Industry kits</h2>
            <p className="mt-1 text-sm text-muted-foreground">
              Smart kits from your pipeline — budget, strategy, methodology, cost-opt, cast &amp;
              locations. Edit sections, preview like the PDF, then export document or presentation.
            </p>
          </div>
          <div className="flex shrink-0 flex-wrap items-center gap-2">
            <Button
              variant="outline"
              size="sm"
              tooltip="Refresh kit from project data while keeping your manual edits"
              disabled={state.busy}
              onClick={() => void generate(state.kind, true)}
            >
              <RefreshCw
                className={state.busy ? "h-3.5 w-3.5 animate-spin" : "h-3.5 w-3.5"}
                aria-hidden="true"
              />
              Refresh
            </Button>
            <Button
              variant="ghost"
              size="sm"
              tooltip="Discard edits and fully regenerate this kit from scratch"
              disabled={state.busy}
              onClick={() =>
                void projectActions
                  .resetKit(state.kind)
                  .then(() => generate(state.kind, false))
                  .catch((failure: unknown) => show({ kind: "error", message: errorText(failure) }))
              }
            >
              <RotateCcw className="h-3.5 w-3.5" aria-hidden="true" />
              Full regen
            </Button>
            {EXPORTS.map((e) => (
              <Button
                key={e.layout}
                variant={e.variant}
                size="sm"
                tooltip={e.tooltip}
                disabled={exportDisabled}
                onClick={() => void exportKit(e.layout)}
              >
                {exporting === e.layout ? (
                  <Loader2 className="h-3.5 w-3.5 animate-spin" aria-hidden="true" />
                ) : (
                  <e.icon className="h-3.5 w-3.5" aria-hidden="true" />
                )}
                {e.label}
              </Button>
            ))}
          </div>
        </header>

        <KindCards
          kinds={kinds}
          selected={state.kind}
          onSelect={(kind) => dispatch({ type: "selectKind", kind })}
        />

        {status.kind === "idle" ? null : (
          <StatusLine
            status={
              status.kind === "working"
                ? { kind: "working", label: `Generating ${status.label}…` }
                : status
            }
            className="rounded-lg border border-border bg-card px-4 py-2"
          />
        )}

        {state.busy && !kit ? (
          <p className="flex items-center justify-center gap-2 py-16 text-sm text-muted-foreground">
            <Loader2 className="h-4 w-4 animate-spin" aria-hidden="true" />
            Assembling kit from project data…
          </p>
        ) : null}

        {kit ? (
          <>
            <KitToolbar
              kit={kit}
              mode={state.mode}
              onMode={(mode) => dispatch({ type: "mode", mode })}
            />
            <div className="flex min-w-0 items-start gap-5">
              <SectionList
                kit={kit}
                selectedId={state.selectedId}
                onSelect={(id) => dispatch({ type: "select", id })}
              />
              {state.mode === "preview" ? (
                <KitPreview
                  kit={kit}
                  selectedId={state.selectedId}
                  layout={state.layout}
                  scope={state.scope}
                  onLayout={(layout) => dispatch({ type: "layout", layout })}
                  onScope={(scope) => dispatch({ type: "scope", scope })}
                  onOpenSection={(id) => dispatch({ type: "openSection", id })}
                />
              ) : selected ? (
                <SectionEditor
                  kit={kit}
                  section={selected}
                  canReset={findSection(state.last, selected.id) !== undefined}
                  onEdit={(body) => {
                    dispatch({ type: "edit", id: selected.id, body });
                    keepEdit(kit.kind, { ...selected, body, source: "user" });
                  }}
                  onReset={() => {
                    dispatch({ type: "reset", id: selected.id });
                    keepEdit(kit.kind, null, selected.id);
                  }}
                  onCopy={() => void copySection()}
                  onFullPreview={() => dispatch({ type: "mode", mode: "preview" })}
                />
              ) : null}
            </div>
          </>
        ) : null}
      </div>
    </div>
  );
}
