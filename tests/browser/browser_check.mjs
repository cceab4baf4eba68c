// What every browser check here shares: Debian's headless Chromium through playwright-core, a
// page opened from disk with its script errors and network requests watched, one line per check,
// and a time limit on the whole check, so that a page that never gets ready fails rather than
// hangs.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (error) {
  console.log("FAILED: playwright-core is not installed in tests/browser: run scripts/setup.sh (" + error.message + ")");
  process.exit(1);
}

const CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync"];
const TIME_LIMIT_MS = 90_000;

const failures = [];
export function check(condition, what) {
  if (condition) console.log("ok: " + what);
  else { console.log("FAILED: " + what); failures.push(what); }
}

// Opens the page file in a browser of its own, waits until the page's script says it is ready and
// hands the page to use(page). Afterwards checks that the page raised no script error and asked
// for nothing over the network, and closes the browser whatever happened.
export async function withPage(html, profilePrefix, use) {
  // A persistent context on a fresh profile folder: Chromium's --user-data-dir, made here.
  const profile = mkdtempSync(join(tmpdir(), profilePrefix));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: CHROMIUM_FLAGS,
    headless: true,
    viewport: { width: 1400, height: 900 },
  });
  try {
    const page = await browser.newPage();
    const pageUrl = pathToFileURL(html).href;
    const requests = [], errors = [];
    page.on("request", (r) => { if (r.url() !== pageUrl) requests.push(r.url()); });
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    await page.goto(pageUrl);
    await page.waitForSelector("body[data-ready='1']", { timeout: 20_000 });
    await use(page);
    check(errors.length === 0, "no script error" + (errors.length ? ": " + errors.join("; ") : ""));
    check(requests.length === 0, "no network request" + (requests.length ? ": " + requests.join(", ") : ""));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Runs main within the time limit and ends the process: status 1 when any check failed or main
// threw, 0 otherwise.
export function runCheck(main) {
  const timer = setTimeout(() => { console.log("FAILED: the check took longer than " + TIME_LIMIT_MS + " ms"); process.exit(1); }, TIME_LIMIT_MS);
  main().then(() => {
    clearTimeout(timer);
    console.log(failures.length ? failures.length + " checks failed" : "all checks passed");
    process.exit(failures.length ? 1 : 0);
  }, (error) => {
    clearTimeout(timer);
    console.log("FAILED: " + (error.stack || error));
    process.exit(1);
  });
}
