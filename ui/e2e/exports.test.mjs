// Browser tests of the Exports page against the serve shell: every card downloads its file (serve
// has no native save dialog, so the saver falls back to a download), the buttons wait while an
// export works, and a success message clears after six seconds.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { openSignedIn, takeScreenshots } from "./harness.mjs";

let session;
let serve;
let page;

const CARDS = [
  {
    title: "Budget topsheet",
    action: "Export CSV",
    kind: "Budget_Topsheet",
    ext: "csv",
    first: "\uFEFFDepartment,Traditional,Hybrid,Delta,Producer Estimate,Producer Actual",
  },
  {
    title: "Full budget",
    action: "Export CSV",
    kind: "Full_Budget",
    ext: "csv",
    first: "\uFEFFDepartment,Account,Description,Qty,Unit,Rate,Total,Scenario,Source,Notes",
  },
  {
    title: "Strategy / ROI report",
    action: "Export .txt",
    kind: "Strategy_ROI_Report",
    ext: "txt",
    first: "ORVEX-STUDIO STRATEGY & ROI REPORT",
  },
  {
    title: "Investor packet",
    action: "Export HTML",
    kind: "Investor_Packet",
    ext: "html",
    first: "<!DOCTYPE html>",
  },
  {
    title: "Methodology plan",
    action: "Export .txt",
    kind: "Methodology_Plan",
    ext: "txt",
    first: "ORVEX-STUDIO METHODOLOGY PLAN",
  },
  {
    title: "Stage shortlist",
    action: "Export CSV",
    kind: "Stage_Shortlist",
    ext: "csv",
    first: "\uFEFFFit,Name,City,Region,Day Rate,Est Total,Disqualified,Reasons",
  },
  {
    title: "Cost optimization",
    action: "Export .txt",
    kind: "Cost_Optimization",
    ext: "txt",
    first: "ORVEX-STUDIO COST OPTIMIZATION SUMMARY",
  },
  {
    title: "Breakdown sheets",
    action: "Export PDF",
    kind: "Breakdown_Sheets",
    ext: "pdf",
    first: "%PDF-",
  },
  {
    title: "Shot list",
    action: "Export CSV",
    kind: "Shot_List",
    ext: "csv",
    first: "\uFEFFScene,Shot,Size,Technique,Lens,Movement,Setup (min),Methodology,Description,VFX",
  },
  { title: "Shot list (PDF)", action: "Export PDF", kind: "Shot_List", ext: "pdf", first: "%PDF-" },
  {
    title: "One-liner",
    action: "Export CSV",
    kind: "One_Liner",
    ext: "csv",
    first: "\uFEFFScene,INT/EXT,Day/Night,Location,Synopsis,Length,Cast,Methodology",
  },
  { title: "One-liner (PDF)", action: "Export PDF", kind: "One_Liner", ext: "pdf", first: "%PDF-" },
  {
    title: "Cast list",
    action: "Export CSV",
    kind: "Cast_List",
    ext: "csv",
    first: "\uFEFFNumber,Name,Tier,Scenes,Dialogue Lines,First Scene",
  },
  { title: "Stripboard", action: "Export PDF", kind: "Stripboard", ext: "pdf", first: "%PDF-" },
  {
    title: "Day out of days",
    action: "Export CSV",
    kind: "Day_Out_of_Days",
    ext: "csv",
    first: /^\uFEFFNumber,Name,Day 1,(Day \d+,)*Work,Hold$/,
  },
  {
    title: "Day out of days (PDF)",
    action: "Export PDF",
    kind: "Day_Out_of_Days",
    ext: "pdf",
    first: "%PDF-",
  },
  {
    title: "Shooting days",
    action: "Export CSV",
    kind: "Shooting_Days",
    ext: "csv",
    first: "\uFEFFDay,Date Offset,Scenes,Pages,Cast,Location",
  },
];

const exportButton = (card) => page.getByRole("button", { name: `${card.action}: ${card.title}` });
const status = () => page.getByRole("status").filter({ has: page.locator("span") });

describe("exports page", () => {
  before(async () => {
    session = await openSignedIn({ username: "exporter" });
    ({ serve, page } = session);
  });

  after(async () => {
    await session?.close();
  });

  test("without a result the page offers the way to the Script page", async () => {
    await page.goto(serve.base + "/exports");
    await page.getByRole("heading", { name: "Nothing to export" }).waitFor();
    const go = page.getByRole("link", { name: "Go to Script" });
    assert.equal(await go.getAttribute("href"), "/script");
    await takeScreenshots(page, "exports-empty");
  });

  test("after the demo run every card downloads its file with the stated name and first line", async () => {
    await page.goto(serve.base + "/script");
    await page.getByRole("button", { name: "Load demo" }).click();
    await page.waitForURL(/\/breakdown$/);
    await page.getByRole("link", { name: "Exports" }).first().click();
    await page.getByRole("heading", { name: "Deliverables" }).waitFor();
    const example = page.getByTestId("export-example");
    await page.waitForFunction(
      () => document.querySelector("[data-testid=export-example]")?.textContent !== "",
    );
    const date = (await example.innerText()).match(/_(\d{4}-\d{2}-\d{2})\.csv$/)?.[1];
    assert.ok(date, "the example names a dated CSV");
    assert.equal(await example.innerText(), `The_Ledger_of_the_Sea_Budget_Topsheet_${date}.csv`);
    await takeScreenshots(page, "exports-ready");

    for (const card of CARDS) {
      const downloaded = page.waitForEvent("download");
      await exportButton(card).click();
      const download = await downloaded;
      const name = `The_Ledger_of_the_Sea_${card.kind}_${date}.${card.ext}`;
      assert.equal(download.suggestedFilename(), name);
      const text = readFileSync(await download.path(), card.ext === "pdf" ? "latin1" : "utf8");
      if (card.ext === "pdf") assert.ok(text.startsWith(card.first), card.title);
      else if (card.first instanceof RegExp)
        assert.match(text.split(/\r?\n/)[0], card.first, card.title);
      else assert.equal(text.split(/\r?\n/)[0], card.first, card.title);
      await status()
        .filter({ hasText: `Downloaded ${name}` })
        .waitFor();
    }
    await takeScreenshots(page, "exports-downloaded");
  });

  test("every export button is disabled while an export works", async () => {
    // Watch the buttons from inside the page: the working state may last only a few frames.
    await page.evaluate(() => {
      const buttons = () => [...document.querySelectorAll("[data-export] button")];
      window.__allDisabledSeen = false;
      const observer = new MutationObserver(() => {
        if (buttons().every((b) => b.disabled)) window.__allDisabledSeen = true;
      });
      observer.observe(document.body, { attributes: true, childList: true, subtree: true });
      window.__stopWatching = () => observer.disconnect();
    });
    const downloaded = page.waitForEvent("download");
    await exportButton(CARDS[0]).click();
    await downloaded;
    await page.waitForFunction(() =>
      [...document.querySelectorAll("[data-export] button")].every((b) => !b.disabled),
    );
    assert.equal(
      await page.evaluate(() => (window.__stopWatching(), window.__allDisabledSeen)),
      true,
    );
    assert.equal(await page.locator("[data-export] button").count(), CARDS.length);
  });

  test("a success message returns to idle after six seconds", async () => {
    const downloaded = page.waitForEvent("download");
    await exportButton(CARDS[5]).click();
    await downloaded;
    const message = status().filter({ hasText: /^Downloaded / });
    await message.waitFor();
    await page.waitForTimeout(4500);
    assert.equal(await message.count(), 1, "still shown after 4.5 s");
    await message.waitFor({ state: "detached", timeout: 3000 });
  });
});
