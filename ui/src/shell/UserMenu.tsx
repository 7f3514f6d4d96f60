import { ChevronDown, LockKeyhole, LogOut, User } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { projectActions } from "../analysis/projectStore";
import { useAuthStore, type PublicUser } from "../accounts/authStore";
import { initials } from "./initials";
import { Tooltip } from "./ui/Tooltip";

export function UserMenu({ user }: { user: PublicUser }) {
  const { busy, logout } = useAuthStore();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const trigger = useRef<HTMLButtonElement>(null);
  // The menu is drawn above the page (outside the header's stacking context), anchored under the
  // trigger's right edge.
  const [anchor, setAnchor] = useState({ top: 0, right: 0 });
  const name = user.displayName.trim() !== "" ? user.displayName : user.username;

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!root.current?.contains(target) && !menu.current?.contains(target)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      setOpen(false);
      trigger.current?.focus();
    };
    // The keyboard continues in the menu.
    menu.current?.querySelector<HTMLButtonElement>("[role=menuitem]:not(:disabled)")?.focus();
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  // The project is written first: when that fails the banner says why and she stays signed in,
  // so no acknowledged change is dropped by leaving.
  const leave = () => {
    setOpen(false);
    void projectActions
      .saveNow()
      .then(() => logout())
      .catch(() => undefined);
  };

  return (
    <div ref={root} className="relative">
      <Tooltip content="Account menu — lock or switch user" side="bottom">
        <button
          ref={trigger}
          type="button"
          aria-haspopup="menu"
          aria-label={`Account menu: ${name}`}
          aria-expanded={open}
          onClick={(event) => {
            const box = event.currentTarget.getBoundingClientRect();
            setAnchor({ top: box.bottom + 8, right: window.innerWidth - box.right });
            setOpen((o) => !o);
          }}
          className="flex items-center gap-2 rounded-md px-2 py-1 hover:bg-secondary/60"
        >
          <span className="flex h-7 w-7 items-center justify-center rounded-full bg-primary/20 text-xs font-semibold text-primary">
            {initials(user.displayName, user.username)}
          </span>
          <span className="hidden max-w-[120px] truncate text-sm sm:inline">{name}</span>
          <ChevronDown size={14} aria-hidden />
        </button>
      </Tooltip>
      {open
        ? createPortal(
            <div
              ref={menu}
              role="menu"
              style={{ top: anchor.top, right: anchor.right }}
              className="fixed z-50 w-56 rounded-lg border border-border bg-popover p-2 shadow-xl animate-fade-in"
            >
              <div className="flex items-center gap-2 border-b border-border px-2 pb-2">
                <User size={16} aria-hidden />
                <div className="min-w-0">
                  <div className="truncate text-sm font-medium">{name}</div>
                  <div className="truncate text-xs text-muted-foreground">@{user.username}</div>
                </div>
              </div>
              <button
                type="button"
                role="menuitem"
                disabled={busy}
                onClick={leave}
                className="mt-1 flex w-full items-center gap-2 rounded px-2 py-1.5 text-sm hover:bg-secondary focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring disabled:opacity-50"
              >
                <LockKeyhole size={15} aria-hidden /> Lock app
              </button>
              <button
                type="button"
                role="menuitem"
                disabled={busy}
                onClick={leave}
                className="flex w-full items-center gap-2 rounded px-2 py-1.5 text-sm text-destructive hover:bg-secondary focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring disabled:opacity-50"
              >
                <LogOut size={15} aria-hidden /> Sign out
              </button>
              <p className="px-2 pt-2 text-[10px] text-muted-foreground">
                Signing out returns to the login screen. Your files stay on this device under your
                user folder.
              </p>
            </div>,
            document.body,
          )
        : null}
    </div>
  );
}
