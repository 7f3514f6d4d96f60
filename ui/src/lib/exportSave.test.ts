import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { exportFilter, exportMediaType, saveBytesExport, saveTextExport } from "./exportSave";

const g = globalThis as Record<string, unknown>;

interface FakeLink {
  href: string;
  download: string;
  rel: string;
  style: Record<string, string>;
  clicked: boolean;
  click(): void;
  remove(): void;
}

let links: FakeLink[];
let calls: [string, Record<string, unknown>][];
let answer: (command: string) => Promise<unknown>;

beforeEach(() => {
  links = [];
  calls = [];
  answer = async () => "/home/p/out.csv";
  g.document = {
    createElement: () => {
      const link: FakeLink = {
        href: "",
        download: "",
        rel: "",
        style: {},
        clicked: false,
        click() {
          this.clicked = true;
        },
        remove() {},
      };
      links.push(link);
      return link;
    },
    body: { appendChild: () => {} },
  };
  g.window = {
    __ORVEX__: {
      shell: "test",
      invoke: (command: string, args: Record<string, unknown>) => {
        calls.push([command, args]);
        return answer(command);
      },
    },
  };
  vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:fake");
  vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
});

afterEach(() => {
  delete g.document;
  delete g.window;
  vi.restoreAllMocks();
});

describe("export saver", () => {
  it.each([
    ["report.CSV", "CSV spreadsheet", ["csv"], "text/csv;charset=utf-8"],
    ["kit.pdf", "PDF document", ["pdf"], "application/pdf"],
    ["packet.htm", "HTML document", ["html", "htm"], "text/html;charset=utf-8"],
    ["README", "Text document", ["txt", "text"], "text/plain;charset=utf-8"],
    ["notes.log", "Text document", ["txt", "text"], "text/plain;charset=utf-8"],
  ])("%s gets the filter %s", (name, filterName, filterExts, media) => {
    expect(exportFilter(name)).toEqual({ filterName, filterExts });
    expect(exportMediaType(name)).toBe(media);
  });

  it("saves natively with the filter of the name", async () => {
    expect(await saveTextExport("a.csv", "x,y")).toEqual({
      ok: true,
      path: "/home/p/out.csv",
      method: "native",
    });
    expect(calls).toEqual([
      [
        "save_text_export",
        {
          defaultFilename: "a.csv",
          contents: "x,y",
          filterName: "CSV spreadsheet",
          filterExts: ["csv"],
        },
      ],
    ]);
    expect(links).toHaveLength(0);
  });

  it("reports a cancel without downloading", async () => {
    answer = async () => Promise.reject("Export cancelled");
    expect(await saveTextExport("a.txt", "")).toEqual({
      ok: false,
      cancelled: true,
      error: "Export cancelled",
    });
    expect(links).toHaveLength(0);
  });

  it("falls back to a download when the native save fails; a CSV carries the byte-order mark", async () => {
    answer = async () => Promise.reject("Failed to write export: Permission denied");
    expect(await saveTextExport("a.csv", "x,y")).toEqual({ ok: true, method: "browser" });
    expect(links).toHaveLength(1);
    expect(links[0]).toMatchObject({
      clicked: true,
      download: "a.csv",
      rel: "noopener",
      href: "data:text/csv;charset=utf-8," + encodeURIComponent("\uFEFFx,y"),
    });
  });

  it("names both failures when the download fails too", async () => {
    answer = async () => Promise.reject("disk full");
    g.document = {
      createElement: () => {
        throw new Error("no document");
      },
      body: {},
    };
    expect(await saveBytesExport("k.pdf", new Uint8Array([1]))).toEqual({
      ok: false,
      error: "Native save failed (disk full). Browser fallback also failed: no document",
    });
  });

  it.each([
    ["blank name", () => saveTextExport("  ", "x"), "Missing export filename."],
    ["absent text", () => saveTextExport("a.txt", null), "Export content is empty."],
    ["empty bytes", () => saveBytesExport("k.pdf", new Uint8Array()), "Export file is empty."],
  ])("refuses a %s before the host is asked", async (_label, run, error) => {
    expect(await run()).toEqual({ ok: false, error });
    expect(calls).toHaveLength(0);
  });

  it("downloads bytes as an in-memory file outside the host", async () => {
    delete g.window;
    expect(await saveBytesExport("k.pdf", new Uint8Array([37, 80]))).toEqual({
      ok: true,
      method: "browser",
    });
    expect(links[0]).toMatchObject({ href: "blob:fake", download: "k.pdf", clicked: true });
  });
});
