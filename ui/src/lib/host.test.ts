import { afterEach, describe, expect, it } from "vitest";
import { hostAvailable, invokeCommand, type HostBridge } from "./host";

const g = globalThis as { window?: unknown };

function installWindow(win: unknown) {
  g.window = win;
}

afterEach(() => {
  delete g.window;
});

describe("hostAvailable", () => {
  it("is false without a window or without the bridge object", () => {
    expect(hostAvailable()).toBe(false);
    installWindow({});
    expect(hostAvailable()).toBe(false);
  });

  it("counts a failure while looking as false", () => {
    installWindow(
      Object.defineProperty({}, "__ORVEX__", {
        get() {
          throw new Error("blocked");
        },
      }),
    );
    expect(hostAvailable()).toBe(false);
  });

  it("is asked at each call, not cached", () => {
    const win: { __ORVEX__?: HostBridge } = {};
    installWindow(win);
    expect(hostAvailable()).toBe(false);
    win.__ORVEX__ = { shell: "test", invoke: async () => null };
    expect(hostAvailable()).toBe(true);
  });
});

describe("invokeCommand", () => {
  it("forwards the name and arguments and resolves with the result", async () => {
    const calls: unknown[] = [];
    installWindow({
      __ORVEX__: {
        shell: "test",
        invoke: async (command: string, args: unknown) => {
          calls.push([command, args]);
          return "ORVEX-Studio 0.2.0";
        },
      },
    });
    await expect(invokeCommand("app_info")).resolves.toBe("ORVEX-Studio 0.2.0");
    expect(calls).toEqual([["app_info", {}]]);
  });

  it.each([
    ["a bare string", "Not signed in"],
    ["an error object", new Error("Not signed in")],
  ])("rejects with the host's text when the failure is %s", async (_kind, failure) => {
    installWindow({ __ORVEX__: { shell: "test", invoke: () => Promise.reject(failure) } });
    await expect(invokeCommand("library_state")).rejects.toThrow(/^Not signed in$/);
  });
});
