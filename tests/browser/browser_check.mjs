// What every browser check here shares: a browser from browser.mjs, a fresh context with a
// page opened from disk with its script errors and network requests watched, one line per check,
// and a time limit on the whole check, so that a page that never gets ready fails rather than
// hangs.
import { pathToFileURL } from "node:url";

import { BrowserUnavailable, getBrowser, newContext } from "./browser.mjs";

const TIME_LIMIT_MS = 90_000;

const failures = [];
export function check(condition, what) {
  if (condition) console.log("ok: " + what);
  else { console.log("FAILED: " + what); failures.push(what); }
}

// Opens the page file in a fresh context of the browser getBrowser gives for browserEndpoint (the
// shared server's file, or none for a browser of this check's own), waits until the page's script
// says it is ready and hands the page to use(page). Afterwards checks that the page raised no
// script error and asked for nothing over the network, and lets the browser go whatever happened.
export async function withPage(html, browserEndpoint, use) {
  const browser = await getBrowser(browserEndpoint);
  try {
    const context = await newContext(browser);
    const page = await context.newPage();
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
    await context.close();
  } finally {
    await browser.close();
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
    console.log("FAILED: " + (error instanceof BrowserUnavailable ? error.message : error.stack || error));
    process.exit(1);
  });
}
