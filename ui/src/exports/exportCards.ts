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

export interface ExportCard {
  kind: ExportKind;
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
];
