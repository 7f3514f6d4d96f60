// Browser tests of the Stages and Strategy pages against the real serve shell and its project
// store, on the stretched demo ("Load demo" on the Script page).
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  SHOTS_DIR,
  SIZES,
  hostProjectState,
  launchBrowser,
  registerUser,
  startServe,
} from "./harness.mjs";

const here = dirname(new URL(import.meta.url).pathname);
// The corpus screenplay sits in the shared folder beside the project, when there is one.
const CORPUS = join(
  process.env.ORVEX_SHARED_DIR ?? join(here, "../../../shared"),
  "corpus/big-fish.fountain",
);

let serve;
let chromium;
let page;

/** Screenshots at both sizes; `focus` (a locator) is scrolled to the top of the view first. */
async function screenshots(name, focus) {
  mkdirSync(SHOTS_DIR, { recursive: true });
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await page.waitForTimeout(200);
    await page.mouse.move(0, 0);
    // Only the page's own scroller moves (scrollIntoView would shift the frame as well).
    await focus?.evaluate((el) => {
      const scroller = el.closest(".overflow-y-auto");
      scroller.scrollTop +=
        el.getBoundingClientRect().top - scroller.getBoundingClientRect().top - 16;
    });
    await page.screenshot({ path: join(SHOTS_DIR, `${name}-${size.width}x${size.height}.png`) });
    // Nothing the page scrolls is wider than its box.
    const wide = await page.evaluate(() =>
      [...document.querySelectorAll("main .overflow-y-auto, main aside")]
        .filter((el) => el.scrollWidth > el.clientWidth + 1)
        .map((el) => `${el.tagName} ${el.scrollWidth}>${el.clientWidth}`),
    );
    assert.deepEqual(wide, [], `${name} at ${size.width}x${size.height}`);
  }
  await page.setViewportSize(SIZES[0]);
}

const hostState = () => hostProjectState(page);

/** Runs one store action in the host, the way the pages' `projectActions` do. */
const storeAction = (action, args) =>
  page.evaluate(
    ([action, args]) => window.__ORVEX__.invoke("project_call", { action, args }),
    [action, args],
  );

/** Waits until `read` gives something other than `before`; returns it. */
async function changed(read, before) {
  for (let i = 0; i < 100; i++) {
    const now = await read();
    if (JSON.stringify(now) !== JSON.stringify(before)) return now;
    await page.waitForTimeout(50);
  }
  assert.fail(`value stayed ${JSON.stringify(before)}`);
}

const money = (n) => "$" + Math.round(n).toLocaleString("en-US");

async function openPage(label, path) {
  await page
    .getByRole("link", { name: new RegExp(`^${label}`) })
    .first()
    .click();
  await page.waitForURL(new RegExp(`${path}$`));
}

const cards = () => page.getByTestId("stage-card");
const cardTexts = () => cards().evaluateAll((all) => all.map((c) => c.innerText));
const shownName = () => page.getByTestId("stage-detail").locator("h3").innerText();

describe("stages and strategy on the demo", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[0] });
    await page.goto(serve.url);
    await registerUser(page, { username: "producer" });
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test("without a result both pages show their empty states", async () => {
    await page.goto(serve.base + "/stages");
    await page.getByRole("heading", { name: "No stage shortlist" }).waitFor();
    assert.equal(
      await page.getByRole("link", { name: "Go to Script" }).getAttribute("href"),
      "/script",
    );
    await page.goto(serve.base + "/strategy");
    await page.getByRole("heading", { name: "No strategy plan" }).waitFor();
    await page.getByRole("link", { name: "Go to Script" }).click();
    await page.waitForURL(/\/script$/);
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
  });

  test("the stages are ranked cards; the shown one is the first that fits, with its details", async () => {
    await openPage("Stages", "/stages");
    await cards().nth(9).waitFor();
    assert.equal(await cards().count(), 10);
    const state = await hostState();
    const matches = state.result.stages;
    const fit = matches.filter((m) => !m.disqualified);
    const { hybridVolumeDays, volumePrepDays } = state.result.budget.schedule;
    assert.equal(
      await page.getByTestId("stages-summary").innerText(),
      `${hybridVolumeDays} volume shoot days · ${volumePrepDays} prep · ${fit.length} of 10 stages fit`,
    );
    // The demo's travel set leaves some stages out and some in.
    assert.ok(fit.length > 0 && fit.length < 10, `${fit.length} stages fit`);
    const texts = await cardTexts();
    matches.forEach((m, i) => {
      assert.ok(texts[i].startsWith(m.option.name), texts[i]);
      assert.match(
        texts[i],
        m.disqualified ? /\bDQ\b/ : new RegExp(`\\b${m.fitScore} fit\\b`, "i"),
      );
      assert.ok(texts[i].includes(`Wall ${m.option.wall.widthM}×${m.option.wall.heightM}m`));
      // The day rate as money and the projected spend against the budget's wall lines.
      assert.ok(texts[i].includes(m.dayRateText), texts[i]);
      assert.ok(
        texts[i].includes(
          `projected ${money(m.estTotalCost)} vs ${money(m.budgetedVolumeSpend)} budgeted`,
        ),
        texts[i],
      );
    });
    // Ranking: qualifying stages first; of those, the ones the wall lines pay for, best score
    // first; then the ones over the lines, smallest overrun first; ties on the lower spend.
    const order = matches.map((m) => {
      const over = !m.disqualified && m.estTotalCost > m.budgetedVolumeSpend;
      return [
        m.disqualified ? 1 : 0,
        over ? 1 : 0,
        over ? m.estTotalCost : 0,
        -m.fitScore,
        m.estTotalCost,
      ];
    });
    const byRule = (a, b) => a.reduce((d, x, i) => d || x - b[i], 0);
    assert.deepEqual(order, [...order].sort(byRule));
    assert.equal(state.selectedStageId, fit[0].option.id);
    assert.equal(await cards().first().getAttribute("aria-pressed"), "true");
    assert.equal(await shownName(), fit[0].option.name);
    const reasons = await page.getByTestId("fit-reasons").locator("li").allInnerTexts();
    assert.deepEqual(reasons, fit[0].reasons);
    const panel = await page.getByTestId("stage-detail").innerText();
    assert.ok(panel.includes("Selecting a stage feeds Previz volume mock dimensions."));
    assert.ok(
      panel.replace(/\s+/g, " ").includes(`Prep day rate ${money(fit[0].option.prepDayRate)}`),
      panel,
    );
    await screenshots("stages-demo");
  });

  test("selecting a disqualified stage is allowed and feeds the previz", async () => {
    const matches = (await hostState()).result.stages;
    const out = matches.findIndex((m) => m.disqualified);
    const stage = matches[out].option;
    await cards().nth(out).click();
    await page.waitForFunction(
      (i) =>
        document.querySelectorAll("[data-testid=stage-card]")[i]?.getAttribute("aria-pressed") ===
        "true",
      out,
    );
    assert.equal(await shownName(), stage.name);
    const state = await hostState();
    assert.equal(state.selectedStageId, stage.id);
    assert.equal(state.previz.volumeMock.stageId, stage.id);
    assert.equal(state.previz.volumeMock.wall.widthM, stage.wall.widthM);
    // The keyboard reaches the cards: Enter on the first one selects it again.
    await cards().first().focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction(
      () =>
        document.querySelector("[data-testid=stage-card]")?.getAttribute("aria-pressed") === "true",
    );
    assert.equal((await hostState()).selectedStageId, matches[0].option.id);
  });

  test("the strategy page shows the band, the producer figures and the festival ranking", async () => {
    await openPage("Strategy", "/strategy");
    await page.getByTestId("budget-band").waitFor();
    const state = await hostState();
    const { strategy } = state.result;
    const band = strategy.budgetBand;
    assert.equal(
      await page.getByTestId("budget-band").innerText(),
      band[0].toUpperCase() + band.slice(1),
    );
    assert.equal(
      await page.getByTestId("roi-estimate").innerText(),
      `Producer Estimate (${money(state.producerTotals.estimateTotal)})`,
    );
    const stats = await page.getByTestId("stat-card").allInnerTexts();
    assert.equal(stats.length, 6);
    assert.match(stats[1], /Aligned with hybrid/);
    assert.match(stats[2], /—\s*Enter on Budget/);
    assert.ok(stats[4].includes(money(state.result.strategy.roi.stack.equity)));
    assert.deepEqual(
      await page.getByTestId("festival-name").allInnerTexts(),
      strategy.festivals.map((f) => f.name),
    );
    assert.equal(
      await page.getByRole("tab", { name: "Festivals" }).getAttribute("aria-selected"),
      "true",
    );
    await screenshots("strategy-festivals");
  });

  test("the distribution paths list the recommended ones first", async () => {
    const { distribution } = (await hostState()).result.strategy;
    // The keyboard moves between the tabs.
    await page.getByRole("tab", { name: "Festivals" }).focus();
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction(
      () =>
        document.activeElement?.getAttribute("aria-selected") === "true" &&
        document.activeElement.textContent === "Distribution",
    );
    const paths = page.getByTestId("distribution-card");
    assert.equal(await paths.count(), 5);
    const texts = await paths.allInnerTexts();
    distribution.forEach((path, i) => {
      assert.ok(texts[i].startsWith(path.label), texts[i]);
      assert.equal(/recommended/i.test(texts[i]), path.recommended);
      assert.ok(texts[i].includes(`Timeline ${path.timelineMonths} mo`));
    });
    await screenshots("strategy-distribution", page.getByRole("tablist"));
  });

  test("marketing phase bars read 10%, 15%, 20%, 35%, 20%", async () => {
    await page.getByRole("tab", { name: "Marketing" }).click();
    assert.equal(
      await page.getByRole("tab", { name: "Marketing" }).getAttribute("aria-selected"),
      "true",
    );
    const shares = await page.getByTestId("phase-share").allInnerTexts();
    assert.deepEqual(
      shares.map((s) => s.split(" · ")[0]),
      ["10%", "15%", "20%", "35%", "20%"],
    );
    const meters = page.getByRole("meter");
    assert.deepEqual(
      await meters.evaluateAll((all) => all.map((m) => m.getAttribute("aria-valuenow"))),
      ["10", "15", "20", "35", "20"],
    );
    const widths = await meters.evaluateAll((all) =>
      all.map((m) => m.firstElementChild.style.width),
    );
    assert.deepEqual(widths, ["10%", "15%", "20%", "35%", "20%"]);
    await screenshots("strategy-marketing", page.getByRole("tablist"));
  });

  test("the ROI tab draws both charts with accessible names and hidden tables", async () => {
    await page.getByRole("tab", { name: "ROI waterfall" }).click();
    const scenarios = page.getByTestId("roi-scenario");
    assert.equal(await scenarios.count(), 3);
    const roiFigure = page.getByRole("figure", { name: "ROI scenarios" });
    const waterfall = page.getByRole("figure", { name: /^Recoupment waterfall/ });
    await roiFigure.locator("svg .recharts-bar-rectangle").first().waitFor();
    await waterfall.locator("svg .recharts-bar-rectangle").first().waitFor();
    assert.match(
      await roiFigure.locator("div[role=img]").getAttribute("aria-label"),
      /^ROI scenarios\. Conservative: gross \$/,
    );
    assert.equal(await roiFigure.locator("table tbody tr").count(), 3);
    // Nine rows: the gross and the eight recoupment steps.
    assert.equal(await waterfall.locator("table tbody tr").count(), 9);
    await waterfall.getByRole("button", { name: "Upside" }).click();
    await page.getByRole("figure", { name: "Recoupment waterfall · Upside" }).waitFor();
    await screenshots("strategy-roi", page.getByRole("tablist"));
    await screenshots("strategy-roi-charts", roiFigure);
  });

  test("a producer estimate that crosses a band moves the band, the festival ranking and the ROI figures", async () => {
    const before = await hostState();
    const roiBefore = await page.getByTestId("roi-scenario").allInnerTexts();
    assert.notEqual(before.result.strategy.budgetBand, "elevated");
    // Lift the estimate total to 9,000,000 (the "elevated" band) through one department.
    const target = 9_000_000;
    const department = before.result.budget.departments[0].department;
    const current =
      before.producerLedger.estimates[department] ?? before.result.budget.departments[0].hybrid;
    await storeAction("setProducerValue", {
      kind: "estimate",
      department,
      amount: current + target - before.producerTotals.estimateTotal,
    });

    await changed(
      () => page.getByTestId("roi-estimate").innerText(),
      `Producer Estimate (${money(before.producerTotals.estimateTotal)})`,
    );
    assert.equal(
      await page.getByTestId("roi-estimate").innerText(),
      "Producer Estimate ($9,000,000)",
    );
    assert.equal(await page.getByTestId("budget-band").innerText(), "Elevated");
    const stats = await page.getByTestId("stat-card").allInnerTexts();
    assert.match(
      stats[1],
      new RegExp(
        `\\$9,000,000\\s*\\+${money(target - before.result.budget.totals.hybrid).replace("$", "\\$")} vs hybrid`,
      ),
    );
    // The equity stack is 60% and the soft money 15% of the estimate total.
    assert.ok(stats[4].includes("$5,400,000"), stats[4]);
    assert.ok(stats[5].includes("$1,350,000"), stats[5]);
    // At the "elevated" band (multiple 1.25) a drama grosses 9,000,000 × 1.25 × the scenario
    // factor, itself 1.25 × 0.55, 1.25 and 1.25 × 2.1.
    assert.deepEqual(await page.getByTestId("gross-ultimates").allInnerTexts(), [
      "$7,734,375",
      "$14,062,500",
      "$29,531,250",
    ]);
    const roiAfter = await page.getByTestId("roi-scenario").allInnerTexts();
    roiAfter.forEach((text, i) => assert.notEqual(text, roiBefore[i]));
    await screenshots("strategy-roi-elevated", page.getByRole("tablist"));

    await page.getByRole("tab", { name: "Festivals" }).click();
    const after = await hostState();
    const ranking = await page.getByTestId("festival-name").allInnerTexts();
    assert.deepEqual(
      ranking,
      after.result.strategy.festivals.map((f) => f.name),
    );
    assert.notDeepEqual(
      ranking,
      before.result.strategy.festivals.map((f) => f.name),
    );
    assert.notDeepEqual(
      await page.getByTestId("festival-fit").allInnerTexts(),
      before.result.strategy.festivals.map((f) => `fit ${f.fitScore}`),
    );
  });

  test("with every scene practical no stage fits: 0 of 10, DQ everywhere, the first card shown", async () => {
    const { result } = await hostState();
    for (const scene of result.plan.scenes) {
      await storeAction("overrideMethodology", {
        sceneId: scene.sceneId,
        methodology: "PRACTICAL",
      });
    }
    await storeAction("setSelectedStageId", { stageId: null });
    await openPage("Stages", "/stages");
    await page.getByTestId("stages-summary").filter({ hasText: "0 of 10 stages fit" }).waitFor();
    assert.equal(
      await page.getByTestId("stages-summary").innerText(),
      "0 volume shoot days · 0 prep · 0 of 10 stages fit",
    );
    assert.deepEqual(await page.getByTestId("stage-badge").allInnerTexts(), Array(10).fill("DQ"));
    const first = (await hostState()).result.stages[0];
    assert.equal(await shownName(), first.option.name);
    assert.equal(await cards().first().getAttribute("aria-pressed"), "true");
    assert.ok(
      (await page.getByTestId("fit-reasons").locator("li").first().innerText()).includes(
        "total volume days",
      ),
    );
    await screenshots("stages-all-disqualified");
  });

  test(
    "on the corpus screenplay both pages fit the window",
    { skip: !existsSync(CORPUS) && "no corpus screenplay" },
    async () => {
      // Loaded straight through the store (typing 150 kB into the editor is the intake tests' job).
      const text = readFileSync(CORPUS, "utf8");
      await storeAction("loadScript", {
        text,
        format: "fountain",
        fileName: "big-fish.fountain",
        options: { autoRun: true, scaleDemo: false },
      });
      let state = await hostState();
      for (let i = 0; i < 600 && state.status !== "ready"; i++) {
        await page.waitForTimeout(100);
        state = await hostState();
      }
      assert.equal(state.status, "ready");
      assert.ok(state.result.breakdown.scenes.length > 50);
      // The earlier test's 9,000,000 estimate belongs to the same project: start again from the engine.
      await storeAction("seedProducerEstimatesFromHybrid", {});
      state = await hostState();
      await openPage("Stages", "/stages");
      await cards().nth(9).waitFor();
      const fit = state.result.stages.filter((m) => !m.disqualified).length;
      assert.match(
        await page.getByTestId("stages-summary").innerText(),
        new RegExp(` ${fit} of 10 stages fit$`),
      );
      await screenshots("stages-corpus");
      await openPage("Strategy", "/strategy");
      assert.equal(await page.getByTestId("festival-card").count(), 12);
      assert.match((await page.getByTestId("stat-card").allInnerTexts())[1], /Aligned with hybrid/);
      await screenshots("strategy-corpus");
      await page.getByRole("tab", { name: "ROI waterfall" }).click();
      await page
        .getByRole("figure", { name: "ROI scenarios" })
        .locator("svg .recharts-bar-rectangle")
        .first()
        .waitFor();
      await screenshots("strategy-roi-corpus", page.getByRole("tablist"));
    },
  );
});
