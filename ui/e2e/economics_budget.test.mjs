// Browser tests of the Budget and Optimize pages against the real serve shell and its project
// store, on the stretched demo ("Load demo" on the Script page).
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  SIZES,
  hostProjectState,
  loadScriptInHost,
  launchBrowser,
  registerUser,
  relaySocket,
  signInForm,
  startServe,
  takeScreenshots,
} from "./harness.mjs";

let home;
let serve;
let chromium;
let page;
// While set, the page's "enterProducerValue" calls reach the host 700 ms late.
let delayProducerEntry = false;

const screenshots = (name) => takeScreenshots(page, name);
const hostState = () => hostProjectState(page);

/** Polls `read` until `accept` holds for its value; returns that value. */
async function until(read, accept, what) {
  let last;
  for (let i = 0; i < 100; i++) {
    last = await read();
    if (accept(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: last value ${JSON.stringify(last)}`);
}

const money = (text) => Number(text.replace(/[^\d\u2212-]/g, "").replace("\u2212", "-"));
const usd = (n) => `${n < 0 ? "-" : ""}$${Math.abs(n).toLocaleString("en-US")}`;
const delta = (n) => (n === 0 ? "—" : `${n > 0 ? "+" : "\u2212"}${usd(Math.abs(n))}`);

async function go(path) {
  await page.locator(`[data-nav-path="${path}"]`).first().click();
  await page.waitForURL(new RegExp(`${path}$`));
}

// Budget page locators.
const departmentRows = () => page.locator("table[aria-label='Department budget'] tbody tr");
const estimateCell = (department) =>
  page.locator(`input[data-tone=estimate][data-department=${department}]`);
const actualCell = (department) =>
  page.locator(`input[data-tone=actual][data-department=${department}]`);
const card = (testId) => ({
  figure: () => page.getByTestId(testId).locator("[data-part=figure]").innerText(),
  sub: () => page.getByTestId(testId).locator("[data-part=sub]").innerText(),
});
const estimateCard = card("producer-estimate-card");

// Optimize page locators.
const smartCards = () => page.locator("ul[aria-label='Smart alternatives'] > li");
const appliedRows = () => page.locator("ul[aria-label='Currently applied alternatives'] > li");
const postureButton = (label) =>
  page
    .getByRole("group", { name: "Quality posture" })
    .getByRole("button", { name: label, exact: true });

async function appliedIds() {
  return (await hostState()).costOptimization.appliedAlternativeIds;
}

async function signInAgain(url) {
  await page.goto(url);
  const signIn = page.getByRole("button", { name: "Sign in", exact: true }).last();
  await Promise.race([page.waitForSelector("[data-nav-path]"), signIn.waitFor()]);
  if ((await page.locator("[data-nav-path]").count()) === 0) {
    const form = signInForm(page);
    if ((await form.username.inputValue()) === "") await form.username.fill("producer");
    await form.password.fill("secret-pass");
    await signIn.click();
    await page.waitForSelector("[data-nav-path]");
  }
  // The saved project is analysed again when the store starts; the pages open once it is there.
  await page.getByTestId("header-totals").waitFor();
}

describe("budget and optimize pages on the demo", () => {
  before(async () => {
    home = mkdtempSync(join(tmpdir(), "orvex-e2e-home-"));
    serve = await startServe({ home });
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[0] });
    await relaySocket(page, {
      toHost: async (call) => {
        if (delayProducerEntry && call.args?.action === "enterProducerValue") {
          await new Promise((r) => setTimeout(r, 700));
        }
        return true;
      },
    });
    await page.goto(serve.url);
    await registerUser(page, { username: "producer" });
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
    if (home) rmSync(home, { recursive: true, force: true });
  });

  test("without a result both pages show their empty state with a way to Script", async () => {
    await page.goto(serve.base + "/budget");
    await page.getByRole("heading", { name: "No budget yet" }).waitFor();
    assert.equal(
      await page.getByRole("link", { name: "Go to Script" }).getAttribute("href"),
      "/script",
    );
    await page.goto(serve.base + "/optimize");
    await page.getByRole("heading", { name: "Cost optimization not ready" }).waitFor();
    await page.getByRole("link", { name: "Go to Script" }).click();
    await page.waitForURL(/\/script$/);
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
  });

  test("typing 12.5k in an estimate and leaving the cell stores 12500 and moves the estimate card", async () => {
    await go("/budget");
    await departmentRows().first().waitFor();
    const state = await hostState();
    const camera = state.result.budget.departments.find((d) => d.department === "CAMERA");
    assert.ok(camera && camera.hybrid !== 12500, "the demo budget has a camera department");
    // After the first run every estimate equals its displayed hybrid figure.
    assert.equal(await estimateCell("CAMERA").inputValue(), String(camera.hybrid));
    assert.equal(await estimateCard.sub(), "Matches hybrid engine");
    const before = money(await estimateCard.figure());
    assert.equal(before, state.producerTotals.estimateTotal);
    const headerEstimate = page
      .getByTestId("header-totals")
      .locator(".text-producer-estimate .money");
    assert.equal(await headerEstimate.innerText(), usd(before));

    await estimateCell("CAMERA").fill("12.5k");
    // Typing alone commits nothing.
    assert.equal((await hostState()).producerLedger.estimates.CAMERA, camera.hybrid);
    await estimateCell("CAMERA").press("Tab");
    const expected = before - camera.hybrid + 12500;
    await until(estimateCard.figure, (t) => t === usd(expected), "estimate card");
    assert.equal(await estimateCell("CAMERA").inputValue(), "12500");
    assert.equal((await hostState()).producerLedger.estimates.CAMERA, 12500);
    assert.equal(await estimateCard.sub(), `${delta(12500 - camera.hybrid)} vs hybrid`);
    assert.equal(await headerEstimate.innerText(), usd(expected));
    await screenshots("budget-demo");
  });

  test("Reset estimates to hybrid gives Matches hybrid engine", async () => {
    assert.notEqual(await estimateCard.sub(), "Matches hybrid engine");
    await page.getByRole("button", { name: "Reset estimates to hybrid" }).click();
    await until(estimateCard.sub, (t) => t === "Matches hybrid engine", "estimate sub-line");
    const state = await hostState();
    const camera = state.result.budget.departments.find((d) => d.department === "CAMERA");
    assert.equal(await estimateCell("CAMERA").inputValue(), String(camera.hybrid));
    assert.equal(money(await estimateCard.figure()), state.result.budget.totals.hybrid);
  });

  test("the host reads what is typed: refused text keeps the figure and says why; empty text removes it", async () => {
    const state = await hostState();
    const department = state.result.budget.departments.find(
      (d) => d.hybrid > 0 && d.department !== "CAMERA",
    );
    const cell = estimateCell(department.department);
    const error = page.getByTestId("money-entry-error");
    const matching = await estimateCard.figure();
    await cell.fill("5000");
    await cell.press("Enter");
    const withEstimate = await until(
      estimateCard.figure,
      (t) => t !== matching,
      "estimate card after 5000",
    );
    // Forms whose meaning depends on the writer's locale, and text that is no amount at all.
    for (const [text, leave] of [
      ["12.500", "Tab"],
      ["5 000,00", "Enter"],
      ["1,2k", "Tab"],
      ["—", "Enter"],
      ["abc", "Tab"],
    ]) {
      await cell.fill(text);
      await cell.press(leave);
      // The message names this text: the previous one may still show until the host answers.
      await until(
        () => error.innerText().catch(() => ""),
        (t) => t.startsWith(`\u201c${text}\u201d is not an amount this field can read.`),
        `message after ${JSON.stringify(text)}`,
      );
      await until(
        () => cell.inputValue(),
        (v) => v === "5000",
        `figure kept after ${JSON.stringify(text)}`,
      );
      assert.equal(await cell.getAttribute("aria-invalid"), "true");
      assert.equal((await hostState()).producerLedger.estimates[department.department], 5000);
      assert.equal(await estimateCard.figure(), withEstimate);
    }
    await screenshots(
      "budget-refused-entry",
      page.locator("table[aria-label='Department budget']"),
    );
    // The forms producers type are read; the message goes.
    for (const [text, amount] of [
      ["$1,200", 1200],
      ["1.2M", 1_200_000],
      ["1.2 million", 1_200_000],
      ["(5,000)", -5000],
      ["\u22125,000", -5000],
      ["12.5k", 12500],
    ]) {
      await cell.fill(text);
      await cell.press("Enter");
      await until(
        async () => (await hostState()).producerLedger.estimates[department.department],
        (v) => v === amount,
        `stored ${text}`,
      );
      await until(
        () => cell.inputValue(),
        (v) => v === String(amount),
        `cell after ${text}`,
      );
      assert.equal(await error.count(), 0);
    }
    // Empty text removes the estimate: the total counts the department's hybrid figure again.
    await cell.fill("");
    await cell.press("Tab");
    await until(estimateCard.figure, (t) => t === matching, "estimate card after empty text");
    assert.equal(await cell.inputValue(), "");
    assert.equal(await cell.getAttribute("placeholder"), String(department.hybrid));
    assert.equal(department.department in (await hostState()).producerLedger.estimates, false);
    assert.equal(await estimateCard.sub(), "Matches hybrid engine");
  });

  test("an estimate total of zero or less is kept with a warning, and the strategy has no budget to model", async () => {
    const state = await hostState();
    const department = state.result.budget.departments[0].department;
    const current =
      state.producerLedger.estimates[department] ?? state.result.budget.departments[0].hybrid;
    const others = state.producerTotals.estimateTotal - current;
    const cell = estimateCell(department);
    await cell.fill(`(${(others + 1000).toLocaleString("en-US")})`);
    await cell.press("Enter");
    const warning = page.getByTestId("estimate-warning");
    await warning.waitFor();
    assert.equal(
      await warning.innerText(),
      "The estimate total is \u2212$1,000: the strategy has no budget to model until it is above $0.",
    );
    await screenshots("budget-negative-estimate");
    await go("/strategy");
    await page.getByRole("tab", { name: "ROI waterfall" }).click();
    const note = await page.getByTestId("sensitivity-note").innerText();
    assert.ok(note.startsWith("The plan has no budget to model"), note);
    assert.equal(await page.getByTestId("roi-scenario").count(), 0);
    await screenshots("strategy-no-budget");
    await go("/budget");
    await page.getByRole("button", { name: "Reset estimates to hybrid" }).click();
    await warning.waitFor({ state: "detached" });
  });

  test("a typed value survives the store answering late, also when typed again before the answer", async () => {
    delayProducerEntry = true;
    try {
      const cell = estimateCell("SOUND");
      await cell.fill("7k");
      await cell.press("Tab");
      // The host reads the text: it stays as typed until the store answers.
      assert.equal(await cell.inputValue(), "7k");
      // The actual cell of the same row has the focus now: type there while the estimate is on its way.
      await page.keyboard.type("3k");
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.type("9k");
      // The first answers arrive while "9k" is being typed: the estimate's first, then the actual's.
      await until(
        async () => (await hostState()).producerLedger,
        (ledger) => ledger.estimates.SOUND === 7000 && ledger.actuals.SOUND === 3000,
        "first entries stored",
      );
      await until(
        () => actualCell("SOUND").inputValue(),
        (v) => v === "3000",
        "actual shown",
      );
      assert.equal(await cell.inputValue(), "9k");
      await page.keyboard.press("Enter");
      await until(
        async () => (await hostState()).producerLedger.estimates.SOUND,
        (v) => v === 9000,
        "stored estimate",
      );
      await until(
        () => cell.inputValue(),
        (v) => v === "9000",
        "stored estimate shown",
      );
      assert.equal((await hostState()).producerLedger.actuals.SOUND, 3000);
      assert.equal(await card("producer-actual-card").figure(), "$3,000");
      assert.equal(await card("producer-actual-card").sub(), "1 depts entered");
    } finally {
      delayProducerEntry = false;
    }
  });

  test("with the view on traditional the Hybrid and Delta columns are absent; the producer columns stay", async () => {
    const headers = () =>
      page.locator("table[aria-label='Department budget'] thead th").allInnerTexts();
    const upper = (list) => list.map((t) => t.toUpperCase());
    assert.deepEqual(
      await headers(),
      upper([
        "Department",
        "Traditional",
        "Hybrid",
        "Delta",
        "Producer Estimate",
        "Producer Actual",
      ]),
    );
    await page
      .getByRole("group", { name: "Scenario" })
      .getByRole("button", { name: "Traditional" })
      .click();
    await until(headers, (h) => h.length === 4, "header cells");
    assert.deepEqual(
      await headers(),
      upper(["Department", "Traditional", "Producer Estimate", "Producer Actual"]),
    );
    assert.equal(await page.getByTestId("budget-total-row").locator("td").count(), 4);
    assert.equal(await departmentRows().first().locator("td").count(), 4);
    assert.deepEqual(
      await page.locator("[data-testid=budget-chart-table] thead th").allInnerTexts(),
      ["Department", "Traditional cost"],
    );
    await screenshots("budget-traditional-view");
    await page
      .getByRole("group", { name: "Scenario" })
      .getByRole("button", { name: "Compare" })
      .click();
    await until(headers, (h) => h.length === 6, "header cells back");
  });

  test("the line-driver card lists at most 12 lines while its badge counts every line item", async () => {
    const budget = (await hostState()).result.budget;
    const drivers = budget.lineItems.filter(
      (l) =>
        l.department === "VIRTUAL_PRODUCTION" ||
        (l.scenario === "hybrid" && l.drivenBySceneIds.length > 0),
    );
    const listed = page.getByTestId("line-drivers-card").locator("li");
    assert.equal(await listed.count(), Math.min(12, drivers.length));
    assert.deepEqual(
      await listed.evaluateAll((items) => items.map((li) => li.getAttribute("data-line-id"))),
      drivers.slice(0, 12).map((l) => l.id),
    );
    assert.equal(
      await page.getByTestId("line-items-badge").textContent(),
      `${budget.lineItems.length} line items with provenance`,
    );
    assert.ok(
      budget.lineItems.length > 12,
      "the demo budget has more line items than the card lists",
    );
    await page.getByTestId("line-drivers-card").scrollIntoViewIfNeeded();
    await screenshots("budget-drivers");
  });

  test("the department chart draws one bar pair per department with money and says so in words", async () => {
    const departments = (await hostState()).result.budget.departments.filter(
      (d) => d.traditional || d.hybrid,
    );
    const chart = page.getByTestId("budget-chart");
    const summary = await chart.getByTestId("budget-chart-summary").innerText();
    assert.match(
      summary,
      new RegExp(`^Traditional and hybrid cost for ${departments.length} departments; `),
    );
    assert.equal(
      await chart
        .getByRole("img", { name: /^Traditional and hybrid cost/ })
        .getAttribute("aria-label"),
      summary,
    );
    assert.equal(
      await chart.locator("[data-testid=budget-chart-table] tbody tr").count(),
      departments.length,
    );
    const bars = await chart.locator(".recharts-bar-rectangle").count();
    assert.ok(bars >= departments.length, `${bars} bars drawn`);
    await chart.scrollIntoViewIfNeeded();
    await screenshots("budget-chart");
  });

  test("premium hides medium- and high-impact levers and keeps an applied one applied", async () => {
    await go("/optimize");
    await postureButton("Cost-Conscious").click();
    await until(
      () => page.getByTestId("smart-count").innerText(),
      (t) => t.endsWith(" for cost-conscious"),
      "count",
    );
    assert.equal(await postureButton("Cost-Conscious").getAttribute("aria-pressed"), "true");
    assert.equal(await page.getByRole("button", { name: "Clear all applied" }).count(), 0);
    assert.equal(await page.getByTestId("applied-alternatives").count(), 0);

    const medium = smartCards()
      .filter({ has: page.locator("[data-part=impact]", { hasText: /^(Medium|High)$/ }) })
      .first();
    const id = await medium.getAttribute("data-lever-id");
    await medium.getByRole("button", { name: /^Apply / }).click();
    await until(appliedIds, (ids) => ids.includes(id), "applied ids");
    await page.getByTestId("applied-alternatives").waitFor();
    await screenshots("optimize-cost-conscious");

    await postureButton("Premium").click();
    await until(
      () => page.getByTestId("smart-count").innerText(),
      (t) => t.endsWith(" for premium"),
      "count",
    );
    const impacts = await smartCards().locator("[data-part=impact]").allInnerTexts();
    assert.ok(impacts.length > 0);
    assert.deepEqual([...new Set(impacts)], ["Low"]);
    const catalog = (await hostState()).costOptimization.catalog;
    const listed = await smartCards().evaluateAll((items) =>
      items.map((li) => li.getAttribute("data-lever-id")),
    );
    for (const leverId of listed) {
      assert.ok(
        catalog.alternatives.find((l) => l.id === leverId).toneFit.includes("premium"),
        leverId,
      );
    }
    assert.equal(listed.includes(id), false);
    assert.deepEqual(await appliedIds(), [id]);
    assert.deepEqual(
      await appliedRows().evaluateAll((items) =>
        items.map((li) => li.getAttribute("data-lever-id")),
      ),
      [id],
    );
    assert.equal(await page.getByTestId("summary-count").innerText(), "1");
    await screenshots("optimize-premium");
  });

  test("Live applied savings is the sum of the applied levers' savings", async () => {
    const more = smartCards()
      .filter({ has: page.getByRole("button", { name: /^Apply / }) })
      .first();
    const id = await more.getAttribute("data-lever-id");
    await more.getByRole("button", { name: /^Apply / }).click();
    await until(appliedIds, (ids) => ids.length === 2 && ids.includes(id), "two applied");
    await until(appliedRows().count.bind(appliedRows()), (n) => n === 2, "applied rows");
    const state = await hostState();
    const catalog = state.costOptimization.catalog;
    const sum = state.costOptimization.appliedAlternativeIds
      .map((a) => catalog.alternatives.find((l) => l.id === a).estimatedSavings)
      .reduce((x, y) => x + y, 0);
    assert.equal(await page.getByTestId("live-applied-savings").innerText(), usd(sum));
    assert.equal(
      sum,
      await page.evaluate(() =>
        window.__ORVEX__
          .invoke("project_call", { action: "costOptSavingsTotal", args: {} })
          .then((r) => r.value),
      ),
    );
    const quoted = (await appliedRows().allInnerTexts()).map((t) =>
      money(t.match(/saves (\$[\d,]+)/)[1]),
    );
    assert.equal(
      quoted.reduce((x, y) => x + y, 0),
      sum,
    );
    assert.equal(
      money(await page.getByTestId("summary-hybrid").innerText()),
      state.result.budget.totals.hybrid,
    );
    assert.equal(
      money(await page.getByTestId("summary-estimate").innerText()),
      state.producerTotals.estimateTotal,
    );
    await page.getByTestId("smart-alternatives").scrollIntoViewIfNeeded();
    await screenshots("optimize-levers");
  });

  test("Apply recommended package replaces the applied set with the posture's suggestion", async (t) => {
    // Which posture suggests nothing depends on the script; try the empty one when the demo has one.
    const catalog = (await hostState()).costOptimization.catalog;
    const empty = ["premium", "balanced", "cost-conscious"].find(
      (p) => catalog.approaches[p].suggestedIds.length === 0,
    );
    const posture = empty ?? "balanced";
    if (!empty)
      t.diagnostic("every posture suggests levers on the demo; the empty package is not exercised");
    const label = { premium: "Premium", balanced: "Balanced", "cost-conscious": "Cost-Conscious" }[
      posture
    ];
    await postureButton(label).click();
    const suggestion = catalog.approaches[posture].suggestedIds;
    await until(
      () => page.getByTestId("approach-package").innerText(),
      (t) => t.endsWith(`· ${suggestion.length} levers`),
      "package line",
    );
    await page.getByRole("button", { name: "Apply recommended package" }).click();
    await until(
      appliedIds,
      (ids) => JSON.stringify(ids) === JSON.stringify(suggestion),
      "applied = suggestion",
    );
    if (suggestion.length === 0) {
      await page.getByTestId("applied-alternatives").waitFor({ state: "detached" });
      assert.equal(await page.getByRole("button", { name: "Clear all applied" }).count(), 0);
    } else {
      const catalogOrder = catalog.alternatives
        .map((l) => l.id)
        .filter((x) => suggestion.includes(x));
      await until(
        appliedRows().count.bind(appliedRows()),
        (n) => n === suggestion.length,
        "applied rows",
      );
      assert.deepEqual(
        await appliedRows().evaluateAll((items) =>
          items.map((li) => li.getAttribute("data-lever-id")),
        ),
        catalogOrder,
      );
      const recommended = await smartCards().evaluateAll((items) =>
        items.filter((li) => li.dataset.recommended === "true").map((li) => li.dataset.leverId),
      );
      assert.deepEqual(recommended, [], "applied levers lose their Recommended mark");
    }
  });

  test("Clear all applied empties the list and disappears", async () => {
    if ((await appliedIds()).length === 0) {
      await smartCards()
        .first()
        .getByRole("button", { name: /^Apply / })
        .click();
      await until(appliedIds, (ids) => ids.length === 1, "one applied");
    }
    await page.getByRole("button", { name: "Clear all applied" }).click();
    await until(appliedIds, (ids) => ids.length === 0, "nothing applied");
    await page.getByTestId("applied-alternatives").waitFor({ state: "detached" });
    assert.equal(await page.getByRole("button", { name: "Clear all applied" }).count(), 0);
    assert.equal(await page.getByTestId("live-applied-savings").innerText(), "$0");
    const state = await hostState();
    assert.equal(state.result.budget.totals.hybrid, state.baseBudget.totals.hybrid);
  });

  test("the slider is reached by keyboard and moves the posture", async () => {
    const slider = page.getByRole("slider", { name: "Quality versus cost slider" });
    await slider.focus();
    const before = (await hostState()).costOptimization.sliderPosition;
    await page.keyboard.press(before === "cost-conscious" ? "ArrowLeft" : "ArrowRight");
    await until(
      async () => (await hostState()).costOptimization.sliderPosition,
      (p) => p !== before,
      "slider position",
    );
    await screenshots("optimize-demo");
  });

  test("an estimate and an applied lever survive a restart of serve for the same user", async () => {
    await go("/budget");
    await estimateCell("CAMERA").fill("$12,500");
    await estimateCell("CAMERA").press("Enter");
    await until(
      async () => (await hostState()).producerLedger.estimates.CAMERA,
      (v) => v === 12500,
      "stored",
    );
    await go("/optimize");
    const lever = smartCards().first();
    const id = await lever.getAttribute("data-lever-id");
    await lever.getByRole("button", { name: /^Apply / }).click();
    await until(appliedIds, (ids) => ids.includes(id), "applied");
    // The project itself is written shortly after the last change.
    await page.getByText("Local draft").waitFor();

    await serve.stop();
    serve = await startServe({ home });
    await signInAgain(serve.url);
    await go("/budget");
    await until(
      () => estimateCell("CAMERA").inputValue(),
      (v) => v === "12500",
      "estimate after restart",
    );
    await go("/optimize");
    await page.getByTestId("applied-alternatives").waitFor();
    assert.deepEqual(await appliedIds(), [id]);
    assert.equal(
      await appliedRows().evaluateAll((items) =>
        items.map((li) => li.getAttribute("data-lever-id")).join(),
      ),
      id,
    );
  });

  test("an estimate typed on the Budget page moves the Strategy page's producer figure and band", async () => {
    await go("/budget");
    const state = await hostState();
    const department = state.result.budget.departments[0].department;
    const total = state.producerTotals.estimateTotal;
    const bandBefore = state.result.strategy.budgetBand;
    // Nine million more crosses into the top band from any band below it.
    const estimate = (state.producerLedger.estimates[department] ?? 0) + 9_000_000;
    await estimateCell(department).fill(String(estimate));
    await estimateCell(department).press("Tab");
    await until(
      async () => (await hostState()).producerTotals.estimateTotal,
      (v) => v === total + 9_000_000,
      "estimate total",
    );
    await go("/strategy");
    await page
      .getByText(`Producer Estimate (${usd(total + 9_000_000)})`)
      .first()
      .waitFor();
    const after = await hostState();
    assert.equal(after.result.strategy.budgetBand, "elevated");
    assert.notEqual(bandBefore, "elevated");
    await page.getByText("Elevated", { exact: true }).first().waitFor();
    await go("/budget");
    await page.getByRole("button", { name: "Reset estimates to hybrid" }).click();
  });

  test("a posture that suggests nothing clears every lever with Apply recommended package", async () => {
    // One plain room: a single lever, which the cost-conscious package does not suggest.
    await page.evaluate(() =>
      window.__ORVEX__.invoke("project_call", {
        action: "loadScript",
        args: {
          text: "INT. ROOM - DAY\n\nA chair.\n\nMARA\nHello.\n",
          format: "fountain",
          options: { autoRun: true },
        },
      }),
    );
    await until(
      async () => (await hostState()).result?.breakdown.scenes.length,
      (n) => n === 1,
      "one-room run",
    );
    await go("/optimize");
    await postureButton("Balanced").click();
    await page.getByRole("button", { name: "Apply recommended package" }).click();
    await until(appliedIds, (ids) => ids.length === 1, "the balanced package applied");
    await postureButton("Cost-Conscious").click();
    await until(
      () => page.getByTestId("approach-package").innerText(),
      (t) => t.endsWith("· 0 levers"),
      "empty package",
    );
    await page.getByRole("button", { name: "Apply recommended package" }).click();
    await until(appliedIds, (ids) => ids.length === 0, "every lever cleared");
    await page.getByTestId("applied-alternatives").waitFor({ state: "detached" });
    assert.equal(await page.getByRole("button", { name: "Clear all applied" }).count(), 0);
  });

  // The feature screenplay, when the shared corpus sits beside the project.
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
      await until(
        async () => (await hostState()).result?.breakdown.scenes.length ?? 0,
        (n) => n > 150,
        "corpus run",
      );
      await go("/budget");
      await departmentRows().nth(10).waitFor();
      await screenshots("budget-corpus");
      await go("/optimize");
      await smartCards().first().waitFor();
      await screenshots("optimize-corpus");
    },
  );
});
