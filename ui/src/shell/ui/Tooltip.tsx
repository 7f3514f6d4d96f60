import * as RadixTooltip from "@radix-ui/react-tooltip";
import type { ReactElement, ReactNode } from "react";

export type TooltipSide = "top" | "right" | "bottom" | "left";

export interface TooltipProps {
  content?: ReactNode;
  side?: TooltipSide;
  align?: "start" | "center" | "end";
  /** Wraps the child in an element that receives the pointer, so that disabled controls still
   * open their tooltip. */
  disabled?: boolean;
  /** Layout of that wrapper (inline by default). */
  wrapperClassName?: string;
  children: ReactElement;
}

/** The shell-wide timing: open after 280 ms, and at once when moving on within 100 ms. */
export function TooltipProvider({ children }: { children: ReactNode }) {
  return (
    <RadixTooltip.Provider delayDuration={280} skipDelayDuration={100}>
      {children}
    </RadixTooltip.Provider>
  );
}

export function Tooltip({
  content,
  side = "top",
  align = "center",
  disabled,
  wrapperClassName = "inline-flex",
  children,
}: TooltipProps) {
  if (content === undefined || content === null || content === "") return children;
  const trigger = disabled ? (
    <span className={wrapperClassName} tabIndex={0}>
      {children}
    </span>
  ) : (
    children
  );
  return (
    <RadixTooltip.Root>
      <RadixTooltip.Trigger asChild>{trigger}</RadixTooltip.Trigger>
      <RadixTooltip.Portal>
        <RadixTooltip.Content
          side={side}
          align={align}
          sideOffset={6}
          role="tooltip"
          className="z-[60] max-w-[240px] rounded-md border border-border bg-popover px-2.5 py-1.5 text-[12.5px] font-medium leading-snug text-popover-foreground shadow-lg animate-fade-in"
        >
          {content}
          <RadixTooltip.Arrow width={10} height={5} className="fill-popover" />
        </RadixTooltip.Content>
      </RadixTooltip.Portal>
    </RadixTooltip.Root>
  );
}
