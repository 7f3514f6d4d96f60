import { describe, expect, it } from "vitest";
import { bytesToBase64 } from "./bridge";

describe("bytesToBase64", () => {
  it.each([
    ["no bytes", [], ""],
    ["one byte, two pads", [0x66], "Zg=="],
    ["two bytes, one pad", [0x66, 0x6f], "Zm8="],
    ["three bytes", [0x66, 0x6f, 0x6f], "Zm9v"],
    ["zero and high bytes", [0x00, 0xff, 0x07], "AP8H"],
    ["plus and slash", [0xfb, 0xff, 0xbf], "+/+/"],
  ])("%s", (_name, bytes, text) => {
    expect(bytesToBase64(new Uint8Array(bytes))).toBe(text);
    expect(bytesToBase64(new Uint8Array(bytes).buffer)).toBe(text);
  });

  it("encodes a file larger than one slice byte for byte", () => {
    const bytes = new Uint8Array(0x8000 * 2 + 5);
    for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 7) & 0xff;
    const decoded = Uint8Array.from(atob(bytesToBase64(bytes)), (c) => c.charCodeAt(0));
    expect(decoded.length).toBe(bytes.length);
    expect(bytes.findIndex((b, i) => decoded[i] !== b)).toBe(-1);
  });
});
