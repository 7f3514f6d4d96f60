// The frame of the page's dialogs: a modal with a title row, a scrolling body and a footer.
// A native modal <dialog>: the browser keeps the focus inside and the page behind inert, Escape
// closes it, and the title names it. It needs no injected style sheet to lock scrolling (the page
// behind never scrolls the document), so it runs under the content-security policy as it is.

import { X } from "lucide-react";
import { useEffect, useId, useRef, type ReactNode } from "react";
import { cn } from "../lib/cn";

export interface ModalFrameProps {
  title: ReactNode;
  icon?: ReactNode;
  description?: ReactNode;
  /** Shown under the description (step chips, say). */
  extra?: ReactNode;
  footer: ReactNode;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

export function ModalFrame({
  title,
  icon,
  description,
  extra,
  footer,
  onClose,
  className,
  children,
}: ModalFrameProps) {
  const ref = useRef<HTMLDialogElement>(null);
  const titleId = useId();
  const descriptionId = useId();
  useEffect(() => {
    const dialog = ref.current;
    if (dialog && !dialog.open) dialog.showModal();
    return () => dialog?.close();
  }, []);
  return (
    <dialog
      ref={ref}
      aria-labelledby={titleId}
      aria-describedby={descriptionId}
      onCancel={(e) => {
        e.preventDefault();
        onClose();
      }}
      className={cn(
        "fixed left-1/2 top-1/2 z-50 m-0 flex max-h-[92vh] w-[calc(100vw-2rem)] -translate-x-1/2 -translate-y-1/2 flex-col p-0",
        "rounded-xl border border-border bg-card text-card-foreground shadow-2xl backdrop:bg-black/70 focus:outline-none",
        className,
      )}
    >
      <div className="flex shrink-0 items-start gap-3 border-b border-border px-5 py-4">
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="flex items-center gap-2 font-display text-xl font-semibold">
            {icon}
            <span className="min-w-0 truncate">{title}</span>
          </h2>
          <p
            id={descriptionId}
            className={description ? "mt-1 text-sm text-muted-foreground" : "sr-only"}
          >
            {description ?? title}
          </p>
          {extra}
        </div>
        <button
          type="button"
          aria-label="Close"
          onClick={onClose}
          className="rounded-md p-1.5 text-muted-foreground hover:bg-secondary/70 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
        >
          <X className="h-4 w-4" aria-hidden />
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-5 py-4">{children}</div>
      <div className="flex shrink-0 flex-wrap items-center gap-2 border-t border-border px-5 py-3">
        {footer}
      </div>
    </dialog>
  );
}
