// One hook for a page's long or fallible action: it runs the action, keeps the status line's
// state, and never lets a failure vanish silently.

import { useEffect, useMemo, useState } from "react";
import { createCommandRunner, IDLE, type CommandRunner, type CommandStatus } from "./commandStatus";

export interface UseCommand extends Pick<CommandRunner, "run" | "reset"> {
  status: CommandStatus;
  busy: boolean;
}

export function useCommand(clearMs?: number): UseCommand {
  const [status, setStatus] = useState<CommandStatus>(IDLE);
  const runner = useMemo(() => createCommandRunner(setStatus, clearMs), [clearMs]);
  useEffect(() => () => runner.dispose(), [runner]);
  return { status, busy: status.kind === "working", run: runner.run, reset: runner.reset };
}
