// The page's handlers: they pass the events of the canvas and the controls to the module, which
// keeps the applet state and applies the applet's rules, and draw the module's picture. Every
// position handed to the module is in CSS pixels of the drawing area.
import QuirinelModule from "./quirinel.js";
import { Player, PageFont } from "./player.js";
import { bindPicture } from "./picture.js";
import { bindHelp } from "./help.js";

// A finger covers a handle: a touch press that hits no handle's 9 x 9 box takes the nearest grab
// point within this many CSS pixels.
const TouchGrabRadius = 20;

const $ = (id) => document.getElementById(id);
const canvas = $("figure");
const ctx = canvas.getContext("2d", { alpha: false });
const ui = {
  area: $("area"), axes: $("axes"), tb1: $("tb1"), l7: $("l7"), up: $("s13up"),
  down: $("s13down"), rx1: $("rx1"), rx2: $("rx2"), d2: $("d2"), cb1: $("cb1"), cb2: $("cb2"),
  cb3: $("cb3"), readouts: $("readouts"),
};

// Timings the end-to-end test reads: the first complete picture, and the last drag moves from
// the event to the drawn canvas, in milliseconds.
const stats = { firstPicture: NaN, moves: [], ticks: 0 };
window.quirinel = { stats };

let M = null;
let player = null;
let size = { w: -1, h: -1 };
let ratio = 1;
let delay = 1; // Verzögerung in milliseconds
let timer = 0;
let dragPointer = null;
let selected = -1; // index into the keyboard's handles while the canvas has focus
let hover = false;

function readouts() {
  const lines = [];
  for (let i = 0; i < 8; ++i) lines.push(M.UTF8ToString(M._qn_readout(i)).trimEnd());
  return lines;
}
window.quirinel.readouts = () => (M ? (renderSteps(), readouts()) : []);
window.quirinel.curveKind = () => (M ? (M._qn_curve_kind() ? "Hyperbel" : "Ellipse") : "");

function announce() {
  ui.readouts.textContent = `${window.quirinel.curveKind()}. ${readouts().join(". ")}.`;
}

// The picture, and while the canvas has keyboard focus the ring of the selected handle.
function draw() {
  const w = M._qn_list_width(), h = M._qn_list_height();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  if (w > 0 && h > 0) player.play(ctx, ratio);
  if (selected >= 0 && canvas.matches(":focus-visible")) {
    const k = M._qn_key_handle(selected);
    if (k > 0) {
      const x = M._qn_handle_x(k) + 0.5, y = M._qn_handle_y(k) + 0.5;
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.lineWidth = 2;
      ctx.setLineDash([]);
      ctx.strokeStyle = "#0050c0";
      ctx.beginPath();
      ctx.arc(x, y, 9, 0, 2 * Math.PI);
      ctx.stroke();
    }
  }
}

function fitCanvas() {
  ratio = window.devicePixelRatio || 1;
  canvas.style.width = `${size.w}px`;
  canvas.style.height = `${size.h}px`;
  canvas.width = Math.max(0, Math.round(size.w * ratio));
  canvas.height = Math.max(0, Math.round(size.h * ratio));
}

function areaSize() {
  const r = ui.area.getBoundingClientRect();
  return { w: Math.max(0, Math.floor(r.width)), h: Math.max(0, Math.floor(r.height)) };
}

// Like the window's resize: a new size of the drawing area sets the figure up again at it.
function onAreaResized() {
  const s = areaSize();
  const r = window.devicePixelRatio || 1;
  if (s.w !== size.w || s.h !== size.h) {
    size = s;
    stopSimulation();
    dragPointer = null;
    M._qn_resize(s.w, s.h, window.innerHeight);
    fitCanvas();
    draw();
    announce();
  } else if (r !== ratio) {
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
    draw();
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
  timer = setInterval(tick, delay);
}

function startSimulation() {
  M._qn_set_running(1);
  ui.d2.textContent = "Stopp";
  startTimer();
}

function stopSimulation() {
  const was = M._qn_running();
  M._qn_set_running(0);
  ui.d2.textContent = "Simulation";
  if (timer) clearInterval(timer);
  timer = 0;
  renderSteps();
  if (was) {
    showAnomaly();
    draw();
    announce();
  }
}

// ---- Controls ----

function showAnomaly() {
  const v = M._qn_anomaly();
  ui.l7.textContent = `${v}°`;
  ui.tb1.setAttribute("aria-valuetext", `${v}°`);
  if (Number(ui.tb1.value) !== v) ui.tb1.value = String(v);
}

function setAnomaly(v) {
  renderSteps();
  if (M._qn_set_anomaly(v)) {
    draw();
    announce();
  }
  showAnomaly();
}

// A number field takes a whole value within its range; anything else leaves the last value,
// which the field shows again when it is left.
function numberField(input, min, max, apply) {
  let value = Number(input.value);
  const take = (commit) => {
    const v = Number(input.value);
    if (input.value.trim() !== "" && Number.isFinite(v)) {
      value = Math.min(max, Math.max(min, Math.round(v)));
      apply(value);
    }
    if (commit) input.value = String(value);
  };
  input.addEventListener("input", () => take(false));
  input.addEventListener("change", () => take(true));
  input.addEventListener("blur", () => take(true));
}

function bindControls() {
  ui.tb1.addEventListener("input", () => setAnomaly(Number(ui.tb1.value)));
  ui.up.addEventListener("click", () => setAnomaly(M._qn_anomaly() + 1));
  ui.down.addEventListener("click", () => setAnomaly(M._qn_anomaly() - 1));
  numberField(ui.rx1, 1, 50, (v) => {
    if (v === delay) return;
    delay = v;
    if (timer) startTimer();
  });
  numberField(ui.rx2, 0, 20, (v) => M._qn_set_step(v));
  ui.d2.addEventListener("click", () => (M._qn_running() ? stopSimulation() : startSimulation()));
  const switches = [[ui.cb1, 1], [ui.cb2, 2], [ui.cb3, 3]];
  for (const [box, id] of switches)
    box.addEventListener("change", () => {
      renderSteps();
      M._qn_set_switch(id, box.checked ? 1 : 0);
      clampSelection();
      draw();
      announce();
    });
  ui.axes.addEventListener("click", () => {
    renderSteps();
    M._qn_toggle_axes();
    ui.axes.setAttribute("aria-pressed", M._qn_axes() ? "true" : "false");
    draw();
  });
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) stopSimulation();
  });
  new ResizeObserver(onAreaResized).observe(ui.area);
  window.addEventListener("resize", onAreaResized);
}

// ---- Pointer: mouse, touch and pen ----

function canvasPoint(e) {
  const r = canvas.getBoundingClientRect();
  return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)];
}

function bindPointer() {
  canvas.addEventListener("pointerdown", (e) => {
    if (dragPointer !== null) return; // one pointer drags at a time
    renderSteps();
    const [x, y] = canvasPoint(e);
    const radius = e.pointerType === "touch" ? TouchGrabRadius : 0;
    const hit = M._qn_press(x, y, e.button, radius);
    if (e.button === 0 && hit >= 0) {
      dragPointer = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch {
        // An event made by a script has no pointer to capture; the drag goes on without.
      }
      e.preventDefault();
    } else if (e.button === 0) {
      draw(); // a press on nothing redraws
    }
  });
  canvas.addEventListener("pointermove", (e) => {
    if (dragPointer !== null && e.pointerId !== dragPointer) return;
    const start = performance.now();
    renderSteps();
    const [x, y] = canvasPoint(e);
    const result = M._qn_move(x, y);
    if (result === 2) {
      draw();
      const moves = stats.moves;
      moves.push(performance.now() - start);
      if (moves.length > 1000) moves.splice(0, moves.length - 1000);
    } else if (e.pointerType === "mouse" && (result === 1) !== hover) {
      hover = result === 1;
      canvas.style.cursor = hover ? "pointer" : "default";
    }
  });
  const end = (e) => {
    if (e.pointerId !== dragPointer) return;
    dragPointer = null;
    M._qn_release();
    if (canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
    announce();
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  canvas.addEventListener("lostpointercapture", end);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
}

// ---- Keyboard: Tab selects A, B, F1 and the directrix handle, the arrows move it ----

function clampSelection() {
  const n = M._qn_key_handle_count();
  if (selected >= n) selected = n - 1;
}

function bindKeyboard() {
  canvas.addEventListener("focus", (e) => {
    const from = e.relatedTarget;
    const fromAfter = from && (canvas.compareDocumentPosition(from) & Node.DOCUMENT_POSITION_FOLLOWING);
    selected = fromAfter ? M._qn_key_handle_count() - 1 : 0;
    draw();
  });
  canvas.addEventListener("blur", () => {
    selected = -1;
    draw();
  });
  canvas.addEventListener("keydown", (e) => {
    renderSteps();
    const n = M._qn_key_handle_count();
    if (e.key === "Tab") {
      const next = selected + (e.shiftKey ? -1 : 1);
      if (next >= 0 && next < n) {
        selected = next;
        e.preventDefault();
        draw();
      }
      return;
    }
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const step = steps[e.key];
    if (!step || selected < 0 || dragPointer !== null) return;
    e.preventDefault();
    const by = e.shiftKey ? 10 : 1;
    M._qn_key_move(M._qn_key_handle(selected), step[0] * by, step[1] * by);
    clampSelection();
    draw();
    announce();
  });
}

async function main() {
  const fontReady = document.fonts.load(`13px ${PageFont}`).catch(() => []);
  M = await QuirinelModule();
  performance.mark("quirinel-module-ready");
  await fontReady;
  performance.mark("quirinel-font-ready");
  player = new Player(M);
  size = areaSize();
  M._qn_start(size.w, size.h, window.innerHeight);
  fitCanvas();
  draw();
  stats.firstPicture = performance.now();
  performance.mark("quirinel-first-picture");
  announce();
  bindControls();
  bindPointer();
  bindKeyboard();
  bindPicture({ module: M, player, prepare: renderSteps, status: $("tools-status") });
  bindHelp();
  document.documentElement.dataset.ready = "1";
}

// Without WebAssembly (or when the module cannot be read) the drawing area says so.
main().catch((error) => {
  const note = document.createElement("p");
  note.className = "failure";
  note.textContent = `Quirinel konnte nicht gestartet werden: ${error?.message ?? error}`;
  ui.area.append(note);
});
