// Browser tests of the Documents page against the real serve shell: the library on disk, documents
// made from templates with drawn and typed signatures, rename, search, sizes, e-mail and delete.
// Stand-in xdg-open / xdg-email on PATH record what the page would hand to the desktop.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  chmodSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { SIZES, launchBrowser, registerUser, startServe, takeScreenshots } from "./harness.mjs";

let serve;
let chromium;
let page;
let bin;

const screenshots = (name) => takeScreenshots(page, name);

/** Programs that write their argument vector (NUL-separated) to bin/<name>.args. */
function installStandIns() {
  const dir = mkdtempSync(join(tmpdir(), "orvex-e2e-bin-"));
  for (const name of ["xdg-open", "xdg-email"]) {
    const script = join(dir, name);
    writeFileSync(script, `#!/bin/sh\nprintf '%s\\0' "$@" > "${dir}/${name}.args"\nexit 0\n`);
    chmodSync(script, 0o755);
  }
  return dir;
}

async function argsOf(name) {
  const file = join(bin, `${name}.args`);
  for (let i = 0; i < 100 && !existsSync(file); i++) await page.waitForTimeout(50);
  const args = readFileSync(file, "utf8").split("\0").slice(0, -1);
  rmSync(file);
  return args;
}

/** The size text the list must show for a file on disk (1,024-byte units, one decimal). */
function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(1)} MB`;
}

const row = (name) =>
  page.locator("li[data-doc-id]", {
    has: page.getByTestId("doc-name").getByText(name, { exact: true }),
  });

async function waitForMessage(text) {
  await page.getByTestId("library-message").getByText(text, { exact: true }).waitFor();
}

const toggleReads = (text) =>
  page
    .getByTestId("select-toggle")
    .filter({ hasText: new RegExp(`^${text}$`) })
    .waitFor();
const shownReads = (text) =>
  page
    .getByTestId("shown-count")
    .filter({ hasText: new RegExp(`^${text}$`) })
    .waitFor();

async function libraryRoot() {
  return (await page.getByTestId("library-root").innerText()).trim();
}

async function pdfText(path) {
  return execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
}

/** Draws a short zig-zag stroke on a signature surface with pointer events. */
async function drawOn(surface) {
  const box = await surface.boundingBox();
  await page.mouse.move(box.x + 30, box.y + 80);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++)
    await page.mouse.move(box.x + 30 + i * 15, box.y + (i % 2 ? 30 : 90), { steps: 3 });
  await page.mouse.up();
}

/** Every visible control in `scope` has an accessible name. */
async function assertNamedControls(scope) {
  const unnamed = await scope.evaluate((root) => {
    const controls = root.querySelectorAll(
      "button, input, select, textarea, [role=checkbox], [role=tab]",
    );
    return [...controls]
      .filter((el) => el.getClientRects().length > 0 && el.type !== "hidden")
      .filter((el) => {
        const labelled =
          el.getAttribute("aria-label") || el.getAttribute("aria-labelledby") || el.labels?.length;
        return !labelled && !el.textContent.trim() && !el.getAttribute("title");
      })
      .map((el) => el.outerHTML.slice(0, 120));
  });
  assert.deepEqual(unnamed, []);
}

async function chooseTemplate(name) {
  await page.getByRole("tab", { name: /^Templates/ }).click();
  await page.getByRole("button", { name: `${name}: use this template` }).click();
  await page.getByRole("dialog").waitFor();
}

describe("documents page", () => {
  before(async () => {
    bin = installStandIns();
    serve = await startServe({
      env: {
        PATH: `${bin}:${process.env.PATH}`,
        DBUS_SESSION_BUS_ADDRESS: "unix:path=/nonexistent-orvex-bus",
      },
    });
    chromium = await launchBrowser();
    page = await chromium.browser.newPage({ viewport: SIZES[0] });
    await page.goto(serve.url);
    await registerUser(page, { username: "docs-producer" });
  });

  after(async () => {
    await chromium?.close();
    await serve?.stop();
    if (bin) rmSync(bin, { recursive: true, force: true });
  });

  test("an empty library names its folder and offers templates and uploads", async () => {
    await page.goto(serve.base + "/documents");
    await page.getByText("No documents yet").waitFor();
    const root = await libraryRoot();
    assert.ok(root.startsWith(serve.home), root);
    assert.ok(existsSync(join(root, "Releases")), "the category folders exist");
    assert.equal(await page.getByTestId("shown-count").innerText(), "0 shown");
    assert.equal(await page.getByRole("button", { name: "Email selected" }).isDisabled(), true);
    assert.equal(
      await page
        .getByRole("tab", { name: /^Your library/ })
        .getByTestId("view-chip")
        .count(),
      0,
    );
    await assertNamedControls(page.locator("main"));
    await screenshots("documents-empty");

    await page.getByRole("tab", { name: /^Templates/ }).click();
    const cards = page.locator("[data-template-id]");
    await cards.nth(7).waitFor();
    assert.equal(await cards.count(), 8);
    assert.match(await page.getByRole("tab", { name: /^Templates/ }).innerText(), /8/);
    await screenshots("documents-templates");
  });

  test("a drawn and a typed signature make a signed PDF in the template's folder", async () => {
    await chooseTemplate("Talent Release Form");
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel("Primary party (talent, owner, vendor, crew…)").fill("Zoë Ålvarez");
    await dialog.getByLabel("Producer / production company").fill("Moth Films");
    await dialog.getByLabel("Notes").fill("Two shoot days");
    assert.match(await dialog.getByLabel("Date").inputValue(), /^[A-Z][a-z]+ \d{1,2}, \d{4}$/);
    await assertNamedControls(dialog);
    await screenshots("documents-dialog-details");

    await dialog.getByRole("button", { name: "Next: signatures" }).click();
    const talent = dialog.getByRole("region", { name: "Talent signature" });
    const witness = dialog.getByRole("region", { name: "Producer witness (optional)" });
    assert.equal(await talent.getByLabel("Signer legal name").inputValue(), "Zoë Ålvarez");
    // Nothing captured yet: the signed PDF cannot be made.
    assert.equal(
      await dialog.getByRole("button", { name: "Create signed PDF" }).isDisabled(),
      true,
    );
    await drawOn(talent.getByTestId("signature-surface"));
    await talent.getByTestId("captured-note").waitFor();
    await witness.getByRole("button", { name: "Type" }).click();
    // Choosing "Type" signs with the pre-filled name the preview shows.
    await witness.getByTestId("captured-note").waitFor();
    assert.equal(await witness.getByTestId("typed-preview").innerText(), "Moth Films");
    await dialog
      .getByText(
        "2 signature(s) ready — preview appears on the PDF and an attestation page is appended.",
      )
      .waitFor();
    await assertNamedControls(dialog);
    await screenshots("documents-dialog-signatures");

    await dialog.getByRole("button", { name: "Create signed PDF" }).click();
    await waitForMessage(
      "Created signed PDF “Talent Release Form — Zoë Ålvarez” in Releases · 2 signature(s)",
    );
    assert.equal(await page.getByRole("dialog").count(), 0);
    assert.equal(await page.getByLabel("Category").inputValue(), "Releases");

    const file = join(await libraryRoot(), "Releases", "Talent_Release_Form_Zoë_Ålvarez.pdf");
    assert.deepEqual(await argsOf("xdg-open"), [file]);
    const created = row("Talent Release Form — Zoë Ålvarez");
    assert.equal(await created.getByTestId("doc-size").innerText(), sizeText(statSync(file).size));
    assert.match(await created.getByTestId("doc-facts").innerText(), /from template/);
    assert.equal(await created.getByRole("checkbox").getAttribute("aria-checked"), "true");
    const text = await pdfText(file);
    assert.match(text, /Signature attestation/);
    assert.match(text, /Drawn signature/);
    assert.match(text, /Signer name: Moth Films/);
    assert.match(text, /Typed signature/);
    await screenshots("documents-library");
  });

  test("Skip & create PDF leaves out the drawn signature and the record page", async () => {
    await chooseTemplate("Mutual NDA (Production)");
    const dialog = page.getByRole("dialog");
    // A second template keeps the producer typed for the first and resets the other details.
    assert.equal(
      await dialog.getByLabel("Producer / production company").inputValue(),
      "Moth Films",
    );
    assert.equal(
      await dialog.getByLabel("Primary party (talent, owner, vendor, crew…)").inputValue(),
      "",
    );
    assert.equal(await dialog.getByLabel("Notes").inputValue(), "");
    await dialog.getByRole("button", { name: "Next: signatures" }).click();
    await drawOn(dialog.getByRole("region", { name: "Party B" }).getByTestId("signature-surface"));
    await dialog.getByText(/^1 signature\(s\) ready/).waitFor();
    await dialog.getByRole("button", { name: "Skip & create PDF" }).click();
    await waitForMessage("Created signed PDF “Mutual NDA (Production)” in NDAs");
    const file = join(await libraryRoot(), "NDAs", "Mutual_NDA_(Production).pdf");
    assert.deepEqual(await argsOf("xdg-open"), [file]);
    const text = await pdfText(file);
    assert.doesNotMatch(text, /Signature attestation/);
    assert.doesNotMatch(text, /Digitally signed by/);
    assert.equal(
      await row("Mutual NDA (Production)").getByTestId("doc-size").innerText(),
      sizeText(statSync(file).size),
    );
  });

  test("uploads show their sizes; a blank rename changes nothing, a typed extension is dropped", async () => {
    await page.getByLabel("Category").selectOption("all");
    await page.getByLabel("Upload to…").selectOption("Contracts");
    await page.getByLabel("Files to upload").setInputFiles([
      { name: "crew list.txt", mimeType: "text/plain", buffer: Buffer.alloc(1536, 97) },
      { name: "call sheet.pdf", mimeType: "application/pdf", buffer: Buffer.alloc(1023, 98) },
    ]);
    await waitForMessage("Uploaded 2 file(s) to Contracts");
    assert.equal(await row("crew list").getByTestId("doc-size").innerText(), "1.5 KB");
    assert.equal(await row("call sheet").getByTestId("doc-size").innerText(), "1023 B");
    await toggleReads("2 selected");

    const sheet = row("call sheet");
    await sheet.getByRole("button", { name: "Rename" }).click();
    const field = page.getByLabel("New document name");
    assert.equal(await field.inputValue(), "call sheet");
    await field.fill("   ");
    await field.press("Enter");
    await field.waitFor({ state: "detached" });
    assert.equal(await row("call sheet").count(), 1);
    assert.ok(existsSync(join(await libraryRoot(), "Contracts", "call sheet.pdf")));

    await row("call sheet").getByRole("button", { name: "Rename" }).click();
    await page.getByLabel("New document name").fill("Day 1 call sheet.docx");
    await page.getByLabel("New document name").press("Enter");
    await waitForMessage("Renamed to Day 1 call sheet");
    assert.match(
      await row("Day 1 call sheet").getByTestId("doc-facts").innerText(),
      /Day 1 call sheet\.pdf/,
    );
    assert.ok(existsSync(join(await libraryRoot(), "Contracts", "Day 1 call sheet.pdf")));

    // Escape leaves the name as it was.
    await row("crew list").getByRole("button", { name: "Rename" }).click();
    await page.getByLabel("New document name").fill("nope");
    await page.getByLabel("New document name").press("Escape");
    assert.equal(await row("crew list").count(), 1);
  });

  test("a search that matches nothing shows the empty panel; a category search matches", async () => {
    const search = page.getByLabel("Search documents");
    await search.fill("zzz-no-such-document");
    await page.getByText("No documents yet").waitFor();
    await shownReads("0 shown");
    await search.fill("ndas");
    await shownReads("1 shown");
    assert.equal(await row("Mutual NDA (Production)").count(), 1);
    await search.fill("");
    await shownReads("4 shown");
    assert.match(await page.getByRole("tab", { name: /^Your library/ }).innerText(), /4/);
  });

  test("selection, e-mail with attachments, and delete", async () => {
    // Two of four shown are selected (the uploads): the toggle selects all, then clears.
    const toggle = page.getByTestId("select-toggle");
    assert.equal(await toggle.innerText(), "2 selected");
    await toggle.click();
    await toggleReads("4 selected");
    await toggle.click();
    await toggleReads("Select all");

    await row("crew list").getByRole("checkbox").click();
    await page.getByRole("button", { name: "Email selected" }).click();
    const dialog = page.getByRole("dialog", { name: "Email documents" });
    await dialog.getByText("Opens your default mail app with 1 attachment.").waitFor();
    assert.match(await dialog.getByLabel("Subject").inputValue(), / — production documents$/);
    await dialog.getByLabel("To").fill("a@x.com; b@y.com");
    await assertNamedControls(dialog);
    await screenshots("documents-email");
    await dialog.getByRole("button", { name: "Compose email" }).click();
    await dialog.waitFor({ state: "detached" });
    const args = await argsOf("xdg-email");
    assert.ok(
      args.includes(join(await libraryRoot(), "Contracts", "crew list.txt")),
      args.join(" | "),
    );
    assert.ok(args.includes("a@x.com") && args.includes("b@y.com"), args.join(" | "));

    let asked = "";
    page.once("dialog", (d) => {
      asked = d.message();
      void d.accept();
    });
    await row("crew list").getByRole("button", { name: "Delete" }).click();
    await waitForMessage("Deleted 1 document(s)");
    assert.equal(asked, "Delete “crew list”?");
    assert.equal(await row("crew list").count(), 0);
    assert.equal(existsSync(join(await libraryRoot(), "Contracts", "crew list.txt")), false);
  });

  test("the keyboard reaches the toolbar, the list and each row's actions", async () => {
    await page.getByLabel("Search documents").focus();
    const reached = new Set();
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press("Tab");
      reached.add(
        await page.evaluate(() => {
          const el = document.activeElement;
          return el?.getAttribute("aria-label") || el?.textContent?.trim() || "";
        }),
      );
    }
    for (const name of [
      "Category",
      "Upload to…",
      "Select all",
      "Select Day 1 call sheet",
      "Day 1 call sheet",
      "Open / preview",
      "Show in file manager",
      "Rename",
      "Delete",
    ]) {
      assert.ok(reached.has(name), `${name} not reached: ${[...reached].join(" | ")}`);
    }
  });
});
