// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's handlers: they pass the events of the canvas and the controls to the module, which
// keeps the applet state and applies the applet's rules, and draw the module's picture. The
// figure is set up once at the design drawing area and shown scaled to the space the page has;
// every position handed to the module is in pixels of that drawing area.
import QuirinelModule from "./quirinel.js";
import { PageFont, Player, opLayout, pictureOf } from "./player.js";
import { openSurface } from "./surface.js";

// A finger covers a handle: a touch press that hits no handle's 9 x 9 box takes the nearest grab
// point within this many CSS pixels of the screen.
const TouchGrabRadius = 20;

// The design drawing area and the window's page height at the design size, in CSS pixels.
const Design = { w: 826, h: 661, pageH: 690 };

const $ = (id) => document.getElementById(id);
// In a learning platform's frame: the figure and a strip of the main controls.
if (new URLSearchParams(location.search).get("eingebettet") === "1")
  document.documentElement.classList.add("embedded");
const canvas = $("figure");
const surface = openSurface(canvas);
const ui = {
  area: $("area"), tb1: $("tb1"), l7: $("l7"), up: $("s13up"), down: $("s13down"),
  rx1: $("rx1"), rx2: $("rx2"), d2: $("d2"), readouts: $("readouts"),
  // The desktop's steps.
  undo: $("undo"), redo: $("redo"), reset: $("reset"), selection: $("selection"),
  // The form of the figure and the zoom of the form by focus and directrix.
  form: $("form"), zoom: $("zoom"), peps: $("peps"), eps: $("eps"), oeps: $("oeps"),
};

// Timings the tests and the benchmark read, in milliseconds: the first complete picture drawn,
// the end of the frame that shows it (the first task after that frame's paint), the last drag
// moves from the event to the picture drawn or sent to the worker that draws it; and the count
// of pictures drawn.
const stats = { firstPicture: NaN, firstShown: NaN, moves: [], ticks: 0, pictures: 0 };
window.quirinel = { stats };

let M = null;
let layout = null; // of the module's drawing records (opLayout)
const familyNames = new Map(); // the records' font families by pointer
let ratio = 1;
let scale = 1; // screen CSS pixels to a pixel of the drawing area
let timer = 0;
let dragPointer = null;
// The tasks' panel and forms (tasks.js), fetched with the first task opened, the first use of
// "Lernpfad" or "Aufgabe stellen …", or in a frame, where a learning platform may wait for
// reports; once there, told every verb's changes.
let tasks = null;
let tasksLoading = null;
let handlersBound = false; // a task opened before comes with the parts after the first picture
const TaskChanged = 128;
function loadTasks() {
  tasksLoading ??= Promise.all([import("./tasks.js"), loadTaskModule().catch(() => null)]).then(([m]) => {
    tasks = m.bindTasks({ module: M, openFigure, show, prepare: renderSteps });
    return tasks;
  });
  return tasksLoading;
}

// The tasks module (quirinel-tasks.js): the goal reader and the learning path, which the applet's
// module asks at M.tasks (web/page_tasks.h). Fetched with the first task, on the code the page's
// head compiles for a link that holds one.
let taskModule = null;
function loadTaskModule() {
  taskModule ??= import("./quirinel-tasks.js")
    .then((m) => instantiate(m.default, window.quirinelTaskCode))
    .then((T) => { M.tasks = T; })
    .catch((error) => {
      taskModule = null; // asked again at the next task
      throw error;
    });
  return taskModule;
}

// ---- The figure in the link's fragment ----

// The fragment follows the figure, replaced in the history (never an entry of its own) and at
// most this often while changes come in a run (key steps, the slider), in milliseconds.
const FragmentInterval = 250;
let fragmentAt = -Infinity;
let fragmentTimer = 0;

// The fragment without "#" as the browser keeps it: the reader decodes the escapes of each key
// and value itself, after splitting at "&" and "=", so an escaped "%26" stays inside its value.
function fragmentText() {
  return location.hash.replace(/^#/, "");
}

// The reader's message after a refusal, or its notices of keys passed over, in the page's
// notice line; an empty text hides it.
function tell(text, refused) {
  const notice = $("notice");
  notice.setAttribute("role", refused ? "alert" : "status");
  notice.classList.toggle("refused", refused);
  $("notice-text").textContent = text;
  notice.hidden = text === "";
}

// Opens a figure text, a file's text or a link: stops the simulation, ends a drag, and sets the
// figure as one step of the history; a refused text leaves the figure as it was and says why.
// `values` (the form "Werte eingeben"): the text's values set as the window's value dialog sets
// them, keeping an open task.
// A text that holds a task waits for the tasks module (a promise then, else the answer at once).
const TasksWanted = -2;
function openFigure(text, values = false) {
  stopSimulation();
  const bytes = new TextEncoder().encode(text).subarray(0, 4097);
  const open = () => {
    const at = M._qn_input(bytes.length);
    M.HEAPU8.set(bytes, at);
    return values && M._qn_set_values ? M._qn_set_values(bytes.length) : M._qn_open_figure(bytes.length);
  };
  const changes = open();
  if (changes === TasksWanted) return loadTaskModule().then(() => opened(open()), () => opened(-1));
  return opened(changes);
}

function opened(changes) {
  const message = M.UTF8ToString(M._qn_figure_message());
  if (changes < 0) {
    tell(message, true);
    return false;
  }
  tell(message, false);
  show(changes | Picture | Controls);
  return true;
}

function writeFragment() {
  if (fragmentTimer) clearTimeout(fragmentTimer);
  fragmentTimer = 0;
  fragmentAt = performance.now();
  const text = M.UTF8ToString(M._qn_figure_text());
  if (fragmentText() !== text) history.replaceState(history.state, "", `#${text}`);
}

// After a change of the figure or its switches; a drag and the running simulation write theirs
// when they end. While a task is open the fragment keeps the task's link, which a reload opens
// anew.
function followFigure() {
  if (!M || M._qn_running() || M._qn_dragging() || fragmentTimer || M._qn_task_state?.()) return;
  const wait = fragmentAt + FragmentInterval - performance.now();
  if (wait <= 0) writeFragment();
  else fragmentTimer = setTimeout(writeFragment, wait);
}

// Changes bits of the module's verbs (web/api.cpp), and qn_key's mark of a key it took.
const Picture = 1, Selection = 4, Cursor = 8, Controls = 16, Marks = 64, KeyTaken = 256;

function readouts() {
  const lines = [];
  for (let i = 0; i < 8; ++i) lines.push(M.UTF8ToString(M._qn_readout(i)).trimEnd());
  return lines;
}
window.quirinel.readouts = () => (M ? (renderSteps(), readouts()) : []);
window.quirinel.figureText = () => (M ? M.UTF8ToString(M._qn_figure_text()) : "");
window.quirinel.form = () => (M ? (M._qn_form() ? "leitlinie" : "mitte") : "");
window.quirinel.curveKind = () => (M ? (M._qn_curve_kind() ? "Hyperbel" : "Ellipse") : "");
// What the page shows no sign of (the keyboard's handle, whether a drag runs) or shows only at
// the next frame (the anomaly).
window.quirinel.session = () =>
  (M ? { selected: M._qn_selected(), dragging: M._qn_dragging(), anomaly: M._qn_anomaly(),
         marks: M._qn_marks() } : null);
// The handles Tab selects, where they lie now in drawing-area pixels.
window.quirinel.handles = () => {
  if (!M) return [];
  renderSteps();
  return Array.from({ length: M._qn_key_handle_count() }, (_, i) => {
    const k = M._qn_key_handle(i);
    return { name: M.UTF8ToString(M._qn_handle_name(k)), x: M._qn_handle_x(k), y: M._qn_handle_y(k) };
  });
};
// The picture's records as the module keeps them, copied out field by field: each operation as
// [kind, pen colour, pen width, pen style, brush colour, brush style, x1, y1, x2, y2, first,
// count, font family, font points, font colour], the points as x, y pairs, the text as UTF-16
// code units.
// The switches that have a key of their own: the key table's keys, the switch's control and
// whether it is on.
window.quirinel.switchKeys = () =>
  (M ? keyedSwitches().map(({ i, keys }) => ({ keys, control: M.UTF8ToString(M._qn_switch_control(i)), on: !!M._qn_switch(i) })) : []);
window.quirinel.list = () => {
  if (!M) return null;
  renderSteps();
  const o = layout.off, u8 = M.HEAPU8;
  const v = new DataView(u8.buffer);
  const i32 = (at) => v.getInt32(at, true), u32 = (at) => v.getUint32(at, true);
  const ops = [];
  for (let i = 0, at = M._qn_ops(); i < M._qn_op_count(); ++i, at += layout.opSize) {
    const ptr = u32(at + o.family);
    let end = ptr;
    while (ptr && u8[end] !== 0) ++end;
    ops.push([u8[at + o.kind], u32(at + o.penColor), i32(at + o.penWidth), u8[at + o.penStyle],
              u32(at + o.brushColor), u8[at + o.brushStyle], i32(at + o.x1), i32(at + o.y1),
              i32(at + o.x2), i32(at + o.y2), i32(at + o.first), i32(at + o.count),
              ptr ? Array.from(u8.subarray(ptr, end)) : [], i32(at + o.points), u32(at + o.fontColor)]);
  }
  const points = [], text = [];
  for (let i = 0, at = M._qn_points(); i < 2 * M._qn_point_count(); ++i) points.push(i32(at + 4 * i));
  for (let i = 0, at = M._qn_text(); i < M._qn_text_length(); ++i) text.push(v.getUint16(at + 2 * i, true));
  return { width: M._qn_list_width(), height: M._qn_list_height(), ops, points, text };
};

// The drawing's description for screen readers, when the module says it is due: every change
// while the simulation stands, at most twice a second while it runs, and the last state after it.
function announce() {
  const at = M._qn_announcement(performance.now());
  if (!at) return;
  ui.readouts.textContent = `${M.UTF8ToString(at).split("\n").join(". ")}.`;
}

// The selected handle by its name, as the desktop names the drawing area.
function announceSelection() {
  const k = M._qn_selected();
  ui.selection.textContent = k > 0 ? `${M.UTF8ToString(M._qn_handle_name(k))} gewählt` : "";
}

// What a verb of the module changed: the picture drawn, the selection and the description told,
// the keyboard's frame and the pointer's shape; a drag the module ended lets its pointer go.
function show(changes) {
  if (changes & Picture) draw();
  if (changes & Selection) announceSelection();
  if (changes & Controls) showControls();
  if (changes & Marks) canvas.classList.toggle("marks", M._qn_marks() === 1);
  if (changes & Cursor) canvas.style.cursor = M._qn_hovering() ? "pointer" : "default";
  if (dragPointer !== null && !M._qn_dragging()) endDrag();
  announce();
  cone?.settle();
  if (changes & (Picture | Controls)) followFigure();
  if (tasks) tasks.changed(changes);
  else if (changes & TaskChanged && handlersBound && M._qn_task_state) loadTasks();
}

// The picture, the keyboard's ring included; when `awaited`, a promise that resolves once the
// frame is on the canvas.
function draw(awaited = false) {
  ++stats.pictures;
  drawCone();
  showTextLines();
  return surface.show({
    picture: pictureOf(M, layout, familyNames), ratio, width: Math.round(Design.w * ratio),
    height: Math.round(Design.h * ratio),
  }, awaited);
}

// The backing store is the design area at the screen's device pixel ratio; each frame brings
// its size.
function fitCanvas() {
  ratio = window.devicePixelRatio || 1;
}

// The drawing area scaled to fit the space of #area, its aspect kept, centred.
function placeCanvas() {
  const r = ui.area.getBoundingClientRect();
  // With the view of the cone, the two side by side or the view below the figure, whichever
  // shows them larger.
  const cw = cone && !coneCanvas.hidden ? cone.width() : 0;
  const beside = Math.min(r.width / (Design.w + cw), r.height / Design.h);
  const below = cw ? Math.min(r.width / Design.w, r.height / (2 * Design.h)) : 0;
  scale = Math.max(0, beside, below);
  const w = Design.w * scale, h = Design.h * scale;
  const [pairW, pairH] = below > beside ? [w, 2 * h] : [w + cw * scale, h];
  const left = (r.width - pairW) / 2, top = (r.height - pairH) / 2;
  canvas.style.width = `${w}px`;
  canvas.style.height = `${h}px`;
  canvas.style.left = `${left}px`;
  canvas.style.top = `${top}px`;
  if (cw) {
    coneCanvas.style.width = `${cw * scale}px`;
    coneCanvas.style.height = `${h}px`;
    coneCanvas.style.left = `${below > beside ? (r.width - cw * scale) / 2 : left + w}px`;
    coneCanvas.style.top = `${below > beside ? top + h : top}px`;
  }
  if (M) showTextLines();
}

// Where the picture is shown this small, its read-outs and the check's lines (and the legend of
// the view of the cone beside it) come as the page's own text too, which a phone shows readable
// and a browser's zoom makes larger: a zoom shrinks the room the picture has in CSS pixels (the
// control column grows with it), so from 125 % on a screen of 1024 x 768 the read-outs move into
// the page's text instead of shrinking.
const TextLinesBelow = 0.8;
const textLines = $("textlines");
function showTextLines() {
  let text = "";
  if (scale > 0 && scale < TextLinesBelow) {
    const lines = [];
    for (let i = 0, n = M._qn_shown_line_count(); i < n; ++i) lines.push(M.UTF8ToString(M._qn_shown_line(i)).trim());
    if (cone && !coneCanvas.hidden) lines.push(...cone.legendLines());
    text = lines.filter((line) => line !== "").join("\n");
  }
  // One text node whose characters change: a drag changes no element of the page.
  const node = textLines.firstChild ?? textLines.appendChild(document.createTextNode(""));
  if (node.data !== text) node.data = text;
  textLines.hidden = text === "";
}

// "Vollbild" (the button and F11): the drawing area alone takes the screen, the figure kept, as
// at any new size; F11 again or Escape leaves it.
function bindFullScreen() {
  const button = $("fullscreen");
  if (!ui.area.requestFullscreen) {
    button.hidden = true;
    return;
  }
  const toggle = () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else ui.area.requestFullscreen().catch(() => {});
  };
  button.addEventListener("click", toggle);
  document.addEventListener("keydown", (e) => {
    if (e.key !== "F11" || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
    e.preventDefault();
    toggle();
  });
  document.addEventListener("fullscreenchange", () => {
    button.setAttribute("aria-pressed", document.fullscreenElement ? "true" : "false");
    onAreaResized();
  });
}

// Rotation, an on-screen keyboard, the address bar and window resizes change only the scale,
// never the figure; a new device pixel ratio draws the backing store anew.
function onAreaResized() {
  placeCanvas();
  if ((window.devicePixelRatio || 1) !== ratio) {
    fitCanvas();
    draw();
  }
}

// ---- The simulation ----

// The timer repeats at the delay like the desktop's and steps the figure; the figure is derived
// and drawn once per frame of the screen, so that steps faster than the screen cost no
// pictures nobody sees. Every other handler first derives what the steps left underived.
let stepsPending = false;
let framePending = false;

function renderSteps() {
  if (!stepsPending) return;
  stepsPending = false;
  M._qn_render();
}

function drawNextFrame() {
  if (framePending) return;
  framePending = true;
  requestAnimationFrame(() => {
    framePending = false;
    renderSteps();
    showAnomaly();
    showEps();
    draw();
    announce();
  });
}

function tick() {
  if (!M._qn_running()) return;
  M._qn_step_only();
  stepsPending = true;
  ++stats.ticks;
  drawNextFrame();
}

function startTimer() {
  if (timer) clearInterval(timer);
  timer = setInterval(tick, M._qn_delay());
}

function startSimulation() {
  M._qn_set_running(1);
  ui.d2.textContent = "Stopp";
  startTimer();
}

function stopSimulation() {
  const was = M._qn_running();
  const changes = M._qn_set_running(0);
  ui.d2.textContent = "Simulation";
  if (timer) clearInterval(timer);
  timer = 0;
  renderSteps();
  if (was) {
    showAnomaly();
    showEps();
    draw();
    announce(); // the final state
    followFigure();
  }
  if (tasks) tasks.changed(changes);
}

// ---- Controls ----

// The slider of ε, shown only in the form by focus and directrix, with the read-out's value.
function showEps() {
  const family = !!M._qn_form();
  ui.peps.hidden = !family;
  if (!family) return;
  const v = M._qn_eps();
  const text = M.UTF8ToString(M._qn_readout(1)); // "ε = 0,5"
  ui.oeps.textContent = text.slice(text.indexOf("=") + 2);
  ui.eps.setAttribute("aria-valuetext", text);
  if (Number(ui.eps.value) !== v) ui.eps.value = String(v);
}

function showAnomaly() {
  const v = M._qn_anomaly();
  ui.l7.textContent = `${v}°`;
  ui.tb1.setAttribute("aria-valuetext", `${v}°`);
  if (Number(ui.tb1.value) !== v) ui.tb1.value = String(v);
}

function setAnomaly(v) {
  renderSteps();
  const changes = M._qn_set_anomaly(v);
  if (changes) {
    draw();
    announce();
    followFigure();
  }
  showAnomaly();
  if (tasks) tasks.changed(changes);
}

// The controls as the module keeps them: ranges and start values come from the applet script.
function setUpControls() {
  const s = (i) => M._qn_setting(i);
  ui.tb1.min = String(s(0));
  ui.tb1.max = String(s(1));
  ui.rx2.min = String(s(3));
  ui.rx2.max = String(s(4));
  ui.rx1.min = String(s(6));
  ui.rx1.max = String(s(7));
  showControls();
}

// The switches' controls as the module's table names them: [element, switch number], a check
// box or a button that toggles.
let switchControls = null;
function switches() {
  if (!switchControls) {
    switchControls = [];
    for (let i = 0; i < M._qn_switch_count(); ++i) {
      const element = $(M.UTF8ToString(M._qn_switch_control(i)));
      if (element) switchControls.push([element, i]);
    }
  }
  return switchControls;
}

// The number of the switch a control shows, -1 for none.
function switchNumber(element) {
  return switches().find(([e]) => e === element)?.[1] ?? -1;
}

function isBox(element) {
  return element.type === "checkbox";
}

function showControls() {
  showAnomaly();
  const family = !!M._qn_form();
  ui.form.value = family ? "leitlinie" : "mitte";
  ui.zoom.hidden = !family;
  showEps();
  ui.rx1.value = String(M._qn_delay());
  ui.rx2.value = String(M._qn_step());
  for (const [element, i] of switches()) {
    const on = !!M._qn_switch(i);
    if (isBox(element)) element.checked = on;
    else element.setAttribute("aria-pressed", on ? "true" : "false");
  }
}

// A number field takes a whole value within its range; anything else leaves the last value,
// which the field shows again when it is left.
function numberField(input, apply, value) {
  const take = (commit) => {
    const v = Number(input.value);
    if (input.value.trim() !== "" && Number.isFinite(v)) {
      apply(Math.round(v));
      followFigure();
    }
    if (commit) input.value = String(value());
  };
  input.addEventListener("input", () => take(false));
  input.addEventListener("change", () => take(true));
  input.addEventListener("blur", () => take(true));
}

function bindControls() {
  ui.tb1.addEventListener("input", () => setAnomaly(Number(ui.tb1.value)));
  ui.up.addEventListener("click", () => setAnomaly(M._qn_anomaly() + 1));
  ui.down.addEventListener("click", () => setAnomaly(M._qn_anomaly() - 1));
  numberField(ui.rx1, (v) => {
    const was = M._qn_delay();
    M._qn_set_delay(v);
    if (timer && M._qn_delay() !== was) startTimer();
  }, () => M._qn_delay());
  numberField(ui.rx2, (v) => M._qn_set_step(v), () => M._qn_step());
  for (const [id, field, by] of [["rx1down", ui.rx1, -1], ["rx1up", ui.rx1, 1],
                                 ["rx2down", ui.rx2, -1], ["rx2up", ui.rx2, 1]])
    $(id).addEventListener("click", () => {
      if (by > 0) field.stepUp();
      else field.stepDown();
      field.dispatchEvent(new Event("change"));
    });
  ui.d2.addEventListener("click", () => (M._qn_running() ? stopSimulation() : startSimulation()));
  keyedSwitches();
  for (const [element, i] of switches())
    element.addEventListener(isBox(element) ? "change" : "click", () => {
      renderSteps();
      const on = isBox(element) ? element.checked : !M._qn_switch(i);
      show(M._qn_set_switch(i, on ? 1 : 0));
    });
  bindForm();
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) stopSimulation();
  });
  new ResizeObserver(onAreaResized).observe(ui.area);
  window.addEventListener("resize", onAreaResized);
}

// ---- The form and its zoom ----

// The form by focus and directrix zooms about F by "−", "+", the wheel and a pinch, and fits F,
// S and the directrix by "Einpassen"; in the centre form these do nothing and the browser keeps
// its own zoom keys.
function bindForm() {
  const act = (verb) => {
    renderSteps();
    show(verb());
  };
  ui.eps.max = String(M._qn_eps_maximum());
  ui.eps.addEventListener("input", () => act(() => M._qn_set_eps(Number(ui.eps.value))));
  // The arrows step ε by 0,01, with Shift by 0,001 (in thousandths, free of binary remainders).
  ui.eps.addEventListener("keydown", (e) => {
    const by = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1 }[e.key];
    if (!by || e.ctrlKey || e.metaKey || e.altKey) return;
    e.preventDefault();
    act(() => M._qn_set_eps(Math.round(M._qn_eps() * 1000 + by * (e.shiftKey ? 1 : 10)) / 1000));
  });
  ui.form.addEventListener("change", () => act(() => M._qn_set_form(ui.form.value === "leitlinie" ? 1 : 0)));
  $("zoomout").addEventListener("click", () => act(() => M._qn_zoom_steps(-1)));
  $("zoomin").addEventListener("click", () => act(() => M._qn_zoom_steps(1)));
  $("fit").addEventListener("click", () => act(() => M._qn_fit_view()));
  canvas.addEventListener("wheel", (e) => {
    if (!M._qn_form() || e.deltaY === 0) return;
    e.preventDefault();
    // A notch of the wheel (100 pixels of its delta) is one step of "+" or "−".
    act(() => M._qn_zoom_steps(-e.deltaY / 100));
  }, { passive: false });
  document.addEventListener("keydown", (e) => {
    if (!M._qn_form() || !(e.ctrlKey || e.metaKey) || e.altKey) return;
    const verb = { "-": () => M._qn_zoom_steps(-1), "+": () => M._qn_zoom_steps(1),
                   "=": () => M._qn_zoom_steps(1), "0": () => M._qn_fit_view() }[e.key];
    if (!verb) return;
    e.preventDefault();
    act(verb);
  });
}

// ---- Pointer: mouse, touch and pen ----

// The pixel of the drawing area under the pointer.
function canvasPoint(e) {
  const r = canvas.getBoundingClientRect();
  const sx = r.width > 0 ? Design.w / r.width : 1, sy = r.height > 0 ? Design.h / r.height : 1;
  return [Math.floor((e.clientX - r.left) * sx), Math.floor((e.clientY - r.top) * sy)];
}

// The module's numbers of the pointer kinds; any other counts as a mouse.
const PointerKinds = { mouse: 0, touch: 1, pen: 2 };

// Two fingers on the drawing in the form by focus and directrix zoom it about F by the ratio
// of their spread; a drag the first finger began ends where it is, as at a gesture of the
// platform's own. Registered before the drag's handlers, which the pinch's events do not reach.
function bindPinch() {
  const fingers = new Map(); // pointerId -> [clientX, clientY]
  let spread = 0; // of the pinch under way, else 0
  const spreadNow = () => {
    const [p, q] = [...fingers.values()];
    return Math.hypot(p[0] - q[0], p[1] - q[1]);
  };
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType !== "touch") return;
    fingers.set(e.pointerId, [e.clientX, e.clientY]);
    if (fingers.size !== 2 || !M._qn_form()) return;
    e.stopImmediatePropagation();
    e.preventDefault();
    renderSteps();
    if (dragPointer !== null) {
      const id = dragPointer;
      dragPointer = null;
      if (canvas.hasPointerCapture(id)) canvas.releasePointerCapture(id);
      show(M._qn_pointer_cancel());
    }
    spread = spreadNow();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!fingers.has(e.pointerId)) return;
    fingers.set(e.pointerId, [e.clientX, e.clientY]);
    if (spread === 0 || fingers.size !== 2) return;
    e.stopImmediatePropagation();
    const next = spreadNow();
    if (next > 0) {
      renderSteps();
      show(M._qn_zoom_by(next / spread));
      spread = next;
    }
  });
  const lift = (e) => {
    if (!fingers.delete(e.pointerId)) return;
    if (spread !== 0) e.stopImmediatePropagation();
    if (fingers.size < 2) spread = 0;
  };
  for (const type of ["pointerup", "pointercancel"]) canvas.addEventListener(type, lift);
}

function bindPointer() {
  bindPinch();
  canvas.addEventListener("pointerdown", (e) => {
    if (dragPointer !== null) return; // one pointer drags at a time
    renderSteps();
    const [x, y] = canvasPoint(e);
    const radius = scale > 0 ? TouchGrabRadius / scale : 0;
    const changes = M._qn_press(x, y, e.button, PointerKinds[e.pointerType] ?? 0, radius);
    if (M._qn_dragging()) {
      dragPointer = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch {
        // An event made by a script has no pointer to capture; the drag goes on without.
      }
      e.preventDefault();
    }
    show(changes);
  });
  // Only the picture and the pointer's shape: the description follows at the drag's end.
  canvas.addEventListener("pointermove", (e) => {
    if (dragPointer !== null && e.pointerId !== dragPointer) return;
    const start = performance.now();
    renderSteps();
    const [x, y] = canvasPoint(e);
    const changes = M._qn_move(x, y);
    if (changes & Picture) {
      draw();
      const moves = stats.moves;
      moves.push(performance.now() - start);
      if (moves.length > 1000) moves.splice(0, moves.length - 1000);
    }
    if (changes & Cursor) canvas.style.cursor = M._qn_hovering() ? "pointer" : "default";
    if (changes & Controls) showEps(); // a drag of S or L in the form by focus and directrix
  });
  const end = (verb) => (e) => {
    if (e.pointerId !== dragPointer) return;
    dragPointer = null;
    const changes = verb();
    if (canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
    show(changes);
    followFigure();
  };
  canvas.addEventListener("pointerup", end(() => M._qn_release()));
  canvas.addEventListener("pointercancel", end(() => M._qn_pointer_cancel()));
  canvas.addEventListener("lostpointercapture", end(() => M._qn_pointer_cancel()));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
}

// ---- Keyboard: the module decides what the keys and the focus do ----

// The module's numbers of the keys (web/api.cpp): the arrows, Tab and Escape alone or with
// Shift; a modifier on its own; anything else, also those keys with Ctrl, Alt or Meta.
const KeyNumbers = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Tab: 4, Escape: 5 };
const ModifierKey = 6, OtherKey = 7;
function keyNumber(e) {
  if (["Shift", "Control", "Alt", "AltGraph", "Meta"].includes(e.key)) return ModifierKey;
  if (e.ctrlKey || e.altKey || e.metaKey) return OtherKey;
  return KeyNumbers[e.key] ?? OtherKey;
}

// A key to the module; a key it took keeps the browser's default (scrolling, moving the focus).
function sendKey(e) {
  renderSteps();
  const result = M._qn_key(keyNumber(e), e.shiftKey ? 1 : 0);
  if (result & KeyTaken) e.preventDefault();
  show(result & ~KeyTaken);
  return (result & KeyTaken) !== 0;
}

// How the canvas's next focus comes and its last one goes: by the Tab key just pressed (0
// forwards, 1 backwards), by a press (2), or otherwise (3).
const ByTab = 0, ByShiftTab = 1, ByPress = 2, Otherwise = 3;
let focusBy = Otherwise;

function bindKeyboard() {
  document.addEventListener("keydown", (e) => {
    focusBy = e.key === "Tab" ? (e.shiftKey ? ByShiftTab : ByTab) : Otherwise;
  }, true);
  document.addEventListener("pointerdown", () => { focusBy = ByPress; }, true);
  canvas.addEventListener("focus", () => {
    renderSteps();
    show(M._qn_focus_in(focusBy));
    focusBy = Otherwise;
  });
  canvas.addEventListener("blur", () => {
    show(M._qn_focus_out(focusBy === ByTab || focusBy === ByShiftTab ? 1 : 0));
  });
  canvas.addEventListener("keydown", (e) => {
    if (sendKey(e)) focusBy = Otherwise; // a Tab among the handles moves no focus
  });
}

// ---- Undo, redo, reset, Escape and the check, by button and by key as on the desktop ----

function endDrag() {
  if (dragPointer === null) return;
  const id = dragPointer;
  dragPointer = null;
  if (canvas.hasPointerCapture(id)) canvas.releasePointerCapture(id);
}

function bindSteps() {
  const act = (verb) => {
    renderSteps();
    show(verb());
  };
  const undo = () => act(() => M._qn_undo());
  const redo = () => act(() => M._qn_redo());
  const reset = () => act(() => M._qn_reset());
  ui.undo.addEventListener("click", undo);
  ui.redo.addEventListener("click", redo);
  ui.reset.addEventListener("click", reset);
  document.addEventListener("keydown", (e) => {
    // A drag holds the canvas: Escape ends it also where the focus is elsewhere.
    if (e.key === "Escape" && e.target !== canvas && M._qn_dragging()) {
      sendKey(e);
      return;
    }
    const keyed = switchKeyed(e);
    if (keyed >= 0) {
      e.preventDefault();
      renderSteps();
      show(M._qn_set_switch(keyed, M._qn_switch(keyed) ? 0 : 1));
      return;
    }
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const key = e.key.toLowerCase();
    // A number field keeps its own undo and redo.
    const inField = document.activeElement?.tagName === "INPUT" && document.activeElement.type === "number";
    if (key === "z" && !inField) {
      e.preventDefault();
      (e.shiftKey ? redo : undo)();
    } else if (key === "y" && !e.shiftKey && !inField) {
      e.preventDefault();
      redo();
    } else if (key === "r" && !e.shiftKey) {
      e.preventDefault();
      reset();
    }
  });
}

// The switches' keys as the key table gives them ("Ctrl+Shift+B", Qt's portable form): each
// with the modifiers it needs, Ctrl also as the Command key.
let switchKeys = null;

function keyedSwitches() {
  if (!switchKeys) {
    switchKeys = [];
    for (let i = 0; i < M._qn_switch_count(); ++i) {
      const keys = M.UTF8ToString(M._qn_switch_keys(i));
      if (!keys) continue;
      const parts = keys.toLowerCase().split("+");
      const key = parts.pop();
      switchKeys.push({ i, keys, key, ctrl: parts.includes("ctrl"), shift: parts.includes("shift"), alt: parts.includes("alt") });
      // The control names its key for screen readers in the form of the web's guidelines.
      $(M.UTF8ToString(M._qn_switch_control(i)))?.setAttribute("aria-keyshortcuts", keys.replace(/\bCtrl\b/g, "Control"));
    }
  }
  return switchKeys;
}

// The switch the key event toggles, -1 for none.
function switchKeyed(e) {
  const key = e.key.toLowerCase();
  const ctrl = e.ctrlKey || e.metaKey;
  const keyed = keyedSwitches().find(
    (k) => k.key === key && k.ctrl === ctrl && k.shift === e.shiftKey && k.alt === e.altKey,
  );
  return keyed ? keyed.i : -1;
}

// ---- The link: its fragment opens a figure, "Link kopieren" copies it ----

const LinkStatus = {
  copied: "Link in die Zwischenablage kopiert.",
  refused: "Der Link konnte nicht kopiert werden; er steht in der Adresszeile.",
};

// The browser's clipboard, else the older copy command on a selected text field.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const field = document.createElement("textarea");
    field.value = text;
    field.setAttribute("readonly", "");
    field.className = "offscreen";
    document.body.append(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch {
      copied = false;
    }
    field.remove();
    return copied;
  }
}

function bindLink() {
  // A user who edits the fragment in the address bar opens that figure.
  window.addEventListener("hashchange", () => {
    renderSteps();
    if (location.hash.length > 1) openFigure(fragmentText());
  });
  $("notice-close").addEventListener("click", () => tell("", false));
  const status = $("tools-status");
  $("copylink").addEventListener("click", async () => {
    renderSteps();
    writeFragment();
    const copied = await copyText(location.href);
    status.textContent = "";
    status.textContent = copied ? LinkStatus.copied : LinkStatus.refused;
  });
}

// ---- The view of the cone ("Kegel"), its module fetched when the switch is first on ----

const coneCanvas = $("cone");
let cone = null;
let coneLoading = null;

function coneWanted() {
  const i = switchNumber($("kegel"));
  return i >= 0 && !!M._qn_switch(i);
}

// The view follows every picture of the figure, in the same frame.
function drawCone() {
  if (cone) cone.draw(coneWanted());
  else if (coneWanted()) loadCone();
}

function loadCone() {
  coneLoading ??= import("./cone.js").then((m) => m.bindCone({
    module: M, canvas: coneCanvas, legend: $("cone-legend"), show, prepare: renderSteps, setAnomaly,
    placed: placeCanvas, ratio: () => ratio,
  })).then((c) => {
    cone = c;
    drawCone();
  }, (error) => {
    coneLoading = null;
    console.warn(`Quirinel ohne Kegel: ${error?.message ?? error}`);
  });
  return coneLoading;
}

window.quirinel.cone = () => ({
  shown: !!cone && !coneCanvas.hidden,
  label: coneCanvas.getAttribute("aria-label") ?? "",
  legend: $("cone-legend").textContent,
  p: cone?.p() ?? null,
  pictures: cone?.pictures() ?? 0,
});
window.quirinel.coneReady = () => coneLoading;
// How many views the view's canvas has had recorded, once the view now is on it.
window.quirinel.coneRecorded = () => cone?.recorded() ?? Promise.resolve(0);

// A player of the module's current picture, for pictures drawn on the page's thread.
function pagePlayer() {
  const player = new Player(layout);
  return { play: (ctx, ratio) => player.play(ctx, ratio, pictureOf(M, layout, familyNames)) };
}

// Resolves with the first task after the next frame's paint.
function frameEnd() {
  return new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  }));
}

// The module on the code the page's head compiles while the scripts load.
async function loadModule() {
  return instantiate(QuirinelModule, window.quirinelCode);
}

// A module of the page on code compiled before (a promise of it, null where there is none).
async function instantiate(factory, compiled) {
  const code = await compiled;
  if (!code) return factory();
  let failed;
  const failure = new Promise((resolve, reject) => { failed = reject; });
  const instantiateWasm = (imports, done) => {
    WebAssembly.instantiate(code, imports).then((instance) => done(instance, code), failed);
    return {};
  };
  return Promise.race([factory({ instantiateWasm }), failure]);
}

async function main() {
  const fontReady = document.fonts.load(`13px ${PageFont}`).catch(() => []);
  M = await loadModule();
  performance.mark("quirinel-module-ready");
  layout = opLayout(M);
  surface.start(layout);
  M._qn_start(Design.w, Design.h, Design.pageH);
  setUpControls();
  fitCanvas();
  placeCanvas();
  // The link's figure, else the start figure with the reader's message.
  if (location.hash.length > 1) await openFigure(fragmentText());
  await fontReady;
  performance.mark("quirinel-font-ready");
  await draw(true);
  stats.firstPicture = performance.now();
  performance.mark("quirinel-first-picture");
  // The frame that shows the picture comes first, everything else after its paint (or after a
  // tenth of a second where a hidden page paints no frame).
  await Promise.race([frameEnd(), new Promise((resolve) => setTimeout(resolve, 100))]);
  stats.firstShown = performance.now();
  announce();
  bindControls();
  bindPointer();
  bindKeyboard();
  bindSteps();
  bindLink();
  bindFullScreen();
  handlersBound = true;
  // What no first picture needs comes after it: copying and saving pictures, the help, opening
  // figure files and entering values, and the service worker that keeps the site for use
  // without network. A part that cannot be loaded (the network gone since the page came) is
  // left out; the figure works without it.
  const parts = [
    ["./picture.js", (m) => m.bindPicture({ module: M, player: pagePlayer(), prepare: renderSteps, status: $("tools-status"),
                                         beside: () => (cone && !coneCanvas.hidden ? cone : null) })],
    ["./help.js", (m) => m.bindHelp()],
    ["./figure.js", (m) => m.bindFigure({ module: M, openFigure, tell })],
    ["./offline.js", (m) => m.offerOffline()],
  ];
  for (const [id, verb] of [["pathbutton", "openPath"], ["composebutton", "compose"]])
    $(id).addEventListener("click", () => loadTasks().then((t) => t?.[verb]()));
  const framed = window.parent !== window || !!window.opener;
  if (framed || M._qn_task_state?.() || new URLSearchParams(location.search).get("lernpfad") === "1")
    parts.push(["./tasks.js", () => loadTasks()]);
  await Promise.all(parts.map(([file, bind]) => import(file).then(bind, (error) => {
    console.warn(`Quirinel ohne ${file.slice(2)}: ${error?.message ?? error}`);
  })));
  document.documentElement.dataset.ready = "1";
}

// Without WebAssembly (or when the module cannot be read) the drawing area says so.
main().catch((error) => {
  const note = document.createElement("p");
  note.className = "failure";
  note.textContent = `Quirinel konnte nicht gestartet werden: ${error?.message ?? error}`;
  ui.area.append(note);
});
