// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The view of the cone beside the figure while "Kegel" is on, fetched with its module
// (quirinel-cone.js) when the switch is first on. The module records the view of what the
// applet's module shows (qn_cone_input) and the page's player draws it on a canvas of its own,
// at the screen's pixel ratio like the figure. A drag or an arrow key on it asks the cone module
// what it wishes, a new direction or P at a new anomaly, and sets that in the applet's module.
import QuirinelCone from "./quirinel-cone.js";
import { Player, opLayout, paintFrame, pictureOf } from "./player.js";
import { openSurface } from "./surface.js";

// The cone module's picture under the names the player reads the applet's by.
function listOf(C) {
  return {
    get HEAPU8() { return C.HEAPU8; },
    get HEAP32() { return C.HEAP32; },
    get HEAPU32() { return C.HEAPU32; },
    get HEAPU16() { return C.HEAPU16; },
    _qn_op_layout: C._qc_op_layout, _qn_op_count: C._qc_op_count, _qn_ops: C._qc_ops,
    _qn_points: C._qc_points, _qn_point_count: C._qc_point_count, _qn_text: C._qc_text,
    _qn_text_length: C._qc_text_length, _qn_list_width: C._qc_list_width,
    _qn_list_height: C._qc_list_height,
  };
}

// The view's recorder for a painter in a worker (painter.js): a picture of qc_record's numbers.
export async function coneRecorder() {
  const C = await QuirinelCone();
  const list = listOf(C), layout = opLayout(list), families = new Map();
  return (input) => {
    C._qc_record(...input);
    return pictureOf(list, layout, families);
  };
}

const Picture = 1;
// The cone module's numbers of the arrow keys.
const Arrows = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };
const Label = "Kegel mit Schnittebene und Dandelin-Kugeln. Ziehen oder Pfeiltasten drehen den " +
  "Kegel, P ziehen ändert die Anomalie.";

// `module` the applet's module; `canvas` the view's; `legend` the live text that tells the
// legend; `show` shows the applet's changes as after any verb; `prepare` derives the steps the
// simulation left; `setAnomaly` sets the anomaly as the slider does; `placed` lays the area out
// again once the view comes or goes; `ratio()` the device pixel ratio the page draws at.
export async function bindCone({ module: M, canvas, legend, show, prepare, setAnomaly, placed, ratio }) {
  const C = await QuirinelCone();
  const list = listOf(C);
  const layout = opLayout(list);
  const families = new Map();
  const surface = openSurface(canvas);
  surface.start(layout, true);
  const width = C._qc_width();
  let height = 0;
  let pointer = null;
  let told = "";
  let pictures = 0; // frames of the view sent, for the benchmark
  let switches = 0; // of the last input

  // What the view of the applet's figure shows now, taken by this module: qc_record's numbers
  // [kind, a, e, side, anomaly, azimuth, elevation, switches, height].
  const input = () => {
    const at = M._qn_cone_input() >> 3;
    const numbers = Array.from(M.HEAPF64.subarray(at, at + 9));
    height = numbers[8];
    switches = numbers[7];
    C._qc_input(...numbers);
    return numbers;
  };
  const record = () => C._qc_record(...input());
  // A frame of the view now, recorded by the surface's worker or here; `awaited` as surface.show.
  const frame = (awaited) => {
    const numbers = input(), r = ratio();
    const size = { ratio: r, width: Math.round(width * r), height: Math.round(height * r) };
    if (surface.records) return surface.show({ ...size, input: numbers }, awaited);
    C._qc_record(...numbers);
    return surface.show({ ...size, picture: pictureOf(list, layout, families) }, awaited)?.then(() => pictures);
  };
  // The view of the applet's figure now; `on` false hides it.
  const draw = (on) => {
    if (canvas.hidden === on) {
      canvas.hidden = !on;
      placed();
    }
    if (!on) return;
    ++pictures;
    frame(false);
    const text = C.UTF8ToString(C._qc_description());
    const label = text ? `${Label} ${text.replaceAll("\n", "; ")}` : Label;
    if (canvas.getAttribute("aria-label") !== label) canvas.setAttribute("aria-label", label);
    // The live text follows when no drag runs, as the figure's description does.
    if (pointer === null && !M._qn_dragging()) tell(text);
  };
  const tell = (text) => {
    if (text === told) return;
    told = text;
    legend.textContent = text;
  };

  // A wish of the cone module set in the applet's module: a direction (which draws no new
  // figure, only the view) or an anomaly (a new picture, which draws the view too).
  const grant = (wish) => {
    if (wish === 1) {
      const changes = M._qn_set_view(C._qc_wish_azimuth(), C._qc_wish_elevation());
      if (changes) {
        draw(true);
        show(changes);
      }
    } else if (wish === 2) {
      setAnomaly(C._qc_wish_anomaly());
    }
  };

  // The view's pixel under the pointer.
  const point = (e) => {
    const r = canvas.getBoundingClientRect();
    const sx = r.width > 0 ? width / r.width : 1, sy = r.height > 0 ? height / r.height : 1;
    return [Math.floor((e.clientX - r.left) * sx), Math.floor((e.clientY - r.top) * sy)];
  };
  canvas.addEventListener("pointerdown", (e) => {
    if (pointer !== null || e.button !== 0) return;
    prepare();
    pointer = e.pointerId;
    C._qc_press(...point(e));
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch {
      // An event made by a script has no pointer to capture; the drag goes on without.
    }
    canvas.focus({ preventScroll: true });
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId !== pointer) return;
    prepare();
    grant(C._qc_move(...point(e)));
  });
  const end = (e) => {
    if (e.pointerId !== pointer) return;
    pointer = null;
    C._qc_release();
    if (canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
    tell(C.UTF8ToString(C._qc_description()));
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  canvas.addEventListener("lostpointercapture", end);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || !(e.key in Arrows)) return;
    const wish = C._qc_key(Arrows[e.key], e.shiftKey ? 1 : 0);
    if (!wish) return;
    e.preventDefault();
    prepare();
    grant(wish);
  });
  // The live text once no drag runs.
  const settle = () => {
    if (pointer === null && !canvas.hidden && !M._qn_dragging()) tell(C.UTF8ToString(C._qc_description()));
  };
  // The view for a picture to export: drawn at a ratio on a context whose picture it joins at
  // canvas x `left` (on a canvas of its own put there at a whole device pixel, as crisp as on
  // screen), and as the files module's bytes.
  let exportPlayer = null;
  const paintBeside = (ctx, r, left) => {
    record();
    const view = document.createElement("canvas");
    view.width = Math.round(width * r);
    view.height = Math.round(height * r);
    const viewCtx = view.getContext("2d", { alpha: false });
    exportPlayer ??= new Player(layout);
    paintFrame(viewCtx, exportPlayer, { picture: pictureOf(list, layout, families), ratio: r });
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(view, Math.round(left * r), 0);
  };
  const exported = () => {
    record();
    const at = C._qc_export();
    return C.HEAPU8.slice(at, at + C._qc_export_length());
  };
  // How many views have been recorded for the canvas, once the view now is on it.
  const recorded = () => (canvas.hidden ? Promise.resolve(0) : frame(true));
  // The legend's lines where the view draws them ("Ergebnisse" on), else none.
  const legendLines = () => (switches & 2 ? C.UTF8ToString(C._qc_description()).split("\n") : []);
  return { draw, settle, paintBeside, exported, recorded, legendLines, width: () => width,
           p: () => [C._qc_p(0), C._qc_p(1)], pictures: () => pictures };
}
