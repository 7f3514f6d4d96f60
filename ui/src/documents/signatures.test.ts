import { describe, expect, it } from "vitest";
import { drawnSignature, typedSignature, type CaptureContext } from "./signatures";

const ctx: CaptureContext = {
  slot: { id: "party", label: "Talent signature", defaultNameFrom: "partyName" },
  documentType: "Talent Release Form",
  signedAt: "2026-12-14T15:04:05.000Z",
};

describe("typedSignature", () => {
  it.each([
    { name: "Ana Ruiz", text: "A. Ruiz", signer: "Ana Ruiz", typed: "A. Ruiz" },
    { name: "  Ana Ruiz ", text: "  ", signer: "Ana Ruiz", typed: "Ana Ruiz" },
    { name: "", text: " A. Ruiz ", signer: "A. Ruiz", typed: "A. Ruiz" },
  ])("name $name and text $text sign as $signer", ({ name, text, signer, typed }) => {
    const s = typedSignature(ctx, name, text);
    expect(s).toMatchObject({
      slotId: "party",
      roleLabel: "Talent signature",
      mode: "type",
      signerName: signer,
      typedText: typed,
    });
    expect(s?.documentType).toBe("Talent Release Form");
  });

  it("removes the signature when name and text are blank", () => {
    expect(typedSignature(ctx, " ", "")).toBeNull();
  });
});

describe("drawnSignature", () => {
  it("names a signer without a name Signed party", () => {
    expect(drawnSignature(ctx, "  ", "data:image/png;base64,AA")).toMatchObject({
      mode: "draw",
      signerName: "Signed party",
      imageDataUrl: "data:image/png;base64,AA",
    });
    expect(drawnSignature(ctx, " Ana ", "x").signerName).toBe("Ana");
  });
});
