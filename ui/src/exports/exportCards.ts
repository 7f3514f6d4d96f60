// The Exports page's cards, in page order: what each exports and how the page names it.

/** The host's export kinds (the project workspace's "renderExport" action). */
export type ExportKind =
  | "budget-topsheet"
  | "full-budget"
  | "strategy-report"
  | "investor-packet"
  | "methodology-plan"
  | "stage-shortlist"
  | "cost-optimization";

/** The host's paperwork kinds (the project workspace's "renderPaperwork" action). */
export type PaperworkKind =
  | "breakdown-sheets"
  | "shot-list-csv"
  | "shot-list-pdf"
  | "one-liner-csv"
  | "one-liner-pdf"
  | "cast-list-csv"
  | "stripboard-pdf"
  | "day-out-of-days-csv"
  | "day-out-of-days-pdf"
  | "shooting-days-csv";

export interface ExportCard {
  kind: ExportKind | PaperworkKind;
  /** Which action builds the file: "renderExport" (text) or "renderPaperwork" (text or PDF). */
  paperwork?: true;
  title: string;
  description: string;
  action: string;
  /** The status line's name of the export. */
  statusLabel: string;
  spreadsheet: boolean;
}

export const EXPORT_CARDS: readonly ExportCard[] = [
  {
    kind: "budget-topsheet",
    title: "Budget topsheet",
    description: "Traditional · Hybrid · Producer Estimate · Producer Actual (+ cost-opt notes).",
    action: "Export CSV",
    statusLabel: "Budget topsheet",
    spreadsheet: true,
  },
  {
    kind: "full-budget",
    title: "Full budget",
    description: "All line items with provenance, plus department rollup and producer columns.",
    action: "Export CSV",
    statusLabel: "Full budget",
    spreadsheet: true,
  },
  {
    kind: "strategy-report",
    title: "Strategy / ROI report",
    description: "Festivals, distribution, marketing, waterfall — using live producer estimate.",
    action: "Export .txt",
    statusLabel: "Strategy / ROI report",
    spreadsheet: false,
  },
  {
    kind: "investor-packet",
    title: "Investor packet",
    description:
      "Printable HTML summary (File → Print → Save as PDF). Includes cost-opt + estimates.",
    action: "Export HTML",
    statusLabel: "Investor packet",
    spreadsheet: false,
  },
  {
    kind: "methodology-plan",
    title: "Methodology plan",
    description: "Scene-by-scene recommendations with creative + cost rationale.",
    action: "Export .txt",
    statusLabel: "Methodology plan",
    spreadsheet: false,
  },
  {
    kind: "stage-shortlist",
    title: "Stage shortlist",
    description: "Ranked LED volume stages with fit scores and cost estimates.",
    action: "Export CSV",
    statusLabel: "Stage shortlist",
    spreadsheet: true,
  },
  {
    kind: "cost-optimization",
    title: "Cost optimization",
    description: "Applied quality↔cost levers and estimated savings list.",
    action: "Export .txt",
    statusLabel: "Cost optimization summary",
    spreadsheet: false,
  },
  {
    kind: "breakdown-sheets",
    paperwork: true,
    title: "Breakdown sheets",
    description:
      "One sheet per scene: header, synopsis, methodology and every element in its breakdown colour.",
    action: "Export PDF",
    statusLabel: "Breakdown sheets",
    spreadsheet: false,
  },
  {
    kind: "shot-list-csv",
    paperwork: true,
    title: "Shot list",
    description:
      "Every shot's size, technique, lens, movement, setup, methodology and VFX mark, with setup totals.",
    action: "Export CSV",
    statusLabel: "Shot list",
    spreadsheet: true,
  },
  {
    kind: "shot-list-pdf",
    paperwork: true,
    title: "Shot list (PDF)",
    description:
      "The shot list as a printable landscape table, scene and film setup totals included.",
    action: "Export PDF",
    statusLabel: "Shot list",
    spreadsheet: false,
  },
  {
    kind: "one-liner-csv",
    paperwork: true,
    title: "One-liner",
    description:
      "One line per scene: INT/EXT, day/night, location, synopsis, eighths, cast numbers, methodology.",
    action: "Export CSV",
    statusLabel: "One-liner",
    spreadsheet: true,
  },
  {
    kind: "one-liner-pdf",
    paperwork: true,
    title: "One-liner (PDF)",
    description: "The one-liner as a printable landscape table for the first AD's board.",
    action: "Export PDF",
    statusLabel: "One-liner",
    spreadsheet: false,
  },
  {
    kind: "cast-list-csv",
    paperwork: true,
    title: "Cast list",
    description:
      "Numbered cast as a first AD numbers it: name, tier, scenes, dialogue lines, first scene.",
    action: "Export CSV",
    statusLabel: "Cast list",
    spreadsheet: true,
  },
  {
    kind: "stripboard-pdf",
    paperwork: true,
    title: "Stripboard",
    description:
      "The shooting schedule as coloured strips in shooting order, with a break after each day.",
    action: "Export PDF",
    statusLabel: "Stripboard",
    spreadsheet: false,
  },
  {
    kind: "day-out-of-days-csv",
    paperwork: true,
    title: "Day out of days",
    description:
      "Each cast member's code per shoot day (SW, W, H, WF, SWF) with work and hold totals.",
    action: "Export CSV",
    statusLabel: "Day out of days",
    spreadsheet: true,
  },
  {
    kind: "day-out-of-days-pdf",
    paperwork: true,
    title: "Day out of days (PDF)",
    description: "The day-out-of-days grid, printable, continued over pages on a long schedule.",
    action: "Export PDF",
    statusLabel: "Day out of days",
    spreadsheet: false,
  },
  {
    kind: "shooting-days-csv",
    paperwork: true,
    title: "Shooting days",
    description: "One line per shoot day: date offset, scenes, pages, cast numbers and locations.",
    action: "Export CSV",
    statusLabel: "Shooting days",
    spreadsheet: true,
  },
];
