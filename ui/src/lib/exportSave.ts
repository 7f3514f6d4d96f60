// Saving an export: the host's native save dialog when the page runs inside the host, a browser
// download otherwise or when the native save fails. A cancelled dialog is not an error for the
// user; the calling page shows nothing for it.

import { bytesToBase64 } from "./bridge";
import { errorText } from "./errors";
import { hostAvailable, invokeCommand } from "./host";

export interface ExportSaveResult {
  ok: boolean;
  path?: string;
  method?: "native" | "browser";
  cancelled?: true;
  error?: string;
}

/** The text after the last "." in lower case; "txt" when the name has none. */
export function exportExtension(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot < 0 ? "txt" : fileName.slice(dot + 1).toLowerCase();
}

/** The save dialog's file-type filter for a file name. */
export function exportFilter(fileName: string): { filterName: string; filterExts: string[] } {
  switch (exportExtension(fileName)) {
    case "csv":
      return { filterName: "CSV spreadsheet", filterExts: ["csv"] };
    case "pdf":
      return { filterName: "PDF document", filterExts: ["pdf"] };
    case "html":
    case "htm":
      return { filterName: "HTML document", filterExts: ["html", "htm"] };
    case "md":
      return { filterName: "Markdown", filterExts: ["md"] };
    case "json":
      return { filterName: "JSON", filterExts: ["json"] };
    case "pptx":
      return { filterName: "PowerPoint", filterExts: ["pptx"] };
    default:
      return { filterName: "Text document", filterExts: ["txt", "text"] };
  }
}

/** The media type of a browser download. */
export function exportMediaType(fileName: string): string {
  switch (exportExtension(fileName)) {
    case "csv":
      return "text/csv;charset=utf-8";
    case "pdf":
      return "application/pdf";
    case "html":
    case "htm":
      return "text/html;charset=utf-8";
    case "json":
      return "application/json;charset=utf-8";
    case "md":
      return "text/markdown;charset=utf-8";
    case "pptx":
      return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    default:
      return "text/plain;charset=utf-8";
  }
}

// Texts up to this length go out as a data address; longer ones as an in-memory file.
const DATA_URL_LIMIT = 1_500_000;

function clickDownload(href: string, fileName: string, objectUrl: boolean) {
  const link = document.createElement("a");
  link.href = href;
  link.download = fileName;
  link.rel = "noopener";
  link.style.display = "none";
  document.body.appendChild(link);
  link.click();
  setTimeout(() => {
    link.remove();
    if (objectUrl) URL.revokeObjectURL(href);
  }, 1000);
}

function downloadText(fileName: string, text: string) {
  const type = exportMediaType(fileName);
  const body = exportExtension(fileName) === "csv" ? "\uFEFF" + text : text;
  if (body.length < DATA_URL_LIMIT) {
    clickDownload(`data:${type},${encodeURIComponent(body)}`, fileName, false);
  } else {
    clickDownload(URL.createObjectURL(new Blob([body], { type })), fileName, true);
  }
}

function downloadBytes(fileName: string, bytes: Uint8Array) {
  const blob = new Blob([bytes as Uint8Array<ArrayBuffer>], { type: exportMediaType(fileName) });
  clickDownload(URL.createObjectURL(blob), fileName, true);
}

function browserSave(download: () => void): ExportSaveResult {
  try {
    download();
    return { ok: true, method: "browser" };
  } catch (failure) {
    return { ok: false, error: errorText(failure) };
  }
}

async function save(
  fileName: string,
  command: string,
  payload: Record<string, unknown>,
  download: () => void,
): Promise<ExportSaveResult> {
  if (!hostAvailable()) return browserSave(download);
  try {
    const path = await invokeCommand<string>(command, {
      defaultFilename: fileName,
      ...payload,
      ...exportFilter(fileName),
    });
    return { ok: true, path, method: "native" };
  } catch (failure) {
    const nativeError = errorText(failure);
    if (nativeError.toLowerCase().includes("cancel"))
      return { ok: false, cancelled: true, error: nativeError };
    const fallback = browserSave(download);
    if (fallback.ok) return fallback;
    return {
      ok: false,
      error: `Native save failed (${nativeError}). Browser fallback also failed: ${fallback.error}`,
    };
  }
}

/** Saves a text export (CSV, TXT, HTML). An empty text is allowed and gives an empty file. */
export async function saveTextExport(
  fileName: string,
  text: string | null | undefined,
): Promise<ExportSaveResult> {
  if (!fileName.trim()) return { ok: false, error: "Missing export filename." };
  if (text === null || text === undefined) return { ok: false, error: "Export content is empty." };
  return save(fileName, "save_text_export", { contents: text }, () => downloadText(fileName, text));
}

/** Saves a binary export (PDF). Empty bytes are refused before the host is asked. */
export async function saveBytesExport(
  fileName: string,
  bytes: Uint8Array | null | undefined,
): Promise<ExportSaveResult> {
  if (!fileName.trim()) return { ok: false, error: "Missing export filename." };
  if (!bytes || bytes.length === 0) return { ok: false, error: "Export file is empty." };
  return save(fileName, "save_bytes_export", { data: bytesToBase64(bytes) }, () =>
    downloadBytes(fileName, bytes),
  );
}
