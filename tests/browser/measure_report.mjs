// Measures how long Debian's headless Chromium takes to open simhost's HTML reports, from the
// start of navigation until the page has drawn (the page records that moment itself), and how
// big each file is. A measuring tool for the README's figures, not a test.
//
//   node measure_report.mjs REPORT.html... [--runs N]
import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { getBrowser, newContext } from "./browser.mjs";

const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const browser = await getBrowser();
const context = await newContext(browser);
try {
  for (const file of args) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const page = await context.newPage();
      await page.goto(pathToFileURL(resolve(file)).href);
      await page.waitForSelector("body[data-ready='1']", { timeout: 60_000 });
      times.push(Number(await page.evaluate(() => document.body.dataset.readyMs)));
      await page.close();
    }
    times.sort((a, b) => a - b);
    const megabytes = statSync(file).size / 1e6;
    console.log(file + ": " + megabytes.toFixed(2) + " MB, ready after " + times[Math.floor(times.length / 2)] +
      " ms (median of " + runs + "; all: " + times.join(", ") + ")");
  }
} finally {
  await browser.close();
}
