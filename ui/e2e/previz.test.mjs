// Browser tests of the Previz page against the real serve shell and its project store, on the
// demo, drawn with Chromium's software WebGL.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { chromium as playwright } from "playwright-core";
import { registerUser, startServe } from "./harness.mjs";

const SHOTS_DIR =
  process.env.ORVEX_E2E_SHOTS ??
  join(dirname(new URL(import.meta.url).pathname), "../../build/screenshots");
const CORPUS = join(process.env.ORVEX_SHARED_DIR ?? "/work/shared", "corpus/big-fish.fountain");
const SIZES = [
  { width: 1440, height: 900 },
  { width: 1100, height: 700 },
];
// A 1×1 PNG.
const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
  "base64",
);

let serve;
let browser;
let page;

async function screenshots(name) {
  mkdirSync(SHOTS_DIR, { recursive: true });
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await page.waitForTimeout(300);
    await page.screenshot({
      path: join(SHOTS_DIR, `previz-${name}-${size.width}x${size.height}.png`),
    });
  }
  await page.setViewportSize(SIZES[0]);
}

/** The project store's state, read from the host. */
async function storeState() {
  const reply = await page.evaluate(() => window.__ORVEX__.invoke("project_state", {}));
  return reply.state;
}

async function until(read, accept, what) {
  let last;
  for (let i = 0; i < 200; i++) {
    last = await read();
    if (accept(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: last value ${JSON.stringify(last)}`);
}

const activeCam = (s) =>
  s.previz.cameras.find((c) => c.shotId === s.previz.activeShotId) ?? s.previz.cameras[0];
const drawn = () => page.getByTestId("previz-viewport").getAttribute("data-drawn");
const tab = (name) => page.getByRole("tab", { name, exact: true }).click();

async function openPreviz() {
  await page.locator('[data-nav-path="/previz"]').first().click();
  await page.getByTestId("previz-viewport").waitFor();
}

async function pickScene(id, state) {
  const scene = state.result.breakdown.scenes.find((s) => s.id === id);
  await page
    .getByRole("list", { name: "Scenes" })
    .getByRole("button")
    .nth(state.result.breakdown.scenes.indexOf(scene))
    .click();
  await until(storeState, (s) => s.previz?.sceneId === id, "previz of the picked scene");
  await until(
    () => page.getByTestId("previz-heading").innerText(),
    (t) => t === scene.heading.replace(/\s+/g, " ").trim(),
    "heading",
  );
}

/** Share of the canvas's pixels that differ from the background colour #0a0a0c. */
async function litShare() {
  const png = await page.locator("[data-testid=previz-viewport] canvas").screenshot();
  return page.evaluate(async (b64) => {
    const blob = new Blob([Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0))], {
      type: "image/png",
    });
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext("2d");
    ctx.drawImage(bitmap, 0, 0);
    const px = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let lit = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (Math.abs(px[i] - 10) + Math.abs(px[i + 1] - 10) + Math.abs(px[i + 2] - 12) > 24) lit++;
    }
    return lit / (px.length / 4);
  }, png.toString("base64"));
}

describe("previz page on the demo", () => {
  let state;

  before(async () => {
    serve = await startServe();
    browser = await playwright.launch({
      executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      args: [
        "--headless",
        "--no-sandbox",
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--no-first-run",
      ],
    });
    page = await browser.newPage({ viewport: SIZES[0] });
    // Counts the WebGL contexts the page makes and loses.
    await page.addInitScript(() => {
      window.__gl = { contexts: [] };
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        const ctx = original.call(this, kind, ...rest);
        if (ctx && /webgl/.test(kind) && !window.__gl.contexts.includes(ctx))
          window.__gl.contexts.push(ctx);
        return ctx;
      };
    });
    await page.goto(serve.url);
    await registerUser(page, { username: "previz" });
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    // A stage gives the volume its wall.
    await page.locator('[data-nav-path="/stages"]').first().click();
    await page.getByTestId("stage-card").first().click();
    await until(
      storeState,
      (s) => s.selectedStageId !== null && s.previz !== null,
      "stage selected",
    );
    state = await storeState();
  });

  after(async () => {
    await browser?.close();
    await serve?.stop();
  });

  test("the canvas draws the scene; the overlays show the heading and the stage line", async () => {
    // Hold the renderer's code back: the knot stands in until it arrives.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route(/PrevizViewport-[^/]*\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.locator('[data-nav-path="/previz"]').first().click();
    const knot = page.getByRole("status", { name: "Loading the 3D view" });
    await knot.waitFor();
    assert.equal(await knot.locator("path").getAttribute("stroke"), "#8b5cf6");
    release();
    await page.locator("[data-testid=previz-viewport] canvas").waitFor();
    assert.equal(await knot.count(), 0);
    await page.unrouteAll();
    assert.equal(await page.getByTestId("previz-viewport").getAttribute("data-webgl"), "on");
    await page.waitForTimeout(500);
    assert.ok((await litShare()) > 0.02, "canvas shows more than the background");
    const scene = state.result.breakdown.scenes.find((s) => s.id === state.previz.sceneId);
    assert.equal(await page.getByTestId("previz-heading").innerText(), scene.heading);
    const stage = state.result.stages.find((m) => m.option.id === state.selectedStageId).option;
    assert.ok(
      (await page.getByTestId("previz-stage").innerText()).startsWith(`Stage: ${stage.name}`),
    );
    assert.match(await page.getByTestId("previz-title").textContent(), /F4 · Production previz/);
  });

  test("the volume toggle hides the wall, ceiling and floor; the stage line stays", async () => {
    const scene = state.result.breakdown.scenes.find(
      (s) => state.result.plan.scenes.find((p) => p.sceneId === s.id).recommended !== "PRACTICAL",
    );
    await pickScene(scene.id, state);
    const s = await storeState();
    assert.ok(s.previz.volumeMock.wall, "the stage has a wall");
    await until(drawn, (d) => d.includes("volume-mock"), "volume mock drawn");
    const stageLine = await page.getByTestId("previz-stage").innerText();
    const volume = page.getByRole("button", { name: "Volume" });
    await volume.click();
    assert.equal(await volume.getAttribute("aria-pressed"), "false");
    await until(drawn, (d) => !d.includes("volume-mock"), "volume mock removed");
    assert.equal(await page.getByTestId("previz-stage").innerText(), stageLine);
    await volume.click();
    await until(drawn, (d) => d.includes("volume-mock"), "volume mock back");
  });

  test("five nudges In move the camera 2 m toward the wall; the warnings stay", async () => {
    await tab("Camera");
    const before = activeCam(await storeState());
    for (let i = 1; i <= 5; i++) {
      await page.getByRole("button", { name: "In", exact: true }).click();
      const z = before.position[2] - 0.4 * i;
      await until(storeState, (s) => Math.abs(activeCam(s).position[2] - z) < 1e-6, `nudge ${i}`);
      // The next nudge starts from what the panel shows.
      await until(
        () => page.getByTestId("camera-position").innerText(),
        (t) => t.endsWith(`, ${z.toFixed(1)}]`),
        "read-out",
      );
    }
    const after = activeCam(await storeState());
    assert.deepEqual(after.position.slice(0, 2), before.position.slice(0, 2));
    assert.ok(Math.abs(after.position[2] - (before.position[2] - 2)) < 1e-6);
    assert.deepEqual(after.warnings, before.warnings);
    const z = (before.position[2] - 2).toFixed(1);
    assert.match(
      await page.getByTestId("camera-position").innerText(),
      new RegExp(`, ${z.replace(".", "\\.")}\\]$`),
    );
  });

  test("applying a saved view of another shot switches the active camera and moves it back", async () => {
    const s0 = await storeState();
    const scene = s0.result.breakdown.scenes.find((s) => s.id === s0.previz.sceneId);
    assert.ok(scene.suggestedShots.length >= 2, "the scene has two shots");
    const [first, second] = scene.suggestedShots;
    await tab("Shots");
    await page.getByRole("list", { name: "Shots" }).getByRole("button").nth(1).click();
    await tab("Boards");
    await page.getByLabel("Label for next save").fill("Second shot view");
    await page.getByRole("button", { name: "Save current view" }).click();
    const saved = await until(
      storeState,
      (s) => s.previzWorkbench[scene.id]?.savedViews.some((v) => v.label === "Second shot view"),
      "view saved",
    );
    const view = saved.previzWorkbench[scene.id].savedViews.find(
      (v) => v.label === "Second shot view",
    );
    assert.equal(view.shotId, second.id);
    assert.equal(await page.getByLabel("Label for next save").inputValue(), "");
    // Move the second camera away, then go back to the first shot.
    await tab("Camera");
    await page.getByRole("button", { name: "Out", exact: true }).click();
    await until(
      storeState,
      (s) => s.previz.cameras[1].position[2] !== view.position[2],
      "second camera moved",
    );
    await tab("Shots");
    await page.getByRole("list", { name: "Shots" }).getByRole("button").nth(0).click();
    assert.equal(
      await page
        .getByRole("list", { name: "Shots" })
        .getByRole("button")
        .nth(0)
        .getAttribute("aria-pressed"),
      "true",
    );
    await tab("Boards");
    await page.getByRole("button", { name: "Apply Second shot view" }).click();
    const s = await until(
      storeState,
      (st) => st.previz.activeShotId === second.id,
      "active shot switched",
    );
    assert.deepEqual(activeCam(s).position, view.position);
    await tab("Shots");
    assert.equal(
      await page
        .getByRole("list", { name: "Shots" })
        .getByRole("button")
        .nth(1)
        .getAttribute("aria-pressed"),
      "true",
    );
    assert.notEqual(first.id, second.id);
  });

  test("light levels and the reference image survive a scene switch; the local shot is cleared", async () => {
    const s0 = await storeState();
    const sceneId = s0.previz.sceneId;
    const other = s0.result.breakdown.scenes.find((s) => s.id !== sceneId);
    await tab("Lights");
    await page.getByLabel("Key").fill("2");
    await until(
      storeState,
      (s) => s.previzWorkbench[sceneId]?.lighting.key === 2,
      "key level stored",
    );
    await tab("Ref");
    await page
      .getByTestId("reference-file")
      .setInputFiles({ name: "palace.png", mimeType: "image/png", buffer: PNG });
    await until(
      () => page.getByTestId("previz-title").innerText(),
      (t) => t.includes("Ref: palace.png"),
      "ref label",
    );
    // The plate itself: the image loads under the page's content-security policy.
    await until(drawn, (d) => d.includes("reference-plate"), "reference plate drawn");
    await tab("Shots");
    const shots = page.getByRole("list", { name: "Shots" }).getByRole("button");
    await shots.nth(0).click();
    await pickScene(other.id, s0);
    await pickScene(sceneId, s0);
    const s = await storeState();
    assert.equal(s.previz.lightingLevels.key, 2);
    assert.match(s.previz.referenceImageUrl, /^data:image\/png;base64,/);
    assert.match(await page.getByTestId("previz-title").innerText(), /Ref: palace\.png/);
    // The local shot is gone: the record's active shot is shown again.
    const activeIndex = s.result.breakdown.scenes
      .find((x) => x.id === sceneId)
      .suggestedShots.findIndex((x) => x.id === s.previz.activeShotId);
    assert.equal(await shots.nth(activeIndex).getAttribute("aria-pressed"), "true");
    await tab("Lights");
    assert.match(await page.getByText("Key", { exact: true }).locator("..").innerText(), /2\.00/);
    await tab("Ref");
    await page.getByTestId("reference-label").waitFor();
  });

  test("a file that is not an image is refused", async () => {
    await tab("Ref");
    await page
      .getByTestId("reference-file")
      .setInputFiles({ name: "fake.png", mimeType: "image/png", buffer: Buffer.from("<svg/>") });
    assert.equal(
      await page.getByRole("alert").innerText(),
      "That file is not a PNG, JPEG or WebP image.",
    );
    assert.equal(await page.getByTestId("reference-label").innerText(), "palace.png");
  });

  test("screenshots of a PRACTICAL, a HYBRID and a VOLUME scene", async () => {
    for (const methodology of ["PRACTICAL", "HYBRID", "VOLUME"]) {
      const plan = state.result.plan.scenes.find(
        (p) => (p.userOverride ?? p.recommended) === methodology,
      );
      if (!plan) continue;
      await pickScene(plan.sceneId, state);
      await tab("Shots");
      await page.waitForTimeout(300);
      await screenshots(methodology.toLowerCase());
    }
    await tab("Boards");
    await screenshots("boards");
  });

  test("leaving and re-entering twenty times leaves no WebGL context behind", async (t) => {
    const cdp = await page.context().newCDPSession(page);
    const heap = async () => {
      await cdp.send("HeapProfiler.collectGarbage");
      return (await cdp.send("Runtime.getHeapUsage")).usedSize;
    };
    const live = () =>
      page.evaluate(() => window.__gl.contexts.filter((c) => !c.isContextLost()).length);
    await page.locator('[data-nav-path="/breakdown"]').first().click();
    await until(live, (n) => n === 0, "contexts released on leave");
    const heapBefore = await heap();
    for (let i = 0; i < 20; i++) {
      await openPreviz();
      await page.locator("[data-testid=previz-viewport] canvas").waitFor();
      await page.locator('[data-nav-path="/breakdown"]').first().click();
      await page.getByTestId("previz-viewport").waitFor({ state: "detached" });
    }
    await until(live, (n) => n === 0, "contexts released after 20 visits");
    const heapAfter = await heap();
    const made = await page.evaluate(() => window.__gl.contexts.length);
    t.diagnostic(
      `heap ${(heapBefore / 1e6).toFixed(2)} MB -> ${(heapAfter / 1e6).toFixed(2)} MB; contexts made ${made}, live 0`,
    );
    assert.ok(heapAfter - heapBefore < 4e6, `heap grew ${heapAfter - heapBefore} bytes`);
  });
  test(
    "frame time while orbiting the corpus's busiest scene",
    { skip: !existsSync(CORPUS) && "corpus absent" },
    async (t) => {
      await page.goto(serve.base + "/script");
      // Typing 150 KB through fill() is slow; set the value as a paste would.
      await page.getByLabel("Screenplay text").evaluate(
        (el, text) => {
          Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set.call(
            el,
            text,
          );
          el.dispatchEvent(new Event("input", { bubbles: true }));
        },
        readFileSync(CORPUS, "utf8"),
      );
      await page.getByRole("button", { name: "Run full pipeline" }).click();
      const s = await until(
        storeState,
        (st) => st.status === "ready" && st.result?.breakdown.scenes.length > 20,
        "corpus analysed",
      );
      const weight = (sc) => Math.min(6, sc.characters.length) + sc.suggestedShots.length;
      const busiest = s.result.breakdown.scenes.reduce((a, b) => (weight(b) > weight(a) ? b : a));
      await openPreviz();
      await pickScene(busiest.id, s);
      const box = await page.locator("[data-testid=previz-viewport] canvas").boundingBox();
      const cx = box.x + box.width / 2;
      const cy = box.y + box.height / 2;
      await page.evaluate(() => {
        window.__frames = [];
        const step = (t) => {
          window.__frames.push(t);
          if (window.__frames.length < 100000) window.__frameLoop = requestAnimationFrame(step);
        };
        window.__frameLoop = requestAnimationFrame(step);
      });
      await page.mouse.move(cx, cy);
      await page.mouse.down();
      for (let i = 0; i < 120; i++)
        await page.mouse.move(cx + 200 * Math.sin(i / 12), cy + 40 * Math.cos(i / 9));
      await page.mouse.up();
      const frames = await page.evaluate(() => {
        cancelAnimationFrame(window.__frameLoop);
        return window.__frames;
      });
      const gaps = frames
        .slice(1)
        .map((f, i) => f - frames[i])
        .sort((a, b) => a - b);
      assert.ok(gaps.length > 10, "frames were drawn while orbiting");
      const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
      const p95 = gaps[Math.floor(gaps.length * 0.95)];
      t.diagnostic(
        `scene ${busiest.index} (${busiest.characters.length} characters, ${busiest.suggestedShots.length} shots): ` +
          `${gaps.length} frames, mean ${mean.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms`,
      );
    },
  );
});
