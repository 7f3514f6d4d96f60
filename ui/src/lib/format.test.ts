import { describe, expect, it } from "vitest";
import { formatMoney, formatMoneyDelta } from "./format";

describe("formatMoney", () => {
  it.each([
    [1_234_567, true, "$1.23M"],
    [2_500_000, true, "$2.50M"],
    [1_499, true, "$1k"],
    [1_500, true, "$2k"],
    [999, true, "$999"],
    [1_234_567, false, "$1,234,567"],
    [-2_500, false, "-$2,500"],
    [0, false, "$0"],
    [1234.6, false, "$1,235"],
  ])("%d (compact %s) -> %s", (amount, compact, text) => {
    expect(formatMoney(amount, compact)).toBe(text);
  });
});

describe("formatMoneyDelta", () => {
  it.each([
    [0, "—"],
    [2_500, "+$2,500"],
    [-2_500, "\u2212$2,500"],
  ])("%d -> %s", (amount, text) => {
    expect(formatMoneyDelta(amount)).toBe(text);
  });
});
