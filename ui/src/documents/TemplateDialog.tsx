// The template dialog: the form's details, then optional signatures for each of its slots.

import { Sparkles } from "lucide-react";
import { cn } from "../lib/cn";
import type { CapturedSignature, TemplateFill } from "../lib/generated/records";
import { Button } from "../shell/ui/Button";
import { InputField, TextAreaField } from "../shell/ui/Field";
import type { TemplateEntry } from "./libraryClient";
import { ModalFrame } from "./ModalFrame";
import { SignaturePanel } from "./SignaturePanel";

export type DialogStep = "details" | "signatures";
export type CapturedSignatures = Partial<Record<string, CapturedSignature>>;

export interface TemplateDialogProps {
  entry: TemplateEntry;
  step: DialogStep;
  fill: TemplateFill;
  signatures: CapturedSignatures;
  creating: boolean;
  onStep: (step: DialogStep) => void;
  onFill: (fill: TemplateFill) => void;
  onSignature: (slotId: string, signature: CapturedSignature | null) => void;
  /** Creates the PDF with the captured signatures, or with none. */
  onCreate: (withSignatures: boolean) => void;
  onClose: () => void;
}

const DETAIL_FIELDS: ReadonlyArray<{ key: keyof TemplateFill; label: string; optional?: boolean }> =
  [
    { key: "projectTitle", label: "Project title" },
    { key: "date", label: "Date" },
    { key: "partyName", label: "Primary party (talent, owner, vendor, crew…)", optional: true },
    { key: "producerName", label: "Producer / production company", optional: true },
    { key: "contact", label: "Contact (email / phone)", optional: true },
  ];

function StepChip({ label, current }: { label: string; current: boolean }) {
  return (
    <span
      aria-current={current ? "step" : undefined}
      className={cn(
        "rounded-full border px-2.5 py-0.5 text-xs font-medium",
        current
          ? "border-film-gold/50 bg-film-gold/15 text-film-gold"
          : "border-border text-muted-foreground",
      )}
    >
      {label}
    </span>
  );
}

export function TemplateDialog(props: TemplateDialogProps) {
  const {
    entry,
    step,
    fill,
    signatures,
    creating,
    onStep,
    onFill,
    onSignature,
    onCreate,
    onClose,
  } = props;
  const { template, slots } = entry;
  const captured = slots.filter((slot) => signatures[slot.id]).length;
  // A role the template marks "(optional)" may stay unsigned; every other needs its signature.
  const missing = slots.filter(
    (slot) => !signatures[slot.id] && !/\(optional\)\s*$/i.test(slot.label),
  ).length;
  const canSign = captured > 0 && missing === 0;

  const footer = (
    <>
      <Button variant="ghost" onClick={onClose}>
        Cancel
      </Button>
      <div className="ml-auto flex flex-wrap items-center gap-2">
        {step === "details" ? (
          <Button variant="gold" onClick={() => onStep("signatures")}>
            Next: signatures
          </Button>
        ) : (
          <>
            <Button variant="outline" onClick={() => onStep("details")}>
              Back
            </Button>
            <Button variant="outline" disabled={creating} onClick={() => onCreate(false)}>
              Skip &amp; create PDF
            </Button>
            <Button
              variant="gold"
              disabled={creating || !canSign}
              tooltip={
                canSign ? undefined : "Capture every required signature first, or skip signatures"
              }
              onClick={() => onCreate(true)}
            >
              {creating ? "Creating PDF…" : "Create signed PDF"}
            </Button>
          </>
        )}
      </div>
    </>
  );

  return (
    <ModalFrame
      title={template.name}
      icon={<Sparkles className="h-5 w-5 shrink-0 text-film-gold" aria-hidden />}
      description={`Branded PDF → ${template.category}. Optional digital signatures (draw or type).`}
      extra={
        <div className="mt-3 flex gap-2" role="group" aria-label="Steps">
          <StepChip label="1. Details" current={step === "details"} />
          <StepChip label="2. Signatures" current={step === "signatures"} />
        </div>
      }
      footer={footer}
      onClose={onClose}
      className="max-w-3xl"
    >
      {step === "details" ? (
        <div className="grid gap-3 sm:grid-cols-2">
          {DETAIL_FIELDS.map((field) => (
            <InputField
              key={field.key}
              label={field.label}
              placeholder={field.optional ? "Optional" : undefined}
              value={fill[field.key]}
              onChange={(e) => onFill({ ...fill, [field.key]: e.target.value })}
              className={field.key === "contact" ? "sm:col-span-2" : undefined}
            />
          ))}
          <TextAreaField
            label="Notes"
            rows={3}
            placeholder="Optional — appended to the draft"
            value={fill.notes}
            onChange={(e) => onFill({ ...fill, notes: e.target.value })}
            className="sm:col-span-2"
          />
        </div>
      ) : (
        <div className="flex flex-col gap-4">
          <p className="text-sm text-muted-foreground">
            Add one or more digital signatures. You can skip any slot and leave wet-ink lines empty
            on the PDF.
          </p>
          <div className={cn("grid gap-4", slots.length > 1 && "md:grid-cols-2")}>
            {slots.map((slot) => (
              <SignaturePanel
                key={slot.id}
                slot={slot}
                defaultName={
                  slot.defaultNameFrom === "producerName" ? fill.producerName : fill.partyName
                }
                documentType={template.name}
                signature={signatures[slot.id]}
                onChange={onSignature}
              />
            ))}
          </div>
          {captured > 0 ? (
            <p
              className="rounded-md border border-savings/30 bg-savings/10 px-3 py-2 text-sm text-savings"
              role="status"
            >
              {captured} signature(s) ready — preview appears on the PDF and an attestation page is
              appended.
            </p>
          ) : null}
        </div>
      )}
    </ModalFrame>
  );
}
