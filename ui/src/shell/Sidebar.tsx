import { Layers } from "lucide-react";
import { Link, useLocation } from "react-router-dom";
import { useProjectStore } from "../analysis/projectStore";
import { cn } from "../lib/cn";
import { NAV_ITEMS, isNavActive, isNavDisabled, navTooltip, type NavItem } from "./nav";
import { Tooltip } from "./ui/Tooltip";

function NavRow({ item, active, disabled }: { item: NavItem; active: boolean; disabled: boolean }) {
  const Icon = item.icon;
  const tooltip = navTooltip(item, disabled);
  if (disabled) {
    return (
      <Tooltip content={tooltip} side="right" disabled wrapperClassName="flex w-full">
        <span
          aria-disabled="true"
          data-nav-path={item.path}
          className="flex w-full cursor-not-allowed items-center gap-3 rounded-md px-3 py-2 text-sm text-muted-foreground/45"
        >
          <Icon size={18} aria-hidden />
          <span>{item.label}</span>
        </span>
      </Tooltip>
    );
  }
  return (
    <Tooltip content={tooltip} side="right">
      <Link
        to={item.path}
        data-nav-path={item.path}
        aria-current={active ? "page" : undefined}
        className={cn(
          "group flex items-center gap-3 rounded-md px-3 py-2 text-sm transition-colors duration-150",
          active
            ? "bg-secondary text-foreground ring-1 ring-border"
            : "text-muted-foreground hover:bg-secondary/50 hover:text-foreground",
        )}
      >
        <Icon
          size={18}
          aria-hidden
          className={cn(active ? "text-primary" : "group-hover:text-primary/80")}
        />
        <span className="flex-1">{item.label}</span>
        {active ? <span className="h-1.5 w-1.5 rounded-full bg-primary" aria-hidden /> : null}
      </Link>
    </Tooltip>
  );
}

export function Sidebar() {
  const { pathname } = useLocation();
  const { status } = useProjectStore();
  return (
    <aside className="flex w-[248px] shrink-0 flex-col border-r border-border bg-[#0e0e11]">
      <div className="film-strip flex h-16 shrink-0 items-center gap-3 px-4">
        <div className="flex h-9 w-9 items-center justify-center rounded-md border border-film-gold/40 bg-film-strip">
          <Layers size={18} className="text-film-gold" aria-hidden />
        </div>
        <div className="leading-tight">
          <div className="font-display font-semibold text-film-gold">ORVEX-Studio</div>
          <div className="text-[11px] uppercase tracking-[0.16em] text-muted-foreground">
            Methodology OS
          </div>
        </div>
      </div>
      <nav aria-label="Pages" className="flex-1 space-y-0.5 overflow-y-auto p-3">
        {NAV_ITEMS.map((item) => (
          <NavRow
            key={item.path}
            item={item}
            active={isNavActive(item.path, pathname)}
            disabled={isNavDisabled(item, status)}
          />
        ))}
      </nav>
      <div className="border-t border-border px-4 py-3 text-[12px] text-muted-foreground">
        <p>Offline-first · engines local</p>
        <p>RC-2026.07 · private by default</p>
      </div>
    </aside>
  );
}
