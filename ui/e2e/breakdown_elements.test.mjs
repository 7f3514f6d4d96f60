// Browser tests of the Breakdown page's elements: the scene text with its elements marked in their
// colours, tagging selected words or a typed name (by keyboard too), renaming, recategorising and
// removing, the project's element list, and the edits kept through a re-run, a restart of serve,
// a sign-out and another user.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  SIZES,
  hostProjectState,
  launchBrowser,
  registerUser,
  signInForm,
  signOut,
  startServe,
  takeScreenshots,
} from "./harness.mjs";

let home;
let serve;
let chromium;
let page;

const panel = () => page.getByRole("complementary", { name: /^Scene \d+ details$/ });
const sceneText = () => page.getByRole("region", { name: "Scene text" });
const group = (label) => panel().getByRole("group", { name: label, exact: true });
const elementRow = (label, name) => group(label).locator(`li[data-element="${name}"]`);

/** The scene's elements as the host holds them; none while there is no result. */
async function sceneElements(sceneId) {
  const state = await hostProjectState(page);
  return state.result?.breakdown.scenes.find((s) => s.id === sceneId)?.elements ?? [];
}

async function until(read, ok, what) {
  for (let i = 0; i < 200; i++) {
    const value = await read();
    if (ok(value)) return value;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what} never came`);
}

async function openDeckScene() {
  await page.goto(serve.base + "/breakdown");
  await page.locator("table[aria-label=Scenes] tbody tr").nth(1).click();
  await panel().getByText("Scene 2", { exact: true }).waitFor();
  await sceneText().locator("mark").first().waitFor();
}

async function signInAgain(username) {
  const form = signInForm(page);
  const signIn = page.getByRole("button", { name: "Sign in", exact: true }).last();
  await Promise.race([page.waitForSelector("[data-nav-path]"), signIn.waitFor()]);
  if ((await page.locator("[data-nav-path]").count()) > 0) return;
  await form.username.fill(username);
  await form.password.fill("secret-pass");
  await signIn.click();
  await page.waitForSelector("[data-nav-path]");
  await page.getByTestId("header-totals").waitFor();
}

describe("breakdown elements on the demo", () => {
  before(async () => {
    home = mkdtempSync(join(tmpdir(), "orvex-e2e-home-"));
    serve = await startServe({ home });
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[0] });
    await page.goto(serve.url);
    await registerUser(page, { username: "firstad" });
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
    if (home) rmSync(home, { recursive: true, force: true });
  });

  test("the scene text marks the suggested elements in their category colours", async () => {
    await openDeckScene();
    const daniel = sceneText().locator("mark", { hasText: "Daniel" }).first();
    assert.equal(await daniel.getAttribute("data-element-category"), "cast");
    assert.match(await daniel.getAttribute("style"), /217, 58, 58|#d93a3a/i);
    await elementRow("Cast", "DANIEL").waitFor();
    await elementRow("Stunts", "Leaps").waitFor();
    await takeScreenshots(page, "breakdown-elements");
  });

  test("words selected in the text are tagged in the chosen category and marked", async () => {
    await openDeckScene();
    await sceneText().evaluate((region) => {
      const walker = document.createTreeWalker(region, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.textContent.indexOf("crate");
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + "crate".length);
        const selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        region.dispatchEvent(new MouseEvent("mouseup", { bubbles: true }));
        return;
      }
      throw new Error("no crate in the scene text");
    });
    const name = panel().getByLabel("Element name");
    assert.equal(await name.inputValue(), "crate");
    await panel().getByLabel("Category").first().selectOption("props");
    await panel().getByRole("button", { name: "Tag element" }).click();
    await elementRow("Props", "crate").waitFor();
    const mark = sceneText().locator("mark[data-element-category=props]", { hasText: "crate" });
    await mark.first().waitFor();
    assert.equal(await name.inputValue(), "");
    const stored = await sceneElements("scn_002");
    assert.ok(
      stored.some((e) => e.category === "props" && e.name === "crate" && e.origin === "user"),
    );
  });

  test("the keyboard alone tags a typed name", async () => {
    await openDeckScene();
    const name = panel().getByLabel("Element name");
    await name.focus();
    await page.keyboard.type("Oilskin coat");
    await page.keyboard.press("Tab");
    await page.keyboard.type("Wardrobe");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Enter");
    await elementRow("Wardrobe", "Oilskin coat").waitFor();
  });

  test("renaming, recategorising and removing change the scene's elements", async () => {
    await openDeckScene();
    await group("Props").getByRole("button", { name: "Edit crate" }).click();
    const edit = panel().getByRole("form", { name: "Edit crate" });
    await edit.getByLabel("Name").fill("Loose crate");
    await edit.getByLabel("Category").selectOption("set-dressing");
    await edit.getByRole("button", { name: "Save" }).click();
    await elementRow("Set Dressing", "Loose crate").waitFor();
    await group("Stunts").getByRole("button", { name: "Remove Leaps" }).click();
    await elementRow("Stunts", "Leaps").waitFor({ state: "detached" });
    await takeScreenshots(page, "breakdown-elements-edited");
  });

  test("the project element list shows every element with its scenes, filtered by category", async () => {
    await page.goto(serve.base + "/breakdown");
    await page.getByRole("tab", { name: "Elements", exact: true }).click();
    await page.getByRole("heading", { name: "Element list" }).waitFor();
    const rows = page.locator("table[aria-label='Project elements'] tbody tr");
    await rows.first().waitFor();
    const mira = page.locator("tr[data-element-row=MIRA]");
    const state = await hostProjectState(page);
    const miraScenes = state.result.breakdown.scenes
      .filter((s) => s.elements.some((e) => e.category === "cast" && e.name === "MIRA"))
      .map((s) => s.index);
    assert.equal(await mira.locator("td").nth(2).innerText(), miraScenes.join(", "));
    assert.equal(await mira.locator("td").nth(3).innerText(), String(miraScenes.length));
    await page.getByLabel("Category").first().selectOption("cast");
    await until(
      () => rows.evaluateAll((trs) => trs.map((tr) => tr.children[1].textContent)),
      (categories) => categories.length > 0 && categories.every((c) => c === "Cast"),
      "only cast rows",
    );
    await takeScreenshots(page, "breakdown-element-list");
    await page.getByRole("tab", { name: /^Scenes/ }).click();
  });

  test("the edits survive a re-run, a restart of serve and a sign-out; another user never sees them", async () => {
    const edited = (elements) =>
      elements.some((e) => e.name === "Loose crate" && e.category === "set-dressing") &&
      elements.some((e) => e.name === "Oilskin coat") &&
      !elements.some((e) => e.name === "Leaps");
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Run full pipeline" }).click();
    await page.waitForURL(/\/breakdown$/);
    assert.ok(edited(await sceneElements("scn_002")), "after a re-run");
    await page.getByText("Local draft").waitFor();

    await serve.stop();
    serve = await startServe({ home });
    await page.goto(serve.url);
    await signInAgain("firstad");
    assert.ok(edited(await until(() => sceneElements("scn_002"), edited, "edits after restart")));

    await signOut(page);
    await registerUser(page, { username: "otherad" });
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    const theirs = await sceneElements("scn_002");
    assert.ok(
      theirs.some((e) => e.name === "Leaps"),
      "the other user has the suggestions",
    );
    assert.ok(!theirs.some((e) => e.origin === "user"), "and none of the first user's edits");

    await signOut(page);
    await signInAgain("firstad");
    assert.ok(
      edited(await until(() => sceneElements("scn_002"), edited, "edits after signing in again")),
    );
    await openDeckScene();
    await elementRow("Set Dressing", "Loose crate").waitFor();
  });
});
