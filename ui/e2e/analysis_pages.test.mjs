// Browser tests of the Script, Breakdown and Methodology pages against the real serve shell and
// its project store, from "Load demo" on.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { loadScriptInHost, openSignedIn, takeScreenshots } from "./harness.mjs";

let session;
let serve;
let page;

const screenshots = (name) => takeScreenshots(page, name);

const headerFigure = (id) => page.getByTestId(id).innerText();

/** Waits until `read` gives something other than `before`; returns it. */
async function changed(read, before) {
  for (let i = 0; i < 100; i++) {
    const now = await read();
    if (now !== before) return now;
    await page.waitForTimeout(50);
  }
  assert.fail(`value stayed ${before}`);
}

describe("analysis pages on the demo", () => {
  before(async () => {
    session = await openSignedIn({ username: "producer" });
    ({ serve, page } = session);
  });

  after(async () => {
    await session?.close();
  });

  test("a blank script cannot run; Load demo runs the pipeline and lands on the breakdown", async () => {
    await page.goto(serve.base + "/script");
    const run = page.getByRole("button", { name: "Run full pipeline" });
    await run.waitFor();
    assert.equal(await run.isDisabled(), true);
    await screenshots("script-before-run");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    await page.locator("table[aria-label=Scenes] tbody tr").nth(8).waitFor();
    assert.equal(await page.locator("table[aria-label=Scenes] tbody tr").count(), 9);
    assert.match(
      await headerFigure("breakdown-figures"),
      /^9 scenes\s*·\s*~55 pages\s*·\s*\d+ shots\s*·\s*Hybrid \$[\d,]+$/,
    );
    await screenshots("breakdown-demo");
  });

  test("a scene with more than two flags shows two badges and +k in the table and all in the panel", async () => {
    const rows = page.locator("table[aria-label=Scenes] tbody tr");
    const withMore = rows.filter({ hasText: /\+\d+$/ }).first();
    const more = Number((await withMore.locator("td").last().innerText()).match(/\+(\d+)/)[1]);
    await withMore.click();
    await page.waitForFunction(
      (id) =>
        document.querySelector("aside[aria-label^='Scene']")?.getAttribute("aria-label") !== null &&
        id,
      await withMore.getAttribute("data-scene-id"),
    );
    assert.equal(await withMore.getAttribute("aria-selected"), "true");
    assert.equal(await withMore.locator("td").last().locator("span").count(), 3);
    assert.equal(await page.getByTestId("scene-flags").locator("li").count(), 2 + more);
  });

  test("the arrow keys and Enter select a scene", async () => {
    const rows = page.locator("table[aria-label=Scenes] tbody tr");
    await rows.first().click();
    await rows.first().focus();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.waitForFunction(
      () => document.querySelectorAll("tbody tr")[1]?.getAttribute("aria-selected") === "true",
    );
  });

  test("adding a shot expands it and moves the shot count, user-added count and hybrid total", async () => {
    await page.locator("table[aria-label=Scenes] tbody tr").first().click();
    const shotsBefore = await page.getByTestId("shot-count").innerText();
    const hybrid = async () =>
      (await headerFigure("breakdown-figures")).match(/Hybrid (\$[\d,]+)/)[1];
    const hybridBefore = await hybrid();
    // A dolly adds its equipment and setup time (a static shot may change no figure at all).
    await page.getByLabel("Technique").first().selectOption("dolly");
    await page.getByRole("button", { name: "Add shot to scene" }).click();
    const shotsAfter = await changed(() => page.getByTestId("shot-count").innerText(), shotsBefore);
    assert.equal(Number.parseInt(shotsAfter), Number.parseInt(shotsBefore) + 1);
    await changed(hybrid, hybridBefore);
    assert.equal(await page.getByTestId("user-shot-count").innerText(), "1 user-added");
    await page.getByTestId("shot-editor").waitFor();
    await screenshots("breakdown-shot-editor");
  });

  test("pan-tilt without a setup time sets 18 minutes", async () => {
    const editor = page.getByTestId("shot-editor");
    await editor.getByLabel("Technique").selectOption("pan-tilt");
    await page.waitForFunction(
      () =>
        document.querySelector("[data-testid=shot-editor] input[type=number][max='180']")?.value ===
        "18",
    );
  });

  test("removing the expanded shot collapses the editor; the next shot takes the first free code", async () => {
    const expanded = page.locator("button[aria-expanded=true]");
    const code = (await expanded.getAttribute("aria-label")).match(/^Shot (\S+),/)[1];
    await page.getByRole("button", { name: "Remove shot" }).click();
    await page.getByTestId("shot-editor").waitFor({ state: "detached" });
    await page.getByTestId("user-shot-count").waitFor({ state: "detached" });
    await page.getByRole("button", { name: "Add shot to scene" }).click();
    await page.getByTestId("shot-editor").waitFor();
    assert.equal(
      (await page.locator("button[aria-expanded=true]").getAttribute("aria-label")).match(
        /^Shot (\S+),/,
      )[1],
      code,
    );
  });

  test("an override marks the card and moves the total, not the headline; a shot edit drops it", async () => {
    await page
      .getByRole("link", { name: /Methodology/ })
      .first()
      .click();
    await page.waitForURL(/\/methodology$/);
    await page.locator("[data-card]").first().waitFor();
    await screenshots("methodology-demo");
    const headline = await page.getByTestId("plan-headline").innerText();
    const legend = await page.getByTestId("plan-legend").innerText();
    const total = await page.getByTestId("live-hybrid-total").innerText();
    const card = page.locator("[data-card]").first();
    await card.click();
    const current = await page.getByLabel("Methodology override").inputValue();
    const other = current === "VOLUME" ? "PRACTICAL" : "VOLUME";
    await page.getByLabel("Methodology override").selectOption(other);
    await card.getByText("override").waitFor();
    await changed(() => page.getByTestId("live-hybrid-total").innerText(), total);
    assert.equal(await page.getByTestId("plan-headline").innerText(), headline);
    // The priced days and the live total follow the override; the plan's own figures do not.
    const planOnly = (text) =>
      text.replace(/Live hybrid total.*/, "").replace(/· \d+ vol days · \d+ practical\n/, "");
    assert.equal(planOnly(await page.getByTestId("plan-legend").innerText()), planOnly(legend));

    await page
      .getByRole("link", { name: /Breakdown/ })
      .first()
      .click();
    await page.locator("table[aria-label=Scenes] tbody tr").first().click();
    await page.getByRole("button", { name: "Add shot to scene" }).click();
    await page.getByTestId("shot-editor").waitFor();
    await page
      .getByRole("link", { name: /Methodology/ })
      .first()
      .click();
    await page.locator("[data-card]").first().waitFor();
    assert.equal(await page.locator("[data-card]").first().getByText("override").count(), 0);
  });

  test("the environment class re-plans the scene", async () => {
    await page
      .getByRole("link", { name: /Breakdown/ })
      .first()
      .click();
    const row = page.locator("table[aria-label=Scenes] tbody tr").nth(3);
    await row.click();
    // The panel shows the scene once the store's selection has landed.
    await page
      .locator("table[aria-label=Scenes] tbody tr[aria-selected=true]")
      .nth(0)
      .filter({ hasText: "04" })
      .waitFor();
    await page.getByLabel("Environment class").selectOption("impossible");
    await row.locator("td").nth(2).filter({ hasText: "impossible" }).waitFor();
    await page
      .getByRole("link", { name: /Methodology/ })
      .first()
      .click();
    const card = page.locator("[data-card]").nth(3);
    await card.waitFor();
    assert.notEqual(await card.getByTestId("methodology-badge").innerText(), "PRACTICAL");
  });

  // A feature screenplay, when the shared corpus sits beside the project.
  const corpus = join(
    dirname(new URL(import.meta.url).pathname),
    "../../../shared/corpus/big-fish.fountain",
  );
  test(
    "both pages hold a feature screenplay",
    { skip: !existsSync(corpus) && "corpus screenplay not available" },
    async () => {
      const text = readFileSync(corpus, "utf8");
      await loadScriptInHost(page, text, "big-fish.fountain");
      await page.goto(serve.base + "/breakdown");
      const rows = page.locator("table[aria-label=Scenes] tbody tr");
      await rows.nth(100).waitFor();
      assert.ok((await rows.count()) > 150);
      await screenshots("breakdown-corpus");
      await page
        .getByRole("link", { name: /Methodology/ })
        .first()
        .click();
      await page.locator("[data-card]").nth(100).waitFor();
      await screenshots("methodology-corpus");
    },
  );
});
