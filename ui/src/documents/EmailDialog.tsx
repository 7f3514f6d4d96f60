// Composes a mail draft with the selected documents attached.

import { Mail } from "lucide-react";
import { Button } from "../shell/ui/Button";
import { InputField, TextAreaField } from "../shell/ui/Field";
import { ModalFrame } from "./ModalFrame";

export interface EmailDraft {
  to: string;
  subject: string;
  body: string;
}

export interface EmailDialogProps {
  draft: EmailDraft;
  attachments: number;
  sending: boolean;
  onDraft: (draft: EmailDraft) => void;
  onSend: () => void;
  onClose: () => void;
}

export function EmailDialog({
  draft,
  attachments,
  sending,
  onDraft,
  onSend,
  onClose,
}: EmailDialogProps) {
  const noun = attachments === 1 ? "attachment" : "attachments";
  return (
    <ModalFrame
      title="Email documents"
      description={`Opens your default mail app with ${attachments} ${noun}.`}
      onClose={onClose}
      className="max-w-lg"
      footer={
        <div className="ml-auto flex gap-2">
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="gold" disabled={sending} onClick={onSend}>
            <Mail className="h-4 w-4" aria-hidden />
            Compose email
          </Button>
        </div>
      }
    >
      <div className="flex flex-col gap-3">
        <InputField
          label="To"
          inputMode="email"
          autoComplete="email"
          placeholder="producer@example.com"
          value={draft.to}
          onChange={(e) => onDraft({ ...draft, to: e.target.value })}
        />
        <InputField
          label="Subject"
          value={draft.subject}
          onChange={(e) => onDraft({ ...draft, subject: e.target.value })}
        />
        <TextAreaField
          label="Message"
          rows={5}
          value={draft.body}
          onChange={(e) => onDraft({ ...draft, body: e.target.value })}
        />
      </div>
    </ModalFrame>
  );
}
