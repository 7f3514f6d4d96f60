// Checks a reference image before it goes into the workbench: PNG, JPEG or WebP by its leading
// bytes (the file name and type the browser reports are not trusted), and at most 8 MB.

export const MAX_REFERENCE_BYTES = 8 * 1024 * 1024;

export type ImageKind = "image/png" | "image/jpeg" | "image/webp";

export function sniffImage(bytes: Uint8Array): ImageKind | null {
  const starts = (sig: number[], at = 0) => sig.every((b, i) => bytes[at + i] === b);
  if (starts([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return "image/png";
  if (starts([0xff, 0xd8, 0xff])) return "image/jpeg";
  // "RIFF" <size> "WEBP"
  if (starts([0x52, 0x49, 0x46, 0x46]) && starts([0x57, 0x45, 0x42, 0x50], 8)) return "image/webp";
  return null;
}

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk)
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  return btoa(binary);
}

/** The file as a data URL of its sniffed type, or an error text for the user. */
export async function readReferenceImage(file: File): Promise<{ url: string } | { error: string }> {
  if (file.size > MAX_REFERENCE_BYTES)
    return { error: "That image is larger than 8 MB; choose a smaller still." };
  const bytes = new Uint8Array(await file.arrayBuffer());
  const kind = sniffImage(bytes);
  if (!kind) return { error: "That file is not a PNG, JPEG or WebP image." };
  return { url: `data:${kind};base64,${toBase64(bytes)}` };
}
