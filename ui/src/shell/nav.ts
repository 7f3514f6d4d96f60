import {
  CalendarDays,
  Clapperboard,
  FileText,
  FolderOpen,
  Gauge,
  LayoutGrid,
  Map as MapIcon,
  Megaphone,
  PiggyBank,
  Share2,
  Sparkles,
  Waypoints,
  type LucideIcon,
} from "lucide-react";

export interface NavItem {
  path: string;
  label: string;
  icon: LucideIcon;
  tooltip: string;
  /** Disabled until the project store holds a current pipeline result. */
  needsResult: boolean;
}

export const NAV_ITEMS: readonly NavItem[] = [
  {
    path: "/script",
    label: "Script",
    icon: FileText,
    needsResult: false,
    tooltip: "Import or paste your screenplay and run analysis",
  },
  {
    path: "/breakdown",
    label: "Breakdown",
    icon: LayoutGrid,
    needsResult: true,
    tooltip: "Scenes, cast, locations, and production flags from the script",
  },
  {
    path: "/methodology",
    label: "Methodology",
    icon: Waypoints,
    needsResult: true,
    tooltip: "Practical, volume, hybrid, or AI-assist per scene",
  },
  {
    path: "/previz",
    label: "Previz",
    icon: Clapperboard,
    needsResult: true,
    tooltip: "3D camera and stage previz for volume planning",
  },
  {
    path: "/optimize",
    label: "Optimize",
    icon: Gauge,
    needsResult: true,
    tooltip: "Quality-aware cost alternatives and savings levers",
  },
  {
    path: "/budget",
    label: "Budget",
    icon: PiggyBank,
    needsResult: true,
    tooltip: "Traditional vs hybrid topsheet and producer estimate/actual",
  },
  {
    path: "/schedule",
    label: "Schedule",
    icon: CalendarDays,
    needsResult: true,
    tooltip: "Stripboard of shoot days and the cast's day-out-of-days",
  },
  {
    path: "/stages",
    label: "Stages",
    icon: MapIcon,
    needsResult: true,
    tooltip: "LED volume stage matches ranked for this production",
  },
  {
    path: "/strategy",
    label: "Strategy",
    icon: Sparkles,
    needsResult: true,
    tooltip: "Festivals, distribution paths, marketing, and ROI",
  },
  {
    path: "/kits",
    label: "Marketing",
    icon: Megaphone,
    needsResult: true,
    tooltip: "Press, investor, distribution, and marketing kits",
  },
  {
    path: "/documents",
    label: "Documents",
    icon: FolderOpen,
    needsResult: false,
    tooltip: "Contracts, releases, NDAs, and signed PDFs",
  },
  {
    path: "/exports",
    label: "Exports",
    icon: Share2,
    needsResult: true,
    tooltip: "Export reports, breakdowns, and budget packages",
  },
];

export const NEEDS_RESULT_SUFFIX = ". Run script analysis first.";

/** "/script" is active only on exactly "/script"; every other item also for paths that start
 * with its target (so "/kits/press" marks Marketing). */
export function isNavActive(itemPath: string, currentPath: string): boolean {
  if (currentPath === itemPath) return true;
  return itemPath !== "/script" && currentPath.startsWith(itemPath);
}

/** Items that need a result are disabled whenever the pipeline status is not "ready" (also
 * while a run is in progress, even when an older result exists). */
export function isNavDisabled(item: NavItem, status: string): boolean {
  return item.needsResult && status !== "ready";
}

export function navTooltip(item: NavItem, disabled: boolean): string {
  return disabled ? item.tooltip + NEEDS_RESULT_SUFFIX : item.tooltip;
}
