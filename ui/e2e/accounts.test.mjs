// The session gate and the sign-in screen against the real serve shell with an empty data root.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { launchBrowser, registerUser, signInForm, signOut, startServe } from "./harness.mjs";

const SHOTS = process.env.ORVEX_E2E_SHOTS; // a folder for the screenshots, when given
const SIZES = [
  { width: 1100, height: 700 },
  { width: 1440, height: 900 },
];

let serve;
let chromium;
let page;
let invokes = 0;
const problems = [];

const modeButton = (name) => page.getByRole("button", { name, exact: true }).first();

async function screenshots(name) {
  if (!SHOTS) return;
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await page.screenshot({
      path: `${SHOTS}/${name}-${size.width}x${size.height}.png`,
      fullPage: true,
    });
  }
  await page.setViewportSize(SIZES[1]);
}

describe("accounts in the browser", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[1] });
    page.on("console", (m) => m.type() === "error" && problems.push(m.text()));
    page.on("pageerror", (e) => problems.push(String(e)));
    page.on("websocket", (socket) => socket.on("framesent", () => (invokes += 1)));
    await page.goto(serve.url);
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test('the first start opens "Create user" and shows nothing of the workspace', async () => {
    await modeButton("Create user").waitFor();
    assert.equal(await modeButton("Create user").getAttribute("aria-pressed"), "true");
    assert.equal(await page.locator("[data-nav-path]").count(), 0);
    assert.equal(await page.getByLabel("Account", { exact: true }).count(), 0);
    const text = await page.locator("body").innerText();
    for (const line of [
      "ORVEX-Studio",
      "Local accounts · offline · data stays on this computer",
      "Passwords are hashed with Argon2 on the desktop app.",
      "Each user has an isolated documents library and settings.",
    ]) {
      assert.ok(text.includes(line), line);
    }
    assert.equal(await page.getByPlaceholder("e.g. alex").count(), 1);
    assert.equal(await page.getByPlaceholder("How you appear in the app").count(), 1);
    await screenshots("sign-in-create-user");
  });

  test("the keyboard reaches every control of the form in order", async () => {
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    const reached = [];
    for (let i = 0; i < 7; i += 1) {
      await page.keyboard.press("Tab");
      reached.push(
        await page.evaluate(() => {
          const el = document.activeElement;
          return el.labels?.[0]?.textContent?.trim() || el.textContent.trim();
        }),
      );
    }
    assert.deepEqual(reached, [
      "Sign in",
      "Create user",
      "Username",
      "Display name (optional)",
      "Password",
      "Confirm password",
      "Create account & continue",
    ]);
  });

  test('"Passwords do not match." sends nothing to the host', async () => {
    const form = signInForm(page);
    await form.username.fill("alex");
    await form.password.fill("first-pass");
    await form.confirm.fill("other-pass");
    const before = invokes;
    await page.getByRole("button", { name: "Create account & continue" }).click();
    assert.equal((await page.getByRole("alert").innerText()).trim(), "Passwords do not match.");
    await page.waitForTimeout(300);
    assert.equal(invokes, before);
    assert.equal(await page.locator("[data-nav-path]").count(), 0);
  });

  test("registering lands in the workspace with the user menu", async () => {
    await registerUser(page, {
      username: "  Alex ",
      displayName: "Alex Moreno",
      password: "first-pass",
    });
    assert.equal(new URL(page.url()).pathname, "/script");
    const trigger = page.getByRole("button", { name: "Account menu: Alex Moreno" });
    assert.equal((await trigger.innerText()).split("\n")[0].trim(), "AM");
    // The keyboard opens the menu, lands on its first entry, and Escape returns to the trigger.
    await trigger.focus();
    await page.keyboard.press("Enter");
    const menu = await page.getByRole("menu").innerText();
    for (const text of ["Alex Moreno", "@alex", "Lock app", "Sign out"])
      assert.ok(menu.includes(text), text);
    assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), "Lock app");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent.trim()), "Sign out");
    await page.keyboard.press("Escape");
    assert.equal(await page.getByRole("menu").count(), 0);
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Account menu: Alex Moreno",
    );
    if (SHOTS) {
      await trigger.click();
      await screenshots("user-menu");
      await page.keyboard.press("Escape");
    }
    // A reload keeps the user signed in.
    await page.reload();
    await page.waitForSelector("[data-nav-path]");
  });

  test("after sign-out one account opens Sign in with its name; a wrong password keeps what was typed", async () => {
    await signOut(page);
    assert.equal(await modeButton("Sign in").getAttribute("aria-pressed"), "true");
    const form = signInForm(page);
    assert.equal(await form.username.inputValue(), "alex");
    await form.password.fill("wrong-pass");
    await page.getByRole("button", { name: "Sign in", exact: true }).last().click();
    await page.getByRole("alert").waitFor();
    assert.equal(
      (await page.getByRole("alert").innerText()).trim(),
      "Invalid username or password.",
    );
    assert.equal(await form.username.inputValue(), "alex");
    assert.equal(await form.password.inputValue(), "wrong-pass");
    // Switching modes clears the error.
    await modeButton("Create user").click();
    assert.equal(await page.getByRole("alert").count(), 0);
  });

  test("with two accounts the list shows both and the username starts empty", async () => {
    await registerUser(page, { username: "bea", password: "second-pass" });
    await signOut(page);
    const form = signInForm(page);
    assert.equal(await form.username.inputValue(), "");
    const options = await form.account.locator("option").allInnerTexts();
    assert.deepEqual(options, ["Select user…", "Alex Moreno (@alex)", "bea (@bea)"]);
    await screenshots("sign-in-two-accounts");
    await form.account.selectOption("alex");
    assert.equal(await form.username.inputValue(), "alex");
    await form.password.fill("first-pass");
    await page.getByRole("button", { name: "Sign in", exact: true }).last().click();
    await page.waitForSelector("[data-nav-path]");
    assert.equal(await page.getByRole("button", { name: "Account menu: Alex Moreno" }).count(), 1);
    assert.deepEqual(problems, []);
    for (const secret of ["first-pass", "second-pass", "wrong-pass", "other-pass"]) {
      assert.ok(!serve.log().includes(secret), `${secret} in the log`);
    }
  });

  test("another user sees none of the first user's project, ledger or title; they come back for their owner", async () => {
    // Signed in as Alex: a title, the demo run and one producer estimate.
    const call = (action, args = {}) =>
      page.evaluate(
        ([a, g]) => window.__ORVEX__.invoke("project_call", { action: a, args: g }),
        [action, args],
      );
    const state = () =>
      page.evaluate(() => window.__ORVEX__.invoke("project_state", {}).then((r) => r.state));
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    await page.locator("[data-nav-path='/script']").click();
    const title = page.getByLabel("Title", { exact: true });
    await title.fill("Alex Only Film");
    await title.blur();
    const department = (await state()).result.budget.departments[0].department;
    await call("setProducerValue", { kind: "estimate", department, amount: 987654 });
    await page.getByTestId("project-title").filter({ hasText: "Alex Only Film" }).waitFor();

    await signOut(page);
    const form = signInForm(page);
    await form.account.selectOption("bea");
    await form.password.fill("second-pass");
    await page.getByRole("button", { name: "Sign in", exact: true }).last().click();
    await page.waitForSelector("[data-nav-path]");
    const bea = await state();
    assert.equal(bea.project.title, "Untitled Project");
    assert.equal(bea.result, null);
    assert.equal(bea.scriptText, "");
    assert.deepEqual(bea.producerLedger, { estimates: {}, actuals: {} });
    assert.equal((await page.getByTestId("project-title").innerText()).trim(), "Untitled Project");
    assert.equal(
      await page.locator("[data-nav-path='/breakdown']").getAttribute("aria-disabled"),
      "true",
    );
    await screenshots("second-user-empty-workspace");

    // Back as Alex: the project, its results and the estimate are restored.
    await signOut(page);
    await form.account.selectOption("alex");
    await form.password.fill("first-pass");
    await page.getByRole("button", { name: "Sign in", exact: true }).last().click();
    await page.getByTestId("project-title").filter({ hasText: "Alex Only Film" }).waitFor();
    const alex = await state();
    assert.notEqual(alex.result, null);
    assert.equal(alex.producerLedger.estimates[department], 987654);
    assert.deepEqual(problems, []);
  });
});

describe("legacy import in the browser", () => {
  before(async () => {
    serve = await startServe({
      env: { ORVEX_MIGRATION_PASSWORD: "install-secret" },
      prepare(home) {
        const legacy = join(home, "Documents", "ORVEX-Studio Documents");
        mkdirSync(legacy, { recursive: true });
        writeFileSync(join(legacy, "nda.txt"), "mutual NDA");
      },
    });
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[1] });
    await page.goto(serve.url);
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test("the first start signs in the producer account and shows the import notice", async () => {
    await page.waitForSelector("[data-nav-path]");
    const notice = page.getByRole("status").filter({ hasText: "Welcome back." });
    assert.equal(
      (await notice.innerText()).replace(/\s+/g, " ").trim(),
      "Welcome back. Legacy documents were imported into this account (producer). Change password by creating a new secure user when ready. Dismiss",
    );
    assert.equal(await page.getByRole("button", { name: "Account menu: Producer" }).count(), 1);
    await screenshots("import-notice");
    await page.getByRole("button", { name: "Dismiss" }).click();
    assert.equal(await notice.count(), 0);
    // The host's session forgets the notice too: a reload does not bring it back.
    const hostMigrated = () =>
      page.evaluate(() => window.__ORVEX__.invoke("session_state", {}).then((s) => s.migrated));
    for (let i = 0; i < 50 && (await hostMigrated()); i += 1) await page.waitForTimeout(50);
    await page.reload();
    await page.waitForSelector("[data-nav-path]");
    assert.equal(await page.getByText("Welcome back.").count(), 0);
  });
});
