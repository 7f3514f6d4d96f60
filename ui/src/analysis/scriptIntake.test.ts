import { describe, expect, it } from "vitest";
import {
  formatFromFileName,
  isUnusableText,
  MESSAGES,
  readScriptFile,
  SCRIPT_MAX_BYTES,
} from "./scriptIntake";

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

  it("refuses a file over the script limit before reading it", async () => {
    const read = (size: number) =>
      readScriptFile({
        name: "huge.fountain",
        size,
        arrayBuffer: async () => new TextEncoder().encode("INT. ROOM - DAY\n").buffer,
      } as unknown as File);
    await expect(read(SCRIPT_MAX_BYTES + 1)).rejects.toThrow(MESSAGES.tooLarge);
    await expect(read(SCRIPT_MAX_BYTES)).resolves.toMatchObject({ format: "fountain" });
  });

  it("says a binary file that is not a PDF is not text, without asking for PDF extraction", async () => {
    const bytes = new Uint8Array(400).map((_, i) => (i * 37) % 32);
    const file = new File([bytes], "notes.txt");
    await expect(readScriptFile(file)).rejects.toThrow(MESSAGES.notText);
    // A PDF under a .txt name is still a PDF (refused here only because no host is present).
    const pdf = new File(["%PDF-1.7\n1 0 obj << /Type /Catalog >>"], "script.txt");
    await expect(readScriptFile(pdf)).rejects.toThrow(MESSAGES.binaryPdf);
  });
});
