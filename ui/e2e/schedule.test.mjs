// Browser tests of the Schedule page against the real serve shell, on a short script: strips
// moved with the mouse and with the keyboard, a lock, re-optimising around it, undo, and the
// board found again after a reload and after a restart.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  SIZES,
  hostProjectState,
  loadScriptInHost,
  launchBrowser,
  openSignedIn,
  registerUser,
  signInForm,
  startServe,
  takeScreenshots,
} from "./harness.mjs";

// Twelve short scenes at three places, day and night, with a cast of four.
const PLACES = ["INT. DINER", "EXT. HARBOUR", "INT. LIGHTHOUSE"];
const SCRIPT = Array.from({ length: 12 }, (_, i) => {
  const place = PLACES[i % 3];
  const time = i % 4 === 3 ? "NIGHT" : "DAY";
  const speaker = ["MARA", "TOBIAS", "ELLEN", "JUDE"][i % 4];
  return `${place} - ${time}\n\n${speaker} waits by the window.\n\n${speaker}\nIt is scene ${i + 1}.\n`;
}).join("\n");

let home;
let serve;
let chromium;
let page;

const hostSchedule = async () => (await hostProjectState(page)).schedule;
const stripsOfDay = (n) => page.locator(`[data-testid="shoot-day-${n}"] [data-scene-id]`);
const dayOf = (schedule, sceneId) =>
  schedule.days.find((d) => d.sceneIds.includes(sceneId))?.number;

/** Waits until the board on the page shows day `n` with exactly these strips, in order. */
async function boardShows(n, sceneIds) {
  await page.waitForFunction(
    ([day, ids]) => {
      const shown = [
        ...document.querySelectorAll(`[data-testid="shoot-day-${day}"] [data-scene-id]`),
      ].map((el) => el.getAttribute("data-scene-id"));
      return JSON.stringify(shown) === JSON.stringify(ids);
    },
    [n, sceneIds],
  );
}

/** A day of the host's schedule holding two strips or more. */
function dayWithTwoStrips(schedule) {
  const days = schedule.days.filter((d) => d.sceneIds.length >= 2);
  assert.ok(days.length > 0, "the schedule has a day of several scenes");
  return days[0];
}

/** Opens the program again; the sign-in form only when the program asks for it. */
async function signIn() {
  await page.goto(serve.url);
  const form = signInForm(page);
  await Promise.race([page.waitForSelector("[data-nav-path]"), form.username.waitFor()]);
  if ((await page.locator("[data-nav-path]").count()) > 0) return;
  await form.username.fill("producer");
  await form.password.fill("secret-pass");
  await page.getByRole("button", { name: "Sign in", exact: true }).last().click();
  await page.waitForSelector("[data-nav-path]");
}

describe("the stripboard of a short script", () => {
  before(async () => {
    home = mkdtempSync(join(tmpdir(), "orvex-e2e-home-"));
    serve = await startServe({ home });
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[0] });
    await page.goto(serve.url);
    await registerUser(page, { username: "producer" });
    await loadScriptInHost(page, SCRIPT, "harbour.fountain");
    await page.locator('[data-nav-path="/schedule"]').first().click();
    await page.waitForURL(/\/schedule$/);
    await stripsOfDay(1).first().waitFor();
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
    if (home) rmSync(home, { recursive: true, force: true });
  });

  test("the sidebar lists Schedule right after Budget", async () => {
    const paths = await page
      .locator("nav [data-nav-path]")
      .evaluateAll((els) => els.map((el) => el.getAttribute("data-nav-path")));
    assert.equal(paths[paths.indexOf("/budget") + 1], "/schedule");
  });

  test("a strip dragged with the mouse onto another strip takes its place", async () => {
    const day = dayWithTwoStrips(await hostSchedule());
    const [first, second, ...rest] = day.sceneIds;
    await page
      .locator(`[data-scene-id="${second}"]`)
      .dragTo(page.locator(`[data-scene-id="${first}"]`));
    await boardShows(day.number, [second, first, ...rest]);
    const after = await hostSchedule();
    assert.deepEqual(after.days[day.number - 1].sceneIds, [second, first, ...rest]);
    await takeScreenshots(page, "schedule-demo");
  });

  test("a strip picked up with Space moves down with the arrow key and drops with Space", async () => {
    const day = dayWithTwoStrips(await hostSchedule());
    const [first, second, ...rest] = day.sceneIds;
    const grip = page.locator(`[data-scene-id="${first}"] [data-strip-grip]`);
    await grip.focus();
    await page.keyboard.press("Space");
    await page.getByTestId("strip-announcement").filter({ hasText: "picked up" }).waitFor();
    await page.keyboard.press("ArrowDown");
    await boardShows(day.number, [second, first, ...rest]);
    await page.keyboard.press("Space");
    await page.waitForFunction(
      ([n, id]) => {
        const shown = [
          ...document.querySelectorAll(`[data-testid="shoot-day-${n}"] [data-scene-id]`),
        ].map((el) => el.getAttribute("data-scene-id"));
        return shown[1] === id && document.activeElement?.closest(`[data-scene-id="${id}"]`);
      },
      [day.number, first],
    );
    const after = await hostSchedule();
    assert.deepEqual(after.days[day.number - 1].sceneIds, [second, first, ...rest]);
    // Escape puts a held strip back.
    await page.keyboard.press("Space");
    await page.keyboard.press("ArrowUp");
    await boardShows(day.number, [first, second, ...rest]);
    await page.keyboard.press("Escape");
    await boardShows(day.number, [second, first, ...rest]);
  });

  test("a locked strip keeps its day through re-optimising; undo takes the re-optimising back", async () => {
    const before = await hostSchedule();
    const [sceneId, ...others] = before.days[0].sceneIds;
    const moved = others[others.length - 1];
    const { scenes } = (await hostProjectState(page)).result.breakdown;
    const numberOf = (id) => scenes.find((s) => s.id === id).index;
    await page
      .getByRole("button", { name: `Lock scene ${numberOf(sceneId)}`, exact: true })
      .click();
    await page
      .getByRole("button", { name: `Unlock scene ${numberOf(sceneId)}`, exact: true })
      .waitFor();
    assert.deepEqual((await hostProjectState(page)).scheduleEdits.locked, [sceneId]);

    // Another strip goes to a day of its own at the end of the board, with the keyboard.
    await page.locator(`[data-scene-id="${moved}"] [data-strip-grip]`).focus();
    await page.keyboard.press("Space");
    const slots = before.days.reduce((n, d) => n + d.sceneIds.length, 0) + 1;
    for (let i = 0; i < slots; i++) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Space");
    const extra = before.days.length + 1;
    await boardShows(extra, [moved]);
    const spread = (await hostProjectState(page)).scheduleEdits.layout;
    assert.equal(spread.length, extra);

    await page.getByRole("button", { name: "Re-optimise" }).click();
    await page.getByText("Re-optimised around the locked strips.").waitFor();
    const state = await hostProjectState(page);
    assert.equal(state.schedule.days.length, before.days.length);
    assert.equal(dayOf(state.schedule, sceneId), 1);

    await page.getByRole("button", { name: "Undo" }).click();
    await boardShows(extra, [moved]);
    assert.deepEqual((await hostProjectState(page)).scheduleEdits.layout, spread);
    await page.getByRole("button", { name: "Re-optimise" }).click();
    await page.locator(`[data-testid="shoot-day-${extra}"]`).waitFor({ state: "detached" });
  });

  test("Price from this schedule makes the budget price the board's days and moves", async () => {
    const toggle = page.getByRole("button", { name: "Price from this schedule" });
    assert.equal(await toggle.getAttribute("aria-pressed"), "false");
    await toggle.click();
    await page
      .getByText("The budget prices this schedule's shoot days and company moves.")
      .waitFor();
    assert.equal(await toggle.getAttribute("aria-pressed"), "true");
    const state = await hostProjectState(page);
    const kinds = state.schedule.days.map((d) => d.kind);
    assert.equal(
      state.result.budget.schedule.hybridPracticalDays,
      kinds.filter((k) => k === "practical").length,
    );
    assert.equal(
      state.result.budget.schedule.hybridVolumeDays,
      kinds.filter((k) => k === "wall").length,
    );
    assert.equal(
      state.result.budget.schedule.companyMovesHybrid,
      state.schedule.objective.companyMoves,
    );
  });

  test("after a reload and a restart the board is where it was and the lock holds", async () => {
    const held = await hostProjectState(page);
    const sceneId = held.scheduleEdits.locked[0];
    const expected = held.schedule.days.map((d) => d.sceneIds);
    // The project is saved within half a second of the change.
    await page.waitForFunction(() =>
      window.__ORVEX__.invoke("project_state", {}).then((r) => r.state.saveState === "saved"),
    );
    await page.reload();
    await stripsOfDay(1).first().waitFor();
    await boardShows(1, expected[0]);
    assert.deepEqual(
      (await hostSchedule()).days.map((d) => d.sceneIds),
      expected,
    );

    await serve.stop();
    serve = await startServe({ home });
    await signIn();
    await page.goto(serve.base + "/schedule");
    await stripsOfDay(1).first().waitFor();
    const restored = await hostProjectState(page);
    assert.deepEqual(
      restored.schedule.days.map((d) => d.sceneIds),
      expected,
    );
    assert.deepEqual(restored.scheduleEdits.locked, [sceneId]);
    assert.equal(restored.scheduleEdits.priceFromSchedule, true);
    await page
      .locator(`[data-scene-id="${sceneId}"]`)
      .getByRole("button", { name: /^Unlock scene/ })
      .waitFor();
    await takeScreenshots(page, "schedule-restored");
  });
});

describe("the stripboard of the demo", () => {
  let session;

  before(async () => {
    session = await openSignedIn({ username: "scheduler" });
  });

  after(async () => {
    await session?.close();
  });

  test("a scene longer than a day is a strip on each of its days, with its part", async () => {
    const demo = session.page;
    await demo.goto(session.serve.base + "/script");
    await demo.getByRole("button", { name: "Load demo" }).click();
    await demo.waitForURL(/\/breakdown$/);
    await demo.locator('[data-nav-path="/schedule"]').first().click();
    await demo.waitForURL(/\/schedule$/);
    await demo.locator('[data-testid="shoot-day-1"] [data-scene-id]').first().waitFor();
    const state = await hostProjectState(demo);
    const { scenes } = state.result.breakdown;
    const parts = state.schedule.days.flatMap((d) => d.parts.map((p) => ({ ...p, day: d.number })));
    const second = parts.find((p) => p.part === 2);
    assert.ok(second, "the demo shoots a scene in parts");
    const number = scenes.find((s) => s.id === second.sceneId).index;
    const strips = demo.locator(`[data-scene-id="${second.sceneId}"]`);
    assert.equal(await strips.count(), second.of);
    const strip = demo
      .getByTestId(`shoot-day-${second.day}`)
      .locator(`[data-scene-id="${second.sceneId}"]`);
    await strip.getByText(`pt 2/${second.of}`, { exact: true }).waitFor();
    await strip
      .getByRole("button", { name: `Move scene ${number} part 2 of ${second.of}`, exact: true })
      .waitFor();
    await strip
      .getByRole("button", { name: `Lock scene ${number} part 2 of ${second.of}`, exact: true })
      .waitFor();
    // One of a thing is said in the singular.
    const summary = await demo.getByTestId("schedule-summary").textContent();
    assert.equal(state.schedule.restDays, 1);
    assert.match(summary, /· 1 rest day after nights/);
    assert.doesNotMatch(
      summary,
      /\b1 (shoot days|company moves|cast hold days|rest days|days|moves)\b/,
    );
    await takeScreenshots(demo, "schedule-parts");
  });
});
