// Getting a browser, the one way every script here does it: Debian's headless Chromium through
// playwright-core, either a browser of the script's own or the shared browser server that ctest
// starts once for all the browser tests (browser_server.mjs), reached through the file it wrote.
// Starting Chromium costs as much processor time as many checks of a page, so the tests share one;
// each page still gets a fresh context of its own, so nothing one test leaves behind (storage,
// cookies, cache) is seen by the next.
import { readFileSync } from "node:fs";

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (error) {
  console.log("FAILED: playwright-core is not installed in tests/browser: run scripts/setup.sh (" + error.message + ")");
  process.exit(1);
}

const LAUNCH_OPTIONS = {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  headless: true,
};
const VIEWPORT = { width: 1400, height: 900 };
// A server on this machine answers in milliseconds; one that does not answer in this time is
// stuck or not what the file says, and waiting longer would only turn a clear failure into a hang.
export const CONNECT_LIMIT_MS = 10_000;

// What to do about a server that cannot be reached.
const HINT = "\n  ctest starts the server with the test browser.start-browser; without --browser a check starts a browser of its own";

// Why a browser could not be had, said in full: printed as it is, without a stack.
export class BrowserUnavailable extends Error {}

export function launchBrowserServer() {
  return chromium.launchServer(LAUNCH_OPTIONS);
}

// The browser server named in endpointFile when one is given, else a browser of the caller's own.
// Either way the caller ends with browser.close(): for a server's browser that only disconnects
// and closes the contexts this caller opened.
export async function getBrowser(endpointFile) {
  if (!endpointFile) return chromium.launch(LAUNCH_OPTIONS);
  let wsEndpoint;
  try {
    ({ wsEndpoint } = JSON.parse(readFileSync(endpointFile, "utf8")));
  } catch (error) {
    throw new BrowserUnavailable("no browser server: " + endpointFile + " cannot be read (" + (error.code || error.message) + ")" + HINT);
  }
  try {
    return await chromium.connect(wsEndpoint, { timeout: CONNECT_LIMIT_MS });
  } catch (error) {
    const where = "the browser server at " + wsEndpoint + " (named in " + endpointFile + ")";
    if (error.name === "TimeoutError") throw new BrowserUnavailable(where + " did not answer within " + CONNECT_LIMIT_MS + " ms" + HINT);
    throw new BrowserUnavailable("cannot reach " + where + ": " + error.message.split("\n")[0] + HINT);
  }
}

// A fresh context on the browser, at the size every page here is checked at.
export function newContext(browser) {
  return browser.newContext({ viewport: VIEWPORT });
}
