// Where a new screenplay goes when the open project already has one: a new project (the default)
// or a new draft of this project, which keeps its settings, ledger, levers and the producer's work
// keyed by scene.

import { FilePlus2 } from "lucide-react";
import { useState } from "react";
import { ModalFrame } from "../documents/ModalFrame";
import { Button } from "../shell/ui/Button";

export type ImportTarget = "new-project" | "new-draft";

const OPTIONS: ReadonlyArray<{ value: ImportTarget; label: string; text: string }> = [
  {
    value: "new-project",
    label: "New project",
    text: "Start a separate project with this screenplay's own title, estimates and kits.",
  },
  {
    value: "new-draft",
    label: "New draft of this project",
    text: "Replace this project's script, keeping its settings, ledger, levers, confirmed locations and scene work.",
  },
];

export function ImportChoiceDialog({
  what,
  projectTitle,
  onChoose,
  onCancel,
}: {
  what: string;
  projectTitle: string;
  onChoose: (target: ImportTarget) => void;
  onCancel: () => void;
}) {
  const [target, setTarget] = useState<ImportTarget>("new-project");
  return (
    <ModalFrame
      title={`Import ${what}`}
      icon={<FilePlus2 className="h-5 w-5 text-film-gold" aria-hidden />}
      description={`“${projectTitle}” already has a screenplay.`}
      onClose={onCancel}
      className="max-w-[560px]"
      footer={
        <>
          <Button variant="ghost" onClick={onCancel}>
            Cancel
          </Button>
          <div className="flex-1" />
          <Button variant="gold" onClick={() => onChoose(target)}>
            Import
          </Button>
        </>
      }
    >
      <fieldset className="flex flex-col gap-2">
        <legend className="sr-only">Import into</legend>
        {OPTIONS.map((o) => (
          <label
            key={o.value}
            className="flex cursor-pointer gap-3 rounded-lg border border-border p-3 has-[:checked]:border-film-gold/60 has-[:checked]:bg-film-gold/5"
          >
            <input
              type="radio"
              name="import-target"
              value={o.value}
              checked={target === o.value}
              onChange={() => setTarget(o.value)}
              className="mt-1"
            />
            <span>
              <span className="block font-medium">{o.label}</span>
              <span className="block text-sm text-muted-foreground">{o.text}</span>
            </span>
          </label>
        ))}
      </fieldset>
    </ModalFrame>
  );
}
