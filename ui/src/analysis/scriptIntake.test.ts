import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { DEMO_SCREENPLAY } from "./demoScreenplay";
import { formatFromFileName, isDemoRun, isUnusableText, titleFromFileName } from "./scriptIntake";

describe("script intake", () => {
  it.each([
    ["SCRIPT.FDX", "fdx"],
    ["notes.spmd", "fountain"],
    ["pilot.Fountain", "fountain"],
    ["draft.doc", "plaintext"],
    ["scan.PDF", "pdf-text"],
    ["README", "plaintext"],
  ])("reads %s as %s", (name, format) => {
    expect(formatFromFileName(name)).toBe(format);
  });

  const letters = (n: number) => "a".repeat(n);
  it.each([
    ["seven characters of anything", "\u0000\u0000\u0000\u0000\u0000\u0000\u0000", false],
    ["no letters or digits in the first 2,000 characters", "-".repeat(2000) + "INT. HOUSE", true],
    ["raw PDF bytes", "%PDF-1.7\n1 0 obj << /Type /Catalog >>", true],
    ["10 replacement characters in 80", "\uFFFD".repeat(10) + letters(70), true],
    ["9 replacement characters in 79", "\uFFFD".repeat(9) + letters(70), false],
    ["control characters count as bad", "\u0001".repeat(10) + letters(70), true],
    ["line breaks and tabs are not bad", "\n\t\r".repeat(10) + letters(70), false],
    ["diamonds count as bad", "\u2666".repeat(10) + letters(70), true],
  ])("%s", (_name, text, unusable) => {
    expect(isUnusableText(text)).toBe(unusable);
  });

  it.each([
    ["ledger-of-the-sea.fountain", "", true],
    ["Ledger.fountain", "", false],
    [null, "EXT. THE CASTELLAN WRECK", true],
    [null, "MIRA VOSS (38)", true],
    ["pilot.fountain", "INT. KITCHEN - DAY", false],
  ])("demo run test for %s / %s", (name, text, demo) => {
    expect(isDemoRun(text, name)).toBe(demo);
  });

  it("titles a project after the file name without its last extension", () => {
    expect(titleFromFileName("My Film.v2.fdx")).toBe("My Film.v2");
    expect(titleFromFileName("noext")).toBe("noext");
  });

  it("ships the same demo screenplay as the engines' fixture", () => {
    const fixture = readFileSync(
      new URL("../../../tests/data/ledger-of-the-sea.fountain", import.meta.url),
      "utf8",
    );
    expect(DEMO_SCREENPLAY).toBe(fixture);
  });
});
