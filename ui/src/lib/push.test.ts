import { describe, expect, it, vi } from "vitest";
import { deliverPush, isPushMessage, onHostPush } from "./push";

describe("push channel", () => {
  it.each([
    [{ workspace: "project", revision: 2 }, true],
    [{ workspace: "project" }, false],
    [{ revision: 2 }, false],
    [null, false],
    ["project", false],
  ])("recognises %j as a push: %s", (value, expected) => {
    expect(isPushMessage(value)).toBe(expected);
  });

  it("hands the shell's pushes to each listener until it stops listening", () => {
    // The shells call the page's receiver on the window.
    vi.stubGlobal("window", {} as Window);
    const first = vi.fn();
    const second = vi.fn();
    const stopFirst = onHostPush(first);
    onHostPush(second);
    window.__ORVEX_PUSH__?.({ workspace: "project", revision: 3 });
    deliverPush({ revision: 4 });
    stopFirst();
    window.__ORVEX_PUSH__?.({ workspace: "project", revision: 5 });
    expect(first.mock.calls).toEqual([[{ workspace: "project", revision: 3 }]]);
    expect(second.mock.calls).toEqual([
      [{ workspace: "project", revision: 3 }],
      [{ workspace: "project", revision: 5 }],
    ]);
    vi.unstubAllGlobals();
  });
});
