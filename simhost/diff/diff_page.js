// The side-by-side page of `simhost diff`: the two sessions' host calls lined up as the text
// lines them up, each row marked by what happened to it and, for a call changed, the values that
// changed; the sections' changes beside them. Plain script, no library, nothing fetched.
"use strict";

const diff = JSON.parse(document.getElementById("diff").textContent);
const $ = (id) => document.getElementById(id);

function text(tag, content, cls) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  e.textContent = content;
  return e;
}

function showHeader() {
  $("described-a").textContent = diff.a;
  $("described-b").textContent = diff.b;
  // The answer first: the scenes, then what a user saw, row by row.
  $("scene").textContent = diff.scene;
  $("scene").className = diff.scenesDiffer ? "differ" : "";
  $("outcome-line").textContent = diff.outcomeLine;
  const outcome = $("outcome");
  for (const row of diff.outcome) {
    const tr = outcome.insertRow();
    tr.className = row.changed ? "changed" : "same";
    tr.appendChild(text("th", row.what));
    tr.appendChild(text("td", row.text));
  }
  const verdict = $("verdict");
  verdict.textContent = diff.verdict;
  verdict.className = diff.verdict.startsWith("Same") ? "same"
    : diff.verdict.startsWith("Different") ? "differs" : "cannot-tell";
  document.title = pageTitle();
}

// A file's name without its folders, whichever system named it: a tab's title has little room.
function fileName(path) {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

// What was compared: the scene (once, when both sessions ran the same) and the two modules.
function pageTitle() {
  const [a, b] = diff.runs.map((run) => ({ scene: fileName(run.scene), module: fileName(run.module) }));
  if (a.scene === b.scene) return a.scene + ": " + a.module + " vs " + b.module;
  return a.scene + " with " + a.module + " vs " + b.scene + " with " + b.module;
}

function showSections() {
  const box = $("sections");
  for (const section of diff.sections) {
    box.appendChild(text("h2", section.title));
    const changed = section.changes.length > 0 || section.more > 0;
    const summary = text("div", section.summary, "summary" + (changed ? " changed" : ""));
    summary.dataset.section = section.title;
    box.appendChild(summary);
    if (!changed) continue;
    const list = document.createElement("ul");
    for (const change of section.changes) list.appendChild(text("li", change));
    if (section.more) list.appendChild(text("li", "... and " + section.more + " more", "more"));
    box.appendChild(list);
  }
}

// A call as a line, the values named in marked highlighted.
function callCell(call, marked, prefix) {
  const cell = document.createElement("span");
  const mark = (name, content) => {
    const span = text("span", content, marked.includes(name) ? "mark" : "");
    cell.appendChild(span);
  };
  mark("op", call.op);
  cell.appendChild(document.createTextNode("("));
  call.passed.forEach(([name, value], i) => {
    if (i) cell.appendChild(document.createTextNode(", "));
    mark("passed." + name, value);
  });
  cell.appendChild(document.createTextNode(")"));
  if (call.written.length) {
    cell.appendChild(document.createTextNode(" -> "));
    call.written.forEach(([name, value], i) => {
      if (i) cell.appendChild(document.createTextNode(", "));
      mark("written." + name, value);
    });
  }
  if (call.result !== "0" || marked.includes("result")) {
    cell.appendChild(document.createTextNode(" = "));
    const result = text("span", call.result, marked.includes("result") ? "mark" : "failed");
    cell.appendChild(result);
  }
  if (call.injected) cell.appendChild(text("span", " (failed on purpose)", "failed"));
  if (prefix) cell.prepend(text("span", prefix, "mark"));
  return cell;
}

function messageName(side, index) {
  if (index < 0) return "outside any message";
  return "message " + (index + 1) + " " + diff.messages[side][index];
}

const changeRows = [];
let current = -1;

function showCalls() {
  const box = $("calls");
  if (!diff.rows.length) {
    box.appendChild(text("div", diff.verdict.startsWith("Cannot tell")
      ? "The calls were not compared: " + diff.verdict.replace(/^[^:]*: /, "")
      : "No host calls in either session.", "gap"));
    return;
  }
  const table = document.createElement("table");
  const head = table.createTHead().insertRow();
  for (const [label, cls] of [["#", "seq"], ["A", ""], ["#", "seq"], ["B", ""]]) {
    const th = text("th", label);
    if (cls) th.className = cls;
    head.appendChild(th);
  }
  const body = table.createTBody();
  let lastMessage = null;
  for (const row of diff.rows) {
    if (row.k === "gap") {
      const tr = body.insertRow();
      tr.className = "gap";
      const td = tr.insertCell();
      td.colSpan = 4;
      td.textContent = row.count + (row.count === 1 ? " call" : " calls") + " alike";
      continue;
    }
    const message = row.a ? "A " + messageName(0, row.a.m) : "B " + messageName(1, row.b.m);
    const key = row.a ? "a" + row.a.m : "b" + row.b.m;
    if (key !== lastMessage) {
      const tr = body.insertRow();
      tr.className = "message";
      const td = tr.insertCell();
      td.colSpan = 4;
      td.textContent = message.slice(2) + (row.a && row.b && row.a.m !== row.b.m
        ? "  (in B: " + messageName(1, row.b.m) + ")" : "");
      lastMessage = key;
    }
    const tr = body.insertRow();
    tr.className = "call " + row.k;
    tr.dataset.kind = row.k;
    const marked = row.fields || [];
    for (const [side, call, cls] of [["a", row.a, "side-a"], ["b", row.b, "side-b"]]) {
      const seq = tr.insertCell();
      seq.className = "seq";
      seq.textContent = call ? "#" + call.seq : "";
      const cell = tr.insertCell();
      cell.className = "side " + cls;
      if (!call) {
        cell.appendChild(text("span", row.k.startsWith("moved") ? "(moved)" : "", "empty"));
        continue;
      }
      const prefix = side === "b" && marked.includes("message") ? "[another message] " : "";
      cell.appendChild(callCell(call, marked, prefix));
    }
    if (row.k !== "same" && row.k !== "moved-away") changeRows.push(tr);
  }
  box.appendChild(table);
  if (diff.changesLeftOut)
    $("note").textContent = "The page lists " + diff.rows.length + " rows; " + diff.changesLeftOut +
      " more changed calls are left out (the text output counts them all).";
}

function goTo(index) {
  if (!changeRows.length) return;
  if (current >= 0) changeRows[current].classList.remove("current");
  current = (index + changeRows.length) % changeRows.length;
  const row = changeRows[current];
  row.classList.add("current");
  row.scrollIntoView({ block: "center" });
  $("position").textContent = "change " + (current + 1) + " of " + changeRows.length;
  document.body.dataset.current = String(current);
}

function start() {
  showHeader();
  showSections();
  showCalls();
  $("position").textContent = changeRows.length ? changeRows.length + " changed calls" : "no changed calls";
  $("next").addEventListener("click", () => goTo(current + 1));
  $("previous").addEventListener("click", () => goTo(current - 1));
  document.addEventListener("keydown", (event) => {
    if (event.key === "n") goTo(current + 1);
    else if (event.key === "p") goTo(current - 1);
  });
  document.body.dataset.ready = "1";
}

start();
