// Where each page's code lives. Pages load on first visit, so the start-up bundle carries only
// the frame (three.js, the PDF and chart code stay out of it). A page that lands adds its line:
//   "/breakdown": () => import("../analysis/BreakdownPage").then((m) => ({ Component: m.BreakdownPage })),
import type { ComponentType } from "react";

export type PageModule = () => Promise<{ Component: ComponentType }>;

export const PAGE_MODULES: Partial<Record<string, PageModule>> = {
  "/breakdown": () =>
    import("../analysis/BreakdownPage").then((m) => ({ Component: m.BreakdownPage })),
  "/budget": () => import("../economics/BudgetPage").then((m) => ({ Component: m.BudgetPage })),
  "/documents": () =>
    import("../documents/DocumentsPage").then((m) => ({ Component: m.DocumentsPage })),
  "/exports": () => import("../exports/ExportsPage").then((m) => ({ Component: m.ExportsPage })),
  "/kits": () => import("../kits/KitsPage").then((m) => ({ Component: m.KitsPage })),
  "/methodology": () =>
    import("../analysis/MethodologyPage").then((m) => ({ Component: m.MethodologyPage })),
  "/optimize": () =>
    import("../economics/OptimizePage").then((m) => ({ Component: m.OptimizePage })),
  "/previz": () => import("../previz/PrevizPage").then((m) => ({ Component: m.PrevizPage })),
  "/schedule": () =>
    import("../schedule/SchedulePage").then((m) => ({ Component: m.SchedulePage })),
  "/script": () => import("../analysis/ScriptPage").then((m) => ({ Component: m.ScriptPage })),
  "/stages": () => import("../economics/StagesPage").then((m) => ({ Component: m.StagesPage })),
  "/strategy": () =>
    import("../economics/StrategyPage").then((m) => ({ Component: m.StrategyPage })),
};
