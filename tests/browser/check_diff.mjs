// Runs simhost on one scene with two modules (--trace each), compares the traces with
// `simhost diff --html`, opens the page in Debian's headless Chromium and checks it against what
// the text output of the same run says: the verdict, every section's summary and changes, one
// marked row per call added, removed, changed or moved, the changed values marked, stepping from
// change to change; and that the page raised no script error and asked for nothing over the
// network.
//
//   node check_diff.mjs --simhost BIN --scene FILE --out DIR --name NAME
//        [--module-a FILE] [--module-b FILE] [--choose LABEL] --expect same|differs
//        [--screenshot FILE.png] [--title TEXT] [--browser ENDPOINT.json]
// --title: the page's whole title, as the browser's tab shows it. --browser: the file of a
// browser server to use (browser_server.mjs); without it the check starts a browser of its own.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { resolve } from "node:path";

import { check, runCheck, withPage } from "./browser_check.mjs";

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const needed of ["simhost", "scene", "out", "name", "expect"])
    if (!options[needed]) throw new Error("missing --" + needed);
  return options;
}

function simhost(options, args, allowed) {
  try {
    return { status: 0, output: execFileSync(options.simhost, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }) };
  } catch (error) {
    if (!allowed.includes(error.status))
      throw new Error("simhost " + args[0] + " ended with " + error.status + ":\n" + error.stdout + error.stderr);
    return { status: error.status, output: error.stdout || "" };
  }
}

// The text output's sections: title, summary and the change lines under it, after "Details:".
function sectionsOf(output) {
  const sections = [];
  const lines = output.split("\n");
  for (const line of lines.slice(lines.indexOf("Details:") + 1)) {
    const change = line.match(/^ {2}(.*)$/);
    if (change && sections.length) { sections[sections.length - 1].changes.push(change[1]); continue; }
    const heading = line.match(/^([A-Z][a-z]+(?: [a-z]+)*): (.*)$/);
    if (heading && !/^(Page|Different behaviour|Cannot tell.*)$/.test(heading[1]))
      sections.push({ title: heading[1], summary: heading[2], changes: [] });
  }
  return sections;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  mkdirSync(options.out, { recursive: true });
  const traces = ["a", "b"].map((side) => {
    const trace = resolve(options.out, options.name + "-" + side + ".trace.json");
    const args = ["run", options.scene, "--trace", trace];
    if (options["module-" + side]) args.push("--module", options["module-" + side]);
    if (options.choose) args.push("--choose", options.choose);
    simhost(options, args, [0, 1]);
    return trace;
  });
  const html = resolve(options.out, options.name + ".diff.html");
  const { status, output } = simhost(options, ["diff", traces[0], traces[1], "--html", html], [0, 1]);
  check(status === (options.expect === "same" ? 0 : 1), "simhost diff ends with the status of " + options.expect + " behaviour (" + status + ")");
  const lines = output.trimEnd().split("\n");
  const verdict = lines[lines.length - 1];
  const sections = sectionsOf(output);
  const calls = sections.find((s) => s.title === "Calls");
  const count = (prefix) => calls.changes.filter((c) => c.startsWith(prefix)).length;
  const expected = { added: count("call added:"), removed: count("call removed:"),
    "moved-here": count("call moved:"), changed: calls.changes.length - count("call added:") - count("call removed:") - count("call moved:") };

  // What the text says first: the scene line, the outcome line and its rows ("  fit   same").
  const outcomeAt = lines.findIndex((l) => l.startsWith("Outcome: "));
  const outcome = [];
  for (const line of lines.slice(outcomeAt + 1)) {
    const row = line.match(/^ {2}(\S+(?: \S+)*?) {2,}(.*)$/);
    if (!row) break;
    outcome.push([row[1], row[2]]);
  }
  check(outcomeAt > 0 && outcome.length > 0, "the text has an outcome with rows (" + outcome.length + ")");

  await withPage(html, options.browser, async (page) => {
    check(await page.textContent("#scene") === lines[outcomeAt - 1], "the page leads with the text's scene line: " + lines[outcomeAt - 1]);
    check(await page.textContent("#outcome-line") === lines[outcomeAt], "the page's outcome is the text's: " + lines[outcomeAt]);
    const rows = await page.$$eval("#outcome tr", (r) => r.map((row) => [row.cells[0].textContent, row.cells[1].textContent]));
    check(JSON.stringify(rows) === JSON.stringify(outcome), "every outcome row reads as in the text (" + outcome.length + " rows)");
    const top = await page.$$eval("#outcome-line, #sections, #calls", (e) => e.map((x) => x.getBoundingClientRect().top));
    check(top[0] < top[1] && top[0] < top[2], "the outcome is above the sections and the calls");
    check(await page.textContent("#verdict") === verdict, "the page's verdict is the text's: " + verdict);
    const title = await page.title();
    if (options.title) check(title === options.title, "the page is titled " + options.title + " (" + title + ")");
    const shown = await page.$$eval("#sections .summary", (e) => e.map((s) => [s.dataset.section, s.textContent]));
    check(JSON.stringify(shown) === JSON.stringify(sections.map((s) => [s.title, s.summary])),
      "every section's summary is shown as the text gives it (" + sections.length + " sections)");
    const listed = await page.$$eval("#sections li:not(.more)", (e) => e.map((l) => l.textContent));
    const allChanges = sections.flatMap((s) => s.changes.filter((c) => !/^\.\.\. and \d+ more$/.test(c)));
    check(allChanges.every((c) => listed.includes(c)), "every change the text lists is listed (" + allChanges.length + ")");
    for (const [kind, number] of Object.entries(expected)) {
      const rows = await page.$$eval("#calls tr.call." + kind, (r) => r.length);
      check(rows === number, "one " + kind + " row per call the text says is " + kind + " (" + number + ", found " + rows + ")");
    }
    const unmarked = await page.$$eval("#calls tr.call.changed", (rows) => rows.filter((r) => !r.querySelector(".mark")).length);
    check(unmarked === 0, "every changed call has the values that changed marked");
    const changes = expected.added + expected.removed + expected.changed + expected["moved-here"];
    if (changes > 0) {
      await page.keyboard.press("n");
      const first = await page.$eval("#calls tr.current", (r) => r.dataset.kind);
      check(first !== "same", "n steps to the first changed call (" + first + ")");
      await page.keyboard.press("p");
      check(await page.evaluate(() => document.body.dataset.current) === String(changes - 1),
        "p from the first change steps round to the last");
    } else {
      check(await page.$$eval("#calls tr.call:not(.same)", (r) => r.length) === 0, "no call is marked");
    }
    if (options.screenshot) await page.screenshot({ path: options.screenshot });
  });
}

runCheck(main);
