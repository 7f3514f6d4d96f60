// The frame against the project store's states. The store's commands arrive with their own
// subsystem; here the page gets a stand-in bridge object (through the browser's request
// interception, the product is unchanged) that answers "project_state" with a given state and
// "analysis_genre_label" with the label the host gives, and the session's start-up with a
// signed-in user.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchBrowser, startServe } from "./harness.mjs";

const RESULT = {
  breakdown: { pageCount: 3, stats: { totalScenes: 12 } },
  budget: { totals: { savings: 123456, savingsPct: 12.34 } },
};

const SIGNED_IN = {
  status: "logged_in",
  user: {
    id: "usr_1",
    username: "frame",
    displayName: "Frame Tester",
    createdAt: "2026-12-14T18:05:09Z",
  },
  users: [],
  dataRoot: "/tmp/orvex",
  documentsRoot: null,
  migrated: false,
  error: null,
  busy: false,
};

function state(overrides) {
  return {
    project: { title: "Ledger of the Sea", genre: "sci-fi", format: "feature" },
    result: RESULT,
    status: "ready",
    saveState: "dirty",
    scenarioView: "hybrid",
    producerTotals: { estimateTotal: 2500 },
    // The host writes the savings card and every money figure as text.
    economicsView: {
      savings: {
        caption: "Hybrid savings",
        figure: "$123,456",
        sub: "12.3% of traditional",
        share: "12.3%",
        increase: false,
      },
    },
    moneyTexts: {
      plain: [{ amount: 2500, text: "$2,500" }],
      delta: [],
      compact: [],
      budgetTicks: [],
      roiTicks: [],
    },
    ...overrides,
  };
}

let serve;
let chromium;

// Screenshots at both window sizes, beside the run's other snapshots when it asks for them.
async function snapshot(page, name) {
  const first = process.env.ORVEX_E2E_SNAPSHOT;
  if (!first) return;
  for (const [width, height] of [
    [1440, 900],
    [1100, 700],
  ]) {
    await page.setViewportSize({ width, height });
    await page.screenshot({ path: first.replace(/[^/]*$/, `${name}-${width}x${height}.png`) });
  }
  await page.setViewportSize({ width: 1440, height: 900 });
}

async function pageWithState(projectState, path = "/script") {
  const page = await chromium.browser.newPage({ viewport: { width: 1440, height: 900 } });
  const logged = [];
  page.on("console", (m) => logged.push(m.text()));
  await page.route("**/orvex-bridge.js", (route) =>
    route.fulfill({
      contentType: "text/javascript",
      body: `window.__ORVEX__ = { shell: "stand-in", calls: [], invoke(command, args) {
        this.calls.push([command, args]);
        if (command === "analysis_genre_label") return Promise.resolve(args.genre === "sci-fi" ? "Sci Fi" : "?");
        if (command === "session_call") return Promise.resolve({ state: ${JSON.stringify(SIGNED_IN)}, value: null });
        if (command === "project_state") return Promise.resolve({ revision: 1, state: ${JSON.stringify(projectState)} });
        if (command === "project_call") return Promise.resolve({ revision: 2, state: Object.assign(${JSON.stringify(projectState)}, { scenarioView: args.args.view }), value: null });
        return Promise.reject("command " + command + " not found");
      } };`,
    }),
  );
  await page.goto(serve.base + path);
  return { page, logged };
}

describe("frame states", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
  });
  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test("with a result the header shows the badge, totals and scenario switch", async () => {
    const { page } = await pageWithState(state({}));
    await page.getByTestId("scene-badge").waitFor();
    assert.equal(
      (await page.getByTestId("project-title").textContent()).trim(),
      "Ledger of the Sea",
    );
    assert.equal((await page.getByTestId("scene-badge").textContent()).trim(), "12 scenes · 3 pp");
    await page.getByTestId("genre-label").filter({ hasText: "Sci Fi" }).waitFor();
    const header = await page.locator("header").innerText();
    for (const text of ["Sci Fi", "FEATURE", "Unsaved changes", "$123,456", "(12.3%)", "$2,500"]) {
      assert.ok(header.includes(text), `${text} in ${header}`);
    }
    await snapshot(page, "frame-ready");
    // Every page is a link now; the scenario switch calls the store.
    assert.equal(await page.locator("nav a[data-nav-path]").count(), 12);
    await page.getByRole("button", { name: "Compare" }).click();
    // The switch follows the state the store sends back, which arrives asynchronously.
    await page.locator('button[aria-pressed="true"]', { hasText: "Compare" }).waitFor();
    const calls = await page.evaluate(() =>
      window.__ORVEX__.calls.filter((c) => c[0] === "project_call"),
    );
    assert.deepEqual(calls, [
      ["project_call", { action: "setScenarioView", args: { view: "compare" }, since: 1 }],
    ]);
    await page.close();
  });

  test("/kits/press marks Marketing active", async () => {
    const { page } = await pageWithState(state({}), "/kits/press");
    await page.locator('nav a[data-nav-path="/kits"]').waitFor();
    const active = await page
      .locator('nav [aria-current="page"]')
      .evaluateAll((els) => els.map((e) => e.textContent.trim()));
    assert.deepEqual(active, ["Marketing"]);
    await page.close();
  });

  test("during a re-run the result pages are disabled although an older result exists", async () => {
    const { page } = await pageWithState(state({ status: "running", saveState: "saved" }));
    await page.getByTestId("header-totals").waitFor();
    const links = await page
      .locator("nav a[data-nav-path]")
      .evaluateAll((as) => as.map((a) => a.getAttribute("data-nav-path")));
    assert.deepEqual(links, ["/script", "/documents"]);
    assert.equal(await page.getByTestId("scene-badge").count(), 0);
    assert.ok((await page.locator("header").innerText()).includes("Local draft"));
    await page.close();
  });

  test("a failure while drawing shows the error screen and logs it", async () => {
    const { page, logged } = await pageWithState(state({ project: null }));
    await page.getByRole("alert").waitFor();
    const panel = await page.getByRole("alert").innerText();
    assert.ok(panel.includes("Something derailed the app."), panel);
    assert.ok(panel.includes("Reload app"), panel);
    assert.ok(
      logged.some((t) => t.startsWith("ORVEX Studio unhandled error")),
      logged.join("\n"),
    );
    await page.close();
  });
});
