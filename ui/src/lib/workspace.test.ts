import { describe, expect, it, vi } from "vitest";
import { createWorkspaceStore, type WorkspaceReply } from "./workspace";

interface State {
  title: string;
  result: { scenes: string[] } | null;
}
const INITIAL: State = { title: "Untitled", result: null };

/** A fake host: answers from a queue of replies and records what it was asked. */
function fakeHost() {
  const calls: Array<{ command: string; args: Record<string, unknown> }> = [];
  const pending: Array<(reply: WorkspaceReply) => void> = [];
  const transport = (command: string, args: Record<string, unknown>) => {
    calls.push({ command, args });
    return new Promise<unknown>((resolve) => pending.push(resolve));
  };
  const answerNext = async (reply: WorkspaceReply) => {
    const resolve = pending.shift();
    if (!resolve) throw new Error("nothing was asked");
    resolve(reply);
    await new Promise((r) => setTimeout(r, 0));
  };
  return { calls, transport, answerNext, pending };
}

describe("workspace store", () => {
  it("takes the whole state, then patches relative to the revision it named", async () => {
    const host = fakeHost();
    const store = createWorkspaceStore("project", INITIAL, host.transport);
    const first = store.refresh();
    expect(host.calls[0]).toEqual({ command: "project_state", args: {} });
    await host.answerNext({ revision: 3, state: { title: "A", result: { scenes: ["s1"] } } });
    await first;
    const before = store.getState();

    const call = store.call<string>("setProjectTitle", { title: "B" });
    expect(host.calls[1]).toEqual({
      command: "project_call",
      args: { action: "setProjectTitle", args: { title: "B" }, since: 3 },
    });
    await host.answerNext({
      revision: 4,
      patches: [{ op: "replace", path: "/title", value: "B" }],
      value: "ok",
    });
    expect(await call).toBe("ok");
    expect(store.getRevision()).toBe(4);
    expect(store.getState().title).toBe("B");
    expect(store.getState().result).toBe(before.result);
  });

  it("never lets an older reply overwrite a newer state", async () => {
    const host = fakeHost();
    const store = createWorkspaceStore("project", INITIAL, host.transport);
    const a = store.call("setProjectTitle", { title: "old" });
    const b = store.call("setProjectTitle", { title: "new" });
    // The host ran both in order, but the replies arrive newest first.
    const resolveA = host.pending.shift()!;
    const resolveB = host.pending.shift()!;
    resolveB({ revision: 2, state: { title: "new", result: null } });
    await b;
    resolveA({ revision: 1, state: { title: "old", result: null } });
    await a;
    expect(store.getState().title).toBe("new");
    expect(store.getRevision()).toBe(2);
  });

  it("fetches the state again when its revision moved on while a call was out", async () => {
    const host = fakeHost();
    const store = createWorkspaceStore("project", INITIAL, host.transport);
    const first = store.refresh();
    await host.answerNext({ revision: 1, state: { title: "A", result: null } });
    await first;
    const call = store.call("runAnalysis"); // sent with since 1
    store.notify(2); // a push: the client catches up to revision 2 first
    const resolveCall = host.pending.shift()!;
    await host.answerNext({
      revision: 2,
      patches: [{ op: "replace", path: "/title", value: "B" }],
    });
    expect(store.getRevision()).toBe(2);
    // The call's patches lead from revision 1, not from the 2 the client now holds.
    resolveCall({
      revision: 3,
      patches: [{ op: "replace", path: "/title", value: "stale" }],
      value: null,
    });
    await new Promise((r) => setTimeout(r, 0));
    expect(host.calls.at(-1)).toEqual({ command: "project_state", args: { since: 2 } });
    await host.answerNext({ revision: 3, state: { title: "C", result: { scenes: [] } } });
    await call;
    expect(store.getState().title).toBe("C");
  });

  it("notifies subscribers only when the state changes, and catches up on a push", async () => {
    const host = fakeHost();
    const store = createWorkspaceStore("project", INITIAL, host.transport);
    const listener = vi.fn();
    store.subscribe(listener);
    store.notify(2);
    await host.answerNext({ revision: 2, state: { title: "P", result: null } });
    expect(listener).toHaveBeenCalledTimes(1);
    store.notify(2); // already current: nothing asked
    expect(host.pending).toHaveLength(0);
    store.notify(3);
    await host.answerNext({ revision: 3, patches: [] });
    expect(listener).toHaveBeenCalledTimes(1);
    expect(store.getRevision()).toBe(3);
  });
});
