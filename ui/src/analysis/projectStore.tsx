// The interface's view of the project store. The store itself lives in the host and is driven
// through the "project" workspace; pages read slices of its state with `useProject(selector)` and
// change it only through `projectActions`.

import { createContext, useContext, useEffect, useMemo, type ReactNode } from "react";
import { createHostWorkspace, followHost } from "../lib/hostWorkspace";
import { moneyOf, type Money } from "../lib/money";
import { useWorkspace } from "../lib/workspace";
import type {
  Breakdown,
  Budget,
  CostOptimizationState,
  Department,
  EconomicsView,
  EnvironmentClass,
  ConfirmedLocation,
  Kit,
  KitKind,
  KitSection,
  Schedule,
  ScheduleEdits,
  LocationMergeSuggestion,
  Methodology,
  MethodologyPlan,
  MoneyTexts,
  PrevizCameraTweak,
  PrevizLightingLevels,
  PrevizScene,
  PrevizWorkbenchEntry,
  ProducerLedger,
  ProducerTotals,
  PageLength,
  Project,
  ProjectSummary,
  ScriptFormat,
  ScriptRevision,
  Shot,
  SliderPosition,
  StageMatch,
  Strategy,
} from "../lib/generated/records";

export type PipelineStatus = "idle" | "running" | "ready" | "error";
export type SaveState = "saved" | "dirty";
export type ScenarioView = "traditional" | "hybrid" | "compare";

/** The results of one pipeline run; `budget` is the displayed budget (cost levers applied). */
export interface PipelineResult {
  breakdown: Breakdown;
  plan: MethodologyPlan;
  budget: Budget;
  stages: StageMatch[];
  strategy: Strategy;
}

/** Where a full run is: the step under way, its number from 1 and the number of steps. */
export interface RunProgress {
  step: string;
  stepNumber: number;
  stepCount: number;
}

export interface ProjectState {
  project: Project;
  scriptText: string;
  scriptFormat: ScriptFormat;
  fileName: string | null;
  status: PipelineStatus;
  /** While a run is under way; null otherwise. */
  progress: RunProgress | null;
  error: string | null;
  result: PipelineResult | null;
  scenarioView: ScenarioView;
  selectedSceneId: string | null;
  selectedStageId: string | null;
  baseBudget: Budget | null;
  previz: PrevizScene | null;
  previzWorkbench: Record<string, PrevizWorkbenchEntry>;
  saveState: SaveState;
  producerLedger: ProducerLedger;
  costOptimization: CostOptimizationState;
  /** The last storage failure, until a save succeeds. */
  saveError: string | null;
  /** The user's projects, the trash included (entries with deletedAt). */
  projects: ProjectSummary[];
  confirmedLocations: ConfirmedLocation[];
  /** Edited kit sections per kind. */
  kitEdits: Partial<Record<KitKind, KitSection[]>>;
  /** The producer's stripboard work: her layout of days, locked strips, pricing choice. */
  scheduleEdits: ScheduleEdits;
  /** The shooting schedule the host made from the result and the edits. */
  schedule: Schedule | null;
  /** Stripboard changes "Undo" can take back. */
  scheduleUndoDepth: number;
  /** The project's drafts, oldest first; the last is the current one. */
  revisions: ScriptRevision[];
  /** Scenes a new draft changed whose carried work is not yet reviewed ("changed — review"). */
  reviewSceneIds: string[];
  /** What the current draft changed against the one before it; null for a first draft. */
  revisionReport: RevisionReport | null;
  /** Derived by the host from the displayed budget and the ledger. */
  producerTotals: ProducerTotals;
  /** Derived by the host: the savings card and the lever lists with their labels and texts. */
  economicsView: EconomicsView;
  /** Derived by the host: every money figure the pages show, as text. */
  moneyTexts: MoneyTexts;
  /** Derived by the host: location groups that look like one place. */
  locationSuggestions: LocationMergeSuggestion[];
}

/** A scene of the revision report: 1-based positions in each draft, null where absent. */
export interface RevisionScene {
  oldIndex: number | null;
  newIndex: number | null;
  heading: string;
  number?: string;
  eighths: { old: number | null; new: number | null };
  diff?: { change: "same" | "added" | "removed"; text: string }[];
}

export interface RevisionFigure {
  old: number;
  new: number;
}

export interface RevisionMoney extends RevisionFigure {
  oldText: string;
  newText: string;
  differenceText: string;
}

/** What one draft changed against another (the host's revision report). */
export interface RevisionReport {
  from: string;
  to: string;
  added: RevisionScene[];
  omitted: RevisionScene[];
  changed: RevisionScene[];
  moved: RevisionScene[];
  split: RevisionScene[];
  merged: RevisionScene[];
  pages: RevisionFigure;
  shootDays: RevisionFigure;
  hybridShootDays: RevisionFigure;
  budget: { traditional: RevisionMoney; hybrid: RevisionMoney };
  departments: { label: string; traditional: RevisionMoney; hybrid: RevisionMoney }[];
  castAdded: string[];
  castDropped: string[];
  methodology: {
    oldIndex: number;
    newIndex: number;
    heading: string;
    oldLabel: string;
    newLabel: string;
  }[];
}

/** The project settings the producer changes (the keys of "setProjectSettings"). */
export interface ProjectSettings {
  genre: string;
  subGenres: string[];
  format: string;
  targetRuntimeMin: number;
  homeRegion: string;
  acceptableStageRegions: string[];
  castTier: string;
  unionStatus: string;
  virtualAppetite: number;
  budgetCeiling: number;
  contingencyPct: number;
}

export interface SettingChoice {
  value: string;
  label: string;
}
export interface SettingRange {
  label: string;
  min: number;
  max: number;
  step: number;
}
/** The host's choices and ranges for each setting. */
export interface ProjectSettingsOptions {
  genres: SettingChoice[];
  formats: SettingChoice[];
  regions: SettingChoice[];
  castTiers: SettingChoice[];
  unionStatuses: SettingChoice[];
  targetRuntimeMin: SettingRange;
  budgetCeiling: SettingRange;
  virtualAppetite: SettingRange;
  contingencyPct: SettingRange;
}

const NEW_PROJECT: Project = {
  id: "",
  title: "Untitled Project",
  genre: "drama",
  subGenres: ["thriller"],
  format: "feature",
  targetRuntimeMin: 98,
  budgetCeiling: 2400000,
  homeRegion: "us-south",
  acceptableStageRegions: ["us-south", "us-midwest", "canada", "eastern-eu"],
  createdAt: "",
  updatedAt: "",
  preferences: {
    virtualAppetite: 55,
    practicalLockedSceneIds: [],
    volumeLockedSceneIds: [],
    allowAiAssist: true,
    castTier: "indie",
    unionStatus: "sag-modified-lb",
    shootDayHours: 10,
    contingencyPct: 10,
  },
};

export const DEFAULT_PROJECT_STATE: ProjectState = {
  project: NEW_PROJECT,
  scriptText: "",
  scriptFormat: "fountain",
  fileName: null,
  status: "idle",
  progress: null,
  error: null,
  result: null,
  scenarioView: "compare",
  selectedSceneId: null,
  selectedStageId: null,
  baseBudget: null,
  previz: null,
  previzWorkbench: {},
  saveState: "saved",
  producerLedger: { estimates: {}, actuals: {} },
  costOptimization: { sliderPosition: "balanced", appliedAlternativeIds: [], catalog: null },
  saveError: null,
  projects: [],
  confirmedLocations: [],
  kitEdits: {},
  scheduleEdits: { locked: [], priceFromSchedule: false },
  schedule: null,
  scheduleUndoDepth: 0,
  revisions: [],
  reviewSceneIds: [],
  revisionReport: null,
  locationSuggestions: [],
  producerTotals: {
    estimateTotal: 0,
    actualTotal: 0,
    actualEntered: 0,
    hybridEngine: 0,
    traditionalEngine: 0,
    estimateVsHybrid: 0,
    actualVsEstimate: null,
  },
  economicsView: {},
  moneyTexts: { plain: [], delta: [], compact: [], budgetTicks: [0], roiTicks: [0] },
};

function complete(raw: unknown): ProjectState {
  const state = raw as Partial<ProjectState>;
  // A state without its project is a host fault: let it reach the error screen.
  if (!state.project) return { ...DEFAULT_PROJECT_STATE, ...state } as ProjectState;
  const project = { ...NEW_PROJECT, ...state.project };
  project.preferences = { ...NEW_PROJECT.preferences, ...state.project?.preferences };
  return { ...DEFAULT_PROJECT_STATE, ...state, project };
}

export const projectStore = createHostWorkspace<ProjectState>(
  "project",
  DEFAULT_PROJECT_STATE,
  complete,
);

/** One slice of the project state; the component re-renders only when that slice changes. */
export function useProject<T>(
  selector: (state: ProjectState) => T,
  isEqual?: (a: T, b: T) => boolean,
): T {
  return useWorkspace(projectStore, selector, isEqual);
}

/** The host's money texts of the current state, looked up by amount. */
export function useMoney(): Money {
  const texts = useProject((s) => s.moneyTexts);
  return useMemo(() => moneyOf(texts), [texts]);
}

/** The store's actions, run in the host. Each resolves with the action's value. */
export const projectActions = {
  call: <T = unknown,>(action: string, args: Record<string, unknown> = {}) =>
    projectStore.call<T>(action, args),
  setScenarioView: (view: ScenarioView) => projectStore.call("setScenarioView", { view }),
  setProjectTitle: (title: string) => projectStore.call("setProjectTitle", { title }),
  setScriptText: (text: string) => projectStore.call("setScriptText", { text }),
  loadScript: (
    text: string,
    format: ScriptFormat,
    fileName: string | null,
    options: { autoRun: boolean; titleFromFileName?: boolean },
  ) => projectStore.call("loadScript", { text, format, fileName, options }),
  /** The host decides whether a run is a demo run (the demo's own text). */
  runAnalysis: () => projectStore.call("runAnalysis"),
  clearSceneReview: (sceneId: string) => projectStore.call("clearSceneReview", { sceneId }),
  revisionScript: (revisionId: string) =>
    projectStore.call<{ revision: ScriptRevision; text: string }>("revisionScript", {
      revisionId,
    }),
  compareRevisions: (oldRevisionId: string, newRevisionId: string) =>
    projectStore.call<RevisionReport>("compareRevisions", { oldRevisionId, newRevisionId }),
  makeRevisionCurrent: (revisionId: string) =>
    projectStore.call("makeRevisionCurrent", { revisionId }),
  /** The built-in demo: title, text and file name, run stretched to feature length. */
  loadDemo: () => projectStore.call("loadDemo"),
  /** How scene lengths are measured; a project with a result is run again. */
  setPageLength: (pageLength: PageLength) => projectStore.call("setPageLength", { pageLength }),
  setSelectedSceneId: (sceneId: string) => projectStore.call("setSelectedSceneId", { sceneId }),
  addShot: (sceneId: string, shot: Partial<Shot>) =>
    projectStore.call<string | null>("addShot", { sceneId, fields: shot }),
  updateShot: (sceneId: string, shotId: string, changes: Partial<Shot>) =>
    projectStore.call("updateShot", { sceneId, shotId, changes }),
  removeShot: (sceneId: string, shotId: string) =>
    projectStore.call("removeShot", { sceneId, shotId }),
  updateSceneEnvironment: (sceneId: string, environmentClass: EnvironmentClass) =>
    projectStore.call("updateSceneEnvironment", { sceneId, environmentClass }),
  overrideMethodology: (sceneId: string, methodology: Methodology) =>
    projectStore.call("overrideMethodology", { sceneId, methodology }),
  /** A failed import: status "error" with the failure's text. */
  setImportError: (message: string) => projectStore.call("setImportError", { message }),
  setSelectedStageId: (stageId: string | null) =>
    projectStore.call("setSelectedStageId", { stageId }),
  // Producer ledger: an amount of null clears the figure.
  setProducerValue: (kind: "estimate" | "actual", department: Department, amount: number | null) =>
    projectStore.call("setProducerValue", { kind, department, amount }),
  // The text a producer typed, read by the host; a text it cannot read fails with its message.
  enterProducerValue: (kind: "estimate" | "actual", department: Department, text: string) =>
    projectStore.call("enterProducerValue", { kind, department, text }),
  seedProducerEstimatesFromHybrid: () => projectStore.call("seedProducerEstimatesFromHybrid"),
  // Cost optimization.
  setCostSlider: (position: SliderPosition) => projectStore.call("setCostSlider", { position }),
  applyCostAlternative: (alternativeId: string) =>
    projectStore.call("applyCostAlternative", { alternativeId }),
  removeCostAlternative: (alternativeId: string) =>
    projectStore.call("removeCostAlternative", { alternativeId }),
  applyRecommendedApproach: () => projectStore.call("applyRecommendedApproach"),
  clearCostAlternatives: () => projectStore.call("clearCostAlternatives"),
  costOptSavingsTotal: () => projectStore.call<number>("costOptSavingsTotal"),
  // Industry kits: a fresh kit of the kind from the current project, with the edits kept.
  generateKit: (kind: KitKind) => projectStore.call<Kit>("generateKit", { kind }),
  setKitSection: (kind: KitKind, section: KitSection) =>
    projectStore.call("setKitSection", { kind, section }),
  resetKitSection: (kind: KitKind, sectionId: string) =>
    projectStore.call("resetKitSection", { kind, sectionId }),
  resetKit: (kind: KitKind) => projectStore.call("resetKit", { kind }),
  // Settings and confirmed locations.
  projectSettingsOptions: () => projectStore.call<ProjectSettingsOptions>("projectSettingsOptions"),
  projectSettings: () => projectStore.call<ProjectSettings>("projectSettings"),
  setProjectSettings: (settings: Partial<ProjectSettings>) =>
    projectStore.call("setProjectSettings", { settings }),
  mergeLocations: (groupIds: string[], name?: string) =>
    projectStore.call("mergeLocations", { groupIds, name }),
  splitLocation: (groupId: string) => projectStore.call("splitLocation", { groupId }),
  renameLocation: (groupId: string, name: string) =>
    projectStore.call("renameLocation", { groupId, name }),
  // The stripboard.
  moveScheduleStrip: (sceneId: string, day: number, position: number) =>
    projectStore.call("moveScheduleStrip", { sceneId, day, position }),
  setScheduleStripLocked: (sceneId: string, locked: boolean) =>
    projectStore.call("setScheduleStripLocked", { sceneId, locked }),
  reoptimiseSchedule: () => projectStore.call("reoptimiseSchedule"),
  undoScheduleEdit: () => projectStore.call("undoScheduleEdit"),
  setPriceFromSchedule: (on: boolean) => projectStore.call("setPriceFromSchedule", { on }),
  // The project list.
  newProject: () => projectStore.call<string>("newProject"),
  openProject: (projectId: string) => projectStore.call("openProject", { projectId }),
  renameProject: (projectId: string, title: string) =>
    projectStore.call("renameProject", { projectId, title }),
  duplicateProject: (projectId: string) =>
    projectStore.call<string>("duplicateProject", { projectId }),
  deleteProject: (projectId: string) => projectStore.call("deleteProject", { projectId }),
  restoreProject: (projectId: string) => projectStore.call("restoreProject", { projectId }),
  saveNow: () => projectStore.call("saveNow"),
  // Previz workbench of one scene.
  refreshPreviz: () => projectStore.call("refreshPreviz"),
  setSceneReferenceImage: (sceneId: string, imageUrl: string | null, label?: string) =>
    projectStore.call("setSceneReferenceImage", { sceneId, imageUrl, label }),
  setPrevizLighting: (sceneId: string, levels: PrevizLightingLevels) =>
    projectStore.call("setPrevizLighting", { sceneId, levels }),
  tweakPrevizCamera: (sceneId: string, shotId: string, tweak: PrevizCameraTweak) =>
    projectStore.call("tweakPrevizCamera", { sceneId, shotId, tweak }),
  saveStoryboardView: (
    sceneId: string,
    view: { label?: string; notes?: string; shotId?: string },
  ) => projectStore.call("saveStoryboardView", { sceneId, ...view }),
  deleteStoryboardView: (sceneId: string, viewId: string) =>
    projectStore.call("deleteStoryboardView", { sceneId, viewId }),
  applyStoryboardView: (sceneId: string, viewId: string) =>
    projectStore.call("applyStoryboardView", { sceneId, viewId }),
};

const FollowingContext = createContext(false);

/** Keeps the project store current while mounted (first read, then the host's pushes). */
export function ProjectStoreProvider({ children }: { children: ReactNode }) {
  useEffect(() => followHost(projectStore), []);
  return <FollowingContext.Provider value={true}>{children}</FollowingContext.Provider>;
}

export interface ProjectStoreView extends ProjectState {
  setScenarioView(view: ScenarioView): Promise<unknown>;
  refresh(): Promise<void>;
}

/** The whole state (re-renders on every change): for the frame's few whole-state readers. */
export function useProjectStore(): ProjectStoreView {
  if (!useContext(FollowingContext))
    throw new Error("useProjectStore needs a ProjectStoreProvider");
  const state = useProject((s) => s);
  return {
    ...state,
    setScenarioView: projectActions.setScenarioView,
    refresh: projectStore.refresh,
  };
}
