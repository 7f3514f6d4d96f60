// The interface's view of the document library. The client itself lives in the host as the
// "library" workspace; the Documents page reads slices of its state with `useLibrary(selector)`
// and changes it only through `libraryActions`. Failures of library operations come back in the
// state's `error`; a failure of the call itself (host gone, bad argument) rejects.

import { createHostWorkspace, followHost } from "../lib/hostWorkspace";
import { invokeCommand } from "../lib/host";
import { useWorkspace } from "../lib/workspace";
import type {
  CapturedSignature,
  DocumentsManifest,
  DocumentTemplate,
  SignatureSlot,
  StudioDocument,
  TemplateFill,
} from "../lib/generated/records";

export interface LibraryState {
  ready: boolean;
  loading: boolean;
  error: string | null;
  statusMessage: string | null;
  rootPath: string;
  manifest: DocumentsManifest;
  query: string;
  categoryFilter: string;
  selectedIds: string[];
  /** Ids of the documents matching the query and category filter, newest first. */
  filteredIds: string[];
}

export const DOCUMENT_CATEGORIES = [
  "Contracts",
  "Releases",
  "Rental Agreements",
  "NDAs",
  "Insurance",
  "Other",
] as const;
export type DocumentCategory = (typeof DOCUMENT_CATEGORIES)[number];

const INITIAL: LibraryState = {
  ready: false,
  loading: false,
  error: null,
  statusMessage: null,
  rootPath: "",
  manifest: { version: "docs-1.0.0", rootPath: "", documents: [], updatedAt: "" },
  query: "",
  categoryFilter: "all",
  selectedIds: [],
  filteredIds: [],
};

function complete(raw: unknown): LibraryState {
  const state = raw as Partial<LibraryState>;
  return { ...INITIAL, ...state, manifest: { ...INITIAL.manifest, ...state.manifest } };
}

export const libraryStore = createHostWorkspace<LibraryState>("library", INITIAL, complete);

export function useLibrary<T>(
  selector: (state: LibraryState) => T,
  isEqual?: (a: T, b: T) => boolean,
): T {
  return useWorkspace(libraryStore, selector, isEqual);
}

/** The shown documents, in the host's order. */
export function filteredDocuments(state: LibraryState): StudioDocument[] {
  const byId = new Map(state.manifest.documents.map((d) => [d.id, d]));
  return state.filteredIds.flatMap((id) => byId.get(id) ?? []);
}

/** Follows the host while the page is open and loads the library when it is not loaded yet.
 * Returns the function that stops following and forgets the state (the next user must never
 * see this one's list). */
export function openLibrary(onError: (failure: unknown) => void): () => void {
  const stop = followHost(libraryStore, onError);
  libraryStore
    .refresh()
    .then(() => (libraryStore.getState().ready ? undefined : libraryStore.call("init")))
    .catch(onError);
  return () => {
    stop();
    libraryStore.clear();
  };
}

/** A chosen file's bytes as base64 (the bridge carries bytes as text). */
export function fileToBase64(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = String(reader.result);
      resolve(url.slice(url.indexOf(",") + 1));
    };
    reader.onerror = () => reject(reader.error ?? new Error("The file could not be read."));
    reader.readAsDataURL(file);
  });
}

const call = (action: string, args: Record<string, unknown> = {}) =>
  libraryStore.call(action, args);

export const libraryActions = {
  refresh: () => call("refresh"),
  setQuery: (query: string) => call("setQuery", { query }),
  setCategoryFilter: (category: string) => call("setCategoryFilter", { category }),
  toggleSelect: (id: string) => call("toggleSelect", { id }),
  selectAllVisible: () => call("selectAllVisible"),
  clearSelection: () => call("clearSelection"),
  async uploadFiles(files: readonly File[], category: string, projectId: string | null) {
    const encoded = await Promise.all(
      files.map(async (f) => ({
        name: f.name,
        mimeType: f.type || null,
        data: await fileToBase64(f),
      })),
    );
    return call("uploadFiles", { files: encoded, category, projectId });
  },
  createFromTemplate: (
    templateId: string,
    fill: TemplateFill,
    projectId: string | null,
    signatures: CapturedSignature[] = [],
  ) => call("createFromTemplate", { templateId, fill, projectId, signatures }),
  renameDocument: (id: string, newName: string) => call("renameDocument", { id, newName }),
  deleteDocuments: (ids: string[]) => call("deleteDocuments", { ids }),
  openDocument: (id: string) => call("openDocument", { id }),
  revealDocument: (id: string) => call("revealDocument", { id }),
  revealLibrary: () => call("revealLibrary"),
  emailDocuments: (ids: string[], draft: { to: string; subject: string; body: string }) =>
    call("emailDocuments", { ids, ...draft }),
};

export interface TemplateEntry {
  template: DocumentTemplate;
  slots: SignatureSlot[];
}

let catalog: Promise<TemplateEntry[]> | null = null;

/** The template catalog in display order, each with its signature slots (read once). */
export function loadTemplates(): Promise<TemplateEntry[]> {
  catalog ??= invokeCommand<TemplateEntry[]>("documents_templates").catch((failure: unknown) => {
    catalog = null;
    throw failure;
  });
  return catalog;
}

/** The default fill for a project title: the title (or "Untitled Project") and today's date. */
export function defaultFill(projectTitle: string): Promise<TemplateFill> {
  return invokeCommand<TemplateFill>("documents_default_fill", { projectTitle });
}
