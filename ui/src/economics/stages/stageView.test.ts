import { describe, expect, it } from "vitest";
import type { StageMatch, StageOption } from "../../lib/generated/records";
import {
  cardBadge,
  cardFacts,
  capitalize,
  shownStage,
  stageDetails,
  stagesHeaderLine,
} from "./stageView";

const option = (id: string, over: Partial<StageOption> = {}): StageOption => ({
  id,
  name: `Stage ${id}`,
  city: "Austin, TX",
  region: "us-south",
  wall: { widthM: 16, heightM: 5.5, curveDeg: 160, ceilingPanel: false, pixelPitchMm: 2.3 },
  floorM: { width: 12, depth: 9 },
  tracking: "mosys",
  mediaServer: "ue-native",
  ueSupport: "operator-only",
  dayRate: 8500,
  prepDayRate: 4200,
  minDays: 2,
  includesBrainBar: true,
  carCapable: false,
  notes: "",
  source: "feed:VS-2026.07",
  verifiedAt: "2026-06-18",
  ...over,
});

const match = (id: string, disqualified: boolean, fitScore = 50): StageMatch => ({
  option: option(id),
  fitScore,
  disqualified,
  reasons: [],
  estTotalCost: 0,
  budgetedVolumeSpend: 0,
  dayRateText: "",
  spendNote: "",
});

const schedule = {
  traditionalShootDays: 30,
  hybridPracticalDays: 20,
  hybridVolumeDays: 6,
  volumePrepDays: 2,
  companyMovesTraditional: 0,
  companyMovesHybrid: 0,
};

describe("the shown stage", () => {
  const mixed = [match("a", true), match("b", false), match("c", false)];
  const allOut = [match("a", true, 25), match("b", true, 20)];
  it.each([
    ["the selected stage, even a disqualified one", mixed, "a", "a"],
    ["the selected qualifying stage", mixed, "c", "c"],
    ["the first qualifying stage without a selection", mixed, null, "b"],
    ["the first qualifying stage when the selection left the list", mixed, "gone", "b"],
    ["the first stage when every stage is disqualified", allOut, null, "a"],
  ])("%s", (_name, matches, selected, expected) => {
    expect(shownStage(matches, selected)?.option.id).toBe(expected);
  });

  it("is none for an empty list", () => {
    expect(shownStage([], "a")).toBeNull();
  });
});

describe("the header line and card badges", () => {
  it("counts the qualifying stages", () => {
    expect(stagesHeaderLine(schedule, [match("a", true), match("b", false)])).toBe(
      "6 volume shoot days · 2 prep · 1 of 2 stages fit",
    );
  });

  it("reads 0 of 10 and DQ on every card when all ten are disqualified", () => {
    const all = Array.from({ length: 10 }, (_, i) => match(`s${i}`, true, 20));
    expect(stagesHeaderLine({ ...schedule, hybridVolumeDays: 0, volumePrepDays: 0 }, all)).toBe(
      "0 volume shoot days · 0 prep · 0 of 10 stages fit",
    );
    expect(all.map((m) => cardBadge(m))).toEqual(Array(10).fill({ text: "DQ", variant: "danger" }));
  });

  it("shows the fit score of a qualifying stage", () => {
    expect(cardBadge(match("a", false, 87))).toEqual({ text: "87 fit", variant: "success" });
  });
});

describe("stage texts", () => {
  it("capitalizes only the first letter", () => {
    expect(["operator-only", "full-team", "", "Yes"].map(capitalize)).toEqual([
      "Operator-only",
      "Full-team",
      "",
      "Yes",
    ]);
  });

  it("lists the four card facts", () => {
    expect(cardFacts(option("a", { ueSupport: "none" }))).toEqual([
      "Wall 16×5.5m",
      "Pitch 2.3mm",
      "Floor 12×9m",
      "UE None",
    ]);
  });

  it("lists the panel's facts with capital first letters", () => {
    const money = (n: number) => `$${n}`;
    expect(
      stageDetails(option("a", { mediaServer: "disguise", tracking: "vive-mars" }), money),
    ).toEqual([
      ["Tracking", "Vive-mars"],
      ["Media server", "Disguise"],
      ["Curve", "160°"],
      ["Ceiling panels", "No"],
      ["Car capable", "No"],
      ["Brain bar included", "Yes"],
      ["Min days", "2"],
      ["Prep day rate", "$4200"],
      ["Source", "Feed:VS-2026.07"],
    ]);
  });
});
