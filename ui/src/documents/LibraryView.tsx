// The library view: search, category filter and upload target, the selection bar, and the list
// of stored documents (or the empty panel).

import {
  BookOpen,
  CheckSquare,
  FileText,
  Mail,
  Search,
  Square,
  Trash2,
  Upload,
} from "lucide-react";
import { useDraftText } from "../analysis/useDraftText";
import type { StudioDocument } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { DocumentRow } from "./DocumentRow";
import { DOCUMENT_CATEGORIES, libraryActions, useLibrary } from "./libraryClient";

const controlClass =
  "h-9 rounded-md border border-border bg-input px-2.5 text-sm text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring";

export interface LibraryViewProps {
  documents: StudioDocument[];
  uploadCategory: string;
  onUploadCategory: (category: string) => void;
  onBrowseTemplates: () => void;
  onUpload: () => void;
  onEmail: () => void;
  onDeleteSelected: () => void;
  onDeleteOne: (doc: StudioDocument) => void;
  /** Runs a library call; a failure of the call itself reaches the page's message line. */
  run: (call: Promise<unknown>) => void;
}

export function LibraryView(props: LibraryViewProps) {
  const {
    documents,
    uploadCategory,
    onUploadCategory,
    onBrowseTemplates,
    onUpload,
    onEmail,
    onDeleteSelected,
    onDeleteOne,
    run,
  } = props;
  const storedQuery = useLibrary((s) => s.query);
  const categoryFilter = useLibrary((s) => s.categoryFilter);
  const selectedIds = useLibrary((s) => s.selectedIds);
  const query = useDraftText(storedQuery, libraryActions.setQuery, 150);
  const selected = new Set(selectedIds);
  const allShownSelected = documents.length > 0 && documents.every((d) => selected.has(d.id));
  const nothingSelected = selectedIds.length === 0;

  const toggleAll = () =>
    run(
      selectedIds.length === documents.length
        ? libraryActions.clearSelection()
        : libraryActions.selectAllVisible(),
    );

  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-wrap items-center gap-2" role="search">
        <div className="relative min-w-[14rem] flex-1">
          <Search
            className="pointer-events-none absolute left-2.5 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground"
            aria-hidden
          />
          <input
            type="search"
            aria-label="Search documents"
            placeholder="Search documents…"
            className={`${controlClass} w-full pl-8`}
            value={query.draft}
            onChange={(e) => query.change(e.target.value)}
          />
        </div>
        <select
          aria-label="Category"
          className={`${controlClass} w-44`}
          value={categoryFilter}
          onChange={(e) => run(libraryActions.setCategoryFilter(e.target.value))}
        >
          <option value="all">All categories</option>
          {DOCUMENT_CATEGORIES.map((c) => (
            <option key={c} value={c}>
              {c}
            </option>
          ))}
        </select>
        <select
          aria-label="Upload to…"
          className={`${controlClass} w-52`}
          value={uploadCategory}
          onChange={(e) => onUploadCategory(e.target.value)}
        >
          {DOCUMENT_CATEGORIES.map((c) => (
            <option key={c} value={c}>
              Upload → {c}
            </option>
          ))}
        </select>
      </div>

      <div className="flex flex-wrap items-center gap-2 border-b border-border pb-2 text-sm">
        <button
          type="button"
          onClick={toggleAll}
          className="inline-flex items-center gap-1.5 rounded px-1 text-muted-foreground hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
          data-testid="select-toggle"
        >
          {allShownSelected ? (
            <CheckSquare className="h-4 w-4 text-film-gold" aria-hidden />
          ) : (
            <Square className="h-4 w-4" aria-hidden />
          )}
          {nothingSelected ? "Select all" : `${selectedIds.length} selected`}
        </button>
        <span className="text-muted-foreground" aria-hidden>
          ·
        </span>
        <span className="text-muted-foreground" data-testid="shown-count">
          {documents.length} shown
        </span>
        <div className="ml-auto flex gap-2">
          <Button variant="outline" size="sm" disabled={nothingSelected} onClick={onEmail}>
            <Mail className="h-3.5 w-3.5" aria-hidden />
            Email selected
          </Button>
          <Button
            variant="outline"
            size="sm"
            disabled={nothingSelected}
            onClick={onDeleteSelected}
            className="hover:text-destructive"
          >
            <Trash2 className="h-3.5 w-3.5" aria-hidden />
            Delete
          </Button>
        </div>
      </div>

      {documents.length === 0 ? (
        <div
          className="flex flex-col items-center gap-3 rounded-xl border-2 border-dashed border-border px-6 py-12 text-center"
          data-testid="empty-library"
        >
          <FileText className="h-10 w-10 text-muted-foreground" aria-hidden />
          <h3 className="font-display text-xl font-semibold">No documents yet</h3>
          <p className="max-w-md text-sm text-muted-foreground">
            Get started by uploading files or using a template (Talent Release, NDA, Location
            Release, and more).
          </p>
          <div className="mt-1 flex flex-wrap justify-center gap-2">
            <Button variant="gold" onClick={onBrowseTemplates}>
              <BookOpen className="h-4 w-4" aria-hidden />
              Browse templates
            </Button>
            <Button variant="secondary" onClick={onUpload}>
              <Upload className="h-4 w-4" aria-hidden />
              Upload files
            </Button>
          </div>
        </div>
      ) : (
        <ul className="flex flex-col gap-2" aria-label="Documents">
          {documents.map((doc) => (
            <DocumentRow
              key={doc.id}
              doc={doc}
              selected={selected.has(doc.id)}
              onToggle={(id) => run(libraryActions.toggleSelect(id))}
              onOpen={(id) => run(libraryActions.openDocument(id))}
              onReveal={(id) => run(libraryActions.revealDocument(id))}
              onRename={(id, name) => run(libraryActions.renameDocument(id, name))}
              onDelete={onDeleteOne}
            />
          ))}
        </ul>
      )}
    </div>
  );
}
