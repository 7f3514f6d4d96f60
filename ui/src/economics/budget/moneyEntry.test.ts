import { describe, expect, test } from "vitest";
import { formatMoneyEntry, parseMoneyEntry } from "./moneyEntry";

describe("parseMoneyEntry", () => {
  const cases: Array<[string, string, number | null]> = [
    ["grouped dollars", "$12,500", 12500],
    ["thousands suffix", "12.5k", 12500],
    ["upper-case suffix", "40K", 40000],
    ["half a dollar rounds up", "1.2345k", 1235],
    ["negative half rounds toward +inf", "-2.5", -2],
    ["negative thousands", "-3k", -3000],
    ["spaces inside", " $ 1 200 ", 1200],
    ["exponent", "1.5e3", 1500],
    ["leading point", ".5k", 500],
    ["explicit plus", "+700", 700],
    ["lone dollar sign", "$", 0],
    ["lone k", "k", 0],
    ["empty", "", null],
    ["only spaces", "   ", null],
    ["em dash", "—", null],
    ["em dash with spaces", "  —  ", null],
    ["hyphen", "-", null],
    ["letters", "abc", null],
    ["digits then letters", "12abc", null],
    ["two points", "1.2.3", null],
    ["bare exponent", "1e", null],
    ["infinite", "1e400", null],
    ["beyond the ledger's range", "1e16", null],
    ["hex is not an amount", "0x10", null],
    ["Infinity is not an amount", "Infinity", null],
  ];
  test.each(cases)("%s: %j", (_name, text, expected) => {
    expect(parseMoneyEntry(text)).toBe(expected);
  });
});

describe("formatMoneyEntry", () => {
  const cases: Array<[string, number | null | undefined, string]> = [
    ["no value", null, ""],
    ["undefined", undefined, ""],
    ["not finite", Number.NaN, ""],
    ["plain digits without grouping", 1234567, "1234567"],
    ["negative", -3000, "-3000"],
    ["rounded", 12.5, "13"],
    ["zero", 0, "0"],
    ["negative zero", -0.2, "0"],
  ];
  test.each(cases)("%s", (_name, value, expected) => {
    expect(formatMoneyEntry(value)).toBe(expected);
  });
});
