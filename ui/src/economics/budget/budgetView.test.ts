import { describe, expect, test } from "vitest";
import { DEFAULT_PROJECT_STATE } from "../../analysis/projectStore";
import type { Budget, BudgetLineItem, ProducerTotals } from "../../lib/generated/records";
import { moneyOf } from "../../lib/money";
import {
  actualSubline,
  deltaFigure,
  estimateSubline,
  estimateVsActualSubline,
  figureColumns,
  lineDrivers,
  savingsAccent,
} from "./budgetView";

function line(id: number, fields: Partial<BudgetLineItem>): BudgetLineItem {
  return {
    id: `li_${id}`,
    department: "CAMERA",
    account: `Account ${id}`,
    description: "",
    quantity: 1,
    unit: "day",
    rate: 100,
    total: 100,
    scenario: "both",
    source: "RC",
    drivenBySceneIds: [],
    ...fields,
  };
}

function budgetWith(lineItems: BudgetLineItem[]): Budget {
  return {
    engineVersion: "be",
    projectId: "prj_1",
    rateCardVersion: "RC",
    generatedAt: "",
    lineItems,
    departments: [],
    totals: { traditional: 0, hybrid: 0, savings: 0, savingsPct: 0 },
    schedule: {
      traditionalShootDays: 0,
      hybridPracticalDays: 0,
      hybridVolumeDays: 0,
      volumePrepDays: 0,
      companyMovesTraditional: 0,
      companyMovesHybrid: 0,
    },
    assumptions: [],
  };
}

describe("figureColumns", () => {
  test.each([
    ["traditional", { traditional: true, hybrid: false, delta: false }],
    ["hybrid", { traditional: false, hybrid: true, delta: false }],
    ["compare", { traditional: true, hybrid: true, delta: true }],
  ] as const)("%s", (view, expected) => {
    expect(figureColumns(view)).toEqual(expected);
  });
});

describe("lineDrivers", () => {
  test("keeps virtual-production lines and scene-driven hybrid lines, in line order", () => {
    const lines = [
      line(1, { department: "VIRTUAL_PRODUCTION", scenario: "hybrid" }),
      line(2, { scenario: "hybrid", drivenBySceneIds: [] }),
      line(3, { scenario: "traditional", drivenBySceneIds: ["scn_a"] }),
      line(4, { scenario: "hybrid", drivenBySceneIds: ["scn_a"] }),
      line(5, { scenario: "both", drivenBySceneIds: ["scn_a"] }),
      line(6, { department: "VIRTUAL_PRODUCTION", scenario: "both" }),
    ];
    expect(lineDrivers(budgetWith(lines)).map((l) => l.id)).toEqual(["li_1", "li_4", "li_6"]);
  });

  test("lists at most twelve lines", () => {
    const lines = Array.from({ length: 20 }, (_, i) =>
      line(i, { department: "VIRTUAL_PRODUCTION" }),
    );
    const drivers = lineDrivers(budgetWith(lines));
    expect(drivers).toHaveLength(12);
    expect(drivers[11]!.id).toBe("li_11");
  });
});

describe("producer card wording", () => {
  // The host's texts of the differences below.
  const money = moneyOf({
    plain: [],
    delta: [
      { amount: -3000, text: "\u2212$3,000" },
      { amount: -500, text: "\u2212$500" },
      { amount: 0, text: "—" },
      { amount: 500, text: "+$500" },
      { amount: 12500, text: "+$12,500" },
    ],
    compact: [],
    budgetTicks: [0],
    roiTicks: [0],
  });
  const totals = (fields: Partial<ProducerTotals>): ProducerTotals => ({
    ...DEFAULT_PROJECT_STATE.producerTotals,
    ...fields,
  });

  test.each([
    [0, "Matches hybrid engine"],
    [12500, "+$12,500 vs hybrid"],
    [-3000, "\u2212$3,000 vs hybrid"],
  ])("estimate %d vs hybrid", (difference, expected) => {
    expect(estimateSubline(totals({ estimateVsHybrid: difference }), money)).toBe(expected);
  });

  test.each([
    [0, "Enter actuals as you spend"],
    [3, "3 depts entered"],
  ])("%d actuals entered", (count, expected) => {
    expect(actualSubline(totals({ actualEntered: count }))).toBe(expected);
  });

  test.each([
    [null, "Waiting on actuals", "—"],
    [500, "Over estimate", "+$500"],
    [-500, "Under estimate", "\u2212$500"],
    [0, "On target", "—"],
  ])("actual vs estimate %s", (difference, sub, figure) => {
    expect(estimateVsActualSubline(difference)).toBe(sub);
    expect(deltaFigure(difference, money)).toBe(figure);
  });
});

describe("savings colour", () => {
  test.each([
    [1000, "text-savings"],
    [0, "text-savings"],
    [-1, "text-cost-up"],
  ])("a saving of %s is drawn %s", (savings, accent) => {
    expect(savingsAccent(savings)).toBe(accent);
  });
});
