// Many tabs on one serve shell: each page holds one socket for its calls and the host's pushes, so
// twenty tabs are all answered (the browser's six connections per host do not apply); a socket
// that drops is opened again, and a page whose host is gone says so.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import {
  BINARY,
  SIZES,
  launchBrowser,
  registerUser,
  startServe,
  takeScreenshots,
} from "./harness.mjs";

const TABS = 20;
// The program names its own version; the bridge must answer the same.
const APP_INFO = execFileSync(BINARY, ["--version"], { encoding: "utf8" }).trim();

let serve;
let chromium;
let context;

const signInScreen = (page) => page.getByRole("button", { name: "Create user", exact: true });
const appInfo = (page) =>
  page.evaluate(() =>
    window.__ORVEX__.invoke("app_info", {}).then(
      (value) => ({ value }),
      (error) => ({ error: error.message }),
    ),
  );

describe("tabs of the serve shell", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
    context = await chromium.browser.newContext({ viewport: SIZES[0] });
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
  });

  test("twenty tabs of the same page are all answered and all told of a change", async () => {
    const tabs = [];
    // The pushes each tab's socket received, and a way to wait for the next one.
    const pushes = [];
    const nextPush = [];
    for (let i = 0; i < TABS; i++) {
      const page = await context.newPage();
      pushes.push([]);
      page.on("websocket", (socket) =>
        socket.on("framereceived", ({ payload }) => {
          const message = JSON.parse(String(payload));
          if (!message.push) return;
          pushes[i].push(message.push);
          nextPush[i]?.(message.push);
        }),
      );
      await page.goto(serve.url);
      tabs.push(page);
    }
    // Every tab's session gate asked the host and shows the sign-in screen.
    await Promise.all(tabs.map((page) => signInScreen(page).waitFor()));
    const answers = await Promise.all(tabs.map(appInfo));
    assert.deepEqual(answers, Array(TABS).fill({ value: APP_INFO }));

    // Signing up in the first tab changes the project store: every tab hears of it.
    const heard = tabs.map((_, i) => new Promise((resolve) => (nextPush[i] = resolve)));
    await registerUser(tabs[0], { username: "tabs" });
    const messages = await Promise.all(heard);
    for (const message of messages) assert.equal(message.workspace, "project");
    const newest = Math.max(...pushes[0].map((m) => m.revision));
    await takeScreenshots(tabs[0], "serve-tabs-first");
    await takeScreenshots(tabs[TABS - 1], "serve-tabs-last");
    // The last tab still answers, and its pushes reached the newest revision.
    assert.deepEqual(await appInfo(tabs[TABS - 1]), { value: APP_INFO });
    assert.ok(
      pushes[TABS - 1].some((m) => m.revision === newest),
      JSON.stringify(pushes[TABS - 1]),
    );
    await Promise.all(tabs.map((page) => page.close()));
  });

  test("a dropped socket is opened again by itself, and the page is answered on it", async () => {
    // A serve shell of its own, signed out whatever the other tests did.
    const own = await startServe();
    const page = await context.newPage();
    const sockets = [];
    let reopened;
    const secondSocket = new Promise((resolve) => (reopened = resolve));
    await page.routeWebSocket(/\/__orvex\/socket$/, (ws) => {
      sockets.push({ page: ws, host: ws.connectToServer() });
      if (sockets.length === 2) reopened();
    });
    await page.goto(own.url);
    await signInScreen(page).waitFor();
    assert.equal(sockets.length, 1);
    sockets[0].host.close();
    await sockets[0].page.close();
    await secondSocket;
    assert.deepEqual(await appInfo(page), { value: APP_INFO });
    assert.equal(sockets.length, 2);
    await takeScreenshots(page, "serve-tabs-reconnected");
    await page.close();
    await own.stop();
  });

  test("with the host gone, a call fails with a text that says so", async () => {
    const gone = await startServe();
    const page = await context.newPage();
    await page.goto(gone.url);
    await signInScreen(page).waitFor();
    await gone.stop();
    const outcome = await appInfo(page);
    assert.match(
      outcome.error ?? "",
      /^ORVEX-Studio does not answer: check that orvex-studio serve/,
    );
    await takeScreenshots(page, "serve-tabs-host-gone");
    await page.close();
  });
});
