// Browser tests of the application frame against the real serve shell.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { BINARY, launchBrowser, registerUser, startServe } from "./harness.mjs";

const SNAPSHOT = process.env.ORVEX_E2E_SNAPSHOT;
// The program names its own version; the bridge must answer the same.
const PRODUCT_VERSION = execFileSync(BINARY, ["--version"], { encoding: "utf8" }).trim();
const RUN_FIRST = ". Run script analysis first.";
const NEEDS_RESULT = [
  ["/breakdown", "Scenes, cast, locations, and production flags from the script"],
  ["/methodology", "Practical, volume, hybrid, or AI-assist per scene"],
  ["/previz", "3D camera and stage previz for volume planning"],
  ["/optimize", "Quality-aware cost alternatives and savings levers"],
  ["/budget", "Traditional vs hybrid topsheet and producer estimate/actual"],
  ["/schedule", "Stripboard of shoot days and the cast's day-out-of-days"],
  ["/stages", "LED volume stage matches ranked for this production"],
  ["/strategy", "Festivals, distribution paths, marketing, and ROI"],
  ["/kits", "Press, investor, distribution, and marketing kits"],
  ["/exports", "Export reports, breakdowns, and budget packages"],
];

let serve;
let chromium;

// Every test opens its own tab from the printed address (which carries the token), so the tests
// do not depend on each other or on their order.
async function openTab(path = null, viewport = { width: 1440, height: 900 }) {
  const page = await chromium.browser.newPage({ viewport });
  const problems = [];
  const foreignRequests = [];
  page.on("console", (m) => m.type() === "error" && problems.push(m.text()));
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("request", (r) => {
    if (!r.url().startsWith(serve.base)) foreignRequests.push(r.url());
  });
  await page.goto(serve.url);
  await page.waitForSelector("[data-nav-path]");
  if (path) await open(page, path);
  return { page, problems, foreignRequests };
}

async function open(page, path) {
  await page.goto(serve.base + path);
  await page.waitForSelector("[data-nav-path]");
}

describe("application frame in the browser", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
    // The session lives in the host: once registered, every tab opens signed in.
    const first = await chromium.browser.newPage({ viewport: { width: 1440, height: 900 } });
    await first.goto(serve.url);
    await registerUser(first, { username: "frame" });
    await first.close();
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test('"/" lands on "/script" with the frame drawn', async () => {
    const { page } = await openTab();
    assert.equal(new URL(page.url()).pathname, "/script");
    assert.equal(await page.title(), "ORVEX-Studio");
    assert.equal(await page.locator("aside").getByText("ORVEX-Studio", { exact: true }).count(), 1);
    assert.equal(await page.getByTestId("project-title").textContent(), "Untitled Project");
    // No result yet: no scene badge, no totals, no scenario switch.
    assert.equal(await page.getByTestId("scene-badge").count(), 0);
    assert.equal(await page.getByTestId("header-totals").count(), 0);
    // The token left the visible address but stays with the tab.
    assert.equal(new URL(page.url()).search, "");
    // The genre under the title is the host's label for the project's genre key.
    await page.getByTestId("genre-label").filter({ hasText: "Drama" }).waitFor();
    if (SNAPSHOT) {
      await page.screenshot({ path: SNAPSHOT });
      await page.setViewportSize({ width: 1100, height: 700 });
      await page.screenshot({ path: SNAPSHOT.replace(/\.png$/, "-1100x700.png") });
    }
    await page.close();
  });

  test("the page's bridge answers app_info and reports failures as text", async () => {
    const { page } = await openTab();
    assert.equal(
      await page.evaluate(() => window.__ORVEX__.invoke("app_info", {})),
      PRODUCT_VERSION,
    );
    const failure = await page.evaluate(() =>
      window.__ORVEX__.invoke("no_such_command", {}).then(
        () => "answered",
        (e) => e.message,
      ),
    );
    assert.equal(failure, "command no_such_command not found");
    await page.close();
  });

  test("before a run only Script and Documents are links", async () => {
    const { page } = await openTab();
    const links = await page
      .locator("nav a[data-nav-path]")
      .evaluateAll((as) => as.map((a) => a.getAttribute("data-nav-path")));
    assert.deepEqual(links, ["/script", "/documents"]);
    const disabled = await page
      .locator('nav [aria-disabled="true"][data-nav-path]')
      .evaluateAll((els) => els.map((e) => e.getAttribute("data-nav-path")));
    assert.deepEqual(
      disabled,
      NEEDS_RESULT.map(([path]) => path),
    );
    await page.close();
  });

  test('each greyed item carries its tooltip with ". Run script analysis first."', async () => {
    const { page } = await openTab();
    for (const [path, tooltip] of NEEDS_RESULT) {
      // Leave the previous item (and its tooltip's grace area) the way a hand would.
      await page.mouse.move(1000, 600, { steps: 4 });
      await page.waitForTimeout(150);
      await page.locator(`nav [data-nav-path="${path}"]`).hover();
      const bubble = page.locator('[role="tooltip"]').filter({ hasText: tooltip }).first();
      await bubble.waitFor({ timeout: 15000 });
      assert.equal((await bubble.textContent()).trim(), tooltip + RUN_FIRST, path);
    }
    // A greyed item does not navigate.
    await page.locator('nav [data-nav-path="/budget"]').click();
    assert.equal(new URL(page.url()).pathname, "/script");
    await page.close();
  });

  test("the active item: exact for /script, by prefix for the others", async () => {
    const { page } = await openTab();
    const active = () =>
      page
        .locator('nav [aria-current="page"]')
        .evaluateAll((els) => els.map((e) => e.getAttribute("data-nav-path")));
    assert.deepEqual(await active(), ["/script"]);
    await page.locator('nav a[data-nav-path="/documents"]').click();
    await page.waitForURL("**/documents");
    // The page loads on first visit; the sidebar follows once it is there.
    await page.locator('nav [aria-current="page"][data-nav-path="/documents"]').waitFor();
    assert.deepEqual(await active(), ["/documents"]);
    await open(page, "/documents/releases");
    assert.deepEqual(await active(), ["/documents"]);
    await open(page, "/script/draft");
    assert.deepEqual(await active(), []);
    // Reloading on a route keeps the tab's token: the bridge still answers.
    assert.equal(
      await page.evaluate(() => window.__ORVEX__.invoke("app_info", {})),
      PRODUCT_VERSION,
    );
    await page.close();
  });

  test("a page without the token is refused by the host", async () => {
    const other = await chromium.browser.newPage();
    await other.goto(serve.base + "/script");
    // Without the token the session cannot start: the gate shows the host's refusal and "Retry".
    await other.getByRole("button", { name: "Retry" }).waitFor();
    assert.match(await other.getByRole("alert").innerText(), /^Missing or wrong access token/);
    const failure = await other.evaluate(() =>
      window.__ORVEX__.invoke("app_info", {}).then(
        () => "answered",
        (e) => e.message,
      ),
    );
    assert.match(failure, /^Missing or wrong access token/);
    await other.close();
  });

  test("assets arrive Brotli-compressed or plain with the same content", async () => {
    const { page } = await openTab();
    const plain = await page.request.get(serve.base + "/", {
      headers: { "Accept-Encoding": "identity" },
    });
    const packed = await page.request.get(serve.base + "/", {
      headers: { "Accept-Encoding": "br" },
    });
    assert.equal(packed.headers()["content-encoding"], "br");
    assert.equal(plain.headers()["content-encoding"], undefined);
    assert.equal(await packed.text(), await plain.text());
    await page.close();
  });

  test("fonts are bundled, nothing is fetched from elsewhere, no console errors", async () => {
    const { page, problems, foreignRequests } = await openTab("/documents");
    await page.evaluate(() => document.fonts.ready);
    const faces = await page.evaluate(() => [
      document.fonts.check('600 20px "Playfair Display"'),
      document.fonts.check('16px "DM Sans"'),
    ]);
    assert.deepEqual(faces, [true, true]);
    assert.deepEqual(foreignRequests, []);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
