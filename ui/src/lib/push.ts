// The host's push channel: "workspace X is now at revision n". The desktop shell calls
// `window.__ORVEX__.onPush(message)`; the serve shell streams the same messages from
// "/api/events" (read with fetch, because EventSource cannot send the access token header).

export interface PushMessage {
  workspace: string;
  revision: number;
}

type PushListener = (message: PushMessage) => void;

const listeners = new Set<PushListener>();
let started = false;

const SERVE_TOKEN_KEY = "orvex-studio:serve-token";
const RECONNECT_MS = 1000;

export function isPushMessage(value: unknown): value is PushMessage {
  if (typeof value !== "object" || value === null) return false;
  const message = value as Record<string, unknown>;
  return typeof message.workspace === "string" && typeof message.revision === "number";
}

function deliver(value: unknown) {
  if (!isPushMessage(value)) return;
  for (const listener of [...listeners]) listener(value);
}

/** Splits a streamed body into its "data: …" events; returns the unfinished tail. */
export function takeEvents(buffer: string, onData: (data: string) => void): string {
  let rest = buffer;
  for (let end = rest.indexOf("\n\n"); end >= 0; end = rest.indexOf("\n\n")) {
    const block = rest.slice(0, end);
    rest = rest.slice(end + 2);
    const data = block
      .split("\n")
      .filter((line) => line.startsWith("data:"))
      .map((line) => line.slice(5).trimStart())
      .join("\n");
    if (data) onData(data);
  }
  return rest;
}

async function streamFromServe(): Promise<void> {
  let token = "";
  try {
    token = window.sessionStorage.getItem(SERVE_TOKEN_KEY) ?? "";
  } catch {
    // No session storage: the stream is refused and retried.
  }
  const response = await fetch("/api/events", {
    headers: { "X-Orvex-Token": token },
    cache: "no-store",
  });
  if (!response.ok || !response.body) throw new Error(`push stream refused (${response.status})`);
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let buffer = "";
  for (;;) {
    const { value, done } = await reader.read();
    if (done) return;
    buffer = takeEvents(buffer + decoder.decode(value, { stream: true }), (data) => {
      try {
        deliver(JSON.parse(data));
      } catch {
        // A broken line is skipped; the next push carries the newer revision anyway.
      }
    });
  }
}

function start() {
  if (started || typeof window === "undefined" || !window.__ORVEX__) return;
  started = true;
  const bridge = window.__ORVEX__ as { shell: string; onPush?: (message: unknown) => void };
  if (bridge.shell === "serve") {
    const loop = () => {
      streamFromServe()
        .catch(() => undefined)
        .finally(() => window.setTimeout(loop, RECONNECT_MS));
    };
    loop();
  } else {
    // The desktop shell looks this function up on every push.
    window.__ORVEX_PUSH__ = deliver;
  }
}

declare global {
  interface Window {
    __ORVEX_PUSH__?: (message: unknown) => void;
  }
}

/** Listens to the host's pushes; returns the function that stops listening. */
export function onHostPush(listener: PushListener): () => void {
  listeners.add(listener);
  start();
  return () => listeners.delete(listener);
}
