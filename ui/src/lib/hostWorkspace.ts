// A workspace store whose host is this window's bridge, kept current by the host's pushes.

import { hostAvailable, invokeCommand } from "./host";
import { onHostPush } from "./push";
import { createWorkspaceStore, type WorkspaceStore } from "./workspace";

async function hostTransport(command: string, args: Record<string, unknown>): Promise<unknown> {
  if (!hostAvailable()) throw new Error("The desktop host is not available in this window.");
  return invokeCommand(command, args);
}

/** The store of workspace `name`, with `initial` until the host answers. `complete` fills what a
 * state from the host may leave out. */
export function createHostWorkspace<S>(
  name: string,
  initial: S,
  complete?: (raw: unknown) => S,
): WorkspaceStore<S> {
  return createWorkspaceStore(name, initial, hostTransport, complete);
}

/** Starts following the host: the first read, and a catch-up on every push for `store`. Returns
 * the function that stops following. */
export function followHost<S>(
  store: WorkspaceStore<S>,
  onError?: (failure: unknown) => void,
): () => void {
  if (!hostAvailable()) return () => undefined;
  store.refresh().catch((failure: unknown) => onError?.(failure));
  return onHostPush((message) => {
    if (message.workspace === store.name) store.notify(message.revision);
  });
}
