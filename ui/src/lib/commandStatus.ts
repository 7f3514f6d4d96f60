// The four states of a long or fallible action's status line, and the rule that moves between
// them. Kept apart from React so the timing can be tested on its own.

import { errorText } from "./errors";

export type CommandStatus =
  | { kind: "idle" }
  | { kind: "working"; label: string }
  | { kind: "success"; message: string }
  | { kind: "error"; message: string };

export const IDLE: CommandStatus = { kind: "idle" };

/** How long a success message stays before the line returns to idle. */
export const SUCCESS_CLEAR_MS = 6000;

export interface CommandRunner {
  run<T>(
    label: string,
    action: () => Promise<T>,
    success?: (value: T) => string | undefined,
  ): Promise<T | undefined>;
  reset(): void;
  dispose(): void;
}

/** Runs actions one status line at a time: working while it runs, then success (cleared after
 * `clearMs`) or the failure's text. A failure never escapes: the caller gets undefined. */
export function createCommandRunner(
  onStatus: (status: CommandStatus) => void,
  clearMs = SUCCESS_CLEAR_MS,
  // Called through wrappers: the browser's timer functions refuse to run as methods of another
  // object ("Illegal invocation").
  timers: { set: typeof setTimeout; clear: typeof clearTimeout } = {
    set: ((fn: () => void, ms?: number) => setTimeout(fn, ms)) as typeof setTimeout,
    clear: (id) => clearTimeout(id),
  },
): CommandRunner {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let generation = 0;
  const stopTimer = () => {
    if (timer !== undefined) timers.clear(timer);
    timer = undefined;
  };
  return {
    async run(label, action, success) {
      const mine = ++generation;
      stopTimer();
      onStatus({ kind: "working", label });
      try {
        const value = await action();
        if (mine === generation) {
          const message = success?.(value);
          if (message) {
            onStatus({ kind: "success", message });
            timer = timers.set(() => {
              if (mine === generation) onStatus(IDLE);
            }, clearMs);
          } else {
            onStatus(IDLE);
          }
        }
        return value;
      } catch (failure) {
        if (mine === generation) onStatus({ kind: "error", message: errorText(failure) });
        return undefined;
      }
    },
    reset() {
      generation++;
      stopTimer();
      onStatus(IDLE);
    },
    dispose() {
      generation++;
      stopTimer();
    },
  };
}
