import { describe, expect, test } from "vitest";
import type { DepartmentSummary } from "../../lib/generated/records";
import { moneyOf } from "../../lib/money";
import { chartSummary, departmentBars } from "./chartData";

// The host's texts of the figures below.
const money = moneyOf({
  plain: [
    { amount: 20000, text: "$20,000" },
    { amount: 80000, text: "$80,000" },
    { amount: 90000, text: "$90,000" },
  ],
  delta: [],
  compact: [],
  budgetTicks: [0],
  roiTicks: [0],
});

const dept = (
  department: string,
  label: string,
  traditional: number,
  hybrid: number,
): DepartmentSummary =>
  ({
    department,
    label,
    traditional,
    hybrid,
    delta: hybrid - traditional,
    deltaDrivers: [],
  }) as DepartmentSummary;

const departments = [
  dept("CAMERA", "Camera", 50000, 45000),
  dept("LOCATIONS", "Locations", 80000, 20000),
  dept("INSURANCE", "Insurance", 0, 0),
  dept("VIRTUAL_PRODUCTION", "Virtual production", 0, 90000),
];

describe("departmentBars", () => {
  test("drops departments without money in either scenario and keeps budget order", () => {
    expect(departmentBars(departments).map((b) => b.department)).toEqual([
      "CAMERA",
      "LOCATIONS",
      "VIRTUAL_PRODUCTION",
    ]);
  });
});

describe("chartSummary", () => {
  const bars = departmentBars(departments);
  test("compare names the largest hybrid saving", () => {
    expect(chartSummary(bars, { traditional: true, hybrid: true, delta: true }, money)).toBe(
      "Traditional and hybrid cost for 3 departments; largest hybrid saving: Locations, $80,000 down to $20,000.",
    );
  });
  test("one scenario names its largest department", () => {
    expect(chartSummary(bars, { traditional: false, hybrid: true, delta: false }, money)).toBe(
      "Hybrid cost for 3 departments; largest: Virtual production at $90,000.",
    );
    expect(chartSummary(bars, { traditional: true, hybrid: false, delta: false }, money)).toBe(
      "Traditional cost for 3 departments; largest: Locations at $80,000.",
    );
  });
  test("no saving anywhere is said plainly", () => {
    const dearer = departmentBars([dept("CAMERA", "Camera", 10, 20)]);
    expect(chartSummary(dearer, { traditional: true, hybrid: true, delta: true }, money)).toBe(
      "Traditional and hybrid cost for 1 department; no department is cheaper on the hybrid plan.",
    );
  });
});
