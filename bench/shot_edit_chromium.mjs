// Shot edits on the corpus screenplay in headless Chromium against `orvex-studio serve`:
//  - bridge: from the page's call of "updateShot" to the page holding the reply (revision and
//    patches), median of 20;
//  - key press: from a key press on a shot's Technique (handheld <-> dolly, which moves the hybrid
//    total) to the Breakdown header showing the new total, median of 20.
// Run from the project root after a build:  node bench/shot_edit_chromium.mjs [BINARY]
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
process.env.ORVEX_BINARY ??=
  process.argv[2] ?? join(here, "../build/orvex-studio");
const {
  launchBrowser,
  loadScriptInHost,
  registerUser,
  relaySocket,
  startServe,
} = await import("../ui/e2e/harness.mjs");

const corpus = join(here, "../../shared/corpus/big-fish.fountain");
if (!existsSync(corpus)) {
  console.log("corpus screenplay not available; nothing measured");
  process.exit(0);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const serve = await startServe();
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage({
    viewport: { width: 1440, height: 900 },
  });
  // No pushes reach the page. They tell a page about changes made elsewhere; the bridge part below
  // calls the host directly, past the page's store, so each push would make the store fetch that
  // change a second time — a round trip the page never makes for its own actions, whose replies
  // carry the change.
  await relaySocket(page, { toPage: (message) => !message.push });
  await page.goto(serve.url);
  await registerUser(page, { username: "bench" });
  const text = readFileSync(corpus, "utf8");
  await loadScriptInHost(page, text, "big-fish.fountain");
  await page.goto(serve.base + "/breakdown");
  const rows = page.locator("table[aria-label=Scenes] tbody tr");
  await rows.first().waitFor();
  await rows.first().click();

  // Bridge round trips.
  const bridge = await page.evaluate(async () => {
    const first = await window.__ORVEX__.invoke("project_state", {});
    let since = first.revision;
    const scene = first.state.result.breakdown.scenes[0];
    const shot = scene.suggestedShots[0];
    const times = [];
    for (let i = 0; i < 20; i++) {
      const t0 = performance.now();
      const reply = await window.__ORVEX__.invoke("project_call", {
        action: "updateShot",
        args: {
          sceneId: scene.id,
          shotId: shot.id,
          changes: { setupMinutes: 20 + (i % 2) },
        },
        since,
      });
      since = reply.revision;
      times.push(performance.now() - t0);
    }
    // The same path with a command that does no work: what the transport itself costs.
    const idle = [];
    for (let i = 0; i < 20; i++) {
      const t0 = performance.now();
      await window.__ORVEX__.invoke("project_state", { since });
      idle.push(performance.now() - t0);
    }
    return { times, idle };
  });

  // Key presses on the first shot's Technique select.
  await page
    .locator("ul[aria-label=Shots] li button[aria-expanded]")
    .first()
    .click();
  const technique = page.getByTestId("shot-editor").getByLabel("Technique");
  await technique.selectOption("handheld");
  await page.waitForTimeout(300);
  const keyTimes = [];
  for (let i = 0; i < 20; i++) {
    const target = i % 2 === 0 ? "dolly" : "handheld";
    await technique.focus();
    // Arm the watch inside the page and wait until it is in place, so the key press cannot
    // outrun it.
    await page.evaluate(() => {
      const figures = document.querySelector("[data-testid=breakdown-figures]");
      const before = figures.textContent;
      window.__keyTiming = new Promise((resolve) => {
        let t0 = 0;
        document.addEventListener("keydown", () => (t0 = performance.now()), {
          once: true,
          capture: true,
        });
        const observer = new MutationObserver(() => {
          if (t0 && figures.textContent !== before) {
            observer.disconnect();
            resolve(performance.now() - t0);
          }
        });
        observer.observe(figures, {
          subtree: true,
          childList: true,
          characterData: true,
        });
        setTimeout(() => {
          observer.disconnect();
          resolve(Number.NaN);
        }, 5000);
      });
    });
    // Handheld is the option just above dolly: one step down or up toggles them.
    await page.keyboard.press(target === "dolly" ? "ArrowDown" : "ArrowUp");
    keyTimes.push(await page.evaluate(() => window.__keyTiming));
    await page.waitForTimeout(50);
  }
  console.log(
    JSON.stringify({
      scenes: await rows.count(),
      bridgeShotEditMs: {
        median: +median(bridge.times).toFixed(2),
        max: +Math.max(...bridge.times).toFixed(2),
      },
      bridgeNoChangeMs: { median: +median(bridge.idle).toFixed(2) },
      keyPressToHeaderTotalMs: {
        median: +median(keyTimes.filter((t) => !Number.isNaN(t))).toFixed(2),
        max: +Math.max(...keyTimes.filter((t) => !Number.isNaN(t))).toFixed(2),
        // Presses after which the header did not change within five seconds.
        missed: keyTimes.filter((t) => Number.isNaN(t)).length,
      },
    }),
  );
} finally {
  await chromium.close();
  await serve.stop();
}
