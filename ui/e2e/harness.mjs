// Starts `orvex-studio serve` on a free loopback port and headless Chromium for the browser tests.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { chromium } from "playwright-core";

export const BINARY =
  process.env.ORVEX_BINARY ?? new URL("../../build/orvex-studio", import.meta.url).pathname;

// Every launch gets a fresh home, so accounts start empty (no legacy import either, unless
// `prepare` fills the home and `env` sets the import password). A test that restarts serve passes
// its own `home` to each launch; such a home is the caller's to remove, `stop` leaves it.
export async function startServe({ env: extra = {}, prepare, home: givenHome } = {}) {
  const home = givenHome ?? mkdtempSync(join(tmpdir(), "orvex-e2e-home-"));
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local/share"),
  };
  delete env.ORVEX_MIGRATION_PASSWORD;
  Object.assign(env, extra);
  prepare?.(home);
  const child = spawn(BINARY, ["serve", "--port", "0"], { stdio: ["ignore", "pipe", "pipe"], env });
  let stderr = "";
  child.stderr.on("data", (d) => (stderr += d));
  const address = await new Promise((resolve, reject) => {
    let out = "";
    const timer = setTimeout(
      () => reject(new Error(`serve printed no address: ${out} ${stderr}`)),
      20000,
    );
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]{64})/);
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[0], base: `http://127.0.0.1:${m[1]}`, token: m[2] });
      }
    });
    child.on("exit", (code) => reject(new Error(`serve exited with ${code}: ${stderr}`)));
  });
  return {
    ...address,
    pid: child.pid,
    home,
    pid: child.pid,
    log: () => stderr,
    async stop() {
      child.kill("SIGTERM");
      await new Promise((r) => (child.exitCode !== null ? r() : child.on("exit", r)));
      if (!givenHome) rmSync(home, { recursive: true, force: true });
    },
  };
}

// Playwright gives every launch a fresh, temporary user-data-dir of its own.
export async function launchBrowser() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  return {
    browser,
    async close() {
      await browser.close();
    },
  };
}

/** The sign-in screen's form fields, found by their labels. */
export function signInForm(page) {
  return {
    account: page.getByLabel("Account", { exact: true }),
    username: page.getByLabel("Username"),
    displayName: page.getByLabel("Display name"),
    password: page.getByLabel("Password", { exact: true }),
    confirm: page.getByLabel("Confirm password"),
  };
}

/** Creates an account on the sign-in screen (switching to "Create user" when needed) and waits
 * for the workspace. */
export async function registerUser(page, { username, password = "secret-pass", displayName = "" }) {
  const modeButton = page.getByRole("button", { name: "Create user", exact: true });
  await modeButton.waitFor();
  if ((await modeButton.getAttribute("aria-pressed")) !== "true") await modeButton.click();
  const form = signInForm(page);
  await form.username.fill(username);
  if (displayName) await form.displayName.fill(displayName);
  await form.password.fill(password);
  await form.confirm.fill(password);
  await page.getByRole("button", { name: "Create account & continue" }).click();
  await page.waitForSelector("[data-nav-path]");
}

/** Opens the account menu and signs out; waits for the sign-in screen. */
export async function signOut(page) {
  await page.getByRole("button", { name: /^Account menu/ }).click();
  await page.getByRole("menuitem", { name: "Sign out" }).click();
  await page.getByRole("button", { name: "Sign in", exact: true }).first().waitFor();
}

/** The two window sizes every page is looked at in. */
export const SIZES = [
  { width: 1440, height: 900 },
  { width: 1100, height: 700 },
];

export const SHOTS_DIR =
  process.env.ORVEX_E2E_SHOTS ??
  process.env.ORVEX_E2E_SCREENSHOTS ??
  join(dirname(new URL(import.meta.url).pathname), "../../build/screenshots");

/** Screenshots of the page at both sizes as `{name}-{width}x{height}.png`; the page is left at
 * the first size. */
export async function takeScreenshots(page, name) {
  mkdirSync(SHOTS_DIR, { recursive: true });
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(SHOTS_DIR, `${name}-${size.width}x${size.height}.png`) });
  }
  await page.setViewportSize(SIZES[0]);
}

/** A serve shell, a browser and a page signed in as a new user (`serveOptions` go to
 * `startServe`). */
export async function openSignedIn({ username, serveOptions } = {}) {
  const serve = await startServe(serveOptions);
  const chromium = await launchBrowser();
  const page = await chromium.browser.newPage({ viewport: SIZES[0] });
  await page.goto(serve.url);
  await registerUser(page, { username });
  return {
    serve,
    chromium,
    page,
    async close() {
      await chromium.close();
      await serve.stop();
    },
  };
}

/** Passes the page's socket through the test, for pages opened (or reloaded) after the call.
 * Each call the page sends goes to `toHost(call)` (the parsed message) and each message from the
 * host to `toPage(message)`: a message goes on when the function's result (or the promise it
 * returns) is true, and is dropped otherwise. */
export async function relaySocket(page, { toHost = () => true, toPage = () => true } = {}) {
  await page.routeWebSocket(/\/__orvex\/socket$/, (ws) => {
    const host = ws.connectToServer();
    ws.onMessage(async (text) => {
      if (await toHost(JSON.parse(text))) host.send(text);
    });
    host.onMessage(async (text) => {
      if (await toPage(JSON.parse(text))) ws.send(text);
    });
    ws.onClose((code, reason) => host.close({ code, reason }));
    host.onClose((code, reason) => ws.close({ code, reason }));
  });
}

/** The project store as the host holds it. */
export async function hostProjectState(page) {
  const reply = await page.evaluate(() => window.__ORVEX__.invoke("project_state", {}));
  return reply.state;
}

/**
 * Loads a screenplay into the host's project store and runs it, as the Script page would, and
 * resolves once the run has ended (the host runs it on its worker and answers other calls meanwhile).
 */
export async function loadScriptInHost(page, text, fileName = null) {
  await page.evaluate(
    async ([t, name]) => {
      const invoke = window.__ORVEX__.invoke;
      let reply = await invoke("project_call", {
        action: "loadScript",
        args: { text: t, format: "fountain", fileName: name, options: { autoRun: true } },
      });
      // Asks for what changed since the revision held, until the status moves on.
      let revision = reply.revision;
      let status = reply.state.status;
      while (status === "running") {
        const next = await invoke("project_state", { since: revision });
        revision = next.revision;
        if (next.state) status = next.state.status;
        for (const op of next.patches ?? []) if (op.path === "/status") status = op.value;
      }
    },
    [text, fileName],
  );
}
