import { describe, expect, it } from "vitest";
import { NAV_ITEMS, isNavActive, isNavDisabled, navTooltip } from "./nav";

const item = (path: string) => NAV_ITEMS.find((i) => i.path === path)!;

describe("isNavActive", () => {
  it.each([
    ["/script", "/script", true],
    ["/script", "/script/draft", false],
    ["/kits", "/kits", true],
    ["/kits", "/kits/press", true],
    ["/documents", "/documents/legal", true],
    ["/budget", "/script", false],
    ["/kits", "/", false],
  ])("item %s on %s -> %s", (itemPath, current, active) => {
    expect(isNavActive(itemPath, current)).toBe(active);
  });

  it("marks exactly Marketing for /kits/press", () => {
    const active = NAV_ITEMS.filter((i) => isNavActive(i.path, "/kits/press")).map((i) => i.label);
    expect(active).toEqual(["Marketing"]);
  });
});

describe("isNavDisabled", () => {
  it("leaves only Script and Documents enabled until the status is ready", () => {
    for (const status of ["idle", "running", "error"]) {
      const enabled = NAV_ITEMS.filter((i) => !isNavDisabled(i, status)).map((i) => i.label);
      expect(enabled).toEqual(["Script", "Documents"]);
    }
    expect(NAV_ITEMS.every((i) => !isNavDisabled(i, "ready"))).toBe(true);
  });

  it("appends the run hint to a disabled item's tooltip", () => {
    expect(navTooltip(item("/breakdown"), true)).toBe(
      "Scenes, cast, locations, and production flags from the script. Run script analysis first.",
    );
    expect(navTooltip(item("/breakdown"), false)).toBe(
      "Scenes, cast, locations, and production flags from the script",
    );
  });
});
