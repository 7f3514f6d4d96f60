// One signature slot's capture panel: draw on the surface or type the signature, with the
// signer's legal name. Every change records the slot's signature (or removes it) at once.

import { Eraser, PenLine, Type } from "lucide-react";
import { useRef, useState, type CSSProperties, type ReactNode } from "react";
import { cn } from "../lib/cn";
import type { CapturedSignature, SignatureMode, SignatureSlot } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { InputField } from "../shell/ui/Field";
import { drawnSignature, typedSignature } from "./signatures";
import { SignatureSurface, type SignatureSurfaceHandle } from "./SignatureSurface";

const SIGNATURE_FACE: CSSProperties = {
  fontFamily: "Georgia, 'Times New Roman', serif",
  fontStyle: "italic",
};

export interface SignaturePanelProps {
  slot: SignatureSlot;
  defaultName: string;
  documentType: string;
  signature: CapturedSignature | undefined;
  onChange: (slotId: string, signature: CapturedSignature | null) => void;
}

export function SignaturePanel({
  slot,
  defaultName,
  documentType,
  signature,
  onChange,
}: SignaturePanelProps) {
  const [mode, setMode] = useState<SignatureMode>(signature?.mode ?? "draw");
  const [signerName, setSignerName] = useState(signature?.signerName ?? defaultName);
  const [typedText, setTypedText] = useState(
    signature?.typedText ?? signature?.signerName ?? defaultName,
  );
  const drawn = signature?.mode === "draw" ? (signature.imageDataUrl ?? null) : null;
  const image = useRef<string | null>(drawn);
  const surface = useRef<SignatureSurfaceHandle>(null);

  const context = () => ({ slot, documentType, signedAt: new Date().toISOString() });
  const recordDrawn = (imageDataUrl: string, name: string) => {
    image.current = imageDataUrl;
    onChange(slot.id, drawnSignature(context(), name, imageDataUrl));
  };
  const recordTyped = (name: string, text: string) =>
    onChange(slot.id, typedSignature(context(), name, text));

  const changeName = (name: string) => {
    setSignerName(name);
    if (mode === "draw") {
      if (image.current) recordDrawn(image.current, name);
      return;
    }
    const text = typedText.trim() ? typedText : name;
    if (!typedText.trim()) setTypedText(name);
    recordTyped(name, text);
  };

  const changeTyped = (text: string) => {
    setTypedText(text);
    recordTyped(signerName, text);
  };

  // The surface shows the slot's drawn signature again, or nothing: a name change re-records
  // only what is on it. Choosing "Type" signs with the pre-filled text shown in the preview.
  const switchMode = (next: SignatureMode) => {
    if (next === mode) return;
    if (next === "draw") {
      image.current = drawn;
      if (!drawn) onChange(slot.id, null);
    } else {
      const text = typedText.trim() || signerName.trim();
      if (text) recordTyped(signerName, text);
      else onChange(slot.id, null);
    }
    setMode(next);
  };

  const clear = () => {
    surface.current?.clear();
    image.current = null;
    onChange(slot.id, null);
  };

  const modeButton = (value: SignatureMode, label: string, icon: ReactNode) => (
    <button
      type="button"
      aria-pressed={mode === value}
      onClick={() => switchMode(value)}
      className={cn(
        "inline-flex h-7 items-center gap-1.5 rounded px-2.5 text-xs font-medium focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
        mode === value
          ? "bg-film-gold text-primary-foreground"
          : "text-muted-foreground hover:text-foreground",
      )}
    >
      {icon}
      {label}
    </button>
  );

  const typedPreview = typedText.trim() || signerName.trim() || "—";

  return (
    <section
      className="flex min-w-0 flex-col gap-3 rounded-lg border border-border bg-background/40 p-4"
      aria-label={slot.label}
      data-slot={slot.id}
    >
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div className="min-w-0">
          <h4 className="text-sm font-semibold">{slot.label}</h4>
          <p className="text-xs text-muted-foreground">Draw or type a signature for this role</p>
        </div>
        <div
          className="inline-flex rounded-md border border-border p-0.5"
          role="group"
          aria-label={`Signature method for ${slot.label}`}
        >
          {modeButton("draw", "Draw", <PenLine className="h-3.5 w-3.5" aria-hidden />)}
          {modeButton("type", "Type", <Type className="h-3.5 w-3.5" aria-hidden />)}
        </div>
      </div>
      <InputField
        label="Signer legal name"
        placeholder="Full name"
        value={signerName}
        onChange={(e) => changeName(e.target.value)}
      />
      {mode === "draw" ? (
        <div className="flex flex-col gap-2">
          <SignatureSurface
            ref={surface}
            label={`Signature drawing surface for ${slot.label}`}
            initialImage={drawn}
            onInk={(url) => recordDrawn(url, signerName)}
          />
          <div>
            <Button variant="outline" size="sm" onClick={clear}>
              <Eraser className="h-3.5 w-3.5" aria-hidden />
              Clear
            </Button>
          </div>
        </div>
      ) : (
        <div className="flex flex-col gap-2">
          <label className="flex flex-col gap-1 text-xs">
            <span className="text-muted-foreground">Signature style (typed)</span>
            <input
              className="h-10 w-full rounded-md border border-border bg-input px-2.5 text-center text-lg text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
              style={SIGNATURE_FACE}
              placeholder="Type your name as it should appear"
              value={typedText}
              onChange={(e) => changeTyped(e.target.value)}
            />
          </label>
          <div className="flex flex-col gap-1 text-xs">
            <span className="text-muted-foreground">Preview</span>
            <div
              className="flex min-h-16 items-center justify-center overflow-hidden rounded-md border border-border bg-[#faf8f4] px-3 text-3xl text-[#1a1a1c]"
              style={SIGNATURE_FACE}
              data-testid="typed-preview"
            >
              <span className="truncate">{typedPreview}</span>
            </div>
          </div>
        </div>
      )}
      {signature ? (
        <p className="text-xs text-savings" data-testid="captured-note">
          Captured {new Date(signature.signedAt).toLocaleString()} · {signature.mode}
        </p>
      ) : null}
    </section>
  );
}
