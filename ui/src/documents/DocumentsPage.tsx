// The Documents page: the signed-in user's library on disk (search, filter, select, open, show
// in the file manager, rename, delete, e-mail) and new documents from templates, optionally
// signed. All storage work is the library client's; this page holds only view state.

import { BookOpen, FolderOpen, RefreshCw, Upload } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useProject } from "../analysis/projectStore";
import { cn } from "../lib/cn";
import { errorText } from "../lib/errors";
import type { CapturedSignature, StudioDocument, TemplateFill } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { EmailDialog, type EmailDraft } from "./EmailDialog";
import { LibraryView } from "./LibraryView";
import {
  defaultFill,
  filteredDocuments,
  libraryActions,
  loadTemplates,
  openLibrary,
  useLibrary,
  type TemplateEntry,
} from "./libraryClient";
import { TemplateDialog, type CapturedSignatures, type DialogStep } from "./TemplateDialog";
import { TemplatesView } from "./TemplatesView";

const UPLOAD_ACCEPT = ".pdf,.doc,.docx,.txt,.md,.html,.png,.jpg,.jpeg,.gif,.webp,.rtf,.csv,.zip";
const UNTITLED = "Untitled Project";

type View = "library" | "templates";

function emailFor(title: string): Pick<EmailDraft, "subject" | "body"> {
  return {
    subject: `${title} — production documents`,
    body: `Hi,\n\nPlease find attached production documents for "${title}".\n\nBest regards,\n`,
  };
}

function blankFill(projectTitle: string, producerName = ""): TemplateFill {
  return {
    projectTitle: projectTitle || UNTITLED,
    date: "",
    partyName: "",
    producerName,
    contact: "",
    notes: "",
  };
}

export function DocumentsPage() {
  const title = useProject((s) => s.project.title);
  const projectId = useProject((s) => s.project.id) || null;
  const ready = useLibrary((s) => s.ready);
  const loading = useLibrary((s) => s.loading);
  const error = useLibrary((s) => s.error);
  const statusMessage = useLibrary((s) => s.statusMessage);
  const rootPath = useLibrary((s) => s.rootPath);
  const total = useLibrary((s) => s.manifest.documents.length);
  const selectedIds = useLibrary((s) => s.selectedIds);
  const documents = useLibrary(filteredDocuments, sameDocuments);

  const [view, setView] = useState<View>("library");
  const [uploadCategory, setUploadCategory] = useState("Other");
  const [templates, setTemplates] = useState<TemplateEntry[]>([]);
  const [chosen, setChosen] = useState<TemplateEntry | null>(null);
  const [step, setStep] = useState<DialogStep>("details");
  const [fill, setFill] = useState<TemplateFill>(() => blankFill(title));
  const [signatures, setSignatures] = useState<CapturedSignatures>({});
  const [creating, setCreating] = useState(false);
  const [emailOpen, setEmailOpen] = useState(false);
  const [sending, setSending] = useState(false);
  const [email, setEmail] = useState<EmailDraft>(() => ({ to: "", ...emailFor(title) }));
  const [refreshing, setRefreshing] = useState(false);
  const [callError, setCallError] = useState<string | null>(null);
  const [seenTitle, setSeenTitle] = useState(title);
  const fileInput = useRef<HTMLInputElement>(null);

  // A new project title re-addresses the e-mail and the form.
  if (seenTitle !== title) {
    setSeenTitle(title);
    setEmail((draft) => ({ ...draft, ...emailFor(title) }));
    setFill((f) => ({ ...f, projectTitle: title || UNTITLED }));
  }

  const report = (failure: unknown) => setCallError(errorText(failure));
  const run = (call: Promise<unknown>) => {
    setCallError(null);
    call.catch(report);
  };

  useEffect(() => openLibrary((failure) => setCallError(errorText(failure))), []);
  useEffect(() => {
    loadTemplates()
      .then(setTemplates)
      .catch((failure: unknown) => setCallError(errorText(failure)));
  }, []);

  const chooseTemplate = (entry: TemplateEntry) => {
    setChosen(entry);
    setStep("details");
    setSignatures({});
    setFill((f) => blankFill(title, f.producerName));
    defaultFill(title || UNTITLED)
      .then((d) => setFill((f) => ({ ...f, date: f.date || d.date })))
      .catch(report);
  };

  const closeDialog = () => {
    setChosen(null);
    setStep("details");
    setSignatures({});
  };

  const setSignature = (slotId: string, signature: CapturedSignature | null) =>
    setSignatures((all) => {
      const next = { ...all };
      if (signature) next[slotId] = signature;
      else delete next[slotId];
      return next;
    });

  const create = async (withSignatures: boolean) => {
    if (!chosen) return;
    const signed = withSignatures ? chosen.slots.flatMap((slot) => signatures[slot.id] ?? []) : [];
    setCreating(true);
    setCallError(null);
    try {
      await libraryActions.createFromTemplate(chosen.template.id, fill, projectId, signed);
    } catch (failure) {
      report(failure);
    } finally {
      setCreating(false);
      closeDialog();
      setView("library");
    }
  };

  const refresh = async () => {
    setRefreshing(true);
    setCallError(null);
    try {
      await libraryActions.refresh();
    } catch (failure) {
      report(failure);
    } finally {
      setRefreshing(false);
    }
  };

  const upload = (files: File[]) => {
    if (files.length === 0) return;
    setView("library");
    run(libraryActions.uploadFiles(files, uploadCategory, projectId));
  };

  const deleteSelected = () => {
    if (window.confirm(`Delete ${selectedIds.length} document(s) from disk?`)) {
      run(libraryActions.deleteDocuments(selectedIds));
    }
  };
  const deleteOne = (doc: StudioDocument) => {
    if (window.confirm(`Delete “${doc.name}”?`)) run(libraryActions.deleteDocuments([doc.id]));
  };

  const sendEmail = async () => {
    setSending(true);
    setCallError(null);
    try {
      await libraryActions.emailDocuments(selectedIds, email);
    } catch (failure) {
      report(failure);
    } finally {
      setSending(false);
      setEmailOpen(false);
    }
  };

  const message = error ?? callError;
  const spinning = loading || refreshing;

  return (
    <div className="h-full overflow-y-auto">
      <div className="mx-auto flex max-w-7xl flex-col gap-4 px-6 py-5">
        <header className="flex flex-wrap items-start justify-between gap-4">
          <div className="min-w-0 max-w-2xl">
            <p className="text-[11px] font-semibold uppercase tracking-[0.2em] text-film-gold">
              Production documents
            </p>
            <h2 className="font-display text-2xl font-semibold">Documents</h2>
            <p className="mt-1 text-sm text-muted-foreground">
              Upload files or start from a template.{" "}
              {rootPath
                ? "Everything saves under this folder on your computer:"
                : "Everything saves in your documents library on your computer."}
            </p>
            {rootPath ? (
              <p
                className="mt-1 break-all font-mono text-xs text-muted-foreground"
                data-testid="library-root"
              >
                {rootPath}
              </p>
            ) : null}
          </div>
          <div className="flex flex-wrap items-center gap-2">
            <Button
              variant="gold"
              tooltip="Create professional contracts and releases from templates"
              onClick={() => setView("templates")}
            >
              <BookOpen className="h-4 w-4" aria-hidden />
              Browse templates
            </Button>
            <Button
              variant="secondary"
              tooltip="Add existing PDFs or files to your local documents library"
              onClick={() => fileInput.current?.click()}
            >
              <Upload className="h-4 w-4" aria-hidden />
              Upload files
            </Button>
            <Button
              variant="outline"
              tooltip="Reload the documents list from disk"
              onClick={() => void refresh()}
            >
              <RefreshCw className={cn("h-4 w-4", spinning && "animate-spin")} aria-hidden />
              Refresh
            </Button>
            <Button
              variant="outline"
              tooltip="Show your documents library folder in the file manager"
              onClick={() => run(libraryActions.revealLibrary())}
            >
              <FolderOpen className="h-4 w-4" aria-hidden />
              Open library
            </Button>
          </div>
        </header>

        <input
          ref={fileInput}
          type="file"
          multiple
          accept={UPLOAD_ACCEPT}
          className="hidden"
          aria-label="Files to upload"
          tabIndex={-1}
          onChange={(e) => {
            upload(Array.from(e.target.files ?? []));
            e.target.value = "";
          }}
        />

        <div
          className="flex gap-1 border-b border-border"
          role="tablist"
          aria-label="Documents view"
        >
          <ViewTab
            active={view === "library"}
            title="Browse saved production documents"
            onClick={() => setView("library")}
          >
            Your library
            {documents.length > 0 ? <Chip>{total}</Chip> : null}
          </ViewTab>
          <ViewTab
            active={view === "templates"}
            title="Start from a legal document template"
            onClick={() => setView("templates")}
          >
            Templates
            <Chip>{templates.length}</Chip>
          </ViewTab>
        </div>

        <div role="status" aria-live="polite" data-testid="library-message">
          {message ? (
            <p
              className="rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive"
              role="alert"
            >
              {message}
            </p>
          ) : statusMessage ? (
            <p className="rounded-md border border-savings/30 bg-savings/10 px-3 py-2 text-sm text-savings">
              {statusMessage}
            </p>
          ) : null}
        </div>

        {view === "templates" ? (
          <TemplatesView templates={templates} onChoose={chooseTemplate} />
        ) : !ready ? (
          <p className="py-10 text-center text-sm text-muted-foreground">Loading your library…</p>
        ) : (
          <LibraryView
            documents={documents}
            uploadCategory={uploadCategory}
            onUploadCategory={setUploadCategory}
            onBrowseTemplates={() => setView("templates")}
            onUpload={() => fileInput.current?.click()}
            onEmail={() => setEmailOpen(true)}
            onDeleteSelected={deleteSelected}
            onDeleteOne={deleteOne}
            run={run}
          />
        )}
      </div>

      {chosen ? (
        <TemplateDialog
          entry={chosen}
          step={step}
          fill={fill}
          signatures={signatures}
          creating={creating}
          onStep={setStep}
          onFill={setFill}
          onSignature={setSignature}
          onCreate={(withSignatures) => void create(withSignatures)}
          onClose={closeDialog}
        />
      ) : null}
      {emailOpen ? (
        <EmailDialog
          draft={email}
          attachments={selectedIds.length}
          sending={sending}
          onDraft={setEmail}
          onSend={() => void sendEmail()}
          onClose={() => setEmailOpen(false)}
        />
      ) : null}
    </div>
  );
}

function sameDocuments(a: StudioDocument[], b: StudioDocument[]): boolean {
  return a.length === b.length && a.every((d, i) => d === b[i]);
}

function ViewTab({
  active,
  title,
  onClick,
  children,
}: {
  active: boolean;
  title: string;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={active}
      title={title}
      onClick={onClick}
      className={cn(
        "-mb-px inline-flex items-center gap-2 border-b-2 px-3 py-2 text-sm font-medium focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
        active
          ? "border-film-gold text-foreground"
          : "border-transparent text-muted-foreground hover:text-foreground",
      )}
    >
      {children}
    </button>
  );
}

function Chip({ children }: { children: ReactNode }) {
  return (
    <span
      className="rounded-full bg-film-gold/20 px-2 py-0.5 text-[11px] font-semibold text-film-gold"
      data-testid="view-chip"
    >
      {children}
    </span>
  );
}
