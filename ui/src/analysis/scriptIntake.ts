// How a screenplay file becomes text: its format from the name, the check for text that is not
// screenplay text (raw PDF bytes, binary files), and PDF extraction through the host.

import type { ScriptFormat } from "../lib/generated/records";
import { bytesToBase64 } from "../lib/bridge";
import { hostAvailable, invokeCommand } from "../lib/host";

export interface ImportedScript {
  name: string;
  text: string;
  format: ScriptFormat;
}

export const SCRIPT_FILE_ACCEPT = ".fountain,.fdx,.txt,.pdf,text/plain,application/pdf";

/** The most screenplay bytes the host takes in (a file, PDF bytes or text). */
export const SCRIPT_MAX_BYTES = 16 * 1024 * 1024;

export const MESSAGES = {
  pdfEmpty: "PDF extractor returned empty text.",
  pdfUnreadable:
    "PDF extractor returned unreadable text. The file may be image-scanned or corrupted.",
  pdfNeedsHost:
    "PDF import requires the ORVEX-Studio desktop app (Pdfium extractor). In the browser, use Fountain (.fountain), Final Draft (.fdx), or plain text.",
  binaryPdf:
    "This file looks like a binary PDF, not plain text. Rename to .pdf and import in the desktop app.",
  importFailed: "Failed to import script. For PDFs use the desktop app extractor.",
  tooLarge: "The script is larger than 16 MB, the limit for screenplay text.",
  notText:
    "This file is not text. Import a Fountain (.fountain), Final Draft (.fdx), plain-text or PDF screenplay.",
} as const;

export function formatFromFileName(name: string): ScriptFormat {
  const lower = name.toLowerCase();
  if (lower.endsWith(".pdf")) return "pdf-text";
  if (lower.endsWith(".fountain") || lower.endsWith(".spmd")) return "fountain";
  if (lower.endsWith(".fdx")) return "fdx";
  return "plaintext";
}

/** True for text that is not screenplay text: raw PDF bytes, or mostly replacement and control
 * characters. Very short texts always pass. */
export function isUnusableText(text: string): boolean {
  if (text.length < 8) return false;
  const head = text.slice(0, 2000);
  if (head.includes("%PDF-") && head.includes("/Type")) return true;
  let good = 0;
  let bad = 0;
  for (const ch of head) {
    const code = ch.codePointAt(0)!;
    if (
      code === 0xfffd ||
      code === 0x2666 ||
      (code < 0x20 && code !== 0x0a && code !== 0x0d && code !== 0x09)
    ) {
      bad++;
    } else if (
      (code >= 0x30 && code <= 0x39) ||
      (code >= 0x41 && code <= 0x5a) ||
      (code >= 0x61 && code <= 0x7a)
    ) {
      good++;
    }
  }
  if (good === 0) return true;
  return bad / (good + bad) > 0.12;
}

/** A PDF under another name: the signature leads the file, or raw PDF objects fill its head. */
export function looksLikePdf(text: string): boolean {
  const head = text.slice(0, 2000);
  return text.trimStart().startsWith("%PDF-") || (head.includes("%PDF-") && head.includes("/Type"));
}

export async function extractPdfText(bytes: ArrayBuffer): Promise<string> {
  const text = await invokeCommand<string>("extract_pdf_text_bytes", {
    data: bytesToBase64(bytes),
  });
  if (text.trim() === "") throw new Error(MESSAGES.pdfEmpty);
  if (isUnusableText(text)) throw new Error(MESSAGES.pdfUnreadable);
  return text;
}

/** Reads a picked file as screenplay text, extracting PDFs (also PDFs under another name)
 * through the host. */
export async function readScriptFile(file: File): Promise<ImportedScript> {
  // Refused before it is read: the host would refuse it too.
  if (file.size > SCRIPT_MAX_BYTES) throw new Error(MESSAGES.tooLarge);
  const format = formatFromFileName(file.name);
  if (format === "pdf-text") {
    if (!hostAvailable()) throw new Error(MESSAGES.pdfNeedsHost);
    return { name: file.name, text: await extractPdfText(await file.arrayBuffer()), format };
  }
  const bytes = await file.arrayBuffer();
  const text = new TextDecoder("utf-8").decode(bytes);
  if (looksLikePdf(text)) {
    if (!hostAvailable()) throw new Error(MESSAGES.binaryPdf);
    return { name: file.name, text: await extractPdfText(bytes), format: "pdf-text" };
  }
  // Binary that is not a PDF: no extractor can help.
  if (isUnusableText(text)) throw new Error(MESSAGES.notText);
  return { name: file.name, text, format };
}
