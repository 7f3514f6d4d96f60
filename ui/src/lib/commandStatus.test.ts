import { describe, expect, it, vi } from "vitest";
import { createCommandRunner, IDLE, type CommandStatus } from "./commandStatus";

function fakeTimers() {
  const pending = new Map<number, () => void>();
  let next = 1;
  return {
    set: ((fn: () => void) => {
      pending.set(next, fn);
      return next++;
    }) as unknown as typeof setTimeout,
    clear: ((id: number) => pending.delete(id)) as unknown as typeof clearTimeout,
    fireAll: () => [...pending.values()].forEach((fn) => fn()),
    pending,
  };
}

describe("command runner", () => {
  it("goes working → success → idle after the clear time", async () => {
    const seen: CommandStatus[] = [];
    const timers = fakeTimers();
    const runner = createCommandRunner((s) => seen.push(s), 6000, timers);
    const value = await runner.run(
      "Saving…",
      async () => 7,
      (v) => `Saved ${v}`,
    );
    expect(value).toBe(7);
    expect(seen).toEqual([
      { kind: "working", label: "Saving…" },
      { kind: "success", message: "Saved 7" },
    ]);
    timers.fireAll();
    expect(seen.at(-1)).toEqual(IDLE);
  });

  it("shows the failure's text and hands the caller undefined", async () => {
    const onStatus = vi.fn();
    const runner = createCommandRunner(onStatus);
    const value = await runner.run("Exporting…", async () => {
      throw new Error("Write failed: disk full");
    });
    expect(value).toBeUndefined();
    expect(onStatus).toHaveBeenLastCalledWith({
      kind: "error",
      message: "Write failed: disk full",
    });
  });

  it("lets only the newest action set the line", async () => {
    const seen: CommandStatus[] = [];
    const runner = createCommandRunner((s) => seen.push(s), 6000, fakeTimers());
    let finishFirst!: (v: string) => void;
    const first = runner.run(
      "First",
      () => new Promise<string>((r) => (finishFirst = r)),
      () => "first done",
    );
    await runner.run(
      "Second",
      async () => "b",
      () => "second done",
    );
    finishFirst("a");
    await first;
    expect(seen.at(-1)).toEqual({ kind: "success", message: "second done" });
  });
});
