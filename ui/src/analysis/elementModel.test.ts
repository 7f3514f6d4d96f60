import { describe, expect, it } from "vitest";
import type { SceneElement } from "../lib/generated/records";
import { groupByCategory, markElements } from "./elementModel";

const el = (name: string, category: SceneElement["category"] = "props"): SceneElement => ({
  category,
  name,
  source: "",
  origin: "script",
});

describe("markElements", () => {
  it.each([
    ["no elements", "Sandra pours the wine.", [], [["Sandra pours the wine.", null]]],
    [
      "case-insensitive whole words",
      "SANDRA pours the Wine; winery closed.",
      [el("Sandra", "cast"), el("WINE")],
      [
        ["SANDRA", "Sandra"],
        [" pours the ", null],
        ["Wine", "WINE"],
        ["; winery closed.", null],
      ],
    ],
    [
      "longest name wins",
      "He grabs the shotgun shells.",
      [el("SHOTGUN"), el("SHOTGUN SHELLS")],
      [
        ["He grabs the ", null],
        ["shotgun shells", "SHOTGUN SHELLS"],
        [".", null],
      ],
    ],
    [
      "names with pattern characters",
      "A (V.O.) mark",
      [el("(V.O.)")],
      [
        ["A ", null],
        ["(V.O.)", "(V.O.)"],
        [" mark", null],
      ],
    ],
  ])("%s", (_, line, elements, expected) => {
    const runs = markElements(line as string, elements as SceneElement[]);
    expect(runs.map((r) => [r.text, r.element?.name ?? null])).toEqual(expected);
  });
});

describe("groupByCategory", () => {
  it("keeps the categories' order and leaves out empty ones", () => {
    const categories = [
      { category: "cast" as const, label: "Cast", colour: "#d93a3a" },
      { category: "background" as const, label: "Background/Extras", colour: "#3f9e4d" },
      { category: "props" as const, label: "Props", colour: "#8a4fc9" },
    ];
    const groups = groupByCategory([el("WINE"), el("MIRA", "cast"), el("GUN")], categories);
    expect(groups.map((g) => [g.info.label, g.elements.map((e) => e.name)])).toEqual([
      ["Cast", ["MIRA"]],
      ["Props", ["WINE", "GUN"]],
    ]);
  });
});
