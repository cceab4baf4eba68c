// Runs simhost on one scene with --html and --trace, opens the report in Debian's headless
// Chromium and checks what a person would look at: the drawing holds the objects and frames of
// the trace, stepping to the ViewSetCenter call highlights the centre, the zoom limit, failed
// calls and violations are shown, and the page raised no script error and asked for nothing
// over the network. Expectations come from the trace the same run wrote, plus what the case
// demands (--expect ...), so that a check cannot pass by finding nothing to check.
//
//   node check_report.mjs --simhost BIN --scene FILE --out DIR [--module FILE] [--choose LABEL]
//        [--expect fit|failed-call|zoom-limit|violations|broken-balance|objects-left-out|
//                  ended-early]...
//        [--screenshot FILE.png] [--title TEXT] [--browser ENDPOINT.json]
// --title: the page's whole title, as the browser's tab shows it; every page's title starts with
// the scene's file name. --browser: the file of a browser server to use (browser_server.mjs);
// without it the check starts a browser of its own.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { basename, resolve } from "node:path";

import { check, runCheck, withPage } from "./browser_check.mjs";

function parseArguments(argv) {
  const options = { expect: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (key === "expect") options.expect.push(argv[i + 1]);
    else options[key] = argv[i + 1];
  }
  for (const needed of ["simhost", "scene", "out"])
    if (!options[needed]) throw new Error("missing --" + needed);
  return options;
}

function runSimhost(options, html, tracePath) {
  const args = ["run", options.scene, "--html", html, "--trace", tracePath];
  if (options.module) args.push("--module", options.module);
  if (options.choose) args.push("--choose", options.choose);
  let status = 0, output = "";
  try {
    output = execFileSync(options.simhost, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  } catch (error) {
    status = error.status;
    output = (error.stdout || "") + (error.stderr || "");
  }
  if (status !== 0 && status !== 1) throw new Error("simhost ended with " + status + ":\n" + output);
  return status;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const name = basename(options.scene, ".json") + (options.module ? "-" + basename(options.module).replace(/\W+/g, "_") : "");
  mkdirSync(options.out, { recursive: true });
  const html = resolve(options.out, name + ".html");
  const tracePath = resolve(options.out, name + ".trace.json");
  const status = runSimhost(options, html, tracePath);
  const whole = JSON.parse(readFileSync(tracePath, "utf8"));
  check(whole.exitStatus === status, "the trace records the exit status " + status);

  await withPage(html, options.browser, async (page) => {
    // The page is checked against the data it carries, which the report may have cut down; that
    // data must be the session the JSON trace describes.
    const trace = await page.evaluate(() => JSON.parse(document.getElementById("trace").textContent));
    check(trace.document.objectCount === whole.document.objectCount && trace.callCount === whole.callCount &&
      JSON.stringify(trace.fit && trace.fit.center) === JSON.stringify(whole.fit && whole.fit.center),
      "the report carries the session of the trace");
    const title = await page.title();
    check(title.startsWith(basename(options.scene) + " with ") &&
      (await page.textContent("#facts")).includes("module " + whole.run.module + " (" + whole.run.platform + ")"),
      "the page names the scene, module and platform the trace was run with (titled " + title + ")");
    if (options.title) check(title === options.title, "the page is titled " + options.title + " (" + title + ")");
    await checkDrawing(page, trace, options.expect);
    await checkPanels(page, trace, options.expect);
    await checkHover(page, trace);
    await checkStepping(page, trace, options.expect);
    // The picture for the README: the fit replayed up to the ViewSetCenter call, framed as the
    // view was before.
    if (options.screenshot) {
      await page.click("#fit-before");
      await page.waitForTimeout(100);
      await page.screenshot({ path: options.screenshot });
    }
    await checkFitButtons(page, trace);
  });
}

// The objects as the page draws them, the first at the bottom: the unselected, then the
// selection on top, each in the document's order.
function drawnInOrder(trace) {
  const drawable = trace.document.objects.filter((o) => validRect(o[4]));
  return drawable.filter((o) => !(o[5] & 1)).concat(drawable.filter((o) => o[5] & 1));
}

function validRect(r) {
  return Array.isArray(r) && r.every((n) => typeof n === "number" && isFinite(n)) && r[0] <= r[2] && r[3] <= r[1];
}

async function checkDrawing(page, trace, expect) {
  const drawn = await page.$$eval("svg .art", (rects) => rects.map((r) => Number(r.dataset.id)));
  const expected = drawnInOrder(trace).map((o) => o[0]);
  check(drawn.length === expected.length && expected.every((id, i) => drawn[i] === id),
    "the drawing holds the " + expected.length + " objects of the trace, the selection over the rest, " +
    "each in the document's order (found " + drawn.length + ")");
  const selected = await page.$$eval("svg .art.selected", (rects) => rects.map((r) => Number(r.dataset.id)));
  const targeted = trace.document.objects.filter((o) => o[5] & 1 && validRect(o[4])).map((o) => o[0]);
  check(JSON.stringify(selected) === JSON.stringify(targeted), "the selection is highlighted (" + targeted.length + " objects)");
  const clipPaths = trace.document.objects.filter((o) => o[5] & 2 && validRect(o[4])).length;
  check(await page.$$eval("svg .art.clip-path", (r) => r.length) === clipPaths, "clipping paths are marked (" + clipPaths + ")");
  const hidden = trace.document.objects.filter((o) => o[5] & 8 && validRect(o[4])).length;
  check(await page.$$eval("svg .art.hidden", (r) => r.length) === hidden, "art hidden by a clip is drawn faintly (" + hidden + ")");
  for (const frame of ["before", "after"]) {
    const box = await page.$eval("svg .frame-" + frame, (r) => [Number(r.getAttribute("width")), Number(r.getAttribute("height"))]);
    check(box[0] > 0 && box[1] > 0, "the visible area " + frame + " is framed");
  }
  check(await page.$$eval("svg .frame-margin", (r) => r.length) === 1, "the margin is the inner frame of the final window");
  if (expect.includes("objects-left-out")) check(trace.document.objectsOmitted > 0, "the scene has more objects than the page draws");
  if (trace.document.objectsOmitted > 0) {
    const facts = await page.textContent("#object-count");
    check(facts.includes(trace.document.objectsOmitted + " left out"), "the page says how many objects were left out");
  }
}

async function checkHover(page, trace) {
  // A group is drawn as an outline only: at its centre the pointer finds what lies beneath.
  const drawn = drawnInOrder(trace).filter((o) => o[2] !== "group");
  if (!drawn.length) return;
  const top = drawn[drawn.length - 1];
  await page.click("#fit-all");
  await page.waitForTimeout(50);
  const box = await page.$eval("svg .art[data-id='" + top[0] + "']", (e) => e.getBoundingClientRect().toJSON());
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  const tip = await page.textContent("#tooltip");
  check(tip.includes(top[2]) && tip.includes(top[3]), "hovering the topmost object shows its kind and name");
  await page.mouse.move(0, 0);
}

async function checkPanels(page, trace, expect) {
  const menus = await page.textContent("#menus");
  check(trace.menus.length === 0 ? menus.trim() === "none" : trace.menus.every((m) =>
    menus.includes(m.path + (m.enabled ? "enabled" : "disabled"))), "the module's menu items and their state are listed");
  const violations = await page.textContent("#violations");
  if (expect.includes("violations")) check(trace.violations.length > 0, "the session has violations to show");
  check(trace.violations.length === 0 ? violations.trim() === "none"
    : trace.violations.every((v) => violations.includes(v.text)), "every violation is listed (" + trace.violations.length + ")");
  const linkedViolations = await page.$$eval("#violations .link", (l) => l.length);
  check(linkedViolations === trace.violations.filter((v) => v.call !== null && v.call !== undefined).length,
    "each violation seen during a call links to that call");
  if (expect.includes("broken-balance")) check(!trace.balance.ok, "the balance at the end is broken");
  const balance = await page.textContent("#balance");
  check(balance.startsWith(trace.balance.ok ? "ok" : "broken") && trace.balance.problems.every((p) => balance.includes(p)),
    "the balance at the end is shown");
  const fit = trace.fit;
  if (expect.includes("fit")) check(fit && fit.center, "the session fitted the view");
  if (expect.includes("zoom-limit")) check(fit && fit.zoom.heldAtLimit, "the host held the zoom at its limit");
  if (fit && fit.center) {
    const centre = await page.textContent("#fit-centre");
    check(centre.includes("(" + fit.center.point.map(String).join(", ") + ")"), "the centre is shown with every digit: " + centre);
  }
  if (fit && fit.zoom && "requested" in fit.zoom) {
    const zoom = await page.textContent("#fit-zoom");
    check(zoom.includes(" = " + String(fit.zoom.requested)), "the zoom asked for is shown with every digit: " + zoom);
  }
  const limitShown = await page.$$eval("#zoom-limit", (l) => l.length);
  check(limitShown === (fit && fit.zoom.heldAtLimit ? 1 : 0), "the zoom limit is shown exactly when the host held the zoom");
  if (expect.includes("failed-call")) {
    const failedTargets = fit ? fit.targets.filter((t) => t.state === "failed").length : 0;
    check(failedTargets > 0, "an object's measuring failed");
    check(await page.$$eval("#fit .target.failed", (r) => r.length) === failedTargets, "the failed measuring is shown as failed");
    const failedCalls = trace.calls.filter((c) => c.result !== 0).length;
    check(await page.$$eval("#calls .call.failed", (r) => r.length) === failedCalls, "failed host calls are marked in the list");
  }
  check(await page.$$eval("#calls .call", (r) => r.length) === trace.calls.length, "every listed host call has a row");
  const endedEarly = await page.$$eval("#ended-early", (e) => e.map((s) => s.textContent));
  if (expect.includes("ended-early")) {
    check(trace.ended === "early" && trace.calls.length > 0, "the report holds the calls of a session that ended early");
    const last = trace.messages[trace.messages.length - 1];
    const headers = await page.$$eval("#calls .message", (m) => m.map((d) => d.textContent));
    check(last.result === null && headers[headers.length - 1] === last.caller + " / " + last.selector +
      " \u2192 no answer: the session ended here", "the message the session ended in is shown without an answer");
  }
  check(endedEarly.length === (trace.ended === "early" ? 1 : 0) &&
    endedEarly.every((t) => t === "the session ended early: this is what happened up to then"),
    "the page says the session ended early exactly when it did");
}

async function currentOp(page) {
  return page.evaluate(() => document.body.dataset.currentOp);
}

async function checkStepping(page, trace, expect) {
  if (!trace.fit || !trace.fit.center) {
    check(!expect.includes("fit"), "no fit to replay");
    return;
  }
  await page.focus("#drawing");
  // Message by message to the one that fitted, then call by call.
  const seq = () => page.evaluate(() => Number(document.body.dataset.currentSeq || 0));
  let steps = 0;
  const limit = trace.calls.length;
  const fitStart = trace.messages[trace.fit.message].firstCall;
  while ((await seq()) < fitStart && steps++ < trace.messages.length) await page.keyboard.press("PageDown");
  // The centre is set near the end of its message: from the start of the next one, back.
  await page.keyboard.press("PageDown");
  const key = (await seq()) > fitStart ? "ArrowUp" : "ArrowDown";
  while ((await currentOp(page)) !== "ViewSetCenter" && steps++ < limit) await page.keyboard.press(key);
  check(await currentOp(page) === "ViewSetCenter", "stepping with the keyboard reaches the ViewSetCenter call");
  const centre = () => page.$eval("#centre-mark", (e) => ({
    highlighted: e.classList.contains("highlight"), shown: e.style.display !== "none",
    box: e.getBoundingClientRect().toJSON() }));
  const at = await centre();
  const drawing = await page.$eval("#drawing", (e) => e.getBoundingClientRect().toJSON());
  check(at.highlighted && at.shown, "the ViewSetCenter call highlights the centre");
  check(at.box.x + at.box.width / 2 > drawing.x && at.box.x + at.box.width / 2 < drawing.x + drawing.width &&
    at.box.y + at.box.height / 2 > drawing.y && at.box.y + at.box.height / 2 < drawing.y + drawing.height,
    "the highlighted centre lies in the drawing");
  const row = await page.$eval("#calls .call.current", (r) => r.dataset.op);
  check(row === "ViewSetCenter", "the call's row is the current one");
  await page.keyboard.press("ArrowUp");
  const earlier = await centre();
  check(!earlier.highlighted && !earlier.shown, "one call back, the replay has not reached the centre");
  await page.keyboard.press("ArrowDown");
  check((await centre()).highlighted, "stepping forward again highlights it again");
  if (trace.fit.united) {
    const united = await page.$eval("svg .united", (e) => e.style.display !== "none");
    check(united, "the united rectangle is shown by then");
  }
}

async function checkFitButtons(page, trace) {
  await page.click("#fit-all");
  await page.waitForTimeout(50);
  const inside = await page.$$eval("svg .art", (rects) => {
    const box = document.getElementById("drawing").getBoundingClientRect();
    return rects.every((r) => {
      const x = Number(r.getAttribute("x")), y = Number(r.getAttribute("y"));
      return x >= -1 && y >= -1 && x <= box.width + 1 && y <= box.height + 1;
    });
  });
  check(inside, "\"Fit to everything\" brings every object into the drawing");
  await page.click("#fit-final");
  await page.waitForTimeout(50);
  const frame = await page.$eval("svg .frame-after", (r) => [Number(r.getAttribute("width")), Number(r.getAttribute("height"))]);
  const box = await page.$eval("#drawing", (e) => e.getBoundingClientRect().toJSON());
  check(frame[0] > box.width * 0.8 || frame[1] > box.height * 0.8, "\"Fit to the final view\" fills the drawing with it");
}

runCheck(main);
