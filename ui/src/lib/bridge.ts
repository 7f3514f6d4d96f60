// Forwards a call to the host's bridge object and turns a failure into its message text.

import { errorText } from "./errors";

export async function callHost<T>(command: string, args: Record<string, unknown>): Promise<T> {
  const host = window.__ORVEX__;
  if (!host) throw new Error("The desktop host is not available in this window.");
  try {
    return (await host.invoke(command, args)) as T;
  } catch (failure) {
    throw new Error(errorText(failure), { cause: failure });
  }
}

/** Byte arguments (a PDF, an image) travel as base64 text: the host decodes them before the
 * command runs. */
export function bytesToBase64(data: ArrayBuffer | Uint8Array): string {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
  // btoa takes a "binary string" (one character per byte); build it in slices so that large
  // files do not overflow the argument list of String.fromCharCode.
  const SLICE = 0x8000;
  let binary = "";
  for (let i = 0; i < bytes.length; i += SLICE) {
    binary += String.fromCharCode(...bytes.subarray(i, i + SLICE));
  }
  return btoa(binary);
}

/** Base64 text (as the host sends file bytes) back to bytes. */
export function base64ToBytes(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
