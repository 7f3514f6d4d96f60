import { describe, expect, it } from "vitest";
import { applyPatches, parsePointer, type PatchOperation } from "./jsonPatch";

describe("applyPatches", () => {
  const state = {
    result: {
      breakdown: {
        scenes: [
          { id: "a", shots: [1, 2] },
          { id: "b", shots: [3] },
        ],
      },
      plan: { n: 1 },
    },
    status: "ready",
  };

  it("replaces along the path and keeps every untouched slice by identity", () => {
    const next = applyPatches(state, [
      { op: "replace", path: "/result/breakdown/scenes/1/shots/0", value: 9 },
    ]);
    expect(next.result.breakdown.scenes[1]!.shots).toEqual([9]);
    expect(next.result.breakdown.scenes[0]).toBe(state.result.breakdown.scenes[0]);
    expect(next.result.plan).toBe(state.result.plan);
    expect(next).not.toBe(state);
    expect(state.result.breakdown.scenes[1]!.shots).toEqual([3]); // the old state is untouched
  });

  it.each<[string, PatchOperation[], unknown]>([
    [
      "adds an object key",
      [{ op: "add", path: "/error", value: "x" }],
      { status: "ready", error: "x" },
    ],
    ["removes an object key", [{ op: "remove", path: "/status" }], {}],
    [
      "inserts into an array",
      [{ op: "add", path: "/list/1", value: "n" }],
      { list: ["a", "n", "b"] },
    ],
    ["appends with -", [{ op: "add", path: "/list/-", value: "z" }], { list: ["a", "b", "z"] }],
    ["removes an array element", [{ op: "remove", path: "/list/0" }], { list: ["b"] }],
    [
      "applies in order",
      [
        { op: "add", path: "/k", value: 1 },
        { op: "replace", path: "/k", value: 2 },
      ],
      { k: 2 },
    ],
  ])("%s", (_name, ops, expected) => {
    const base =
      _name.includes("array") || _name.includes("appends")
        ? { list: ["a", "b"] }
        : { status: "ready" };
    const result = applyPatches(base as Record<string, unknown>, ops);
    if (_name === "applies in order") expect(result).toEqual({ status: "ready", k: 2 });
    else expect(result).toEqual(expected);
  });

  it("reads escaped pointer tokens", () => {
    expect(parsePointer("/a~1b/c~0d")).toEqual(["a/b", "c~d"]);
    expect(applyPatches({ "a/b": 1 }, [{ op: "replace", path: "/a~1b", value: 2 }])).toEqual({
      "a/b": 2,
    });
  });

  it.each<[string, PatchOperation]>([
    ["a path through a missing key", { op: "replace", path: "/nope/x", value: 1 }],
    ["an index past the end", { op: "replace", path: "/list/5", value: 1 }],
    ["a non-numeric index", { op: "remove", path: "/list/x" }],
    ["a path without a leading slash", { op: "replace", path: "list", value: 1 }],
    ["removing the whole state", { op: "remove", path: "" }],
  ])("refuses %s", (_name, op) => {
    expect(() => applyPatches({ list: [1] }, [op])).toThrow();
  });
});
