// Browser tests of the producer's workspace against the real serve shell: the demo, then a real
// screenplay imported into a new project; the project list (open, duplicate, delete); project
// settings; merged locations; a failed import; kit edits that survive navigation and a reload.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { hostProjectState, openSignedIn, takeScreenshots } from "./harness.mjs";

let session;
let serve;
let page;

const state = () => hostProjectState(page);
const DEMO = "The Ledger of the Sea";

const GATE = [
  "INT. BLOOM HOUSE KITCHEN - DAY",
  "Edward cooks eggs for the whole family before dawn.",
  "EXT. BLOOM BACK YARD - DAY",
  "A dog runs across the lawn at full speed, barking.",
  "EXT. AT THE GATE - NIGHT",
  "The gate creaks open in the wind; nobody is there.",
  "INT. BLOOM HOUSE KITCHEN - NIGHT",
  "The kitchen is dark and empty, a single cup left out.",
  "EXT. BACK AT THE GATE - DAY",
  "Years later he returns to the gate, older and slower.",
];
// Each scene runs about two pages, so the practical days leave room for every company move.
const gateScript = () =>
  GATE.map((line, i) =>
    i % 2
      ? Array.from({ length: 50 }, (_, n) => `${line.slice(0, -1)}, beat ${n + 1}.`).join("\n\n")
      : line,
  ).join("\n\n") + "\n";

/** Picks `file` in the Script page's "Upload & analyze" chooser. */
async function upload(file) {
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Upload & analyze" }).click();
  await (await chooser).setFiles(file);
}

async function waitForState(check, what) {
  for (let i = 0; i < 100; i++) {
    if (check(await state())) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`the host never reached: ${what}`);
}

describe("the producer's workspace", () => {
  before(async () => {
    session = await openSignedIn({ username: "producer" });
    ({ serve, page } = session);
    page.on("dialog", (dialog) => void dialog.accept());
  });

  after(async () => {
    await session?.close();
  });

  test("a real script after the demo lands in a new project of its own", async () => {
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    const demo = await state();
    assert.equal(demo.project.title, DEMO);

    await page.goto(serve.base + "/script");
    await upload({
      name: "gate.fountain",
      mimeType: "text/plain",
      buffer: Buffer.from(gateScript()),
    });
    const dialog = page.getByRole("dialog", { name: /Import/ });
    await dialog.waitFor();
    assert.equal(await dialog.getByRole("radio", { name: /^New project/ }).isChecked(), true);
    await takeScreenshots(page, "workspace-import-choice");
    await dialog.getByRole("button", { name: "Import" }).click();
    await page.waitForURL(/\/breakdown$/);
    const fresh = await state();
    assert.notEqual(fresh.project.id, demo.project.id);
    assert.equal(fresh.project.title, "gate");
    assert.equal(fresh.result.breakdown.scenes.length, 5);
    // Estimates are the engine's own, not the demo's.
    assert.equal(fresh.producerTotals.estimateVsHybrid, 0);
    assert.equal(await page.getByTestId("project-title").innerText(), "gate");
    const kit = await page.evaluate(() =>
      window.__ORVEX__.invoke("project_call", { action: "generateKit", args: { kind: "press" } }),
    );
    const text = JSON.stringify(kit.value);
    assert.ok(!text.includes(DEMO), "the press kit names the demo");
    assert.ok(!text.includes("Mira"), "the press kit names the demo's cast");
  });

  test("the project list opens, duplicates and deletes; the demo is intact", async () => {
    await page.getByRole("button", { name: /open the project list/ }).click();
    await page.waitForURL(/\/projects$/);
    const rows = page.getByTestId("project-row");
    await rows.nth(1).waitFor();
    assert.equal(await rows.count(), 2);
    await takeScreenshots(page, "workspace-project-list");

    await page.getByRole("button", { name: `Duplicate ${DEMO}` }).click();
    await page.getByText(`Duplicated “${DEMO}”.`).waitFor();
    assert.equal(await rows.count(), 3);
    await page.getByRole("button", { name: `Delete ${DEMO} (copy)` }).click();
    await page.getByRole("region", { name: "Trash" }).waitFor();
    assert.equal(await rows.count(), 2);
    await takeScreenshots(page, "workspace-project-list-trash");

    await page.getByRole("button", { name: `Open ${DEMO}`, exact: true }).click();
    await page.waitForURL(/\/script$/);
    const demo = await state();
    assert.equal(demo.project.title, DEMO);
    assert.equal(demo.result.breakdown.scenes.length, 9);
    assert.equal(demo.result.breakdown.pageCount, 55);
  });

  test("project settings move the budget and the strategy", async () => {
    const before = await state();
    await page.getByRole("button", { name: "Project settings" }).click();
    const dialog = page.getByRole("dialog", { name: "Project settings" });
    await dialog.getByRole("combobox", { name: /^Genre/ }).selectOption("horror");
    await dialog.getByLabel(/Budget ceiling/).fill("12000000");
    await dialog.getByLabel("Cast tier").selectOption("ensemble-names");
    await takeScreenshots(page, "workspace-settings");
    await dialog.getByRole("button", { name: "Save settings" }).click();
    await dialog.waitFor({ state: "detached" });
    const after = await state();
    assert.equal(after.project.genre, "horror");
    assert.equal(after.project.budgetCeiling, 12000000);
    assert.notEqual(after.result.budget.totals.hybrid, before.result.budget.totals.hybrid);
    assert.notDeepEqual(after.result.strategy.festivals, before.result.strategy.festivals);
    assert.equal(await page.getByTestId("genre-label").innerText(), "Horror");

    // A value out of range is refused with the host's words.
    await page.getByRole("button", { name: "Project settings" }).click();
    await dialog.getByLabel(/Runtime/).fill("2");
    await dialog.getByRole("button", { name: "Save settings" }).click();
    await dialog
      .getByRole("alert")
      .getByText(/Runtime \(minutes\) must be a number from 5/)
      .waitFor();
    await dialog.getByRole("button", { name: "Cancel" }).click();
  });

  test("merging locations cuts permits and company moves", async () => {
    await page.getByRole("button", { name: /open the project list/ }).click();
    await page.getByRole("button", { name: "Open gate", exact: true }).click();
    await page.waitForURL(/\/script$/);
    await page.goto(serve.base + "/breakdown");
    await page.getByRole("tab", { name: /^Locations/ }).click();
    const before = await state();
    const permits = (s) =>
      s.result.budget.lineItems.find(
        (l) => l.account === "2810 · Permits" && l.scenario === "traditional",
      ).quantity;
    assert.equal(before.result.breakdown.locations.length, 4);
    assert.ok((await page.getByTestId("merge-suggestion").count()) >= 2);
    await takeScreenshots(page, "workspace-locations");

    await page.getByRole("button", { name: "Merge into Gate" }).click();
    await waitForState((s) => s.result.breakdown.locations.length === 3, "the gates merged");
    await page.getByLabel("Choose Bloom House Kitchen").check();
    await page.getByLabel("Choose Bloom Back Yard").check();
    await page.getByLabel("Name of the merged location").fill("Bloom House");
    await page.getByRole("button", { name: /Merge 2 selected/ }).click();
    await waitForState((s) => s.result.breakdown.locations.length === 2, "the house merged");
    const after = await state();
    assert.ok(permits(after) < permits(before));
    assert.ok(
      after.result.budget.schedule.companyMovesTraditional <
        before.result.budget.schedule.companyMovesTraditional,
    );
    await page.getByText("Merged", { exact: true }).first().waitFor();
    await takeScreenshots(page, "workspace-locations-merged");
  });

  test("a failed import keeps the last result and says what failed", async () => {
    await page.goto(serve.base + "/script");
    const binary = Buffer.from(Array.from({ length: 600 }, (_, i) => (i * 37) % 32));
    await upload({ name: "notes.txt", mimeType: "text/plain", buffer: binary });
    await page
      .getByRole("alert")
      .getByText(/^This file is not text/)
      .waitFor();
    const s = await state();
    assert.equal(s.status, "ready");
    assert.equal(s.result.breakdown.scenes.length, 5);
    await page
      .getByRole("link", { name: /^Budget/ })
      .first()
      .click();
    await page.waitForURL(/\/budget$/);
    await page.getByText("Traditional vs Optimized Hybrid").waitFor();
  });

  test("kit edits survive navigation and a reload", async () => {
    await page.goto(serve.base + "/kits");
    const editor = page.getByTestId("section-editor");
    await editor.waitFor();
    await editor.fill("Our own words about the gate.");
    await waitForState((s) => (s.kitEdits.press ?? []).length === 1, "the edit kept");
    await page
      .getByRole("link", { name: /^Budget/ })
      .first()
      .click();
    await page.waitForURL(/\/budget$/);
    await page
      .getByRole("link", { name: /^Marketing/ })
      .first()
      .click();
    await page.waitForFunction(
      () =>
        document.querySelector("[data-testid=section-editor]")?.value ===
        "Our own words about the gate.",
    );
    await page.reload();
    await page.waitForFunction(
      () =>
        document.querySelector("[data-testid=section-editor]")?.value ===
        "Our own words about the gate.",
    );
  });
});
