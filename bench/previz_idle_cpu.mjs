// The Previz page's CPU use while nothing moves: the demo's previz open in headless Chromium
// against `orvex-studio serve`, left alone for 10 s, then the CPU time every Chromium process
// spent in that window (from /proc), as a percentage of one core. Other pages for comparison.
// Run from the project root after a build:  node bench/previz_idle_cpu.mjs [BINARY]
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
process.env.ORVEX_BINARY ??=
  process.argv[2] ?? join(here, "../build/orvex-studio");
const { launchBrowser, registerUser, startServe } =
  await import("../ui/e2e/harness.mjs");

const TICKS = 100; // clock ticks per second (USER_HZ)
const WINDOW_MS = 10000;

/** User + system CPU ticks of this script's descendants (the browser's processes; the serve
 * shell is measured apart), other people's processes left out. */
function descendantTicks(exclude) {
  const stats = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8")
        .split(") ")[1]
        .split(" ");
      // After the command: state, ppid, ..., utime (14th field of the line), stime (15th).
      stats.set(Number(pid), {
        ppid: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
      });
    } catch {
      // gone meanwhile
    }
  }
  const mine = (pid) => {
    for (let p = pid; p > 1; p = stats.get(p)?.ppid ?? 0) {
      if (p === exclude) return false;
      if (p === process.pid) return pid !== process.pid;
    }
    return false;
  };
  let total = 0;
  for (const [pid, s] of stats) if (mine(pid)) total += s.ticks;
  return total;
}
const chromiumTicks = () => descendantTicks(serve.pid);

async function idleCpu(page, path, ready) {
  await page.goto(serve.base + path);
  await page.waitForSelector(ready);
  await page.waitForTimeout(2000); // let loading and the first frames settle
  const start = chromiumTicks();
  await page.waitForTimeout(WINDOW_MS);
  const used = (chromiumTicks() - start) / TICKS;
  return (100 * used) / (WINDOW_MS / 1000);
}

const serve = await startServe();
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage({
    viewport: { width: 1440, height: 900 },
  });
  await page.goto(serve.url);
  await registerUser(page, { username: "bench" });
  await page.getByRole("button", { name: "Load demo" }).click();
  await page.waitForURL(/\/breakdown$/);
  const previz = await idleCpu(
    page,
    "/previz",
    "[data-testid=previz-viewport][data-drawn]",
  );
  const budget = await idleCpu(page, "/budget", "[data-testid=budget-stats]");
  console.log(
    `previz idle: ${previz.toFixed(1)} % of a core over ${WINDOW_MS / 1000} s`,
  );
  console.log(
    `budget idle: ${budget.toFixed(1)} % of a core over ${WINDOW_MS / 1000} s`,
  );
} finally {
  await chromium.close();
  await serve.stop();
}
