// The host's push channel: "workspace X is now at revision n". Both shells hand each message to
// `window.__ORVEX_PUSH__`: the desktop shell from `window.__ORVEX__.onPush(message)`, the serve
// shell's bridge script from the page's socket (where the server also sends, on every
// (re)connection, the newest message of each workspace).

export interface PushMessage {
  workspace: string;
  revision: number;
}

type PushListener = (message: PushMessage) => void;

const listeners = new Set<PushListener>();

declare global {
  interface Window {
    __ORVEX_PUSH__?: (message: unknown) => void;
  }
}

export function isPushMessage(value: unknown): value is PushMessage {
  if (typeof value !== "object" || value === null) return false;
  const message = value as Record<string, unknown>;
  return typeof message.workspace === "string" && typeof message.revision === "number";
}

/** Hands a message from the host to every listener; anything that is not a push is ignored. */
export function deliverPush(value: unknown) {
  if (!isPushMessage(value)) return;
  for (const listener of [...listeners]) listener(value);
}

/** Listens to the host's pushes; returns the function that stops listening. */
export function onHostPush(listener: PushListener): () => void {
  listeners.add(listener);
  // The shells look this function up on every push.
  if (typeof window !== "undefined") window.__ORVEX_PUSH__ = deliverPush;
  return () => listeners.delete(listener);
}
