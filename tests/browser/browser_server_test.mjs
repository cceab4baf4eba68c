// The shared browser of the browser tests: a server that cannot be reached fails a check at once
// with a clear message, never a hang; a check of a page sees nothing an earlier one left in the
// browser; the server ends when its file is taken from it; a server that cannot start says so;
// and every check that uses the server brings it up and down around itself when run alone.
//
//   node browser_server_test.mjs --simhost BIN --scene FILE --ctest CTEST --tests FILE
// --tests: the CTestTestfile.cmake of tests/browser in the build folder, run (ctest -N) in a
// folder of this test's own so that the build folder's ctest logs are left alone.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { BrowserUnavailable, CONNECT_LIMIT_MS, getBrowser } from "./browser.mjs";
import { withPage } from "./browser_check.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const options = {};
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, "")] = argv[i + 1];

const folder = mkdtempSync(join(tmpdir(), "browser-server-test-"));
after(() => rmSync(folder, { recursive: true, force: true }));

// Runs a script of this folder to its end: its status and what it printed.
function node(script, args, env = process.env) {
  return new Promise((resolve) => {
    execFile(process.execPath, [join(here, script), ...args], { env }, (error, stdout) =>
      resolve({ status: error ? error.code : 0, lines: stdout.trimEnd().split("\n") }));
  });
}

const HINT = "  ctest starts the server with the test browser.start-browser; without --browser a check starts a browser of its own";

function listening(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server.address().port)));
}

// What a person reads, in full, from a check run with a server file that is not there.
test("a check without its browser server fails at once with what to do", async () => {
  const lease = join(folder, "none.json");
  const { status, lines } = await node("check_report.mjs", ["--simhost", options.simhost, "--scene", options.scene,
    "--out", folder, "--browser", lease]);
  assert.equal(status, 1);
  assert.deepEqual(lines, ["ok: the trace records the exit status 0",
    "FAILED: no browser server: " + lease + " cannot be read (ENOENT)", HINT]);
});

describe("a browser server that cannot be reached is a failure, never a hang", () => {
  const lease = join(folder, "unreachable.json");
  const cases = [
    { what: "nothing listening", listen: async () => {
      const closed = createServer();
      const port = await listening(closed);
      await new Promise((resolve) => closed.close(resolve));
      return port;
    }, failure: (port) => "cannot reach the browser server at ws://127.0.0.1:" + port + "/gone (named in " + lease +
      "): browserType.connect: WebSocket error: connect ECONNREFUSED 127.0.0.1:" + port },
    // Accepts the connection and never answers: a server that hangs.
    { what: "a server that never answers", listen: async () => {
      const sockets = [];
      const silent = createServer((socket) => sockets.push(socket));
      // Dropped at the end, so that a connection that never gave up cannot keep this test alive.
      after(() => {
        for (const socket of sockets) socket.destroy();
        silent.close();
      });
      return listening(silent);
    }, failure: (port) => "the browser server at ws://127.0.0.1:" + port + "/gone (named in " + lease +
      ") did not answer within " + CONNECT_LIMIT_MS + " ms" },
  ];
  for (const { what, listen, failure } of cases) {
    // Well above the connection's limit: a connection that hangs fails here, not in ctest's limit.
    test(what, { timeout: 3 * CONNECT_LIMIT_MS }, async () => {
      const port = await listen();
      writeFileSync(lease, JSON.stringify({ wsEndpoint: "ws://127.0.0.1:" + port + "/gone", pid: 1 }));
      await assert.rejects(getBrowser(lease), (error) => {
        assert.ok(error instanceof BrowserUnavailable, String(error));
        assert.equal(error.message, failure(port) + "\n" + HINT);
        return true;
      });
    });
  }
});

test("a server that cannot start says so and why", async () => {
  const lease = join(folder, "no-chromium.json");
  const { status, lines } = await node("browser_server.mjs", ["start", lease],
    { ...process.env, CHROMIUM: join(folder, "no-chromium") });
  assert.equal(status, 1);
  assert.equal(lines[0], "FAILED: the browser server ended before it listened (status 1); its output:");
  assert.ok(lines.some((l) => l.includes(join(folder, "no-chromium"))), lines.join("\n"));
  assert.equal(existsSync(lease), false);
});

// The page remembers in the browser's storage what an earlier visit left there.
const PAGE = "<!DOCTYPE html><html><body><p>storage</p><script>" +
  "document.body.dataset.earlier = localStorage.getItem('visited') || 'none';" +
  "localStorage.setItem('visited', 'yes'); document.body.dataset.ready = '1';</script></body></html>";

test("the server: each page in a fresh context, and the server ends when its file is taken", { timeout: 60_000 }, async () => {
  const lease = join(folder, "server.json");
  const started = await node("browser_server.mjs", ["start", lease]);
  assert.equal(started.status, 0, started.lines.join("\n"));
  const { wsEndpoint, pid } = JSON.parse(readFileSync(lease, "utf8"));
  assert.deepEqual(started.lines, ["browser server " + wsEndpoint + " (pid " + pid + "), named in " + lease]);

  const html = join(folder, "storage.html");
  writeFileSync(html, PAGE);
  for (const visit of ["first", "second"])
    await withPage(html, lease, async (page) =>
      assert.equal(await page.evaluate(() => document.body.dataset.earlier), "none", visit + " visit"));

  // A later run's server names itself in the file: this one ends without being told.
  writeFileSync(lease, JSON.stringify({ wsEndpoint: "ws://127.0.0.1:1/later", pid: 0 }));
  while (existsSync("/proc/" + pid) && !readFileSync("/proc/" + pid + "/stat", "utf8").includes(") Z "))
    await new Promise((resolve) => setTimeout(resolve, 100));
  const stopped = await node("browser_server.mjs", ["stop", join(folder, "none.json")]);
  assert.deepEqual(stopped, { status: 1, lines: ["FAILED: no browser server to stop: " + join(folder, "none.json") + " cannot be read"] });
});

test("every check that uses the server starts and stops it around itself when run alone", () => {
  const tests = mkdtempSync(join(folder, "ctest-"));
  copyFileSync(options.tests, join(tests, "CTestTestfile.cmake"));
  // What ctest would run for the tests chosen, in order: each test with the tests it waits for.
  const plan = (...args) => Object.fromEntries(JSON.parse(execFileSync(options.ctest, ["--show-only=json-v1", ...args],
    { cwd: tests, encoding: "utf8" })).tests.map((t) => [t.name, {
      command: t.command, ...Object.fromEntries((t.properties || []).map((p) => [p.name, p.value])) }]));
  const all = plan();
  const users = Object.keys(all).filter((name) => all[name].command.includes("--browser"));
  assert.ok(users.includes("browser.diff-same"), users.join(", "));
  for (const name of users) assert.ok(all[name].FIXTURES_REQUIRED?.includes("browser_server"), name + " requires the server");
  assert.deepEqual(all["browser.start-browser"].FIXTURES_SETUP, ["browser_server"]);
  assert.deepEqual(all["browser.stop-browser"].FIXTURES_CLEANUP, ["browser_server"]);
  const alone = plan("-R", "^browser\\.diff-same$");
  assert.deepEqual(Object.keys(alone).sort(), ["browser.diff-same", "browser.start-browser", "browser.stop-browser"]);
  assert.deepEqual(alone["browser.diff-same"].DEPENDS, ["browser.start-browser"]);
  assert.ok(alone["browser.stop-browser"].DEPENDS.includes("browser.diff-same"));
});
