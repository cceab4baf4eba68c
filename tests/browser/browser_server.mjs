// One headless Chromium for all the browser tests of a ctest run: the fixture's first test starts
// it as a server in a process of its own and its last stops it; every test in between connects to
// it (check_report.mjs / check_diff.mjs --browser FILE). Starting Chromium's browser process cost
// a check about 2.2 s of processor time of its 6 to 9 s, so this is done once, not once a test.
//
//   node browser_server.mjs start FILE   starts the server, writes FILE once it listens
//   node browser_server.mjs stop FILE    removes FILE and waits until the server has ended
//
// FILE ({"wsEndpoint", "pid"}) is the server's lease: the server ends as soon as FILE is gone or
// names another server, so a run stopped half-way leaves no browser behind once the next run
// starts its own, and stopping needs no signal to a process id that may have been reused.
import { spawn } from "node:child_process";
import { openSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const START_LIMIT_MS = 60_000;
const STOP_LIMIT_MS = 20_000;
const LEASE_CHECK_MS = 500;

function readLease(file) {
  try {
    return JSON.parse(readFileSync(file, "utf8"));
  } catch {
    return null;
  }
}

function fail(message) {
  console.log("FAILED: " + message);
  process.exit(1);
}

function start(file) {
  rmSync(file, { force: true });
  const logFile = file + ".log";
  const log = openSync(logFile, "w");
  // Its own session and no pipe of ctest's: ctest waits for the output of a test to close, and
  // this process outlives the test that starts it.
  const server = spawn(process.execPath, [fileURLToPath(import.meta.url), "serve", file],
    { detached: true, stdio: ["ignore", log, log, "ipc"] });
  const timer = setTimeout(() => {
    server.kill();
    fail("the browser server did not start within " + START_LIMIT_MS + " ms (its output: " + logFile + ")");
  }, START_LIMIT_MS);
  server.on("exit", (code, signal) => {
    const output = readFileSync(logFile, "utf8").trimEnd();
    fail("the browser server ended before it listened (" + (signal || "status " + code) + "); its output:\n" + output);
  });
  server.on("message", ({ wsEndpoint }) => {
    clearTimeout(timer);
    console.log("browser server " + wsEndpoint + " (pid " + server.pid + "), named in " + file);
    process.exit(0);
  });
}

async function serve(file) {
  const { launchBrowserServer } = await import("./browser.mjs");
  const server = await launchBrowserServer();
  server.process().on("exit", (code, signal) => {
    console.log("the browser ended (" + (signal || "status " + code) + ")");
    process.exit(1);
  });
  const lease = { wsEndpoint: server.wsEndpoint(), pid: process.pid };
  // Written whole under a name of its own, then renamed: a test never reads half a file.
  writeFileSync(file + ".new", JSON.stringify(lease));
  renameSync(file + ".new", file);
  setInterval(async () => {
    if (readLease(file)?.pid === process.pid) return;
    await server.close();
    process.exit(0);
  }, LEASE_CHECK_MS);
  process.send({ wsEndpoint: lease.wsEndpoint });
  process.disconnect();
}

// An ended server whose parent has not reaped it yet is a zombie: ended all the same.
function isRunning(pid) {
  try {
    const stat = readFileSync("/proc/" + pid + "/stat", "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2)[0] !== "Z";
  } catch {
    return false;
  }
}

function stop(file) {
  const lease = readLease(file);
  if (!lease) fail("no browser server to stop: " + file + " cannot be read");
  rmSync(file);
  const deadline = Date.now() + STOP_LIMIT_MS;
  const poll = setInterval(() => {
    if (isRunning(lease.pid)) {
      if (Date.now() > deadline) fail("the browser server (pid " + lease.pid + ") did not end within " + STOP_LIMIT_MS + " ms");
      return;
    }
    clearInterval(poll);
    console.log("browser server stopped (pid " + lease.pid + ")");
  }, 100);
}

const [command, file] = process.argv.slice(2);
const commands = { start, serve, stop };
if (!commands[command] || !file) fail("usage: node browser_server.mjs start|stop FILE");
await commands[command](file);
