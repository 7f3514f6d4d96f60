// The interface's side of the command bridge. Every host client goes through these two helpers.

export interface HostBridge {
  readonly shell: string;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __ORVEX__?: HostBridge;
  }
}

/** True when the page runs inside the host: the host places its bridge object in the page's
 * global scope. Asked at every call, never cached; any failure while looking counts as false. */
export function hostAvailable(): boolean {
  try {
    return typeof window !== "undefined" && typeof window.__ORVEX__?.invoke === "function";
  } catch {
    return false;
  }
}

/** Sends one named command with its argument object. Resolves with the JSON result; a host
 * failure rejects with the host's message text. */
export async function invokeCommand<T = unknown>(
  command: string,
  args: Record<string, unknown> = {},
): Promise<T> {
  // Loaded on first use; the module loader keeps it afterwards.
  const bridge = await import("./bridge");
  return bridge.callHost<T>(command, args);
}
