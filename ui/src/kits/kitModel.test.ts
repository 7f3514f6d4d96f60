import { describe, expect, test } from "vitest";
import type { Kit, KitSection } from "../lib/generated/records";
import {
  base64ToBytes,
  firstLines,
  INITIAL_KITS_STATE,
  insertSnippet,
  kitsReducer,
  shouldMerge,
  sourceCounts,
  wordCount,
  type KitsAction,
  type KitsState,
  withKeptEdits,
} from "./kitModel";
import { exportStatus, generatedStatus } from "./kitTexts";

const section = (id: string, body: string, source: KitSection["source"] = "auto"): KitSection => ({
  id,
  title: id.toUpperCase(),
  body,
  source,
});

const kit = (kind: Kit["kind"], sections: KitSection[]): Kit => ({
  kind,
  label: kind + " kit",
  projectTitle: "Night Tide",
  generatedAt: "2026-12-15T10:00:00.000Z",
  engineVersion: "mk",
  sections,
});

const run = (state: KitsState, ...actions: KitsAction[]) => actions.reduce(kitsReducer, state);

const generated = (fresh: Kit, shown = fresh): KitsAction => ({ type: "generated", fresh, shown });

describe("kit page state", () => {
  const press = kit("press", [
    section("logline", "A lighthouse keeper."),
    section("synopsis", "[write]", "placeholder"),
  ]);
  const opened = run(INITIAL_KITS_STATE, { type: "generating" }, generated(press));

  test("a generated kit is shown, remembered for reset, and its first section selected", () => {
    expect(opened).toMatchObject({
      busy: false,
      current: press,
      last: press,
      selectedId: "logline",
    });
  });

  test("an edit replaces the body and marks the section as the producer's", () => {
    const edited = run(opened, { type: "edit", id: "synopsis", body: "Storms." });
    expect(edited.current!.sections[1]).toEqual({
      ...press.sections[1],
      body: "Storms.",
      source: "user",
    });
    expect(edited.current!.sections[0]).toBe(press.sections[0]);
    expect(edited.last).toBe(press);
  });

  test("reset brings back the last generated body and its source", () => {
    for (const id of ["logline", "synopsis"]) {
      const reset = run(opened, { type: "edit", id, body: "mine" }, { type: "reset", id });
      expect(reset.current!.sections.find((s) => s.id === id)).toEqual(
        press.sections.find((s) => s.id === id),
      );
    }
  });

  test("reset of a section the last generated kit lacks changes nothing", () => {
    const merged = kit("press", [...press.sections, section("extra", "kept", "user")]);
    const state = run(opened, generated(press, merged), { type: "select", id: "extra" });
    expect(run(state, { type: "reset", id: "extra" })).toBe(state);
  });

  test("the selected section stays across a regeneration when the fresh kit has it, else the first", () => {
    const selected = run(opened, { type: "select", id: "synopsis" });
    expect(run(selected, generated(press)).selectedId).toBe("synopsis");
    const other = kit("investor", [section("exec_summary", "x")]);
    expect(
      run(selected, { type: "selectKind", kind: "investor" }, generated(other)).selectedId,
    ).toBe("exec_summary");
  });

  test("selecting an unknown section changes nothing; picking a preview page returns to editing it", () => {
    expect(run(opened, { type: "select", id: "nope" })).toBe(opened);
    const picked = run(
      opened,
      { type: "mode", mode: "preview" },
      { type: "openSection", id: "synopsis" },
    );
    expect(picked).toMatchObject({ mode: "edit", selectedId: "synopsis" });
  });

  test("a failed generation ends busy and keeps the kit shown", () => {
    const failed = run(opened, { type: "generating" }, { type: "generationFailed" });
    expect(failed).toMatchObject({ busy: false, current: press });
  });

  test("edits are merged only on a refresh over a kit of the same kind", () => {
    expect(shouldMerge(true, press, "press")).toBe(true);
    expect(shouldMerge(false, press, "press")).toBe(false);
    expect(shouldMerge(true, press, "investor")).toBe(false);
    expect(shouldMerge(true, null, "press")).toBe(false);
  });
});

describe("kept edits", () => {
  test("lay over the sections they belong to; the fresh kit stays for Reset", () => {
    const fresh = kit("press", [section("a", "auto A"), section("b", "auto B", "placeholder")]);
    const shown = withKeptEdits(fresh, [
      section("a", " \n", "user"),
      section("b", "mine", "user"),
      section("gone", "x", "user"),
    ]);
    expect(shown.sections.map((s) => [s.body, s.source])).toEqual([
      ["auto A", "auto"],
      ["mine", "user"],
    ]);
    expect(fresh.sections[1]?.body).toBe("auto B");
    expect(withKeptEdits(fresh, undefined)).toBe(fresh);
  });
});

describe("section text", () => {
  test.each([
    {
      name: "bullet at the caret",
      snippet: "bullet",
      sel: { start: 3, end: 3 },
      body: "abc\n• def",
      caret: 6,
    },
    {
      name: "heading over a selection",
      snippet: "heading",
      sel: { start: 1, end: 5 },
      body: "a\n\nSECTION HEADING\nf",
      caret: 19,
    },
    {
      name: "paragraph break at the end without a caret",
      snippet: "paragraph",
      sel: null,
      body: "abcdef\n\n",
      caret: 8,
    },
    {
      name: "a backwards selection",
      snippet: "bullet",
      sel: { start: 4, end: 2 },
      body: "ab\n• ef",
      caret: 5,
    },
  ] as const)("insert $name", ({ snippet, sel, body, caret }) => {
    expect(insertSnippet("abcdef", snippet, sel)).toEqual({ body, caret });
  });

  test.each([
    ["", 0],
    ["   \n\t ", 0],
    ["one", 1],
    ["  two words\n\nand   three  ", 4],
  ] as const)("word count of %j is %i", (body, count) => {
    expect(wordCount(body)).toBe(count);
  });

  test("source counts", () => {
    const k = kit("press", [
      section("a", ""),
      section("b", "", "user"),
      section("c", "", "placeholder"),
      section("d", ""),
    ]);
    expect(sourceCounts(k)).toEqual({ auto: 2, placeholder: 1, user: 1 });
    expect(sourceCounts(null)).toEqual({ auto: 0, placeholder: 0, user: 0 });
  });

  test("the live preview keeps the first lines", () => {
    expect(firstLines("1\r\n2\n3\n4", 2)).toBe("1\n2");
  });
});

describe("export", () => {
  test("base64 from the host decodes to the PDF's bytes", () => {
    expect([...base64ToBytes("JVBERi0=")]).toEqual([0x25, 0x50, 0x44, 0x46, 0x2d]);
  });

  test.each([
    {
      name: "saved",
      result: { ok: true, path: "/home/p/a.pdf", method: "native" },
      status: { kind: "success", message: "Saved a.pdf → /home/p/a.pdf" },
    },
    {
      name: "downloaded",
      result: { ok: true, method: "browser" },
      status: { kind: "success", message: "Downloaded a.pdf" },
    },
    {
      name: "cancelled",
      result: { ok: false, cancelled: true, error: "cancelled" },
      status: { kind: "idle" },
    },
    {
      name: "failed",
      result: { ok: false, error: "Disk full" },
      status: { kind: "error", message: "Disk full" },
    },
  ] as const)("save $name", ({ result, status }) => {
    expect(exportStatus(result, "a.pdf")).toMatchObject(status);
  });

  test("generation messages say whether edits were kept", () => {
    expect(generatedStatus("Press Kit", true)).toMatchObject({
      message: "Press Kit refreshed — your manual edits were kept.",
    });
    expect(generatedStatus("Press Kit", false)).toMatchObject({
      message: "Press Kit fully regenerated from project data.",
    });
  });
});
