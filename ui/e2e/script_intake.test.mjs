// Browser tests of the Script page's intake against the real serve shell: a blank script, a
// pasted script, and a PDF that arrives under a ".txt" name.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { hostProjectState, loadScriptInHost, openSignedIn, takeScreenshots } from "./harness.mjs";

let session;
let serve;
let page;
const problems = [];

const screenshots = (name) => takeScreenshots(page, name);
const projectState = () => hostProjectState(page);

const SCENES = [
  ["INT. LIGHTHOUSE KITCHEN - NIGHT", "MARA", "The lamp is out again. Someone has to climb."],
  ["EXT. HARBOUR WALL - DAWN", "TOMAS", "Boats will come in blind if we wait for morning."],
  ["INT. LAMP ROOM - CONTINUOUS", "MARA", "Hand me the wick. Quickly, before the squall."],
];

// A small screenplay as Fountain text.
function fountain() {
  return SCENES.map(
    ([heading, who, line]) => `${heading}\n\nWind rattles the glass.\n\n${who}\n${line}\n`,
  ).join("\n");
}

// A long screenplay: the small one over and over, about `bytes` long (its run takes a while).
function longFountain(bytes) {
  const one = fountain();
  return Array.from({ length: Math.ceil(bytes / (one.length + 1)) }, () => one).join("\n");
}

// A one-page PDF (Courier, screenplay margins) of the same screenplay, written by hand: the
// objects, then a cross-reference table with their byte offsets.
function screenplayPdf() {
  const lines = [];
  let y = 720;
  const put = (x, text) => {
    lines.push(`BT /F1 12 Tf ${x} ${y} Td (${text.replace(/([()\\])/g, "\\$1")}) Tj ET`);
    y -= 14;
  };
  for (const [heading, who, line] of SCENES) {
    put(108, heading);
    y -= 14;
    put(108, "Wind rattles the glass.");
    y -= 14;
    put(266, who);
    put(180, line);
    y -= 14;
  }
  const content = lines.join("\n");
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    `<< /Length ${Buffer.byteLength(content)} >>\nstream\n${content}\nendstream`,
  ];
  let pdf = "%PDF-1.4\n";
  const offsets = [];
  objects.forEach((body, i) => {
    offsets.push(Buffer.byteLength(pdf));
    pdf += `${i + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = Buffer.byteLength(pdf);
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) pdf += `${String(offset).padStart(10, "0")} 00000 n \n`;
  pdf += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1");
}

describe("script intake in the browser", () => {
  before(async () => {
    session = await openSignedIn({ username: "intake" });
    ({ serve, page } = session);
    page.on("pageerror", (e) => problems.push(String(e)));
  });

  after(async () => {
    await session?.close();
  });

  test('a script of blanks cannot run from the editor, and an uploaded one shows "Paste or upload a script before running analysis."', async () => {
    await page.goto(serve.base + "/script");
    const editor = page.getByLabel("Screenplay text");
    await editor.fill("   \n\n   ");
    assert.equal(await page.getByRole("button", { name: "Run full pipeline" }).isDisabled(), true);
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Upload & analyze" }).click();
    await (
      await chooser
    ).setFiles({ name: "blank.fountain", mimeType: "text/plain", buffer: Buffer.from(" \n\n \n") });
    await page.getByText("Paste or upload a script before running analysis.").waitFor();
    assert.equal((await projectState()).status, "error");
    assert.equal(new URL(page.url()).pathname, "/script");
  });

  test("a pasted script runs and lands on the breakdown with its scenes", async () => {
    const editor = page.getByLabel("Screenplay text");
    await editor.fill(fountain());
    await screenshots("script-pasted-before-run");
    await page.getByRole("button", { name: "Run full pipeline" }).click();
    await page.waitForURL(/\/breakdown$/);
    const rows = page.locator("table[aria-label=Scenes] tbody tr");
    await rows.nth(SCENES.length - 1).waitFor();
    assert.equal(await rows.count(), SCENES.length);
    const state = await projectState();
    assert.equal(state.scriptFormat, "fountain");
    assert.deepEqual(
      state.result.breakdown.scenes.map((s) => s.heading),
      SCENES.map(([heading]) => heading),
    );
    await screenshots("script-pasted-after-run");
  });

  test("a long script shows the run's steps while other calls are answered, and a newer script takes its place", async () => {
    // A project of its own, so the upload goes straight into it.
    await page.evaluate(() =>
      window.__ORVEX__.invoke("project_call", { action: "newProject", args: {} }),
    );
    await page.goto(serve.base + "/script");
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Upload & analyze" }).click();
    await (
      await chooser
    ).setFiles({
      name: "long.fountain",
      mimeType: "text/plain",
      buffer: Buffer.from(longFountain(6_000_000)),
    });
    const bar = page.getByRole("progressbar", { name: "Pipeline progress" });
    await bar.waitFor();
    assert.match(await bar.getAttribute("aria-valuetext"), /^Step [1-5] of 5: /);
    await screenshots("script-run-in-progress");
    // The host answers while its worker runs (the worker's own progress is tested in the store's
    // tests, where the run can be held at a step).
    const label = await page.evaluate(() =>
      window.__ORVEX__.invoke("analysis_genre_label", { genre: "sci-fi" }),
    );
    assert.equal(label, "Sci Fi");
    // A newer script supersedes the long run: its result is the one that lands.
    await loadScriptInHost(page, fountain(), "short.fountain");
    await page.waitForURL(/\/breakdown$/);
    const state = await projectState();
    assert.equal(state.progress, null);
    assert.equal(state.fileName, "short.fountain");
    assert.equal(state.result.breakdown.scenes.length, SCENES.length);
  });

  test('a file over 16 MB is refused with "The script is larger than 16 MB, the limit for screenplay text."', async () => {
    await page.goto(serve.base + "/script");
    const before = (await projectState()).scriptText;
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Upload & analyze" }).click();
    await (
      await chooser
    ).setFiles({
      name: "huge.fountain",
      mimeType: "text/plain",
      buffer: Buffer.alloc(16 * 1024 * 1024 + 1, "a"),
    });
    await page
      .getByText("The script is larger than 16 MB, the limit for screenplay text.")
      .waitFor();
    // Refused before it was read: the project keeps its script.
    assert.equal((await projectState()).scriptText, before);
    await screenshots("script-too-large");
    // The refusal stays on the project until something else happens: the tests after this one
    // start from a fresh project.
    await page.evaluate(() =>
      window.__ORVEX__.invoke("project_call", { action: "newProject", args: {} }),
    );
  });

  test('a ".txt" file that is really a PDF is extracted and marked "pdf-text"', async () => {
    await page.goto(serve.base + "/script");
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Upload & analyze" }).click();
    await (
      await chooser
    ).setFiles({ name: "harbour.txt", mimeType: "text/plain", buffer: screenplayPdf() });
    const landed = () =>
      page.waitForFunction(
        () =>
          location.pathname === "/breakdown" ||
          document.querySelector("[role=alert]") ||
          document.querySelector("dialog[open]"),
      );
    await landed();
    // When the open project already has a screenplay, this one goes into a new project.
    const choice = page.getByRole("dialog", { name: /^Import/ });
    if (await choice.isVisible()) {
      await choice.getByRole("button", { name: "Import" }).click();
      await choice.waitFor({ state: "detached" });
      await landed();
    }
    const state = await projectState();
    assert.equal(state.error, null);
    assert.equal(new URL(page.url()).pathname, "/breakdown");
    assert.equal(state.scriptFormat, "pdf-text");
    assert.equal(state.fileName, "harbour.txt");
    assert.ok(!state.scriptText.includes("%PDF"), "the raw bytes never reach the editor");
    assert.deepEqual(
      state.result.breakdown.scenes.map((s) => s.heading),
      SCENES.map(([heading]) => heading),
    );
    assert.deepEqual(state.result.breakdown.characters.map((c) => c.name).sort(), [
      "MARA",
      "TOMAS",
    ]);
    // Measured on the PDF's own page.
    assert.equal(state.result.breakdown.pageCount, 1);
    await page.locator("[data-nav-path='/script']").click();
    await screenshots("script-after-pdf-import");
    assert.deepEqual(problems, []);
  });

  test("the page length switch shows both counts and runs again with the other measure", async () => {
    // A project of its own, with no printed pages from an earlier PDF.
    await page.evaluate(() =>
      window.__ORVEX__.invoke("project_call", { action: "newProject", args: {} }),
    );
    const long = SCENES.map(
      ([heading, who, line]) =>
        `${heading}\n\n${"Wind rattles the glass. ".repeat(40)}\n\n${who}\n${line}\n`,
    )
      .join("\n")
      .repeat(3);
    await loadScriptInHost(page, long);
    await page.waitForFunction(
      async (n) =>
        (await window.__ORVEX__.invoke("project_state", {})).state.result?.breakdown.scenes
          .length === n,
      SCENES.length * 3,
    );
    await page.goto(serve.base + "/script");
    const counts = (await projectState()).result.breakdown.pageCounts;
    assert.notEqual(counts.typeset, counts.estimate);
    const figures = page.getByTestId("page-counts");
    await figures.waitFor();
    assert.equal(
      await figures.textContent(),
      `${counts.typeset} pp typeset · ${counts.estimate} pp estimate`,
    );
    const typeset = page.getByRole("radio", { name: "Typeset" });
    const estimate = page.getByRole("radio", { name: "Estimate" });
    assert.equal(await typeset.getAttribute("aria-checked"), "true");
    await screenshots("script-page-length-typeset");
    await estimate.click();
    await page.waitForFunction(
      () => document.querySelector("[role=radio][aria-checked=true]")?.textContent === "Estimate",
    );
    await page.waitForFunction(
      async () =>
        (await window.__ORVEX__.invoke("project_state", {})).state.result?.breakdown.pageLength ===
        "estimate",
    );
    const state = await projectState();
    assert.equal(state.result.breakdown.pageCount, counts.estimate);
    assert.equal(state.project.pageLength, "estimate");
    // The keyboard reaches the switch.
    await estimate.focus();
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Estimate");
    await screenshots("script-page-length-estimate");
    assert.deepEqual(problems, []);
  });
});
