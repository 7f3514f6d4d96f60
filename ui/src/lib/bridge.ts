// Forwards a call to the host's bridge object and turns a failure into its message text.

import { errorText } from "./errors";

export async function callHost<T>(command: string, args: Record<string, unknown>): Promise<T> {
  const host = window.__ORVEX__;
  if (!host) throw new Error("The desktop host is not available in this window.");
  try {
    return (await host.invoke(command, args)) as T;
  } catch (failure) {
    throw new Error(errorText(failure), { cause: failure });
  }
}
