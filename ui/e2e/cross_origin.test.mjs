// A page of another origin — even one that somehow knows the access token — cannot reach the
// command endpoint, and cannot show the interface inside a frame.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, describe, test } from "node:test";
import { launchBrowser, startServe } from "./harness.mjs";

let serve;
let chromium;
let other;
let otherBase;

describe("another origin", () => {
  before(async () => {
    serve = await startServe();
    chromium = await launchBrowser();
    // Another site on the same machine: a different port is a different origin.
    other = createServer((_req, res) => {
      res.writeHead(200, { "Content-Type": "text/html" });
      res.end("<!doctype html><title>elsewhere</title><p>elsewhere</p>");
    });
    await new Promise((resolve) => other.listen(0, "127.0.0.1", resolve));
    otherBase = `http://127.0.0.1:${other.address().port}`;
  });
  after(async () => {
    await chromium?.close();
    await serve?.stop();
    await new Promise((resolve) => other?.close(resolve));
  });

  test("cannot run a command, with or without a preflight", async () => {
    const page = await chromium.browser.newPage();
    await page.goto(otherBase + "/");
    const outcomes = await page.evaluate(
      async ({ endpoint, token }) => {
        const body = JSON.stringify({ command: "app_info", args: {} });
        const attempt = (init) =>
          fetch(endpoint, { method: "POST", body, ...init }).then(
            (r) => (r.type === "opaque" ? "opaque" : `status ${r.status}`),
            (e) => `failed: ${e.name}`,
          );
        return {
          // A JSON call with the token header needs the server's permission first.
          withToken: await attempt({
            headers: { "Content-Type": "application/json", "X-Orvex-Token": token },
          }),
          // A "simple" request goes out without asking; its answer stays hidden from the page.
          simple: await attempt({ mode: "no-cors", headers: { "Content-Type": "text/plain" } }),
        };
      },
      { endpoint: serve.base + "/__orvex/invoke", token: serve.token },
    );
    assert.equal(outcomes.withToken, "failed: TypeError");
    assert.equal(outcomes.simple, "opaque");
    await page.close();
    // Neither reached the command table.
    assert.doesNotMatch(serve.log(), /command app_info/);
  });

  test("cannot frame the interface", async () => {
    const page = await chromium.browser.newPage();
    await page.goto(otherBase + "/");
    await page.evaluate((src) => {
      const frame = document.createElement("iframe");
      frame.src = src;
      document.body.appendChild(frame);
      return new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
    }, serve.url);
    const framed = page.frames().find((f) => f !== page.mainFrame());
    assert.ok(framed, "the frame exists");
    // The entry document's title is there from its first byte; a refused frame has none of it.
    assert.notEqual(await framed.title().catch(() => "no document"), "ORVEX-Studio", framed.url());
    assert.equal(await framed.locator("[data-nav-path]").count(), 0);
    await page.close();
    // The interface itself still opens in a tab of its own (at the sign-in screen on first start).
    const own = await chromium.browser.newPage();
    await own.goto(serve.url);
    await own.getByRole("button", { name: "Create user", exact: true }).waitFor();
    await own.close();
  });
});
