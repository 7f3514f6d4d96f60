import { describe, expect, test } from "vitest";
import type {
  CostAlternative,
  CostApproach,
  CostCatalog,
  SliderPosition,
} from "../../lib/generated/records";
import { appliedAlternatives, appliedSavings, smartAlternatives } from "./levers";

function lever(
  id: string,
  priority: number,
  toneFit: SliderPosition[],
  estimatedSavings = 2000,
): CostAlternative {
  return {
    id,
    category: "stage",
    title: id,
    tagline: "",
    explanation: "",
    estimatedSavings,
    qualityImpact: "low",
    departmentImpacts: {},
    toneFit,
    priority,
  };
}

const approach = (position: SliderPosition, suggestedIds: string[]): CostApproach => ({
  position,
  headline: "",
  summary: "",
  suggestedIds,
  estimatedCombinedSavings: 0,
});

const all: SliderPosition[] = ["premium", "balanced", "cost-conscious"];
const catalog: CostCatalog = {
  engineVersion: "co",
  generatedAt: "",
  alternatives: [
    lever("a", 82, ["balanced", "cost-conscious"], 5000),
    lever("b", 76, all, 3000),
    lever("c", 76, all, 2500),
    lever("d", 70, ["balanced"], 1800),
    lever("e", 50, ["premium", "balanced"], 1600),
  ],
  approaches: {
    premium: approach("premium", ["b", "e"]),
    balanced: approach("balanced", ["c", "e"]),
    "cost-conscious": approach("cost-conscious", []),
  },
};

describe("smartAlternatives", () => {
  test.each([
    ["premium keeps only its levers, suggested first", "premium", ["b", "e", "c"]],
    [
      "balanced puts suggested first, then priority with catalog order on ties",
      "balanced",
      ["c", "e", "a", "b", "d"],
    ],
    ["no suggestion: priority order", "cost-conscious", ["a", "b", "c"]],
  ] as const)("%s", (_name, position, expected) => {
    expect(smartAlternatives(catalog, position).map((l) => l.id)).toEqual(expected);
  });
});

describe("applied levers", () => {
  test("are listed in catalog order, unknown ids left out", () => {
    expect(appliedAlternatives(catalog, ["e", "zz", "a"]).map((l) => l.id)).toEqual(["a", "e"]);
  });
  test("savings add the applied levers that the catalog holds", () => {
    expect(appliedSavings(catalog, ["e", "zz", "a"])).toBe(6600);
    expect(appliedSavings(catalog, [])).toBe(0);
    expect(appliedSavings(null, ["a"])).toBe(0);
  });
});
