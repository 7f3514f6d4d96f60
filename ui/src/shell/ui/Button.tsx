import { cloneElement, isValidElement, type ButtonHTMLAttributes, type ReactElement } from "react";
import { cn } from "../../lib/cn";
import { Tooltip } from "./Tooltip";

export type ButtonVariant = "default" | "secondary" | "outline" | "ghost" | "destructive" | "gold";
export type ButtonSize = "default" | "sm" | "lg" | "icon";

const variants: Record<ButtonVariant, string> = {
  default: "bg-primary text-primary-foreground hover:bg-primary/90",
  secondary: "bg-secondary text-secondary-foreground border border-border hover:bg-secondary/80",
  outline: "bg-transparent border border-border hover:border-primary/40 hover:bg-secondary/40",
  ghost: "bg-transparent hover:bg-secondary/70",
  destructive: "bg-destructive text-destructive-foreground hover:bg-destructive/90",
  gold: "bg-film-gold text-primary-foreground font-semibold hover:bg-film-gold/90",
};

const sizes: Record<ButtonSize, string> = {
  default: "h-9 px-4 text-sm",
  sm: "h-8 px-3 text-xs",
  lg: "h-11 px-8 text-base",
  icon: "h-9 w-9",
};

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** Style the single child (a link, say) instead of drawing a button. */
  asChild?: boolean;
  tooltip?: string;
}

export function buttonClasses(variant: ButtonVariant = "default", size: ButtonSize = "default") {
  return cn(
    "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-md font-medium",
    "transition-[transform,color,background-color,border-color] duration-150",
    "hover:scale-[1.02] active:scale-[0.98] focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
    "disabled:pointer-events-none disabled:opacity-50 disabled:scale-100",
    variants[variant],
    sizes[size],
  );
}

export function Button({
  variant = "default",
  size = "default",
  asChild,
  tooltip,
  className,
  children,
  type,
  ...rest
}: ButtonProps) {
  const classes = cn(buttonClasses(variant, size), className);
  let element: ReactElement;
  if (asChild && isValidElement<{ className?: string }>(children)) {
    element = cloneElement(children, { className: cn(classes, children.props.className) });
  } else {
    element = (
      <button type={type ?? "button"} className={classes} {...rest}>
        {children}
      </button>
    );
  }
  return (
    <Tooltip content={tooltip} disabled={rest.disabled}>
      {element}
    </Tooltip>
  );
}
