// Large screenplays through `orvex-studio serve`, over its HTTP command endpoint (as a page's
// calls arrive), on scripts from bench/make_script.mjs:
//  - load: a 10,000-scene script from the "loadScript" call to the host's "ready", and then the
//    page's catching up (the patches from the revision it held before the load) and a fresh
//    page's whole state; medians of RUNS loads;
//  - other calls during a load: the slowest answer to a cheap call made while the run goes on;
//  - edit: "updateShot" on a 4,000-scene script, from the call to its reply (revision and
//    patches), median and slowest of 20.
// Beside each wall time the CPU time the serve process spent (from /proc), which other work on
// the machine does not inflate.
// Run from the project root after a build:  node bench/serve_large_script.mjs [BINARY] [RUNS]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
process.env.ORVEX_BINARY ??= process.argv[2] ?? join(here, "../build/orvex-studio");
const runs = Number(process.argv[3] ?? 5);
const { startServe } = await import("../ui/e2e/harness.mjs");

const serveCpuMs = () => {
  const fields = readFileSync(`/proc/${serve.pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) * 10; // utime + stime, in 10 ms ticks
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
const work = mkdtempSync(join(tmpdir(), "orvex-bench-"));
const script = (scenes) => {
  const file = join(work, `${scenes}.fountain`);
  execFileSync("node", [join(here, "make_script.mjs"), file, "--scenes", String(scenes)]);
  return readFileSync(file, "utf8");
};

// One serve at a time, each in a fresh home folder with a fresh account.
let serve = null;
let bytesIn = 0;
async function invoke(command, args = {}) {
  const response = await fetch(`${serve.base}/__orvex/invoke`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      "X-Orvex-Token": serve.token,
    },
    body: JSON.stringify({ command, args }),
  });
  const text = await response.text();
  bytesIn = text.length;
  const body = JSON.parse(text);
  if (!body.ok) throw new Error(`${command}: ${body.error}`);
  return body.value;
}
const call = (action, args, since) => invoke("project_call", { action, args, since });
async function freshServe() {
  await serve?.stop();
  serve = await startServe();
  await invoke("session_call", {
    action: "register",
    args: { username: "bench", password: "bench-password" },
  });
}

// Follows the store's revisions until its status leaves "running"; returns the revision.
async function untilSettled(revision, status) {
  while (status === "running") {
    const next = await invoke("project_state", { since: revision });
    revision = next.revision;
    if (next.state) status = next.state.status;
    for (const op of next.patches ?? []) if (op.path === "/status") status = op.value;
  }
  if (status !== "ready") throw new Error(`the run ended "${status}"`);
  return revision;
}

try {
  const large = script(10000);
  const loads = [];
  const catchUps = [];
  const wholes = [];
  const during = [];
  const loadCpu = [];
  const catchUpCpu = [];
  const wholeCpu = [];
  let catchUpBytes = 0;
  let wholeBytes = 0;
  for (let i = 0; i < runs; i++) {
    await freshServe();
    const held = (await invoke("project_state", {})).revision;
    const t0 = performance.now();
    const cpu0 = serveCpuMs();
    let answered = false;
    const loading = call(
      "loadScript",
      { text: large, format: "fountain", options: { autoRun: true } },
      held,
    ).finally(() => (answered = true));
    // Cheap calls (a label) while the load is answered and the run goes on, each waiting for
    // its answer before the next.
    let slowest = 0;
    const cheap = async () => {
      const c0 = performance.now();
      await invoke("analysis_genre_label", { genre: "sci-fi" });
      slowest = Math.max(slowest, performance.now() - c0);
    };
    await cheap();
    while (!answered) await cheap();
    const loaded = await loading;
    let status = "running";
    for (const op of loaded.patches ?? []) if (op.path === "/status") status = op.value;
    let revision = loaded.revision;
    while (status === "running") {
      const next = await invoke("project_state", { since: revision });
      revision = next.revision;
      for (const op of next.patches ?? []) if (op.path === "/status") status = op.value;
      await cheap();
    }
    revision = await untilSettled(revision, status);
    loads.push(performance.now() - t0);
    loadCpu.push(serveCpuMs() - cpu0);
    during.push(slowest);
    const c0 = performance.now();
    const cpu1 = serveCpuMs();
    await invoke("project_state", { since: held });
    catchUps.push(performance.now() - c0);
    catchUpCpu.push(serveCpuMs() - cpu1);
    catchUpBytes = bytesIn;
    const w0 = performance.now();
    const cpu2 = serveCpuMs();
    const whole = await invoke("project_state", {});
    wholes.push(performance.now() - w0);
    wholeCpu.push(serveCpuMs() - cpu2);
    wholeBytes = bytesIn;
    if (whole.state.result.breakdown.scenes.length !== 10000) throw new Error("not 10,000 scenes");
  }
  console.log(
    `10,000 scenes (medians of ${runs}; wall / serve CPU): ` +
      `load to ready ${ms(median(loads))} / ${ms(median(loadCpu))}, ` +
      `page catching up ${ms(median(catchUps))} / ${ms(median(catchUpCpu))} ` +
      `(${(catchUpBytes / 1e6).toFixed(1)} MB), ` +
      `whole state ${ms(median(wholes))} / ${ms(median(wholeCpu))} ` +
      `(${(wholeBytes / 1e6).toFixed(1)} MB); ` +
      `slowest other call during the load ${ms(Math.max(...during))}`,
  );

  await freshServe();
  const before = (await invoke("project_state", {})).revision;
  const loaded = await call(
    "loadScript",
    { text: script(4000), format: "fountain", options: { autoRun: true } },
    before,
  );
  let status = "running";
  for (const op of loaded.patches ?? []) if (op.path === "/status") status = op.value;
  let since = await untilSettled(loaded.revision, status);
  const first = await invoke("project_state", {});
  since = first.revision;
  const scene = first.state.result.breakdown.scenes[1];
  const shot = scene.suggestedShots[0];
  const edits = [];
  const editCpu = [];
  for (let i = 0; i < 20; i++) {
    const t0 = performance.now();
    const cpu0 = serveCpuMs();
    const reply = await call(
      "updateShot",
      {
        sceneId: scene.id,
        shotId: shot.id,
        changes: { setupMinutes: 20 + (i % 2) },
      },
      since,
    );
    edits.push(performance.now() - t0);
    editCpu.push(serveCpuMs() - cpu0);
    if (!reply.patches) throw new Error("the edit's reply holds no patches");
    since = reply.revision;
  }
  console.log(
    `4,000 scenes: shot edit ${ms(median(edits))} median, ${ms(Math.max(...edits))} slowest ` +
      `of 20 (serve CPU ${ms(median(editCpu))} median)`,
  );
} finally {
  await serve?.stop();
  rmSync(work, { recursive: true, force: true });
}
