// Browser test of drafts: the producer's work on a scene (shots, methodology, workbench, its locked
// strip) survives a new draft in which that scene moved and changed, the Script page shows what the
// draft changed, and the scene is marked for review in the Breakdown table and details.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  hostProjectState,
  loadScriptInHost,
  openSignedIn,
  SHOTS_DIR,
  takeScreenshots,
} from "./harness.mjs";

let session;
let page;
const problems = [];

const HARBOUR = "EXT. HARBOUR - NIGHT";

const FIRST = [
  [
    "INT. KITCHEN - DAY",
    "MARA stirs a pot of soup while the radio mutters about the storm coming in off the sea tonight.\n\nMARA\nWe close the shutters before dark.",
  ],
  [
    HARBOUR,
    "Waves slam the pier. TOMAS hauls a rope, soaked to the skin, shouting over the wind at nobody in particular while the boats knock together.\n\nTOMAS\nShe's not coming back in this.",
  ],
  [
    "INT. LIGHTHOUSE - NIGHT",
    "The great lamp turns. OLD PELL climbs the last stairs with a lantern, counting each step aloud.\n\nOLD PELL\nNinety one. Ninety two.",
  ],
  [
    "EXT. CLIFF ROAD - DAWN",
    "Mara walks the cliff road alone, the storm spent, gulls wheeling over the broken fence posts.",
  ],
];

// The harbour moves to the end and gains a line; a boat scene comes in before it.
function second() {
  const scenes = FIRST.filter(([h]) => h !== HARBOUR);
  scenes.push([
    "EXT. FISHING BOAT - NIGHT",
    "A trawler pitches in black water. INES clings to the wheel as the mast groans above her.\n\nINES\nHold together. Just hold together.",
  ]);
  scenes.push([HARBOUR, FIRST[1][1] + "\n\nA flare arcs over the water and dies."]);
  return scenes;
}

const fountain = (scenes) =>
  "Title: Harbour Lights\n\n" + scenes.map(([h, body]) => `${h}\n\n${body}\n`).join("\n");

const call = (action, args = {}) =>
  page.evaluate(
    ([a, b]) => window.__ORVEX__.invoke("project_call", { action: a, args: b }),
    [action, args],
  );

const harbourOf = (state) => state.result.breakdown.scenes.find((s) => s.heading === HARBOUR);

describe("drafts", () => {
  before(async () => {
    session = await openSignedIn({ username: "drafts" });
    page = session.page;
    page.on("pageerror", (e) => problems.push(String(e)));
  });
  after(async () => {
    await session?.close();
  });

  test("a new draft keeps the work on a moved, changed scene and says what changed", async () => {
    await loadScriptInHost(page, fountain(FIRST), "harbour.fountain");
    let state = await hostProjectState(page);
    const harbour = harbourOf(state);
    await call("updateShot", {
      sceneId: harbour.id,
      shotId: harbour.suggestedShots[0].id,
      changes: { description: "Flare lights the pier from above" },
    });
    await call("overrideMethodology", { sceneId: harbour.id, methodology: "VOLUME" });
    await call("setSceneReferenceImage", {
      sceneId: harbour.id,
      imageUrl: "data:image/png;base64,AAAA",
      label: "pier.png",
    });
    // On the stripboard the harbour goes to a day of its own after the last and is locked there.
    const lastDay = (await hostProjectState(page)).schedule.days.length;
    await call("moveScheduleStrip", { sceneId: harbour.id, day: lastDay + 1, position: 0 });
    await call("setScheduleStripLocked", { sceneId: harbour.id, locked: true });
    const dayOf = (state, id) => state.schedule.days.findIndex((d) => d.sceneIds.includes(id));
    const lockedDay = dayOf(await hostProjectState(page), harbour.id);
    assert.ok(lockedDay >= lastDay - 1);

    // The next draft arrives through the Script page's upload, as a new draft of this project.
    await page.goto(session.serve.base + "/script");
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Upload & analyze" }).click();
    await (
      await chooser
    ).setFiles({
      name: "harbour-blue.fountain",
      mimeType: "text/plain",
      buffer: Buffer.from(fountain(second())),
    });
    const choice = page.getByRole("dialog", { name: /^Import/ });
    await choice.getByRole("radio", { name: /New draft of this project/ }).check();
    await choice.getByRole("button", { name: "Import" }).click();
    await page.waitForFunction(() => location.pathname === "/breakdown");
    // On the Breakdown page the moved scene carries its mark, in its row and in its details.
    state = await hostProjectState(page);
    const row = page.getByRole("row", { name: /EXT\. HARBOUR - NIGHT.*changed — review/ });
    await row.waitFor();
    assert.equal(await row.getAttribute("data-scene-id"), harbourOf(state).id);
    assert.equal(await page.getByRole("row", { name: /changed — review/ }).count(), 1);
    await takeScreenshots(page, "breakdown-row-to-review");
    await row.click();
    const details = page.getByRole("complementary", { name: "Scene 5 details" });
    await details.getByText("changed — review").waitFor();
    await takeScreenshots(page, "breakdown-scene-to-review");
    await page.locator("[data-nav-path='/script']").click();
    const changed = page.getByRole("region", { name: "What changed" });
    await changed.waitFor();

    state = await hostProjectState(page);
    assert.deepEqual(
      state.revisions.map((r) => r.name),
      ["White", "Blue"],
    );
    const moved = harbourOf(state);
    assert.equal(moved.index, 5);
    assert.equal(moved.suggestedShots[0].description, "Flare lights the pier from above");
    assert.equal(state.result.plan.scenes[4].userOverride, "VOLUME");
    assert.equal(state.previzWorkbench[moved.id].referenceLabel, "pier.png");
    assert.deepEqual(state.reviewSceneIds, [moved.id]);
    // Its strip is still locked on the same day, under its new id.
    assert.deepEqual(state.scheduleEdits.locked, [moved.id]);
    assert.equal(dayOf(state, moved.id), lockedDay);

    const report = state.revisionReport;
    assert.deepEqual(
      report.moved.map((s) => [s.oldIndex, s.newIndex]),
      [[2, 5]],
    );
    assert.deepEqual(
      report.added.map((s) => s.heading),
      ["EXT. FISHING BOAT - NIGHT"],
    );
    assert.deepEqual(report.castAdded, ["INES"]);
    // The page shows the same report.
    await changed.getByRole("region", { name: "Moved" }).getByText(HARBOUR).waitFor();
    await changed
      .getByRole("region", { name: "Added" })
      .getByText("EXT. FISHING BOAT - NIGHT")
      .waitFor();
    await page.getByText("changed — review").waitFor();
    await changed.scrollIntoViewIfNeeded();
    await takeScreenshots(page, "script-revision-report");

    // The report leaves as CSV and PDF (a download in the browser).
    for (const format of ["CSV", "PDF"]) {
      const download = page.waitForEvent("download");
      await changed.getByRole("button", { name: `Export ${format}` }).click();
      const file = await download;
      assert.match(
        file.suggestedFilename(),
        new RegExp(`Revision_Report.*\\.${format.toLowerCase()}$`),
      );
      const path = join(SHOTS_DIR, `revision-report.${format.toLowerCase()}`);
      await file.saveAs(path);
      const bytes = readFileSync(path);
      if (format === "PDF") assert.equal(bytes.subarray(0, 5).toString(), "%PDF-");
      else assert.match(bytes.toString(), /Moved,2,5,,EXT\. HARBOUR - NIGHT/);
    }

    // The producer reviews the scene: the mark goes.
    await page.getByRole("button", { name: "Mark scene 5 reviewed" }).click();
    await page.getByText("changed — review").waitFor({ state: "detached" });
    assert.deepEqual((await hostProjectState(page)).reviewSceneIds, []);

    // An earlier draft opens read-only.
    await page.getByRole("button", { name: "Open the White draft read-only" }).click();
    const viewer = page.getByRole("dialog", { name: "White draft" });
    await viewer
      .getByLabel("Text of the White draft")
      .getByText("INT. LIGHTHOUSE - NIGHT")
      .waitFor();
    await takeScreenshots(page, "script-revision-open");
    await viewer.getByRole("button", { name: "Done" }).click();
    await viewer.waitFor({ state: "detached" });
    assert.deepEqual(problems, []);
  });
});
