// One stored document in the library list: select toggle, name (or the rename field), its facts
// and the row's four actions.

import {
  CheckSquare,
  ExternalLink,
  FileText,
  FolderSearch,
  Pencil,
  Square,
  Trash2,
} from "lucide-react";
import { useRef, useState, type ReactNode } from "react";
import { cn } from "../lib/cn";
import type { StudioDocument } from "../lib/generated/records";
import { Badge } from "../shell/ui/Badge";
import { Button } from "../shell/ui/Button";
import { formatFileSize } from "./fileSize";

export const SHOW_IN_FILE_MANAGER = "Show in file manager";

export interface DocumentRowProps {
  doc: StudioDocument;
  selected: boolean;
  onToggle: (id: string) => void;
  onOpen: (id: string) => void;
  onReveal: (id: string) => void;
  onRename: (id: string, name: string) => void;
  onDelete: (doc: StudioDocument) => void;
}

function RenameField({
  initial,
  onDone,
}: {
  initial: string;
  onDone: (name: string | null) => void;
}) {
  const [text, setText] = useState(initial);
  const finished = useRef(false);
  const finish = (name: string | null) => {
    if (finished.current) return;
    finished.current = true;
    onDone(name);
  };
  return (
    <input
      autoFocus
      aria-label="New document name"
      className="h-7 w-full min-w-0 rounded-md border border-film-gold/60 bg-input px-2 text-sm focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
      value={text}
      onChange={(e) => setText(e.target.value)}
      onBlur={() => finish(text)}
      onKeyDown={(e) => {
        if (e.key === "Enter") finish(text);
        else if (e.key === "Escape") {
          e.stopPropagation();
          finish(null);
        }
      }}
    />
  );
}

export function DocumentRow({
  doc,
  selected,
  onToggle,
  onOpen,
  onReveal,
  onRename,
  onDelete,
}: DocumentRowProps) {
  const [renaming, setRenaming] = useState(false);
  const rowAction = (label: string, icon: ReactNode, action: () => void, className?: string) => (
    <Button
      variant="ghost"
      size="icon"
      className={cn("h-8 w-8", className)}
      aria-label={label}
      tooltip={label}
      onClick={action}
    >
      {icon}
    </Button>
  );
  const finishRename = (text: string | null) => {
    setRenaming(false);
    const trimmed = text?.trim() ?? "";
    if (trimmed) onRename(doc.id, trimmed);
  };

  return (
    <li
      className={cn(
        "flex items-center gap-3 rounded-lg border px-3 py-2.5 transition-colors",
        selected
          ? "border-film-gold/40 bg-film-gold/10"
          : "border-border bg-card hover:bg-secondary/40",
      )}
      data-doc-id={doc.id}
      aria-label={doc.name}
    >
      <button
        type="button"
        role="checkbox"
        aria-checked={selected}
        aria-label={`Select ${doc.name}`}
        onClick={() => onToggle(doc.id)}
        className="shrink-0 rounded text-muted-foreground hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
      >
        {selected ? (
          <CheckSquare className="h-4 w-4 text-film-gold" aria-hidden />
        ) : (
          <Square className="h-4 w-4" aria-hidden />
        )}
      </button>
      <FileText className="h-5 w-5 shrink-0 text-film-gold" aria-hidden />
      <div className="min-w-0 flex-1">
        {renaming ? (
          <RenameField initial={doc.name} onDone={finishRename} />
        ) : (
          <button
            type="button"
            className="block max-w-full truncate text-left text-sm font-medium hover:text-film-gold hover:underline focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
            onClick={() => onOpen(doc.id)}
            data-testid="doc-name"
          >
            {doc.name}
          </button>
        )}
        <div
          className="mt-1 flex min-w-0 flex-wrap items-center gap-x-1.5 gap-y-0.5 text-xs text-muted-foreground"
          data-testid="doc-facts"
        >
          <Badge variant="outline" className="shrink-0 normal-case tracking-normal">
            {doc.category}
          </Badge>
          <span className="min-w-0 max-w-[22rem] truncate font-mono" title={doc.fileName}>
            {doc.fileName}
          </span>
          <span aria-hidden>·</span>
          <span data-testid="doc-size">{formatFileSize(doc.sizeBytes)}</span>
          <span aria-hidden>·</span>
          <span>{new Date(doc.createdAt).toLocaleDateString()}</span>
          {doc.source === "template" ? (
            <>
              <span aria-hidden>·</span>
              <span className="text-film-gold">from template</span>
            </>
          ) : null}
        </div>
      </div>
      <div className="flex shrink-0 items-center gap-0.5">
        {rowAction("Open / preview", <ExternalLink className="h-4 w-4" aria-hidden />, () =>
          onOpen(doc.id),
        )}
        {rowAction(SHOW_IN_FILE_MANAGER, <FolderSearch className="h-4 w-4" aria-hidden />, () =>
          onReveal(doc.id),
        )}
        {rowAction("Rename", <Pencil className="h-4 w-4" aria-hidden />, () => setRenaming(true))}
        {rowAction(
          "Delete",
          <Trash2 className="h-4 w-4" aria-hidden />,
          () => onDelete(doc),
          "hover:text-destructive",
        )}
      </div>
    </li>
  );
}
