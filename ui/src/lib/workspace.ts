// Client of one host workspace (a state machine living in the host, such as the project store).
//
// The host answers "<name>_state" and "<name>_call" with a revision number and either the whole
// state or the patches that lead from the revision the client named in `since` to the new one.
// The client keeps the newest state it has seen: a reply older than what it holds never
// overwrites it, and a reply it cannot apply makes it fetch the state again. Pushes from the host
// ("something changed, now at revision n") make it catch up the same way.

import { useCallback, useRef, useSyncExternalStore } from "react";
import { applyPatches, type PatchOperation } from "./jsonPatch";

export interface WorkspaceReply {
  revision: number;
  state?: unknown;
  patches?: PatchOperation[];
  value?: unknown;
}

export type Transport = (command: string, args: Record<string, unknown>) => Promise<unknown>;

export interface WorkspaceStore<S> {
  readonly name: string;
  getState(): S;
  /** The host revision the state belongs to; -1 before the first answer. */
  getRevision(): number;
  subscribe(listener: () => void): () => void;
  /** Runs an action in the host; resolves with the action's value once the state is current. */
  call<T = unknown>(action: string, args?: Record<string, unknown>): Promise<T>;
  /** Catches up with the host (after a push, or at start). */
  refresh(): Promise<void>;
  /** A push from the host: the workspace is now at `revision`. */
  notify(revision: number): void;
  /** Forgets the host state (after the host went away) and returns to the initial state. */
  clear(): void;
}

export function createWorkspaceStore<S>(
  name: string,
  initial: S,
  transport: Transport,
  complete: (raw: unknown) => S = (raw) => raw as S,
): WorkspaceStore<S> {
  let state = initial;
  let revision = -1;
  const listeners = new Set<() => void>();
  let catchingUp: Promise<void> | null = null;
  let wanted = -1;

  const publish = (next: S, nextRevision: number) => {
    // Start-up timing: when each workspace's first state arrived (read by the start-up benchmark).
    if (revision < 0) performance.mark(`orvex:state:${name}`);
    revision = nextRevision;
    if (Object.is(next, state)) return;
    state = next;
    for (const listener of [...listeners]) listener();
  };

  // Takes in a reply to a request that named `since`. Returns false when the client must fetch
  // the whole state to catch up.
  const accept = (reply: WorkspaceReply, since: number): boolean => {
    if (typeof reply.revision !== "number" || reply.revision <= revision) return true;
    if (reply.state !== undefined) {
      publish(complete(reply.state), reply.revision);
      return true;
    }
    if (!reply.patches || since !== revision) return false;
    try {
      publish(applyPatches(state, reply.patches), reply.revision);
      return true;
    } catch {
      return false;
    }
  };

  const fetchState = async (withSince: boolean) => {
    const since = revision;
    const args = withSince && since >= 0 ? { since } : {};
    const reply = (await transport(`${name}_state`, args)) as WorkspaceReply;
    if (!accept(reply, since) && withSince) await fetchState(false);
  };

  const refresh = (): Promise<void> => {
    if (!catchingUp) {
      catchingUp = (async () => {
        try {
          for (;;) {
            const before = revision;
            await fetchState(true);
            // Stop when current, or when the host answers nothing newer (it may have restarted).
            if (wanted <= revision || revision === before) break;
          }
        } finally {
          catchingUp = null;
        }
      })();
    }
    return catchingUp;
  };

  return {
    name,
    getState: () => state,
    getRevision: () => revision,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async call<T>(action: string, args: Record<string, unknown> = {}) {
      const since = revision;
      const request: Record<string, unknown> = { action, args };
      if (since >= 0) request.since = since;
      const reply = (await transport(`${name}_call`, request)) as WorkspaceReply;
      if (!accept(reply, since)) {
        wanted = Math.max(wanted, reply.revision);
        await refresh();
      }
      return reply.value as T;
    },
    refresh,
    notify(next) {
      if (next <= revision) return;
      wanted = Math.max(wanted, next);
      void refresh().catch(() => undefined);
    },
    clear() {
      wanted = -1;
      publish(initial, -1);
    },
  };
}

/** Subscribes a component to one slice of a workspace's state. The component re-renders only
 * when the selected value changes (by `isEqual`, identity by default). */
export function useWorkspace<S, T>(
  store: WorkspaceStore<S>,
  selector: (state: S) => T,
  isEqual: (a: T, b: T) => boolean = Object.is,
): T {
  const cache = useRef<{ state: S; value: T } | null>(null);
  const select = useCallback(() => {
    const current = store.getState();
    const cached = cache.current;
    if (cached && Object.is(cached.state, current)) return cached.value;
    const value = selector(current);
    if (cached && isEqual(cached.value, value)) {
      cache.current = { state: current, value: cached.value };
      return cached.value;
    }
    cache.current = { state: current, value };
    return value;
  }, [store, selector, isEqual]);
  return useSyncExternalStore(store.subscribe, select, select);
}
