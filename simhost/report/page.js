// The session report's page: draws the trace that simhost embedded above it, with SVG, and lets
// a person step through the host calls. Plain script, no library: the file opens from disk with
// no network. Positions are computed here in double precision and handed to SVG in pixels, so
// art 10^7 units away from the view keeps its place at any zoom.
"use strict";

const trace = JSON.parse(document.getElementById("trace").textContent);
const svgNS = "http://www.w3.org/2000/svg";
const FLAG = { targeted: 1, clipPath: 2, clipGroup: 4, hidden: 8, inSelection: 16 };
const SCREEN_LIMIT = 1e6; // pixels; farther positions are clamped so that SVG stays exact
const MARGIN_UNITS = 10; // the module's margin, in view units

const $ = (id) => document.getElementById(id);
const svg = $("drawing");

// ----- numbers and values as text
// A value of the trace with every digit that tells it apart: JavaScript writes a number in the
// shortest form that reads back exactly, as simhost prints it.
function num(v) {
  if (v === null || v === undefined) return "n/a";
  return String(v);
}
// Where the pointer is: a reading, not a value of the session, so six digits do.
function approx(v) { return String(Number(v.toPrecision(6))); }
function rectText(r) { return r ? "[" + r.map(num).join(", ") + "]" : "none"; }
function resultText(code) {
  // The message a session that ended early was in when it ended has no answer.
  if (code === null) return "no answer: the session ended here";
  if (code === 0) return "0";
  const u = code >>> 0;
  const letters = [24, 16, 8, 0].map((s) => (u >>> s) & 255);
  if (letters.every((c) => c >= 32 && c < 127))
    return "0x" + u.toString(16).toUpperCase().padStart(8, "0") + " '" +
      String.fromCharCode(...letters) + "'";
  return String(code);
}
function valueText(v) {
  if (v === null) return "null";
  if (typeof v !== "object") return typeof v === "string" ? JSON.stringify(v) : num(v);
  if ("rect" in v) return rectText(v.rect);
  if ("viewRect" in v) return "view " + rectText(v.viewRect);
  if ("point" in v) return "(" + v.point.map(num).join(", ") + ")";
  if ("bits" in v) return "0x" + v.bits.toString(16).toUpperCase();
  if ("word" in v) return v.word;
  if ("handle" in v) return v.handle;
  if ("list" in v) return v.list;
  return JSON.stringify(v);
}
function valuesText(values) {
  return Object.entries(values).map(([k, v]) => k + " " + valueText(v)).join(", ");
}

// ----- the document and what is drawn
const objects = trace.document.objects.map((o) => ({
  id: o[0], parent: o[1], kind: o[2], name: o[3], bounds: o[4], flags: o[5],
}));
const byId = new Map(objects.map((o) => [o.id, o]));
const fit = trace.fit;
const calls = trace.calls;
const callBySeq = new Map(calls.map((c, i) => [c.seq, i]));
const W = trace.window[0], H = trace.window[1];

function validRect(r) {
  return Array.isArray(r) && r.every((n) => typeof n === "number" && isFinite(n)) &&
    r[0] <= r[2] && r[3] <= r[1];
}
function visibleOf(center, zoom) {
  const hw = W / 2 / zoom, hh = H / 2 / zoom;
  return [center[0] - hw, center[1] + hh, center[0] + hw, center[1] - hh];
}
function inset(r, d) { return [r[0] + d, r[1] - d, r[2] - d, r[3] + d]; }

// The view as the module left it after each call: replaying the centre and zoom it set.
function viewAt(seq) {
  let center = trace.before.center, zoom = trace.before.zoom;
  for (const c of calls) {
    if (c.seq > seq) break;
    if (c.result !== 0) continue;
    if (c.op === "ViewSetCenter" && c.passed.center && c.passed.center.point) center = c.passed.center.point;
    if (c.op === "ViewSetZoom" && typeof c.written.now === "number") zoom = c.written.now;
  }
  return { center, zoom };
}

// ----- camera: artwork point (x, y up) to pixels
// The drawing's size is read once per redraw: reading it between attribute writes would make the
// browser lay the page out again for every shape.
const camera = { cx: 0, cy: 0, scale: 1, w: 800, h: 600 };
function measure() {
  const b = svg.getBoundingClientRect();
  camera.w = b.width || 800;
  camera.h = b.height || 600;
}
function size() { return [camera.w, camera.h]; }
function px(x) { return clamp((x - camera.cx) * camera.scale + camera.w / 2); }
function py(y) { return clamp((camera.cy - y) * camera.scale + camera.h / 2); }
function clamp(p) { return Math.max(-SCREEN_LIMIT, Math.min(SCREEN_LIMIT, p)); }
function toArtwork(sx, sy) {
  const [w, h] = size();
  return [(sx - w / 2) / camera.scale + camera.cx, camera.cy - (sy - h / 2) / camera.scale];
}
function frameRect(r) {
  if (!validRect(r)) return;
  measure();
  const [w, h] = size();
  const rw = Math.max(r[2] - r[0], 1e-9), rh = Math.max(r[1] - r[3], 1e-9);
  camera.cx = (r[0] + r[2]) / 2;
  camera.cy = (r[1] + r[3]) / 2;
  camera.scale = Math.min((w - 40) / rw, (h - 40) / rh);
  if (!isFinite(camera.scale) || camera.scale <= 0) camera.scale = 1;
  requestDraw();
}
function unite(a, b) {
  if (!validRect(a)) return b; if (!validRect(b)) return a;
  return [Math.min(a[0], b[0]), Math.max(a[1], b[1]), Math.max(a[2], b[2]), Math.min(a[3], b[3])];
}

// ----- SVG elements, made once and placed on every redraw
function el(name, cls, parent) {
  const e = document.createElementNS(svgNS, name);
  if (cls) e.setAttribute("class", cls);
  (parent || svg).appendChild(e);
  return e;
}
const layers = { art: el("g", "layer-art"), frames: el("g", "layer-frames"),
  fit: el("g", "layer-fit"), call: el("g", "layer-call"), labels: el("g", "layer-labels") };
const placed = []; // {e, rect} rectangles placed from artwork coordinates

function addRect(rect, cls, layer, data) {
  if (!validRect(rect)) return null;
  const e = el("rect", cls, layer);
  if (data) for (const k in data) e.dataset[k] = data[k];
  placed.push({ e, rect });
  return e;
}

// The selection is drawn over the rest, in the document's order within each: a large unselected
// backdrop later in the document must not cover what the module measured.
const isSelected = (o) => (o.flags & FLAG.targeted) !== 0;
const drawOrder = objects.filter((o) => !isSelected(o)).concat(objects.filter(isSelected));
for (const o of drawOrder) {
  const cls = ["art", o.kind === "group" ? "group" : "",
    o.flags & FLAG.clipPath ? "clip-path" : "", o.flags & FLAG.hidden ? "hidden" : "",
    o.flags & FLAG.targeted ? "selected" : ""].filter(Boolean).join(" ");
  o.el = addRect(o.bounds, cls, layers.art, { id: o.id });
}
const before = trace.before, after = trace.after;
addRect(before.visible, "frame-before", layers.frames, { frame: "before" });
addRect(after.visible, "frame-after", layers.frames, { frame: "after" });
if (after.zoom > 0 && W > 2 * MARGIN_UNITS && H > 2 * MARGIN_UNITS)
  addRect(inset(after.visible, MARGIN_UNITS / after.zoom), "frame-margin", layers.frames, { frame: "margin" });

// What the fit measured, each tied to the call that carried it for the replay.
const fitShapes = []; // {e, call}
if (fit) {
  for (const t of fit.targets) {
    const e = addRect(t.measured, "measured " + t.state, layers.fit, { art: t.art === null ? "" : t.art });
    if (e) fitShapes.push({ e, call: t.call });
  }
  if (fit.united) {
    const e = addRect(fit.united.rect, "united", layers.fit, { fit: "united" });
    if (e) fitShapes.push({ e, call: fit.united.call });
  }
  if (fit.fittedTo) {
    const e = addRect(fit.fittedTo.rect, "fitted", layers.fit, { fit: "fitted" });
    if (e) fitShapes.push({ e, call: fit.fittedTo.call });
  }
}
const centre = fit && fit.center && fit.center.point ? fit.center.point : null;
const centreMark = centre ? el("g", "centre", layers.fit) : null;
if (centreMark) {
  centreMark.id = "centre-mark";
  el("circle", "", centreMark).setAttribute("r", 9);
  el("line", "", centreMark); el("line", "", centreMark);
  fitShapes.push({ e: centreMark, call: fit.center.call });
}
const viewFrame = el("rect", "frame-view", layers.call);
viewFrame.style.display = "none";

let drawPending = false;
function requestDraw() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(() => { drawPending = false; draw(); });
}
function place(e, r) {
  const x = px(r[0]), y = py(r[1]);
  // At least a dot: art far from the rest must not vanish at a scale that shows both.
  e.setAttribute("x", x); e.setAttribute("y", y);
  e.setAttribute("width", Math.max(px(r[2]) - x, 1.5));
  e.setAttribute("height", Math.max(py(r[3]) - y, 1.5));
}
function draw() {
  measure();
  for (const p of placed) place(p.e, p.rect);
  if (centreMark) {
    const x = px(centre[0]), y = py(centre[1]);
    centreMark.setAttribute("transform", "translate(" + x + " " + y + ")");
    const [l1, l2] = centreMark.querySelectorAll("line");
    l1.setAttribute("x1", -14); l1.setAttribute("x2", 14); l1.setAttribute("y1", 0); l1.setAttribute("y2", 0);
    l2.setAttribute("y1", -14); l2.setAttribute("y2", 14); l2.setAttribute("x1", 0); l2.setAttribute("x2", 0);
  }
  if (viewFrame.rect) place(viewFrame, viewFrame.rect);
  for (const e of layers.call.querySelectorAll(".call-rect")) place(e, e.rect);
}

// ----- the side panel
function link(text, seq) {
  const a = document.createElement("span");
  a.textContent = text;
  if (seq !== null && seq !== undefined && callBySeq.has(seq)) {
    a.className = "link";
    a.dataset.call = seq;
    a.addEventListener("click", () => select(callBySeq.get(seq)));
  }
  return a;
}
function row(table, cells) {
  const tr = table.insertRow();
  for (const c of cells) {
    const td = tr.insertCell();
    if (c instanceof Node) td.appendChild(c); else td.textContent = c;
  }
  return tr;
}
function artName(id) { const o = byId.get(id); return o ? o.name : id === null ? "?" : "#" + id; }

// A file's name without its folders, whichever system named it: a tab's title has little room.
function fileName(path) {
  return path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
}

function showFacts() {
  const d = trace.document;
  $("title").textContent = "Session of " + trace.run.scene;
  document.title = fileName(trace.run.scene) + " with " + fileName(trace.run.module);
  const facts = [
    "module " + trace.run.module + " (" + trace.run.platform + ")",
    d.objectCount + " objects, " + d.objects.length + " drawn" +
      (d.objectsOmitted ? ", " + d.objectsOmitted + " left out (the selection is drawn first)" : ""),
    "window " + W + " x " + H + " view units",
    trace.callCount + " host calls" + (trace.callsOmitted ? ", " + trace.callsOmitted.count +
      " not listed (#" + trace.callsOmitted.from + " to #" + trace.callsOmitted.to + ")" : ""),
    "exit status " + trace.exitStatus,
  ];
  if (trace.ended === "early") facts.push("the session ended early: this is what happened up to then");
  for (const f of facts) { const s = document.createElement("span"); s.textContent = f; $("facts").appendChild(s); }
  $("facts").querySelector("span:nth-child(2)").id = "object-count";
  if (trace.ended === "early") $("facts").lastChild.id = "ended-early";
}

function showFit() {
  const box = $("fit");
  if (!fit) { box.textContent = "The module did not fit the view in this session."; return; }
  const t = document.createElement("table");
  row(t, ["object", "measured (artwork)", "state"]).className = "head";
  for (const g of fit.targets) {
    const r = row(t, [link(artName(g.art), g.call), rectText(g.measured),
      g.state === "failed" ? link("failed at #" + g.failedCall, g.failedCall) : g.state]);
    r.className = "target " + g.state;
    if (g.state !== "measured") r.cells[2].classList.add("bad");
  }
  box.appendChild(t);
  const add = (label, node) => {
    const p = document.createElement("div");
    p.appendChild(document.createTextNode(label + ": "));
    p.appendChild(node);
    box.appendChild(p);
    return p;
  };
  if (fit.targetsOmitted) add("not listed", document.createTextNode(fit.targetsOmitted + " more objects"));
  if (fit.united) add("united", link(rectText(fit.united.rect) + " (view " + rectText(fit.united.viewRect) + ")", fit.united.call));
  if (fit.center) add("centre", link("(" + (fit.center.point || []).map(num).join(", ") + ")", fit.center.call)).id = "fit-centre";
  if (fit.fittedTo) add("fitted to", link(rectText(fit.fittedTo.rect) +
    (fit.fittedTo.margin ? " (visible area less the margin)" : " (visible area, no margin)"), fit.fittedTo.call));
  const z = fit.zoom || {};
  if ("requested" in z) {
    const factor = z.read ? z.requested / z.read : null;
    const p = add("zoom", link(num(z.read) + " \u00d7 " + num(factor) + " = " + num(z.requested) +
      (z.now !== z.requested ? "; the host took " + num(z.now) : ""), z.call));
    p.id = "fit-zoom";
    if (z.heldAtLimit) {
      const warn = document.createElement("div");
      warn.className = "warn";
      warn.id = "zoom-limit";
      warn.textContent = "The host held the zoom at its limit (" + trace.zoomLimits.map(num).join(" to ") +
        "): the selection does not fit the window.";
      box.appendChild(warn);
    }
  } else {
    add("zoom", document.createTextNode("unchanged"));
  }
}

function showMenus() {
  const t = document.createElement("table");
  for (const m of trace.menus) {
    const r = row(t, [m.path, m.enabled ? "enabled" : "disabled"]);
    r.cells[1].className = m.enabled ? "good" : "bad";
  }
  if (!trace.menus.length) $("menus").textContent = "none"; else $("menus").appendChild(t);
}

function showLinkedList(id, items, empty) {
  const box = $(id);
  if (!items.length) { box.textContent = empty; return; }
  for (const item of items) {
    const d = document.createElement("div");
    d.className = "item";
    d.appendChild(link(item.text, item.call));
    box.appendChild(d);
  }
}

function showBalance() {
  const b = trace.balance, box = $("balance");
  const d = document.createElement("div");
  d.textContent = b.ok ? "ok" : "broken";
  d.className = b.ok ? "good" : "bad";
  box.appendChild(d);
  for (const p of b.problems) { const q = document.createElement("div"); q.className = "bad"; q.textContent = p; box.appendChild(q); }
}

// The message list with its calls underneath; rows are found again by index for stepping.
const rows = [];
function showCalls() {
  const box = $("calls");
  const messages = trace.messages;
  let m = 0;
  const header = (msg) => {
    const d = document.createElement("div");
    d.className = "message";
    d.textContent = msg.caller + " / " + msg.selector + " \u2192 " + resultText(msg.result);
    if (msg.result !== 0) d.classList.add("bad");
    box.appendChild(d);
  };
  const fragment = document.createDocumentFragment();
  const flushTo = (node) => { box.appendChild(fragment); return node; };
  calls.forEach((c, i) => {
    while (m < messages.length && messages[m].firstCall <= c.seq) { flushTo(); header(messages[m++]); }
    if (trace.callsOmitted && c.seq > trace.callsOmitted.to && i > 0 && calls[i - 1].seq < trace.callsOmitted.from) {
      const gap = document.createElement("div");
      gap.className = "gap";
      gap.textContent = trace.callsOmitted.count + " calls not listed (#" + trace.callsOmitted.from + " to #" + trace.callsOmitted.to + ")";
      fragment.appendChild(gap);
    }
    const d = document.createElement("div");
    d.className = "call" + (c.result !== 0 ? " failed" : "");
    d.dataset.seq = c.seq;
    d.dataset.op = c.op;
    d.textContent = "#" + c.seq + " " + c.op + "(" + valuesText(c.passed) + ")" +
      (Object.keys(c.written).length ? " \u2192 " + valuesText(c.written) : "") +
      (c.result !== 0 ? " = " + resultText(c.result) : "") + (c.injected ? " (injected)" : "");
    d.addEventListener("click", () => select(i));
    rows.push(d);
    fragment.appendChild(d);
  });
  flushTo();
  while (m < messages.length) header(messages[m++]);
}

// ----- choosing a call: what it touched, and the fit replayed up to it
let current = -1;
function artIdsOf(c) {
  const ids = [];
  for (const v of Object.values(c.passed).concat(Object.values(c.written))) {
    if (v && typeof v === "object" && typeof v.art === "number") ids.push(v.art);
  }
  return ids;
}
function rectsOf(c) {
  const rects = [];
  for (const v of Object.values(c.passed).concat(Object.values(c.written)))
    if (v && typeof v === "object" && v.rect) rects.push(v.rect);
  return rects;
}
function select(i) {
  for (const e of svg.querySelectorAll(".touched")) e.classList.remove("touched");
  for (const e of layers.call.querySelectorAll(".call-rect")) e.remove();
  if (current >= 0 && rows[current]) rows[current].classList.remove("current");
  current = i;
  viewFrame.style.display = "none";
  viewFrame.rect = null;
  if (i < 0) {
    for (const s of fitShapes) { s.e.style.display = ""; s.e.classList.remove("highlight"); }
    $("detail").textContent = "Choose a call (or press \u2193) to see what it touched.";
    document.body.dataset.currentOp = "";
    document.body.dataset.currentSeq = "";
    requestDraw();
    return;
  }
  const c = calls[i];
  rows[i].classList.add("current");
  rows[i].scrollIntoView({ block: "nearest" });
  document.body.dataset.currentOp = c.op;
  document.body.dataset.currentSeq = c.seq;
  for (const id of artIdsOf(c)) { const o = byId.get(id); if (o && o.el) o.el.classList.add("touched"); }
  for (const r of rectsOf(c)) {
    if (!validRect(r)) continue;
    const e = el("rect", "call-rect", layers.call);
    e.rect = r;
  }
  if (c.suite === "AI Document View Suite") {
    const v = viewAt(c.seq);
    viewFrame.rect = visibleOf(v.center, v.zoom);
    viewFrame.style.display = validRect(viewFrame.rect) ? "" : "none";
  }
  // Replay: what the fit had measured by this call, the shape of this call highlighted.
  for (const s of fitShapes) {
    s.e.style.display = s.call <= c.seq ? "" : "none";
    s.e.classList.toggle("highlight", s.call === c.seq);
  }
  const linked = trace.violations.filter((v) => v.call === c.seq).map((v) => "violation: " + v.text);
  $("detail").textContent = "#" + c.seq + " " + (c.suite || "basic suite") + " / " + c.op + "\n" +
    "passed:  " + (valuesText(c.passed) || "nothing") + "\n" +
    "written: " + (valuesText(c.written) || "nothing") + "\n" +
    "result:  " + resultText(c.result) + (c.injected ? " (a planned failure)" : "") +
    (linked.length ? "\n" + linked.join("\n") : "");
  requestDraw();
}
function step(delta) {
  if (!calls.length) return;
  const next = current < 0 ? (delta > 0 ? 0 : calls.length - 1) : Math.max(0, Math.min(calls.length - 1, current + delta));
  select(next);
}
function stepMessage(delta) {
  const seq = current >= 0 ? calls[current].seq : 0;
  const starts = trace.messages.map((m) => m.firstCall);
  const target = delta > 0 ? starts.find((s) => s > seq) : starts.filter((s) => s < seq).slice(-2)[0];
  if (target === undefined) return;
  const i = calls.findIndex((c) => c.seq >= target);
  if (i >= 0) select(i);
}

// ----- pan and zoom
function zoomBy(factor, sx, sy) {
  measure();
  const [w, h] = size();
  if (sx === undefined) { sx = w / 2; sy = h / 2; }
  const [ax, ay] = toArtwork(sx, sy);
  camera.scale *= factor;
  camera.cx = ax - (sx - w / 2) / camera.scale;
  camera.cy = ay + (sy - h / 2) / camera.scale;
  requestDraw();
}
function panBy(dx, dy) { camera.cx -= dx / camera.scale; camera.cy += dy / camera.scale; requestDraw(); }
function everything() {
  let r = unite(before.visible, after.visible);
  for (const o of objects) r = unite(r, o.bounds);
  return r;
}

let drag = null;
svg.addEventListener("mousedown", (e) => { drag = [e.clientX, e.clientY]; svg.classList.add("dragging"); svg.focus(); });
window.addEventListener("mouseup", () => { drag = null; svg.classList.remove("dragging"); });
svg.addEventListener("mousemove", (e) => {
  const b = svg.getBoundingClientRect();
  measure();
  const [ax, ay] = toArtwork(e.clientX - b.left, e.clientY - b.top);
  $("status").textContent = "x " + approx(ax) + ", y " + approx(ay) + " (artwork units, y up); " +
    approx(camera.scale) + " pixels per unit";
  if (drag) { panBy(e.clientX - drag[0], e.clientY - drag[1]); drag = [e.clientX, e.clientY]; }
  const tip = $("tooltip");
  const o = e.target.dataset && e.target.dataset.id ? byId.get(Number(e.target.dataset.id)) : null;
  if (!o || drag) { tip.style.display = "none"; return; }
  const marks = [o.flags & FLAG.targeted ? "selected" : "", o.flags & FLAG.clipPath ? "clipping path" : "",
    o.flags & FLAG.clipGroup ? "clipping group" : "", o.flags & FLAG.hidden ? "hidden by a clip" : ""].filter(Boolean);
  tip.textContent = o.kind + " \u201c" + o.name + "\u201d (#" + o.id + ")" + (marks.length ? "\n" + marks.join(", ") : "") +
    "\nbounds " + rectText(o.bounds) + (o.parent ? "\nin " + artName(o.parent) : "");
  tip.style.display = "block";
  tip.style.left = (e.clientX - b.left + 14) + "px";
  tip.style.top = (e.clientY - b.top + 40) + "px";
});
svg.addEventListener("mouseleave", () => { $("tooltip").style.display = "none"; });
svg.addEventListener("wheel", (e) => {
  e.preventDefault();
  const b = svg.getBoundingClientRect();
  zoomBy(Math.exp(-e.deltaY * 0.0015), e.clientX - b.left, e.clientY - b.top);
}, { passive: false });
window.addEventListener("keydown", (e) => {
  const pan = 80;
  if (e.shiftKey && e.key.startsWith("Arrow")) {
    const d = { ArrowLeft: [pan, 0], ArrowRight: [-pan, 0], ArrowUp: [0, pan], ArrowDown: [0, -pan] }[e.key];
    panBy(d[0], d[1]);
  } else if (e.key === "ArrowDown" || e.key === "n") step(1);
  else if (e.key === "ArrowUp" || e.key === "p") step(-1);
  else if (e.key === "PageDown") stepMessage(1);
  else if (e.key === "PageUp") stepMessage(-1);
  else if (e.key === "Home") select(0);
  else if (e.key === "End") select(calls.length - 1);
  else if (e.key === "Escape") select(-1);
  else if (e.key === "+" || e.key === "=") zoomBy(1.25);
  else if (e.key === "-") zoomBy(0.8);
  else if (e.key === "f") frameRect(everything());
  else if (e.key === "v") frameRect(after.visible);
  else return;
  e.preventDefault();
});
$("fit-all").addEventListener("click", () => frameRect(everything()));
$("fit-final").addEventListener("click", () => frameRect(after.visible));
$("fit-before").addEventListener("click", () => frameRect(before.visible));
$("zoom-in").addEventListener("click", () => zoomBy(1.25));
$("zoom-out").addEventListener("click", () => zoomBy(0.8));
window.addEventListener("resize", requestDraw);

showFacts();
showFit();
showMenus();
showCalls();
showLinkedList("shown", trace.shown, "none");
showLinkedList("pages", trace.pagesOpened, "none");
showLinkedList("violations", trace.violations, "none");
showBalance();
frameRect(unite(unite(before.visible, after.visible), fit && fit.united ? fit.united.rect : null));
// When the page was ready, counted from the start of navigation: the load time reported for
// large scenes.
requestAnimationFrame(() => {
  document.body.dataset.readyMs = String(Math.round(performance.now()));
  document.body.dataset.ready = "1";
});
