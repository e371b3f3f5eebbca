// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// A storm in the page: seeded random pointers (mouse, touch, pen, two fingers), keys, controls
// and viewport changes (turns of a tablet among them), most as events dispatched in the page in
// batches and some through Chromium's own input (CDP). After every batch, with every pointer
// up: no console error or page error, every read-out a number or "-", and the semi-axes and the
// eccentricity those of the handles as drawn: A, B and F1 are the red dots, O lies below B on
// A's axis, so a = |A - O|, b = |B - O|, e = |F1 - O| in pixels, 50 pixels to the unit.
//
// Run: node --test tests/web/storm.test.mjs   (QUIRINEL_STORM_SEED, QUIRINEL_STORM_EVENTS)
import { test } from "node:test";
import assert from "node:assert/strict";
import { base, blocked, browser, newContext, ready, watchedPage, withSite } from "./harness.mjs";

const Seed = Number(process.env.QUIRINEL_STORM_SEED ?? 19);
const Events = Number(process.env.QUIRINEL_STORM_EVENTS ?? 20000);
const Batch = 200; // events dispatched in the page at a time
const Viewports = [[1001, 690], [1366, 768], [1024, 768], [768, 1024], [390, 844], [844, 390], [640, 480],
                   [1920, 1080]];
withSite();

// mulberry32: the same numbers for the same seed, in node and in the page.
const Random = `(seed) => {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}`;
const random = eval(Random);

// `count` events made up in the page from `seed`: pointer sequences of mouse, pen and touch
// (drags from near a handle, wild positions, a second finger, cancels), keys on the canvas and
// clicks on the controls; every pointer is up at the end, and no drag outlasts its pointer.
function pageBatch(page, seed, count) {
  return page.evaluate(({ seed, count, Random }) => {
    const rnd = (0, eval)(Random)(seed);
    const pick = (list) => list[Math.floor(rnd() * list.length)];
    const canvas = document.getElementById("figure");
    const r = canvas.getBoundingClientRect();
    // Drawing-area pixels to CSS pixels, whether the page scales its drawing area or not.
    const s = r.width / window.quirinel.list().width || 1;
    // Where the set-up has A, B, F1, the directrix's handle and P; and the red dots as drawn now.
    const setUp = [[157, 331], [381, 139], [265, 331], [815, 20], [539, 195]];
    const dots = () => window.quirinel.list().ops
      .filter((op) => op[0] === 2 && op[4] === 0xffff0000 && op[8] - op[6] === 9).map((op) => [op[6] + 4, op[7] + 4]);
    const near = (spread = 15) => {
      const [x, y] = pick(rnd() < 0.8 ? dots() : setUp);
      return [x + Math.floor(rnd() * (2 * spread + 1)) - spread, y + Math.floor(rnd() * (2 * spread + 1)) - spread];
    };
    const wild = () => pick([-1e300, -1e9, -5000, -1, 0, 825, 826, 1e4, 3e9, 1e300]);
    const point = ([x, y]) => ({ clientX: r.left + (x + 0.5) * s, clientY: r.top + (y + 0.5) * s });
    let sent = 0;
    const faults = [];
    const pointer = (type, id, kind, at, buttons) => {
      canvas.dispatchEvent(new PointerEvent(type, {
        bubbles: true, cancelable: true, pointerId: id, pointerType: kind, isPrimary: id === 1 || id === 2,
        button: type === "pointermove" ? -1 : 0, buttons, ...point(at),
      }));
      ++sent;
    };
    const key = (k, mods = {}) => {
      canvas.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true, ...mods }));
      ++sent;
    };
    const controls = ["cb1", "cb2", "cb3", "probe", "ov1", "ov2", "ov3", "ov4", "axes", "undo", "redo", "reset",
                      "s13up", "s13down"];
    while (sent < count) {
      const what = rnd();
      if (what < 0.55) {
        // A drag: press near a handle, moves of a few pixels or anywhere, then up or cancel.
        const kind = pick(["mouse", "pen", "touch"]);
        const id = kind === "touch" ? 2 : 1;
        let at = near(kind === "touch" ? 15 : 4);
        pointer("pointerdown", id, kind, at, 1);
        const moves = 1 + Math.floor(rnd() * 30);
        for (let i = 0; i < moves; ++i) {
          at = rnd() < 0.01 ? [wild(), wild()]
                            : [at[0] + Math.floor(rnd() * 21) - 10, at[1] + Math.floor(rnd() * 21) - 10];
          pointer("pointermove", id, kind, at, 1);
          // A second finger while the first drags.
          if (kind === "touch" && rnd() < 0.1) {
            pointer("pointerdown", 3, "touch", near(), 1);
            pointer("pointermove", 3, "touch", near(), 1);
            pointer("pointerup", 3, "touch", near(), 0);
          }
        }
        const last = rnd() < 0.1 ? "pointercancel" : "pointerup";
        pointer(last, id, kind, at, 0);
        if (window.quirinel.session().dragging && faults.length < 5) faults.push(`a drag left after ${kind} ${last}`);
      } else if (what < 0.65) {
        pointer("pointermove", 1, "mouse", rnd() < 0.1 ? [wild(), wild()] : near(), 0); // hover
      } else if (what < 0.9) {
        const k = pick(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Tab",
                        "Escape", "z", "y", "r", "k", "a", "Shift"]);
        const letter = k.length === 1;
        key(k, { shiftKey: rnd() < 0.3, ctrlKey: letter && rnd() < 0.8 });
      } else if (what < 0.97) {
        document.getElementById(pick(controls)).click();
        ++sent;
      } else {
        const slider = document.getElementById("tb1");
        slider.value = String(Math.floor(rnd() * 400) - 20);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
        ++sent;
      }
    }
    return { sent, faults };
  }, { seed, count, Random });
}

// A few events through Chromium's own input: a mouse drag, a pen drag, a touch drag with a
// second finger; every pointer up at the end. Gives the number of events sent.
async function realBatch(page, cdp, rnd) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("figure").getBoundingClientRect();
    return { x: r.left, y: r.top, s: r.width / window.quirinel.list().width || 1 };
  });
  const at = (x, y) => ({ x: box.x + (x + 0.5) * box.s, y: box.y + (y + 0.5) * box.s });
  const [hx, hy] = [[157, 331], [381, 139], [265, 331]][Math.floor(rnd() * 3)];
  let sent = 0;
  for (const pointerType of ["mouse", "pen"]) {
    const mouse = (type, x, y) => cdp.send("Input.dispatchMouseEvent", {
      type, ...at(x, y), button: "left", buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1, pointerType,
    });
    await mouse("mousePressed", hx, hy);
    for (let i = 1; i <= 4; ++i) await mouse("mouseMoved", hx + Math.floor(rnd() * 9) - 4, hy + i);
    await mouse("mouseReleased", hx, hy + 4);
    sent += 6;
  }
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], id) => ({ ...at(x, y), id })),
  });
  await touch("touchStart", [[hx + 3, hy - 2]]);
  await touch("touchMove", [[hx + 6, hy]]);
  await touch("touchMove", [[hx + 8, hy + 1], [400, 400]]);
  await touch("touchMove", [[hx + 9, hy + 3], [410, 380]]);
  await touch("touchEnd", []);
  return sent + 5;
}

// Read-outs as numbers: "4,48" -> 4.48, "-" -> null.
const number = (line) => {
  const v = line.slice(line.lastIndexOf(" ") + 1);
  return v === "-" ? null : Number(v.replace(",", "."));
};

// What the checks saw: the read-outs and the kinds of curve, to tell how far the storm went.
const seen = { readouts: new Set(), kinds: new Set() };

async function check(page, where) {
  const state = await page.evaluate(() => ({
    readouts: window.quirinel.readouts(), list: window.quirinel.list(), kind: window.quirinel.curveKind(),
    session: window.quirinel.session(), live: document.getElementById("readouts").textContent,
  }));
  assert.equal(state.session.dragging, 0, `${where}: no drag left`);
  assert.ok(["Ellipse", "Hyperbel"].includes(state.kind), where);
  seen.readouts.add(state.readouts.join());
  seen.kinds.add(state.kind);
  for (const line of state.readouts) assert.match(line, /^[^=]*[= ] ?-?[\d,]+$|-$/, `${where}: ${line}`);
  assert.ok(!/NaN|Infinity|undefined/.test(state.live), `${where}: ${state.live}`);
  // The red dots, 9 x 9 pixels with a solid red brush, in the order A, B, F1 (then the
  // directrix's handle when it is shown).
  const dots = state.list.ops.filter((op) => op[0] === 2 && op[4] === 0xffff0000 && op[5] === 0 &&
                                             op[8] - op[6] === 9 && op[9] - op[7] === 9)
    .map((op) => [op[6] + 4, op[7] + 4]);
  assert.ok(dots.length >= 3, `${where}: the dots of A, B and F1`);
  const [[ax, ay], [bx, by], [fx, fy]] = dots;
  assert.equal(fy, ay, `${where}: F1 on A's axis`);
  const [a, b, e] = state.readouts.slice(0, 3).map(number);
  const near = (shown, pixels, name) =>
    assert.ok(Math.abs(Math.abs(shown) - pixels / 50) < 0.006, `${where}: ${name} ${shown} for ${pixels} px`);
  near(a, Math.abs(ax - bx), "a");
  near(b, Math.abs(by - ay), "b");
  near(e, Math.abs(fx - bx), "e");
}

test(`a storm of ${Events} events keeps the figure finite, the read-outs those of the handles, the console clean`,
     { timeout: 600000 }, async (t) => {
  const context = await newContext(browser, base, blocked, { hasTouch: true });
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  await page.goto(base);
  await ready(page);
  const cdp = await context.newCDPSession(page);
  const rnd = random(Seed);
  await check(page, "set-up");
  const started = Date.now();
  let sent = 0, real = 0, batch = 0;
  while (sent < Events) {
    ++batch;
    const where = `seed ${Seed}, batch ${batch}`;
    if (rnd() < 0.25) {
      const [w, h] = Viewports[Math.floor(rnd() * Viewports.length)];
      await page.setViewportSize({ width: w, height: h });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      ++sent;
    }
    const made = await pageBatch(page, Math.floor(rnd() * 2 ** 32), Math.min(Batch, Events - sent));
    assert.deepEqual(made.faults, [], where);
    sent += made.sent;
    await check(page, where);
    const n = await realBatch(page, cdp, rnd);
    sent += n;
    real += n;
    await check(page, `${where}, through CDP`);
  }
  console.log(`# storm, seed ${Seed}: ${sent} events in ${batch} batches (${real} through CDP) in ` +
              `${((Date.now() - started) / 1000).toFixed(1)} s; ${seen.readouts.size} different read-outs ` +
              `after ${2 * batch + 1} checks, curves: ${[...seen.kinds].join(", ")}`);
});
