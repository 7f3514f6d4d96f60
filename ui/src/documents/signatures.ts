// The signature a capture panel records for its slot, from what the producer entered.

import type { CapturedSignature, SignatureSlot } from "../lib/generated/records";

export interface CaptureContext {
  slot: SignatureSlot;
  documentType: string;
  signedAt: string;
}

/** A drawn signature: the surface's image, and the signer's name or "Signed party". */
export function drawnSignature(
  ctx: CaptureContext,
  signerName: string,
  imageDataUrl: string,
): CapturedSignature {
  return {
    slotId: ctx.slot.id,
    roleLabel: ctx.slot.label,
    mode: "draw",
    signerName: signerName.trim() || "Signed party",
    imageDataUrl,
    signedAt: ctx.signedAt,
    documentType: ctx.documentType,
  };
}

/** A typed signature: the typed text (or the name when it is blank); none when both are blank.
 * Without a name the typed text names the signer. */
export function typedSignature(
  ctx: CaptureContext,
  signerName: string,
  typedText: string,
): CapturedSignature | null {
  const name = signerName.trim();
  const text = typedText.trim() || name;
  if (!text) return null;
  return {
    slotId: ctx.slot.id,
    roleLabel: ctx.slot.label,
    mode: "type",
    signerName: name || text,
    typedText: text,
    signedAt: ctx.signedAt,
    documentType: ctx.documentType,
  };
}
