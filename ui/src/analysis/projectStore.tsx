// The interface's view of the project store. The store itself lives in the host and is driven
// through the "project" workspace; pages read slices of its state with `useProject(selector)` and
// change it only through `projectActions`.

import { createContext, useContext, useEffect, type ReactNode } from "react";
import { createHostWorkspace, followHost } from "../lib/hostWorkspace";
import { useWorkspace } from "../lib/workspace";
import type {
  Budget,
  Breakdown,
  EnvironmentClass,
  Methodology,
  MethodologyPlan,
  Project,
  ScriptFormat,
  Shot,
} from "../lib/generated/records";

export type PipelineStatus = "idle" | "running" | "ready" | "error";
export type SaveState = "saved" | "dirty";
export type ScenarioView = "traditional" | "hybrid" | "compare";

/** The results of one pipeline run. Records that later engines add are read by their pages. */
export interface PipelineResult {
  breakdown: Breakdown;
  plan: MethodologyPlan;
  budget: Budget;
  stages?: unknown[];
  strategy?: unknown;
}

export interface ProducerTotals {
  estimateTotal: number;
}

export interface ProjectState {
  project: Project;
  scriptText: string;
  scriptFormat: ScriptFormat;
  fileName: string | null;
  status: PipelineStatus;
  error: string | null;
  result: PipelineResult | null;
  scenarioView: ScenarioView;
  selectedSceneId: string | null;
  selectedStageId: string | null;
  saveState: SaveState;
  producerTotals: ProducerTotals;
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
  error: null,
  result: null,
  scenarioView: "compare",
  selectedSceneId: null,
  selectedStageId: null,
  saveState: "saved",
  producerTotals: { estimateTotal: 0 },
};

function complete(raw: unknown): ProjectState {
  const state = raw as Partial<ProjectState>;
  // A state without its project is a host fault: let it reach the error screen.
  if (!state.project) return { ...DEFAULT_PROJECT_STATE, ...state } as ProjectState;
  const project = { ...NEW_PROJECT, ...state.project };
  project.preferences = { ...NEW_PROJECT.preferences, ...state.project?.preferences };
  return { ...DEFAULT_PROJECT_STATE, ...state, project };
}

export const projectStore = createHostWorkspace<ProjectState>("project", DEFAULT_PROJECT_STATE, complete);

/** One slice of the project state; the component re-renders only when that slice changes. */
export function useProject<T>(selector: (state: ProjectState) => T, isEqual?: (a: T, b: T) => boolean): T {
  return useWorkspace(projectStore, selector, isEqual);
}

/** The store's actions, run in the host. Each resolves with the action's value. */
export const projectActions = {
  call: <T = unknown,>(action: string, args: Record<string, unknown> = {}) => projectStore.call<T>(action, args),
  setScenarioView: (view: ScenarioView) => projectStore.call("setScenarioView", { view }),
  setProjectTitle: (title: string) => projectStore.call("setProjectTitle", { title }),
  setScriptText: (text: string) => projectStore.call("setScriptText", { text }),
  loadScript: (
    text: string,
    format: ScriptFormat,
    fileName: string | null,
    options: { autoRun: boolean; scaleDemo: boolean },
  ) => projectStore.call("loadScript", { text, format, fileName, options }),
  runAnalysis: (scaleDemo: boolean) => projectStore.call("runAnalysis", { options: { scaleDemo } }),
  setSelectedSceneId: (sceneId: string) => projectStore.call("setSelectedSceneId", { sceneId }),
  addShot: (sceneId: string, shot: Partial<Shot>) => projectStore.call<string | null>("addShot", { sceneId, fields: shot }),
  updateShot: (sceneId: string, shotId: string, changes: Partial<Shot>) =>
    projectStore.call("updateShot", { sceneId, shotId, changes }),
  removeShot: (sceneId: string, shotId: string) => projectStore.call("removeShot", { sceneId, shotId }),
  updateSceneEnvironment: (sceneId: string, environmentClass: EnvironmentClass) =>
    projectStore.call("updateSceneEnvironment", { sceneId, environmentClass }),
  overrideMethodology: (sceneId: string, methodology: Methodology) =>
    projectStore.call("overrideMethodology", { sceneId, methodology }),
  /** A failed import: status "error" with the failure's text. */
  setImportError: (message: string) => projectStore.call("setImportError", { message }),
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
  if (!useContext(FollowingContext)) throw new Error("useProjectStore needs a ProjectStoreProvider");
  const state = useProject((s) => s);
  return { ...state, setScenarioView: projectActions.setScenarioView, refresh: projectStore.refresh };
}
