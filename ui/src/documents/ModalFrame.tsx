// The frame of the page's dialogs: a modal with a title row, a scrolling body and a footer.
// Radix keeps the focus inside, closes on Escape and names the dialog by its title.

import * as Dialog from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import type { ReactNode } from "react";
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
  return (
    <Dialog.Root open onOpenChange={(open) => (open ? undefined : onClose())}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-50 bg-black/70 animate-fade-in" />
        <Dialog.Content
          className={cn(
            "fixed left-1/2 top-1/2 z-50 flex max-h-[92vh] w-[calc(100vw-2rem)] -translate-x-1/2 -translate-y-1/2 flex-col",
            "rounded-xl border border-border bg-card text-card-foreground shadow-2xl focus:outline-none",
            className,
          )}
        >
          <div className="flex shrink-0 items-start gap-3 border-b border-border px-5 py-4">
            <div className="min-w-0 flex-1">
              <Dialog.Title className="flex items-center gap-2 font-display text-xl font-semibold">
                {icon}
                <span className="min-w-0 truncate">{title}</span>
              </Dialog.Title>
              {description ? (
                <Dialog.Description className="mt-1 text-sm text-muted-foreground">
                  {description}
                </Dialog.Description>
              ) : (
                <Dialog.Description className="sr-only">{title}</Dialog.Description>
              )}
              {extra}
            </div>
            <Dialog.Close
              aria-label="Close"
              className="rounded-md p-1.5 text-muted-foreground hover:bg-secondary/70 hover:text-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
            >
              <X className="h-4 w-4" aria-hidden />
            </Dialog.Close>
          </div>
          <div className="min-h-0 flex-1 overflow-y-auto px-5 py-4">{children}</div>
          <div className="flex shrink-0 flex-wrap items-center gap-2 border-t border-border px-5 py-3">
            {footer}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
