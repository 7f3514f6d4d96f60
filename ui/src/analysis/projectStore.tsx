// The interface's view of the project store. The store itself lives in the host and is driven
// through the workspace commands "project_state" (read the state) and "project_call" (run an
// action; the reply carries the changed state and the action's value). Until those commands
// exist, or outside the host, the view keeps the default no-result state.

import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { hostAvailable, invokeCommand } from "../lib/host";

export type PipelineStatus = "idle" | "running" | "ready" | "error";
export type SaveState = "saved" | "dirty";
export type ScenarioView = "traditional" | "hybrid" | "compare";

export interface ProjectSummary {
  title: string;
  genre: string;
  format: string;
}

/** The parts of a pipeline result that the frame reads. */
export interface PipelineResultSummary {
  breakdown: { pageCount: number; stats: { totalScenes: number } };
  budget?: { totals: { savings: number; savingsPct: number } };
}

export interface ProducerTotals {
  estimateTotal: number;
}

export interface ProjectState {
  project: ProjectSummary;
  result: PipelineResultSummary | null;
  status: PipelineStatus;
  saveState: SaveState;
  scenarioView: ScenarioView;
  producerTotals: ProducerTotals;
}

export interface ProjectStoreView extends ProjectState {
  setScenarioView(view: ScenarioView): void;
  /** Re-reads the state from the host. */
  refresh(): Promise<void>;
}

export const DEFAULT_PROJECT_STATE: ProjectState = {
  project: { title: "Untitled Project", genre: "drama", format: "feature" },
  result: null,
  status: "idle",
  saveState: "saved",
  scenarioView: "hybrid",
  producerTotals: { estimateTotal: 0 },
};

interface CallReply<T> {
  state: ProjectState;
  value: T;
}

/** Runs a store action in the host; resolves with the action's value and publishes the state
 * that came back with it. */
export async function callProjectAction<T>(
  action: string,
  args: Record<string, unknown>,
  publish: (state: ProjectState) => void,
): Promise<T> {
  const reply = await invokeCommand<CallReply<T>>("project_call", { action, args });
  publish({ ...DEFAULT_PROJECT_STATE, ...reply.state });
  return reply.value;
}

const ProjectStoreContext = createContext<ProjectStoreView | null>(null);

export function ProjectStoreProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState<ProjectState>(DEFAULT_PROJECT_STATE);

  const refresh = useCallback(async () => {
    if (!hostAvailable()) return;
    try {
      const next = await invokeCommand<ProjectState>("project_state");
      setState({ ...DEFAULT_PROJECT_STATE, ...next });
    } catch {
      // No store in this host yet: keep the no-result state.
    }
  }, []);

  useEffect(() => {
    void refresh();
  }, [refresh]);

  const setScenarioView = useCallback((view: ScenarioView) => {
    setState((s) => ({ ...s, scenarioView: view }));
    if (hostAvailable()) {
      callProjectAction("setScenarioView", { view }, setState).catch(() => undefined);
    }
  }, []);

  const value = useMemo(() => ({ ...state, setScenarioView, refresh }), [state, setScenarioView, refresh]);
  return <ProjectStoreContext.Provider value={value}>{children}</ProjectStoreContext.Provider>;
}

export function useProjectStore(): ProjectStoreView {
  const store = useContext(ProjectStoreContext);
  if (!store) throw new Error("useProjectStore needs a ProjectStoreProvider");
  return store;
}
