// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser edition end to end in the system's headless Chromium: the built site is served by
// its own static server on 127.0.0.1, every other request fails the test, and so does any
// console error or page error. Positions are canvas pixels of the drawing area.
//
// Run: node --test tests/web/   (after bash scripts/web.sh; QUIRINEL_SITE, CHROMIUM override)
import { before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { base, blocked, browser, pngSize, renderSvg, saveOne, site, withSite } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = "/tmp/shots-web";
const Design = { width: 1001, height: 690 }; // the window's design size

// The set-up at the design size (drawing area 826 x 661): ViewScale 1.6525, O at square
// (331, 331), canvas x = square x + 50. A (107, 331), F1 (215, 331): a = 224, e = 116 pixels,
// and B where they put it: b = round(sqrt(224^2 - 116^2)) = round(191.62) = 192, B (331, 139);
// 50 pixels to the axis unit. e / a = 0.51786; p/2 = b^2 / (2a) = 3.84^2 / 8.96 = 1.64571. P at
// 45 degrees = (331 + 224c, 331 - 192c) = (489.392, 195.235) with c = 0.7071068: PF1 =
// hypot(274.392, 135.765) / 50 = 6.1228, PF2 (F2 at 447) = hypot(42.392, 135.765) / 50 =
// 2.8446, PO = hypot(158.392, 135.765) / 50 = 4.1723.
const SetUp = [
  "Halbachse a = 4,48", "Halbachse b = 3,84", "Exzentrizität e = 2,32",
  "numer.Exzentrizität 0,518", "Halbparameter p/2 = 1,646", "PF1 = 6,12", "PF2 = 2,84",
  "PO = 4,17",
];
// A dragged to canvas x 137 (square 87): a = 244, b = round(sqrt(244^2 - 116^2)) =
// round(214.66) = 215; e / a = 0.47541; p/2 = 4.3^2 / 9.76 = 1.89447. P = (331 + 244c,
// 331 - 215c) = (503.534, 178.972): PF1 = hypot(288.534, 152.028) / 50 = 6.5227, PF2 =
// hypot(56.534, 152.028) / 50 = 3.2440, PO = hypot(172.534, 152.028) / 50 = 4.5991.
const DraggedA = [
  "Halbachse a = 4,88", "Halbachse b = 4,3", "Exzentrizität e = 2,32",
  "numer.Exzentrizität 0,475", "Halbparameter p/2 = 1,894", "PF1 = 6,52", "PF2 = 3,24",
  "PO = 4,6",
];

withSite();
before(() => fs.mkdirSync(shots, { recursive: true }));

// A page of its own context, failing on any console error or page error; prepare(page) runs
// before the page loads, `at` follows the site's address (a query, a fragment).
async function open(t, options = {}, prepare = null, at = "") {
  const context = await browser.newContext({ viewport: Design, ...options });
  await context.route("**/*", (route) => {
    const url = route.request().url();
    if (url.startsWith(base)) return route.continue();
    blocked.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  t.after(async () => {
    await context.close();
    assert.deepEqual(errors, [], "console errors");
  });
  if (prepare) await prepare(page);
  await page.goto(base + at);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "1");
  return page;
}

const readouts = (page) => page.evaluate(() => window.quirinel.readouts());

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("figure").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// The colour of the screen pixel at canvas (x, y), from a screenshot of that pixel.
async function pixel(page, x, y) {
  const box = await canvasBox(page);
  return decodePixel(await page.screenshot({ clip: { x: box.x + x, y: box.y + y, width: 1, height: 1 } }));
}

// The first pixel of a PNG as [r, g, b] (8-bit RGB or RGBA as Chromium writes them): every
// filter leaves the first pixel of the first row as it is.
function decodePixel(png) {
  let at = 8;
  let channels = 0;
  const idat = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      assert.equal(body[8], 8, "8 bits a channel");
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === "IDAT") idat.push(body);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  return Array.from(raw.subarray(1, 1 + Math.min(channels, 3)));
}

const isRed = ([r, g, b]) => r > 200 && g < 60 && b < 60;
// A handle's dot is 9 x 9 pixels with a red inside; two pixels left of and below its centre no
// line of the figure passes.
const dotRed = async (page, x, y) => isRed(await pixel(page, x - 2, y + 2));

test("the set-up at the design size shows the desktop's read-outs and controls", async (t) => {
  const page = await open(t);
  assert.deepEqual(await canvasBox(page), { x: 0, y: 27, width: 826, height: 661 });
  assert.deepEqual(await readouts(page), SetUp);
  const live = await page.locator("#readouts").textContent();
  for (const line of SetUp) assert.ok(live.includes(line), line);
  assert.ok(live.startsWith("Ellipse."));

  const label = (sel) => page.locator(sel).evaluate((e) => e.textContent.trim());
  assert.equal(await label("#title"), "Quirinel");
  assert.equal(await label("#l2"), "Anomalie");
  assert.equal(await label("#l7"), "45°");
  assert.equal(await label("#l6a"), "Verzögerung");
  assert.equal(await label("#l6b"), "Schrittweite");
  assert.equal(await label("#d2"), "Simulation");
  assert.equal(await label("#cb1l"), "Leitlinie");
  assert.equal(await label("#cb2l"), "Punkt bewegen");
  assert.equal(await label("#cb3l"), "Ergebnisse");
  assert.equal(await label("#p16"), "Beschreibung");
  assert.equal(await page.locator("#m2").textContent(),
               "Quirinel\n \nLage der Punkte A, B und F und der Leitlinie mittels Maus verändern\n" +
               "Während der Simulation wird der Punkt A kontinuierlich waagerecht verschoben oder " +
               "die Anomalie verändert");
  assert.deepEqual(await page.evaluate(() => [cb1.checked, cb2.checked, cb3.checked, tb1.value]),
                   [false, false, true, "45"]);
  assert.ok(await page.evaluate(() => document.fonts.check("13px QuirinelSans")));
  // The page's own cut of the font, served beside it.
  assert.equal(await page.evaluate(async () => (await new FontFace("Served", "url(dejavu-sans.woff2)").load()).status),
               "loaded");
  assert.ok(await dotRed(page, 157, 331), "A's dot");
});

test("the worked drag of A with the mouse", async (t) => {
  const page = await open(t);
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 157.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 137.5, box.y + 331.5, { steps: 5 });
  await page.mouse.up();
  assert.deepEqual(await readouts(page), DraggedA);
  assert.ok(await dotRed(page, 137, 331), "A drawn at its new place");
  assert.ok(!(await dotRed(page, 157, 331)), "and no more at the old one");
  // Once released, moves drag nothing.
  await page.mouse.move(box.x + 300.5, box.y + 331.5);
  assert.deepEqual(await readouts(page), DraggedA);
});

// A touch screen shows the controls at a finger's size: the page whose drawing area is the
// design area 826 x 661 at scale 1 is 280 pixels wider for the controls and has a title bar 44
// pixels high.
const TouchAtScale1 = { viewport: { width: 1106, height: 707 }, hasTouch: true };

test("a touch drag grabs F1 within the finger's radius and moves it", async (t) => {
  const page = await open(t, TouchAtScale1);
  const box = await canvasBox(page);
  assert.deepEqual(box, { x: 0, y: 44, width: 826, height: 661 });
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x + x + 0.5, y: box.y + y + 0.5 }],
  });
  // 25 pixels below F1 (265, 331) is beyond the radius of 20: nothing is grabbed.
  await touch("touchStart", 265, 356);
  await touch("touchMove", 225, 356);
  await touch("touchEnd");
  assert.deepEqual(await readouts(page), SetUp);
  // (277, 341) misses F1's 9 x 9 box but lies 15.6 pixels from it: F1 is grabbed where it lies
  // and moved by the finger's 40 pixels to canvas x 225, square 175: e = 156, b =
  // round(sqrt(224^2 - 156^2)) = round(160.75) = 161; e / a = 0.69643; p/2 = 3.22^2 / 8.96 =
  // 1.15719. P = (489.392, 331 - 161c) = (489.392, 217.154): PF1 = hypot(314.392, 113.846) / 50
  // = 6.6874, PF2 (F2 at 487) = hypot(2.392, 113.846) / 50 = 2.2774, PO = hypot(158.392,
  // 113.846) / 50 = 3.9012.
  await touch("touchStart", 277, 341);
  for (const x of [267, 257, 247, 237]) await touch("touchMove", x, 341);
  await touch("touchEnd");
  assert.deepEqual(await readouts(page), [
    "Halbachse a = 4,48", "Halbachse b = 3,22", "Exzentrizität e = 3,12",
    "numer.Exzentrizität 0,696", "Halbparameter p/2 = 1,157", "PF1 = 6,69", "PF2 = 2,28",
    "PO = 3,9",
  ]);
  assert.ok(await dotRed(page, 225, 331), "F1 drawn at its new place");
});

// Touch events at exact canvas positions: the centre of the pixel (x, y) of the drawing area.
async function toucher(page) {
  const box = await canvasBox(page);
  const cdp = await page.context().newCDPSession(page);
  return (type, x, y) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x + x + 0.5, y: box.y + y + 0.5 }],
  });
}

// F1 at (265, 331) dragged to canvas x 225 gives these read-outs (see the touch drag above).
const F1At225 = [
  "Halbachse a = 4,48", "Halbachse b = 3,22", "Exzentrizität e = 3,12",
  "numer.Exzentrizität 0,696", "Halbparameter p/2 = 1,157", "PF1 = 6,69", "PF2 = 2,28",
  "PO = 3,9",
];

test("the touch grab radius of 20 pixels includes its edge", async (t) => {
  // Each press misses F1's 9 x 9 box (|dx| or |dy| at least 5) and lies 20 or 21 pixels from F1
  // at (265, 331): 20 straight below, 12 right and 16 below (hypot 20), 21 below, 17 right and 11
  // below (hypot 20.25). A grabbed F1 keeps the finger's offset, so a move of the finger by 40
  // pixels left puts it at canvas x 225.
  const cases = [
    { at: [265, 351], grabs: true }, { at: [277, 347], grabs: true },
    { at: [265, 352], grabs: false }, { at: [282, 342], grabs: false },
  ];
  for (const { at: [x, y], grabs } of cases) {
    const page = await open(t, TouchAtScale1);
    const touch = await toucher(page);
    const before = await readouts(page);
    await touch("touchStart", x, y);
    for (const dx of [-10, -20, -30, -40]) await touch("touchMove", x + dx, y);
    await touch("touchEnd");
    assert.deepEqual(await readouts(page), grabs ? F1At225 : before, `touch at (${x}, ${y})`);
    assert.equal(await dotRed(page, 225, 331), grabs, `F1 at canvas x 225 after (${x}, ${y})`);
  }
});

test("pointer positions are floored to canvas pixels", async (t) => {
  // A dragged to canvas x -10.5 lies in pixel -11, square x -61: a = 331 + 61 = 392, b =
  // R(sqrt(392^2 - 116^2)) = R(374.44) = 374; e / a = 0.29592, p/2 = 374^2 / 784 / 50 =
  // 3.56827. P at 45 degrees = (331 + 392c, 331 - 374c): PF1 = 9.4770, PF2 (F2 at 447) =
  // 6.1942, PO = 7.6621. Pixel -10 would give a = 7,82.
  const Expected = [
    "Halbachse a = 7,84", "Halbachse b = 7,48", "Exzentrizität e = 2,32",
    "numer.Exzentrizität 0,296", "Halbparameter p/2 = 3,568", "PF1 = 9,48", "PF2 = 6,19",
    "PO = 7,66",
  ];
  for (const x of [-10.5, -11, -10.999]) {
    const page = await open(t);
    // Pointer events as the browser makes them, with a fraction no mouse of this page gives.
    await page.evaluate((to) => {
      const c = document.getElementById("figure");
      const r = c.getBoundingClientRect();
      const send = (type, x, y) => c.dispatchEvent(new PointerEvent(type, {
        pointerId: 5, pointerType: "mouse", button: 0, buttons: 1, bubbles: true,
        clientX: r.left + x, clientY: r.top + y,
      }));
      send("pointerdown", 157.5, 331.5);
      send("pointermove", to, 331.5);
      send("pointerup", to, 331.5);
    }, x);
    assert.deepEqual(await readouts(page), Expected, `A to canvas x ${x}`);
  }
});

test("a touch grab keeps the finger's offset on both axes", async (t) => {
  const page = await open(t, TouchAtScale1);
  const box = await canvasBox(page);
  // The worked drag of A to canvas x 137 puts B at square (331, 116), canvas (381, 116).
  await page.mouse.move(box.x + 157.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 137.5, box.y + 331.5, { steps: 5 });
  await page.mouse.up();
  assert.deepEqual(await readouts(page), DraggedA);
  const touch = await toucher(page);
  // (391, 124) misses B's box by 10 pixels across and lies 8 below: B is grabbed where it lies.
  // A move of the finger across (the browser sends no move without a change) leaves B where it
  // lies, b = 215; as any drag of B, it puts F1 at e = R(sqrt(244^2 - 215^2)) = R(115.37) = 115.
  await touch("touchStart", 391, 124);
  await touch("touchMove", 385, 124);
  assert.deepEqual((await readouts(page)).slice(0, 3),
                   ["Halbachse a = 4,88", "Halbachse b = 4,3", "Exzentrizität e = 2,3"],
                   "no jump to the finger");
  // The finger 30 down and 40 left: B follows y alone, to 154 - 8 = 146: b = 185, e =
  // R(sqrt(244^2 - 185^2)) = R(159.09) = 159, F1 at 331 - 159 = 172. e / a = 0.65164, p/2 =
  // 185^2 / 488 / 50 = 1.40266; P = (331 + 244c, 331 - 185c) = (503.534, 200.185): PF1 =
  // 7.1282, PF2 (F2 at 490) = 2.6303, PO = 4.3304.
  for (const [x, y] of [[391, 134], [381, 144], [361, 154], [351, 154]]) await touch("touchMove", x, y);
  await touch("touchEnd");
  assert.deepEqual(await readouts(page), [
    "Halbachse a = 4,88", "Halbachse b = 3,7", "Exzentrizität e = 3,18",
    "numer.Exzentrizität 0,652", "Halbparameter p/2 = 1,403", "PF1 = 7,13", "PF2 = 2,63",
    "PO = 4,33",
  ]);
  // Two pixels up and left of B's centre: the lines from B to the foci run below it.
  assert.ok(isRed(await pixel(page, 379, 144)), "B drawn where the offset puts it");
  assert.ok(await dotRed(page, 222, 331), "F1 drawn at canvas x 172 + 50");
  // F1 the same way across: (232, 339) lies 10 right of and 8 below F1 at (222, 331). A move of
  // the finger down leaves F1 where it lies (e = 3,18, and B at b = R(sqrt(244^2 - 159^2)) =
  // R(185.08) = 185); 20 left puts it at canvas 202, square 152: e = 179, b =
  // R(sqrt(244^2 - 179^2)) = R(165.82) = 166.
  await touch("touchStart", 232, 339);
  await touch("touchMove", 232, 349);
  assert.deepEqual((await readouts(page)).slice(1, 3), ["Halbachse b = 3,7", "Exzentrizität e = 3,18"],
                   "no jump of F1 to the finger");
  await touch("touchMove", 212, 349);
  await touch("touchEnd");
  assert.deepEqual((await readouts(page)).slice(1, 3), ["Halbachse b = 3,32", "Exzentrizität e = 3,58"]);
  assert.ok(await dotRed(page, 202, 331), "F1 drawn at canvas x 202");
});

test("the keyboard selects the handles and moves them like a drag", async (t) => {
  const page = await open(t);
  await page.focus("#axes");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "figure");
  // Twice ten pixels left with Shift: A to canvas x 137, the worked drag.
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Shift+ArrowLeft");
  assert.deepEqual(await readouts(page), DraggedA);
  await page.screenshot({ path: `${shots}/keyboard-focus.png` });
  // A, B, F1 and then out of the canvas (no directrix handle while the directrix is off).
  await page.keyboard.press("Tab");
  await page.keyboard.press("ArrowDown"); // B one pixel down: b = 214 -> 4,28
  assert.equal((await readouts(page))[1], "Halbachse b = 4,28");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "figure");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "tb1");
});

// ---- The figure in the link ----

// a = 5 and e = 3 are 250 and 150 pixels from O, b = sqrt(250^2 - 150^2) = 200 -> 4; e / a =
// 0,6, p/2 = b^2 / 2a = 16 / 10 = 1,6. P at t = 90 is B: PF1 = PF2 = a = 5, PO = b = 4.
const Link5 = [
  "Halbachse a = 5", "Halbachse b = 4", "Exzentrizität e = 3", "numer.Exzentrizität 0,6",
  "Halbparameter p/2 = 1,6", "PF1 = 5", "PF2 = 5", "PO = 4",
];
// A of that figure (canvas x 381 - 250 = 131) dragged 10 pixels left: a = 260 -> 5,2, e stays
// 150, b = R(sqrt(260^2 - 150^2)) = R(212.37) = 212 -> 4,24; e / a = 0,577, p/2 = 212^2 / 520
// / 50 = 1,729; P = B at its whole pixel: PF1 = PF2 = hypot(150, 212) / 50 = 5,194, PO = b.
const Link5Dragged = [
  "Halbachse a = 5,2", "Halbachse b = 4,24", "Exzentrizität e = 3", "numer.Exzentrizität 0,577",
  "Halbparameter p/2 = 1,729", "PF1 = 5,19", "PF2 = 5,19", "PO = 4,24",
];
const hash = (page) => page.evaluate(() => location.hash);
const fragmentIs = (page, text) => page.waitForFunction((h) => location.hash === h, text, { timeout: 2000 });

test("a link's figure: the read-outs, the fragment following it, and the copied link", async (t) => {
  const page = await open(t, { permissions: ["clipboard-read", "clipboard-write"] }, null, "#a=5&e=3&t=90");
  assert.deepEqual(await readouts(page), Link5);
  assert.equal(await page.locator("#l7").textContent(), "90°");
  assert.ok(await page.locator("#notice").isHidden(), "no notice for a good link");
  assert.ok(await dotRed(page, 131, 331), "A 250 pixels left of O");
  // A drag replaces the fragment when it ends; no entry of the history per move.
  const entries = await page.evaluate(() => history.length);
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 131.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 121.5, box.y + 331.5, { steps: 5 });
  await page.waitForTimeout(300);
  assert.equal(await hash(page), "#a=5&e=3&t=90", "no fragment while the drag runs");
  await page.mouse.up();
  assert.deepEqual(await readouts(page), Link5Dragged);
  assert.equal(await hash(page), "#a=5,2&e=3&t=90");
  assert.equal(await page.evaluate(() => history.length), entries);
  // Undo and a switch follow too, at most four times a second.
  await page.keyboard.press("Control+z");
  await fragmentIs(page, "#a=5&e=3&t=90");
  await page.keyboard.press("Control+Shift+Z");
  await page.check("#cb1");
  await fragmentIs(page, "#a=5,2&e=3&t=90&leitlinie=1");
  assert.equal(await page.evaluate(() => history.length), entries);

  await page.click("#copylink");
  await page.waitForFunction(() => document.getElementById("tools-status").textContent.length > 0);
  assert.equal(await page.locator("#tools-status").textContent(), "Link in die Zwischenablage kopiert.");
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(link, `${base}#a=5,2&e=3&t=90&leitlinie=1`);
  const other = await open(t, {}, null, link.slice(base.length));
  assert.deepEqual(await readouts(other), Link5Dragged);
  assert.equal(await other.isChecked("#cb1"), true);

  // The simulation moves A; the fragment stands while it runs and follows when it stops.
  await other.click("#d2");
  await other.waitForFunction(() => window.quirinel.stats.ticks >= 20);
  await other.waitForTimeout(300);
  assert.equal(await hash(other), "#a=5,2&e=3&t=90&leitlinie=1");
  await other.click("#d2");
  const stopped = await other.evaluate(() => window.quirinel.figureText());
  assert.notEqual(stopped, "a=5,2&e=3&t=90&leitlinie=1");
  await fragmentIs(other, `#${stopped}`);
});

// The parabola ε = 1, p = 2 by focus and directrix: F at canvas (round(0,6 * 826), round(661 / 2))
// = (496, 331), 50 pixels to the unit at the zoom 1, so the end (0, p) of the latus rectum lies
// 2 * 50 * zoom pixels above F; "+" and a notch of the wheel zoom by 1,25 about F.
test("the form by focus and directrix: the link's parabola, its zoom, and switching forms", async (t) => {
  const start = await open(t);
  assert.equal(await start.inputValue("#form"), "mitte");
  assert.ok(await start.locator("#zoom").isHidden(), "no zoom in the centre form");

  const page = await open(t, {}, null, "#form=leitlinie&eps=1&p=2");
  const lines = await readouts(page);
  assert.deepEqual(lines.slice(0, 4), ["Parabel", "ε = 1", "p = 2", "a = -"]);
  assert.equal(await page.inputValue("#form"), "leitlinie");
  assert.ok(await page.locator("#zoom").isVisible());
  // The curve in blue, its pixels on the canvas a little lighter where a line crosses them.
  const isBlue = ([r, g, b]) => r < 128 && g < 128 && b > 200;
  const blueNear = async (x, y) => {
    for (const dy of [-1, 0, 1]) if (isBlue(await pixel(page, x, Math.round(y) + dy))) return true;
    return false;
  };
  const latusEnd = (zoom) => blueNear(496, 331 - 2 * 50 * zoom);
  assert.ok(await latusEnd(1), "the latus rectum's end at the zoom 1");
  await page.click("#zoomin");
  assert.ok(await latusEnd(1.25), "after +");
  assert.ok(!(await latusEnd(1)), "no longer at the zoom 1");
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 600, box.y + 500);
  await page.mouse.wheel(0, 100);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.ok(await latusEnd(1), "a notch of the wheel down takes it back");
  await page.click("#zoomout");
  assert.ok(await latusEnd(0.8), "after −");
  await page.click("#fit");
  assert.ok(!(await latusEnd(0.8)), "Einpassen zooms in");

  // Back to the centre form: the parabola has no centre, its nearest figure is the ellipse of
  // the same p whose a is half the drawing's width, 826 / 100 = 8,26.
  await page.selectOption("#form", "mitte");
  assert.equal((await readouts(page))[0], "Halbachse a = 8,26");
  assert.ok(await page.locator("#zoom").isHidden());
  await page.keyboard.press("Control+z");
  assert.equal((await readouts(page))[0], "Parabel");
  assert.equal(await page.inputValue("#form"), "leitlinie");
  // The link keeps the zoom "Einpassen" gave: L (2 units left of F) at 40 pixels from the edge,
  // (496 - 40) / 2 = 228 pixels to the unit, the zoom 228 / 50 = 4,56.
  await fragmentIs(page, "#form=leitlinie&eps=1&p=2&zoom=4,56");
});

// The slider "ε" shows only in the form by focus and directrix and keeps S: for ε = 1, p = 2 S
// lies q = p / (1 + ε) = 1 left of F, so ε = 1,01 gives p = q·(1 + ε) = 2,01. Its arrow keys
// step by 0,01, with Shift by 0,001; a drag of S (canvas 446 -> 456, q = 0,8: ε = 2 / 0,8 - 1 = 1,5)
// moves the slider along.
test("the slider of ε sets ε keeping the vertex and follows a drag of S", async (t) => {
  const start = await open(t);
  assert.ok(await start.locator("#eps").isHidden(), "no slider in the centre form");
  const page = await open(t, {}, null, "#form=leitlinie&eps=1&p=2");
  assert.ok(await page.locator("#eps").isVisible());
  assert.equal(await page.inputValue("#eps"), "1");
  assert.equal(await page.locator("#oeps").textContent(), "1");
  assert.equal(await page.locator("#eps").getAttribute("max"), "3");
  await page.focus("#eps");
  for (const [key, eps, p] of [["ArrowRight", "1,01", "2,01"], ["Shift+ArrowRight", "1,011", "2,01"],
                               ["ArrowLeft", "1,001", "2"]]) {
    await page.keyboard.press(key);
    const lines = await readouts(page);
    assert.deepEqual(lines.slice(1, 3), [`ε = ${eps}`, `p = ${p}`], key);
    assert.equal(await page.locator("#oeps").textContent(), eps, key);
  }
  await page.keyboard.press("Control+z");
  assert.equal((await readouts(page))[1], "ε = 1", "the keys' steps in a row are one step");
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 446.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 456.5, box.y + 331.5);
  await page.mouse.up();
  assert.equal((await readouts(page))[1], "ε = 1,5");
  assert.equal(await page.inputValue("#eps"), "1.5");
});

// On a phone the picture's lines come again as text: in the form by focus and directrix its own
// read-outs and check, the same lines the picture shows, never the centre form's.
test("the phone's text lines of the form by focus and directrix are its own", async (t) => {
  const page = await open(t, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
                          null, "#form=leitlinie&eps=1&p=2&probe=1&t=90");
  const text = await page.locator("#textlines").textContent();
  // At φ = 90° P lies p = 2 below F, 2 from L: PF = PL = 2.
  assert.deepEqual(text.split("\n"), ["Parabel", "ε = 1", "p = 2", "a = -", "b = -", "e = -",
                                      "PF = 2", "PL = 2", "PF : PL = 1 = ε"]);
});

// Two fingers spread from 100 to 150 pixels apart zoom the form by focus and directrix by
// 150 / 100 = 1,5 about F (496, 331), whatever the steps between; the link keeps the zoom, and the
// parabola's latus rectum ends 2 * 50 * 1,5 pixels above F. In the centre form a pinch changes
// nothing.
test("a pinch of two fingers zooms the form by focus and directrix by its ratio", async (t) => {
  for (const [at, zoomed] of [["#form=leitlinie&eps=1&p=2", "form=leitlinie&eps=1&p=2&zoom=1,5"],
                              ["", null]]) {
    const page = await open(t, TouchAtScale1, null, at);
    const before = await page.evaluate(() => window.quirinel.figureText());
    const box = await canvasBox(page);
    const cdp = await page.context().newCDPSession(page);
    const fingers = (type, spread) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [
        { x: box.x + 600.5 - spread / 2, y: box.y + 500.5, id: 0 },
        { x: box.x + 600.5 + spread / 2, y: box.y + 500.5, id: 1 }],
    });
    await fingers("touchStart", 100);
    for (const spread of [110, 125, 150]) await fingers("touchMove", spread);
    await fingers("touchEnd");
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), zoomed ?? before, at);
    if (at) {
      const [r, g, b] = await pixel(page, 496, 331 - 150);
      assert.ok(r < 128 && g < 128 && b > 200, `the latus rectum's end at the zoom 1,5: ${[r, g, b]}`);
    } else {
      assert.deepEqual(await readouts(page), SetUp);
    }
  }
});

test("a bad link shows the reader's message and the start figure; the address bar opens figures", async (t) => {
  const page = await open(t, {}, null, "#a=5&e=zwei");
  assert.deepEqual(await readouts(page), SetUp);
  const notice = page.locator("#notice");
  assert.ok(await notice.isVisible());
  assert.equal(await notice.getAttribute("role"), "alert");
  const message = await page.locator("#notice-text").textContent();
  assert.ok(message.includes("zwei") && /\be\b/.test(message), message);
  await page.click("#notice-close");
  assert.ok(await notice.isHidden());

  // A fragment edited in the address bar opens its figure; a key the reader does not know is
  // told gently, and the figure is set all the same.
  await page.evaluate(() => (location.hash = "a=5&e=3&t=90&farbe=rot"));
  await page.waitForFunction(() => window.quirinel.readouts()[0] === "Halbachse a = 5");
  assert.deepEqual(await readouts(page), Link5);
  assert.ok(await notice.isVisible());
  assert.equal(await notice.getAttribute("role"), "status");
  assert.ok((await page.locator("#notice-text").textContent()).includes("farbe"));
  assert.equal(await hash(page), "#a=5&e=3&t=90");
  // Refused edits leave the figure as it was and say why: the anomaly outside 0..360; a stray "%"
  // and an escaped "&", both inside a's value, which the reader splits before it decodes; a text
  // over 4 KB, refused whole (cut at 4096 bytes it would end in "t=1" and read well).
  const tooLong = `a=5&e=3${"&".repeat(4096 - 10)}t=123${"&".repeat(5000 - 4098)}`;
  for (const [fragment, words] of [["a=5&e=3&t=400", "400"], ["a=5%26e=3", "„5&e=3“"], ["a=5%&e=3", "„5%“"],
                                   [tooLong, "4 KB"]]) {
    await page.click("#notice-close");
    // Until the page's own handler, registered first, has run.
    await page.evaluate((f) => new Promise((resolve) => {
      addEventListener("hashchange", () => resolve(), { once: true });
      location.hash = f;
    }), fragment);
    assert.ok(await notice.isVisible(), fragment.slice(0, 20));
    assert.equal(await notice.getAttribute("role"), "alert");
    assert.ok((await page.locator("#notice-text").textContent()).includes(words), words);
    assert.deepEqual(await readouts(page), Link5);
  }
  // Escapes of the link are read: "%62" is "b". a = 250, b = 200: e = R(sqrt(250^2 + 200^2)) =
  // R(320.16) = 320 -> 6,4.
  await page.evaluate(() => (location.hash = "a=5,0&b=4&art=hyper%62el"));
  await page.waitForFunction(() => window.quirinel.curveKind() === "Hyperbel");
  assert.equal((await readouts(page))[2], "Exzentrizität e = 6,4");
});

// ---- One figure at every size, a layout for every screen ----

// The viewports of a desk, a tablet both ways and a phone; the last two by touch.
const Screens = [
  { viewport: { width: 1366, height: 768 } },
  { viewport: { width: 1024, height: 768 } },
  { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true },
  { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
];

// The boxes of the page's visible controls and panels, in CSS pixels of the viewport.
const controlBoxes = (page) => page.evaluate(() => {
  const out = [];
  for (const e of document.querySelectorAll("#app button, #app input, #app .check, #app .panel, #notice")) {
    const r = e.getBoundingClientRect();
    if (r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden")
      out.push({ id: e.id || e.textContent.trim(), tag: e.tagName, type: e.type ?? "", left: r.left,
                 top: r.top + scrollY, right: r.right, bottom: r.bottom + scrollY, width: r.width,
                 height: r.height });
  }
  return out;
});

test("the same figure at every viewport: the design area scaled to fit, centred, nothing over it", async (t) => {
  for (const screen of Screens) {
    const { width, height } = screen.viewport;
    const page = await open(t, screen);
    const where = `${width} x ${height}`;
    assert.deepEqual(await readouts(page), SetUp, where);
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), "a=4,48&e=2,32", where);
    // The canvas keeps the aspect of 826 x 661 and fills its area along one side, centred along
    // the other.
    const fit = await page.evaluate(() => {
      const a = document.getElementById("area").getBoundingClientRect();
      const c = document.getElementById("figure").getBoundingClientRect();
      return { a: [a.left, a.top, a.width, a.height], c: [c.left, c.top, c.width, c.height] };
    });
    const [ax, ay, aw, ah] = fit.a, [cx, cy, cw, ch] = fit.c;
    const s = Math.min(aw / 826, ah / 661);
    for (const [got, want, what] of [[cw, 826 * s, "width"], [ch, 661 * s, "height"],
                                     [cx - ax, (aw - cw) / 2, "left"], [cy - ay, (ah - ch) / 2, "top"]])
      assert.ok(Math.abs(got - want) < 0.1, `${where}: ${what} ${got}, not ${want}`);
    assert.ok(cw > 300 && cx >= 0 && cx + cw <= width + 0.1, `${where}: canvas ${fit.c}`);
    // The backing store stays the design area at the device's ratio.
    assert.deepEqual(await page.evaluate(() => [figure.width, figure.height]), [826, 661], where);
    // No control or panel lies over the picture.
    const canvasTop = cy + (await page.evaluate(() => scrollY));
    for (const b of await controlBoxes(page))
      assert.ok(b.right <= cx || b.left >= cx + cw || b.bottom <= canvasTop || b.top >= canvasTop + ch,
                `${where}: ${b.id} over the picture`);
    await page.screenshot({ path: `${shots}/viewport-${width}x${height}.png` });
  }
});

test("a drag, then a rotation and an on-screen keyboard keep the figure", async (t) => {
  const page = await open(t, Screens[2]);
  // 768 x 1024: the area is the page's width, 768 / 826 to the drawing area's pixel.
  const touch = await scaledToucher(page);
  await touch("touchStart", 157, 331);
  for (const x of [150, 143, 137]) await touch("touchMove", x, 331);
  await touch("touchEnd");
  assert.deepEqual(await readouts(page), DraggedA);
  const dragged = await page.evaluate(() => window.quirinel.figureText());
  assert.equal(dragged, "a=4,88&e=2,32");
  // Turned to 1024 x 768, then the keyboard takes 300 pixels of its height: each only rescales.
  for (const viewport of [{ width: 1024, height: 768 }, { width: 1024, height: 468 }]) {
    const before = (await canvasBox(page)).width;
    await page.setViewportSize(viewport);
    await page.waitForFunction((w) => document.getElementById("figure").getBoundingClientRect().width !== w, before);
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), dragged, JSON.stringify(viewport));
    assert.deepEqual(await readouts(page), DraggedA);
  }
  // The drag is the only step of the history: one undo gives the set-up.
  await page.keyboard.press("Control+z");
  assert.deepEqual(await readouts(page), SetUp);
});

// Touch events at the centre of the drawing area's pixel (x, y), through the page's scale;
// offsets `dy` in CSS pixels of the screen below it.
async function scaledToucher(page) {
  const box = await canvasBox(page);
  const s = box.width / 826;
  const cdp = await page.context().newCDPSession(page);
  return (type, x, y, dy = 0) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x + (x + 0.5) * s, y: box.y + (y + 0.5) * s + dy }],
  });
}

test("pointer positions map to the drawing area's pixels at a scale other than 1", async (t) => {
  // 1366 x 768: the area is 1191 x 739, the scale 739 / 661 = 1.11800, the canvas 923.47 wide
  // from x (1191 - 923.47) / 2 = 133.77. A lies at drawing pixel (157, 331).
  const page = await open(t, Screens[0]);
  const box = await canvasBox(page);
  const s = 739 / 661;
  // The layout places boxes at 1/64 pixel.
  assert.ok(Math.abs(box.x - (1191 - 826 * s) / 2) < 0.05 && Math.abs(box.width - 826 * s) < 0.05);
  // A press inside A's pixel, released 0.05 screen pixels before drawing pixel 138 begins: that
  // is still pixel 137, the worked drag; unscaled, the page would read pixel 154 or so.
  await page.evaluate(([s]) => {
    const c = document.getElementById("figure");
    const r = c.getBoundingClientRect();
    const send = (type, x) => c.dispatchEvent(new PointerEvent(type, {
      pointerId: 6, pointerType: "mouse", button: 0, buttons: 1, bubbles: true,
      clientX: r.left + x, clientY: r.top + 331.5 * s,
    }));
    send("pointerdown", 157.5 * s);
    send("pointermove", 138 * s - 0.05);
    send("pointerup", 138 * s - 0.05);
  }, [s]);
  assert.deepEqual(await readouts(page), DraggedA);
  assert.ok(isRed(await pixel(page, Math.round(135 * s), Math.round(333 * s))), "A drawn at drawing x 137");
});

test("the touch grab radius is 20 pixels of the screen at a scale other than 1", async (t) => {
  // 390 x 844: the scale is 390 / 826 = 0.47215, 20 screen pixels are 42.4 drawing pixels. A
  // finger 19 screen pixels below F1 (265, 331) is at drawing y floor(331.5 + 19 / s) = 371, 40
  // from F1: grabbed. 21 below is drawing y 376, 45 from F1: missed. Unconverted, 20 drawing
  // pixels (9.4 on the screen) would miss both. A grabbed F1 moved 40 drawing pixels left lies
  // at 225.
  for (const [dy, grabs] of [[19, true], [21, false]]) {
    const page = await open(t, Screens[3]);
    assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches));
    const touch = await scaledToucher(page);
    await touch("touchStart", 265, 331, dy);
    for (const x of [255, 245, 235, 225]) await touch("touchMove", x, 331, dy);
    await touch("touchEnd");
    assert.deepEqual(await readouts(page), grabs ? F1At225 : SetUp, `${dy} below F1`);
  }
});

test("touch screens: every control 44 x 44 at least, and no sideways scrolling on a phone", async (t) => {
  for (const screen of [Screens[2], Screens[3], { viewport: { width: 1024, height: 768 }, hasTouch: true }]) {
    const { width, height } = screen.viewport;
    const where = `${width} x ${height}`;
    const page = await open(t, screen);
    assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), where);
    const boxes = await controlBoxes(page);
    // Check boxes count by their labels, which take the finger's press.
    const controls = boxes.filter((b) => b.tag === "BUTTON" || (b.tag === "INPUT" && b.type !== "checkbox") ||
                                         (b.tag === "LABEL"));
    assert.ok(controls.length >= 20, `${where}: ${controls.map((b) => b.id)}`);
    for (const b of controls)
      assert.ok(b.width >= 44 && b.height >= 44, `${where}: ${b.id} ${b.width} x ${b.height}`);
    for (const box of boxes.filter((b) => b.type === "checkbox")) {
      const label = boxes.find((b) => b.tag === "LABEL" && b.left <= box.left && b.right >= box.right &&
                                      b.top <= box.top && b.bottom >= box.bottom);
      assert.ok(label, `${where}: ${box.id} inside its label`);
    }
    for (const b of boxes) assert.ok(b.left >= 0 && b.right <= width + 0.5, `${where}: ${b.id} from ${b.left} to ${b.right}`);
    assert.ok(await page.evaluate((w) => document.scrollingElement.scrollWidth <= w, width), `${where}: scrolls sideways`);
  }
});

test("embedded: the figure of the link and the strip of controls only", async (t) => {
  const page = await open(t, { viewport: { width: 640, height: 560 } }, null, "?eingebettet=1#a=5&e=3&t=90");
  assert.deepEqual(await readouts(page), Link5);
  for (const id of ["#figure", "#tb1", "#d2", "#cb1", "#cb3", "#s13up"])
    assert.ok(await page.locator(id).isVisible(), `${id} shown`);
  for (const id of ["#topbar", "#rx1", "#rx2", "#cb2", "#probe", "#undo", "#ov1", "#p30", "#copylink"])
    assert.ok(await page.locator(id).isHidden(), `${id} hidden`);
  // The strip lies below the picture, both within the frame.
  const box = await canvasBox(page);
  const strip = await page.locator("#column").boundingBox();
  assert.ok(box.y + box.height <= strip.y + 0.5 && strip.y + strip.height <= 560, `${JSON.stringify([box, strip])}`);
  assert.ok(box.width > 500, `the figure takes the frame: ${box.width}`);
  await page.click("#d2");
  assert.equal(await page.locator("#d2").textContent(), "Stopp");
  await page.click("#d2");
});

// ---- The desktop's steps, Escape, the check and the selected handle ----

// Whether the page took the browser's own action of the last key: a window listener in the
// bubble phase runs after the page's own.
async function watchDefaults(page) {
  await page.evaluate(() => {
    window.quirinel.prevented = [];
    window.addEventListener("keydown", (e) => window.quirinel.prevented.push(`${e.key}:${e.defaultPrevented}`));
  });
}

async function dragA(page, toX) {
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 157.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + toX + 0.5, box.y + 331.5, { steps: 5 });
  await page.mouse.up();
}

test("the controls take their ranges and start values from the module", async (t) => {
  const page = await open(t);
  // The applet script's anomaly bar: 360, 0, start 45; the window's fields 1..50 and 0..20.
  assert.deepEqual(await page.evaluate(() => [tb1.min, tb1.max, tb1.value, rx1.min, rx1.max,
                                              rx1.value, rx2.min, rx2.max, rx2.value]),
                   ["0", "360", "45", "1", "50", "1", "0", "20", "1"]);
  assert.equal(await page.locator("#l7").textContent(), "45°");
  await page.fill("#rx2", "99");
  await page.locator("#rx2").blur();
  assert.equal(await page.locator("#rx2").inputValue(), "20");
});

test("undo, redo and reset by key and by button; the browser's own actions never run", async (t) => {
  const page = await open(t);
  await watchDefaults(page);
  await dragA(page, 137);
  assert.deepEqual(await readouts(page), DraggedA);
  await page.keyboard.press("Control+z");
  assert.deepEqual(await readouts(page), SetUp);
  await page.keyboard.press("Control+Shift+Z");
  assert.deepEqual(await readouts(page), DraggedA);
  await page.click("#undo");
  assert.deepEqual(await readouts(page), SetUp);
  await page.keyboard.press("Control+y");
  assert.deepEqual(await readouts(page), DraggedA);
  await page.click("#undo");
  await page.click("#redo");
  assert.deepEqual(await readouts(page), DraggedA);
  // Reset is a step of its own, undone like a drag.
  await page.keyboard.press("Control+r");
  assert.deepEqual(await readouts(page), SetUp);
  await page.keyboard.press("Control+z");
  assert.deepEqual(await readouts(page), DraggedA);
  await page.click("#reset");
  assert.deepEqual(await readouts(page), SetUp);
  const prevented = await page.evaluate(() => window.quirinel.prevented);
  for (const key of ["z", "Z", "y", "r"])
    assert.ok(prevented.includes(`${key}:true`) && !prevented.includes(`${key}:false`), `${key}: ${prevented}`);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), "1", "no reload");
  for (const [id, label] of [["#undo", "Rückgängig"], ["#redo", "Wiederherstellen"], ["#reset", "Zurücksetzen"]])
    assert.equal(await page.locator(id).textContent(), label);
});

test("Escape ends a drag and puts the figure back", async (t) => {
  const page = await open(t);
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 157.5, box.y + 331.5);
  await page.mouse.down();
  await page.mouse.move(box.x + 137.5, box.y + 331.5, { steps: 5 });
  assert.deepEqual(await readouts(page), DraggedA);
  await page.keyboard.press("Escape");
  assert.deepEqual(await readouts(page), SetUp);
  await page.mouse.move(box.x + 100.5, box.y + 331.5, { steps: 3 });
  await page.mouse.up();
  assert.deepEqual(await readouts(page), SetUp);
  assert.ok(await dotRed(page, 157, 331), "A drawn where it was");
  // Nothing was recorded: undo finds no step.
  await page.keyboard.press("Control+z");
  assert.deepEqual(await readouts(page), SetUp);
});

test("Probe by check box and Ctrl+K tells and draws the focal check", async (t) => {
  const page = await open(t);
  const live = () => page.locator("#readouts").textContent();
  assert.ok(!(await live()).includes("PF1 + PF2"));
  const before = await page.screenshot({ clip: { x: 0, y: 27, width: 826, height: 661 } });
  await page.check("#probe");
  // PF1 + PF2 of the set-up as the read-outs show them: 6,12 + 2,84 = 8,96 = 2a.
  assert.ok((await live()).includes("PF1 + PF2 = 8,96 = 2a"), await live());
  const after = await page.screenshot({ clip: { x: 0, y: 27, width: 826, height: 661 } });
  assert.ok(!before.equals(after), "the check is drawn");
  await page.focus("#figure");
  await page.keyboard.press("Control+k");
  assert.equal(await page.isChecked("#probe"), false);
  assert.ok(!(await live()).includes("PF1 + PF2"));
  await page.keyboard.press("Control+k");
  assert.equal(await page.isChecked("#probe"), true);
});

// The overlays, each off at the start: every one changes the picture of a figure it applies to
// and, switched off again, gives the picture back; the equation is read with the shown semi-axes.
// Set-up: a = 224 / 50 = 4,48, b = 192 / 50 = 3,84. A dragged to canvas x 481 (square 431):
// a = 100 / 50 = 2 < e = 116 / 50, a hyperbola with b = round(sqrt(116^2 - 100^2)) = 59 -> 1,18.
test("the overlays switch on and off and the equation is read", async (t) => {
  const page = await open(t);
  const live = () => page.locator("#readouts").textContent();
  const shot = () => page.screenshot({ clip: { x: 0, y: 27, width: 826, height: 661 } });
  for (const id of ["#ov1", "#ov2", "#ov3", "#ov4"]) assert.equal(await page.isChecked(id), false);
  const plain = await shot();
  for (const [id, draws] of [["#ov1", true], ["#ov2", false], ["#ov3", true], ["#ov4", true]]) {
    await page.check(id);
    assert.equal(!plain.equals(await shot()), draws, id);
    await page.uncheck(id);
    assert.ok(plain.equals(await shot()), id + " off");
  }
  await page.check("#ov1");
  assert.ok((await live()).includes("x²/4,48² + y²/3,84² = 1"), await live());
  await dragA(page, 481);
  assert.ok((await live()).includes("x²/2² − y²/1,18² = 1"), await live());
  const hyperbola = await shot();
  await page.check("#ov2");
  assert.ok(!hyperbola.equals(await shot()), "the asymptotes of the hyperbola");
});

// "Projektor" draws the same figure in the projector's style: the curve in its darker blue and
// 4 pixels wide instead of the screen's blue line, the read-outs unchanged as text; Ctrl+Shift+B
// does the same as the box, the figure's link keeps it, and off again the picture is as before.
test("Projektor switches the projector's style on and off", async (t) => {
  const page = await open(t);
  const shot = () => page.screenshot({ clip: { x: 0, y: 27, width: 826, height: 661 } });
  // Pixels of the drawing on the screen of this colour, give or take 16 a channel (the page's canvas draws off the
  // main thread, so its screenshot is read back in a canvas of the test's own).
  const count = async (rgb) => page.evaluate(async ([b64, [r, g, b]]) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    const near = (i) => Math.abs(data[i] - r) <= 16 && Math.abs(data[i + 1] - g) <= 16 && Math.abs(data[i + 2] - b) <= 16;
    for (let i = 0; i < data.length; i += 4) n += near(i);
    return n;
  }, [(await shot()).toString("base64"), rgb]);
  const ScreenBlue = [0, 0, 255], ProjectorBlue = [0, 0, 200];
  assert.equal(await page.isChecked("#projektor"), false);
  const plain = await shot();
  const said = await readouts(page);
  const screenBlue = await count(ScreenBlue);
  assert.ok(screenBlue > 300, String(screenBlue));
  assert.ok(await count(ProjectorBlue) < 50, "the screen's curve in its own blue");
  for (const on of [() => page.check("#projektor"), () => page.keyboard.press("Control+Shift+B")]) {
    await on();
    assert.equal(await page.isChecked("#projektor"), true);
    assert.ok(!plain.equals(await shot()));
    assert.ok(await count(ScreenBlue) < 50, "no line in the screen's blue");
    // The curve of the set-up ellipse is about 2π·√((224² + 192²)/2) ≈ 1300 pixels long.
    assert.ok(await count(ProjectorBlue) > 1300, String(await count(ProjectorBlue)));
    assert.deepEqual(await readouts(page), said);
    await page.waitForFunction(() => location.hash.includes("projektor=1"), null, { timeout: 2000 });
    await page.uncheck("#projektor");
    assert.ok(plain.equals(await shot()), "off again");
  }
});

// The keys of the switches come from the key table, as the window's do: each one toggles its
// switch and its control (Ctrl+Shift+B the projector's style, Ctrl+K the check, Ctrl+Shift+K
// the cone), pressed again back; the control names its key for screen readers.
test("the switches' keys come from the key table", async (t) => {
  const page = await open(t);
  const keyed = await page.evaluate(() => window.quirinel.switchKeys());
  const byControl = Object.fromEntries(keyed.map((k) => [k.control, k.keys]));
  assert.equal(byControl.projektor, "Ctrl+Shift+B");
  assert.equal(byControl.probe, "Ctrl+K");
  assert.equal(byControl.kegel, "Ctrl+Shift+K");
  const on = (control) =>
    page.evaluate((c) => window.quirinel.switchKeys().find((k) => k.control === c).on, control);
  for (const { keys, control } of keyed) {
    const press = keys.replace("Ctrl", "Control");
    const box = control && (await page.$("#" + control));
    const before = await on(control);
    await page.keyboard.press(press);
    assert.equal(await on(control), !before, keys);
    if (box) {
      assert.equal(await box.isChecked(), !before, keys);
      assert.equal(await box.getAttribute("aria-keyshortcuts"), press);
    }
    await page.keyboard.press(press);
    assert.equal(await on(control), before, keys);
    if (box) assert.equal(await box.isChecked(), before, keys);
  }
});

test("the selected handle is announced", async (t) => {
  const page = await open(t);
  const said = () => page.locator("#selection").textContent();
  await page.focus("#axes");
  await page.keyboard.press("Tab");
  assert.equal(await said(), "Hauptscheitel A gewählt");
  await page.keyboard.press("Tab");
  assert.equal(await said(), "Nebenscheitel B gewählt");
  await page.keyboard.press("Tab");
  assert.equal(await said(), "Brennpunkt F1 gewählt");
  // The directrix on: Shift+Tab from the slider selects its handle, the last one.
  await page.check("#cb1");
  await page.focus("#tb1");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "figure");
  assert.equal(await said(), "Griffpunkt der Leitlinie gewählt");
  // A press that grabs A selects it.
  await dragA(page, 150);
  assert.equal(await said(), "Hauptscheitel A gewählt");
});

test("while the simulation runs the live region speaks at most twice a second", async (t) => {
  const page = await open(t);
  await page.check("#cb2"); // P turns, every tick changes the read-outs of P
  // Each time the live region changes, when and whether the simulation was running.
  await page.evaluate(() => {
    window.quirinel.spoken = [];
    new MutationObserver(() => window.quirinel.spoken.push(
      { at: performance.now(), running: document.getElementById("d2").textContent === "Stopp" }))
      .observe(document.getElementById("readouts"), { childList: true, characterData: true, subtree: true });
  });
  await page.click("#d2");
  const start = await page.evaluate(() => performance.now());
  await page.waitForTimeout(2000);
  await page.click("#d2");
  const ticks = await page.evaluate(() => window.quirinel.stats.ticks);
  const spoken = await page.evaluate(() => window.quirinel.spoken);
  assert.ok(ticks > 100, `ticks ${ticks}`);
  const running = spoken.filter((s) => s.running);
  const within = running.filter((s) => s.at <= start + 2000).length;
  assert.ok(within >= 2 && within <= 5, `spoken ${within} times in 2 s`);
  for (let i = 1; i < running.length; ++i)
    assert.ok(running[i].at - running[i - 1].at >= 480, `${running[i].at - running[i - 1].at} ms apart`);
  // The stop tells the final state, once.
  assert.equal(spoken.filter((s) => !s.running).length, 1);
  const text = await page.locator("#readouts").textContent();
  const lines = await readouts(page);
  assert.ok(text.includes(lines[5]) && text.includes(lines[7]), `${text} / ${lines}`);
});

test("the slider and its steps turn P", async (t) => {
  const page = await open(t);
  await page.focus("#tb1");
  await page.keyboard.press("Home");
  // P at 0 degrees = (331 + 224, 331): PF1 = 340 / 50, PF2 = 108 / 50, PO = a.
  assert.equal(await page.locator("#l7").textContent(), "0°");
  assert.deepEqual((await readouts(page)).slice(5), ["PF1 = 6,8", "PF2 = 2,16", "PO = 4,48"]);
  await page.click("#s13down"); // stays at the minimum
  assert.equal(await page.locator("#l7").textContent(), "0°");
  await page.focus("#tb1");
  for (let i = 0; i < 90; ++i) await page.keyboard.press("ArrowRight");
  // P at 90 degrees = B = (331, 139): PF1 = PF2 = hypot(116, 192) / 50 = 4.4864, PO = b.
  assert.deepEqual((await readouts(page)).slice(5), ["PF1 = 4,49", "PF2 = 4,49", "PO = 3,84"]);
  // 91 degrees: P.x = 331 - 224 sin 1 = 327.091, y = 331 - 192 cos 1 = 139.029; PF1 =
  // hypot(112.091, 191.971) / 50 = 4.4460. 89 degrees: P.x = 334.909; PF1 = hypot(119.909,
  // 191.971) / 50 = 4.5269.
  await page.click("#s13up");
  assert.equal(await page.locator("#l7").textContent(), "91°");
  assert.equal(await page.locator("#tb1").inputValue(), "91");
  assert.equal((await readouts(page))[5], "PF1 = 4,45");
  await page.click("#s13down");
  await page.click("#s13down");
  assert.equal((await readouts(page))[5], "PF1 = 4,53");
});

test("the simulation runs on the timer, stops, and keeps the browser's timer pace", async (t) => {
  const page = await open(t);
  const ticks = () => page.evaluate(() => window.quirinel.stats.ticks);
  // Point mode: A moves.
  await page.click("#d2");
  assert.equal(await page.locator("#d2").textContent(), "Stopp");
  await page.waitForFunction(() => window.quirinel.stats.ticks >= 30);
  await page.click("#d2");
  assert.equal(await page.locator("#d2").textContent(), "Simulation");
  const stopped = await readouts(page);
  assert.notEqual(stopped[0], SetUp[0]);
  const n = await ticks();
  await page.waitForTimeout(100);
  assert.equal(await ticks(), n);
  assert.deepEqual(await readouts(page), stopped);

  // Anomaly mode at a step of 7: the anomaly goes on from 45 in steps of 7 and wraps to 0.
  await page.check("#cb2");
  await page.fill("#rx2", "7");
  await page.click("#d2");
  // Past 360 within 45 steps from 45.
  await page.waitForFunction((from) => window.quirinel.stats.ticks >= from + 60, n);
  await page.click("#d2");
  const degrees = Number((await page.locator("#l7").textContent()).replace("°", ""));
  const steps = (await ticks()) - n;
  let expected = 45;
  for (let i = 0; i < steps; ++i) expected = expected + 7 > 360 ? 0 : expected + 7;
  assert.equal(degrees, expected);

  // The pace at 1 ms against an empty timer loop of the same delay, one second each.
  await page.fill("#rx2", "1");
  const pace = await page.evaluate(async () => {
    const empty = await new Promise((resolve) => {
      let count = 0;
      const end = performance.now() + 1000;
      const loop = () => (performance.now() < end ? (++count, setTimeout(loop, 1)) : resolve(count));
      setTimeout(loop, 1);
    });
    const interval = await new Promise((resolve) => {
      let count = 0;
      const id = setInterval(() => ++count, 1);
      setTimeout(() => (clearInterval(id), resolve(count)), 1000);
    });
    const before = window.quirinel.stats.ticks;
    document.getElementById("d2").click();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    document.getElementById("d2").click();
    return { empty, interval, simulation: window.quirinel.stats.ticks - before };
  });
  // The page's timer is a setInterval, which drifts less than a chain of timeouts.
  console.log(`# simulation at 1 ms: ${pace.simulation} ticks/s, empty setTimeout(…, 1) loop: ` +
              `${pace.empty}/s (${(100 * pace.simulation / pace.empty).toFixed(0)} %), empty ` +
              `setInterval(…, 1): ${pace.interval}/s`);
  assert.ok(pace.simulation > 0.5 * pace.empty, "the simulation keeps up with the timer");

  // A hidden page stops the simulation. Headless Chromium keeps every page visible, so the page
  // is told it is hidden the way the browser tells it.
  await page.click("#d2");
  assert.equal(await page.locator("#d2").textContent(), "Stopp");
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  assert.equal(await page.locator("#d2").textContent(), "Simulation");
  const hidden = await ticks();
  await page.waitForTimeout(50);
  assert.equal(await ticks(), hidden);
});

test("bad input leaves the figure finite and the console clean", async (t) => {
  const page = await open(t);
  const box = await canvasBox(page);
  const finite = async () => {
    for (const line of await readouts(page)) assert.match(line, /^[^=]*[= ] ?-?[\d,]+$|-$/, line);
  };
  // Made-up pointer events with numbers no pointer gives.
  await page.evaluate(() => {
    const c = document.getElementById("figure");
    const r = c.getBoundingClientRect();
    const send = (type, x, y) => c.dispatchEvent(new PointerEvent(type, {
      pointerId: 77, pointerType: "mouse", button: 0, buttons: 1, bubbles: true,
      clientX: x, clientY: y,
    }));
    send("pointerdown", r.left + 381, r.top + 139);
    for (const v of [-1e308, 2 ** 53, -(2 ** 31) - 0.5, 1e308]) send("pointermove", v, v);
    send("pointerup", 0, 0);
  });
  // B dragged to the coordinate limit 100000 below O: the ellipse keeps b within a, so B
  // stops at the circle, b = a = 224, with F1 on O.
  const far = await readouts(page);
  assert.deepEqual([far[1], far[2]], ["Halbachse b = 4,48", "Exzentrizität e = 0"]);
  await finite();
  // A drag of A far outside the canvas and the window; the coordinates stop at the limit.
  await page.mouse.move(box.x + 157.5, box.y + 331.5);
  await page.mouse.down();
  for (const [x, y] of [[-1e6, 5e5], [1e7, -1e7], [3e9, 3e9]]) await page.mouse.move(x, y);
  await page.mouse.up();
  await finite();
  // Numbers no field takes: the fields keep their last value, or the nearest one in range.
  for (const [field, text, shown] of [["#rx1", "NaN", "1"], ["#rx1", "1e309", "1"],
                                      ["#rx1", "-1e400", "1"], ["#rx1", "99999999999999999999", "50"],
                                      ["#rx2", "1e9", "20"], ["#rx2", "-7", "0"]]) {
    // Chromium empties a number field that holds no number; what the field keeps then shows on
    // leaving it.
    await page.locator(field).focus();
    await page.locator(field).evaluate((e, v) => {
      e.value = v;
      e.dispatchEvent(new Event("input", { bubbles: true }));
    }, text);
    await page.locator(field).blur();
    assert.equal(await page.locator(field).inputValue(), shown, `${field} ${text}`);
  }
  await page.click("#d2");
  await page.waitForTimeout(50);
  await page.click("#d2");
  await finite();
  // A page of 1 x 1 shows the drawing area at a scale near 0 (a viewport of 0 x 0 would mean no
  // size at all to the browser); back at the design size the figure is the one from before.
  const kept = await page.evaluate(() => window.quirinel.figureText());
  await page.setViewportSize({ width: 1, height: 1 });
  await page.waitForFunction(() => document.getElementById("figure").getBoundingClientRect().width < 1);
  await finite();
  await page.setViewportSize(Design);
  await page.waitForFunction(() => document.getElementById("figure").getBoundingClientRect().width === 826);
  assert.equal(await page.evaluate(() => window.quirinel.figureText()), kept);
  assert.deepEqual(await canvasBox(page), { x: 0, y: 27, width: 826, height: 661 });
});

test("screenshots at ratio 1 and 2: sharp lines at the device's pixels", async (t) => {
  for (const ratio of [1, 2]) {
    const page = await open(t, { deviceScaleFactor: ratio });
    await page.check("#cb1");
    await page.screenshot({ path: `${shots}/quirinel-ratio${ratio}.png` });
    // The line from A to F1 runs along canvas row 331 from x 157 to 265: at canvas x 200 its
    // pixel is the device pixels (200r .. 201r - 1, 331r .. 332r - 1) in its blue, and the
    // rows above and below it stay white.
    const box = await canvasBox(page);
    const png = await page.screenshot({
      clip: { x: box.x + 200, y: box.y + 330, width: 1, height: 3 }, scale: "device",
    });
    const rows = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data;
      const out = [];
      for (let y = 0; y < img.height; ++y) out.push(Array.from(d.subarray(4 * y * img.width, 4 * y * img.width + 3)));
      return out;
    }, png.toString("base64"));
    assert.equal(rows.length, 3 * ratio);
    rows.forEach((rgb, y) => {
      const onLine = y >= ratio && y < 2 * ratio;
      assert.deepEqual(rgb, onLine ? [0, 0, 255] : [255, 255, 255], `ratio ${ratio} device row ${y}`);
    });
  }
});


test("the help opens with its headings by F1 and by the button, and closes again", async (t) => {
  const page = await open(t);
  const help = page.locator("#help");
  for (const how of ["F1", "button"]) {
    await page.focus("#figure");
    if (how === "F1") await page.keyboard.press("F1");
    else await page.click("#helpbutton");
    await page.waitForFunction(() => document.getElementById("help").open);
    // Real headings, as a screen reader finds them in the dialog: the title, the sections,
    // among them the keys, the tasks and their solutions.
    const headings = await help.getByRole("heading").allTextContents();
    assert.equal(headings[0], "Quirinel: Ellipse und Hyperbel", how);
    for (const name of ["Leitlinie", "Probe", "Tastatur", "Aufgaben", "Lösungen"])
      assert.ok(headings.includes(name), `${how}: ${name}`);
    assert.equal(await help.getByRole("heading", { level: 2 }).count(), 1);
    assert.ok(await help.getByRole("heading", { level: 3, name: "Tastatur" }).isVisible());
    assert.equal(await page.evaluate(() => document.getElementById("help").getAttribute("aria-labelledby")),
                 "help-title");
    const keys = (await page.locator("#help-text").textContent()).replace(/\s+/g, " ");
    for (const key of ["Strg+C", "Strg+S", "F1", "Esc"]) assert.ok(keys.includes(key), key);
    // The page's passages, not the window's.
    assert.ok(keys.includes("Bild kopieren und Bild speichern oben rechts"));
    assert.ok(!keys.includes("Kontextmenü") && !keys.includes("Fenster maximiert"));
    if (how === "F1") await page.keyboard.press("Escape");
    else await page.click("#help-close");
    await page.waitForFunction(() => !document.getElementById("help").open);
    assert.equal(await page.evaluate(() => document.activeElement.id), how === "F1" ? "figure" : "helpbutton");
  }
});

// The help ends with "Über Quirinel": the version of the project's CMakeLists.txt, the licence
// and the font's licence, as the window's dialog; the service worker's cache names the version.
test("the help tells the version, the licence and the font's licence", async (t) => {
  const version = fs.readFileSync(path.join(here, "../../CMakeLists.txt"), "utf8")
    .match(/^project\(Quirinel VERSION ([0-9.]+) /m)[1];
  const page = await open(t);
  await page.click("#helpbutton");
  await page.waitForFunction(() => document.getElementById("help").open);
  const about = page.locator("#help").getByRole("heading", { level: 3, name: "Über Quirinel" });
  await about.scrollIntoViewIfNeeded();
  assert.ok(await about.isVisible());
  const text = (await page.locator("#help-text").textContent()).replace(/\s+/g, " ");
  for (const part of [
    `Quirinel ${version} ist ein Lernprogramm für den Mathematikunterricht`,
    "Copyright © 2026 Quirinel-Projekt",
    "Lizenz GPLv3+: GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).",
    "Der Lizenztext steht unter www.gnu.org/licenses/gpl-3.0.html.",
    "Die Schrift DejaVu Sans, die die Browser-Ausgabe mitbringt, hat ihre eigene Lizenz",
  ]) assert.ok(text.includes(part), part);
  assert.equal(await page.locator("#help a").last().getAttribute("href"),
               "https://www.gnu.org/licenses/gpl-3.0.html");
  const worker = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  assert.match(worker, new RegExp(`^const Version = "quirinel-${version.replaceAll(".", "\\.")}-[0-9a-f]{16}";$`, "m"));
});

// The text of a PNG's text chunk of `key` (tEXt, or iTXt uncompressed), read by the test's own
// walk over the chunks; null without one.
function pngText(png, key) {
  for (let at = 8; at + 12 <= png.length;) {
    const len = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + len);
    const nul = body.indexOf(0);
    if (nul >= 0 && body.toString("latin1", 0, nul) === key) {
      if (type === "tEXt") return body.toString("latin1", nul + 1);
      if (type === "iTXt" && body[nul + 1] === 0) {
        const language = body.indexOf(0, nul + 3), translated = body.indexOf(0, language + 1);
        return body.toString("utf8", translated + 1);
      }
    }
    at += 12 + len;
  }
  return null;
}

// The text of an SVG's <metadata id="quirinel-figur">, as a browser's XML parser reads it.
const svgFigure = (page, svg) => page.evaluate((text) => {
  const doc = new DOMParser().parseFromString(text, "image/svg+xml");
  return doc.querySelector('metadata[id="quirinel-figur"]')?.textContent ?? null;
}, svg);

test("Bild speichern asks PNG or SVG and downloads that one file, with the figure, never the browser's dialog", async (t) => {
  for (const ratio of [1, 2]) {
    const page = await open(t, { deviceScaleFactor: ratio, acceptDownloads: true }, null, "#a=4,48&e=2,32&leitlinie=1");
    const figureText = await page.evaluate(() => window.quirinel.figureText());
    assert.equal(figureText, "a=4,48&e=2,32&leitlinie=1");
    // The page's handler runs before this one, which sees whether the browser's default
    // (its "save page" dialog) was taken away.
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener("keydown", (e) => window.prevented.push([e.key, e.defaultPrevented]));
    });
    const png = await saveOne(page, "key", "png");
    assert.deepEqual(await page.evaluate(() => window.prevented), [["Control", false], ["s", true]]);
    // Another page for the SVG: a browser may hold back a page's downloads beyond its first.
    const other = await open(t, { deviceScaleFactor: ratio, acceptDownloads: true }, null, "#a=4,48&e=2,32&leitlinie=1");
    const svgBytes = await saveOne(other, "button", "svg");

    // Both carry the figure text as the desktop's files do.
    assert.equal(pngText(png, "Quirinel-Figur"), figureText);
    const svg = svgBytes.toString("utf8");
    assert.equal(await svgFigure(page, svg), figureText);

    // The PNG is the canvas at its ratio: 826 x 661 CSS pixels times the device pixel ratio.
    const canvasSize = await page.evaluate(() => [figure.width, figure.height]);
    assert.deepEqual(canvasSize, [826 * ratio, 661 * ratio]);
    assert.deepEqual(pngSize(png), canvasSize);

    // The SVG holds the read-outs as text and renders in rsvg-convert at the canvas's size.
    for (const line of SetUp) assert.ok(svg.includes(`>${line}`), line);
    const rendered = await renderSvg(svgBytes);
    assert.deepEqual(pngSize(rendered), [826, 661]);
    // A's dot at canvas (157, 331): red two pixels left of and below its centre, in the SVG
    // as rendered and in the PNG (at the ratio's device pixel).
    const redAt = async (png, x, y) => isRed(await page.evaluate(async ([data, x, y]) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return Array.from(g.getImageData(x, y, 1, 1).data.subarray(0, 3));
    }, [png.toString("base64"), x, y]));
    assert.ok(await redAt(rendered, 155, 333), "A in the SVG");
    assert.ok(await redAt(png, 155 * ratio, 333 * ratio), "A in the PNG");
  }

  // "Abbrechen" and Escape download nothing and give the focus back; without a share sheet
  // for files (a desk) no "Teilen" is offered.
  const page = await open(t, { acceptDownloads: true });
  const downloads = [];
  page.on("download", (d) => downloads.push(d));
  for (const how of ["Abbrechen", "Escape"]) {
    await page.click("#save");
    await page.waitForFunction(() => document.getElementById("savechoice")?.open);
    assert.ok(await page.locator("#save-share").isHidden());
    if (how === "Escape") await page.keyboard.press("Escape");
    else await page.click("#save-cancel");
    await page.waitForFunction(() => !document.getElementById("savechoice").open);
    assert.equal(await page.evaluate(() => document.activeElement.id), "save");
  }
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(downloads.length, 0);
});

test("on a touch screen whose browser shares files, Bild speichern offers the share sheet the PNG", async (t) => {
  const page = await open(t, { hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } }, async (p) => {
    await p.addInitScript(() => {
      navigator.canShare = (data) => Array.isArray(data?.files) && data.files.length > 0;
      navigator.share = async (data) => { window.shared = data.files.map((f) => [f.name, f.type, f.size]); };
    });
  });
  await page.click("#save");
  await page.waitForFunction(() => document.getElementById("savechoice")?.open);
  await page.click("#save-share");
  await page.waitForFunction(() => window.shared !== undefined);
  const [[name, type, size]] = await page.evaluate(() => window.shared);
  assert.deepEqual([name, type], ["quirinel.png", "image/png"]);
  assert.ok(size > 1000, `${size} bytes`);
  assert.equal(await page.locator("#tools-status").textContent(), "Bild geteilt.");
});

// ---- Figures brought to the page: files opened or dropped, values typed ----

// Pictures the desktop saved (tests/support/pictures/README).
const pictures = path.resolve(here, "../support/pictures");
const DesktopFigure = "a=5&e=3&t=90&leitlinie=1";

// Opens a file through "Figur öffnen"'s chooser or by dropping it on the drawing.
async function bring(page, how, name, bytes) {
  if (how === "chooser") {
    const chooser = page.waitForEvent("filechooser");
    await page.click("#openfigure");
    await (await chooser).setFiles({ name, mimeType: "application/octet-stream", buffer: bytes });
    return;
  }
  await page.evaluate(([name, data]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
    const target = document.getElementById("figure");
    for (const type of ["dragenter", "dragover", "drop"])
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [name, bytes.toString("base64")]);
}

test("Figur öffnen takes a figure file and the desktop's PNG and SVG, by chooser and by drop", async (t) => {
  const reference = await open(t, {}, null, `#${DesktopFigure}`);
  const expected = await readouts(reference);
  assert.equal(expected[0], "Halbachse a = 5");
  const files = [
    ["aufgabe.quirinel", Buffer.from(`# Quirinel-Figur\n${DesktopFigure.replaceAll("&", "\n")}\n`)],
    ["desktop.png", fs.readFileSync(path.join(pictures, "desktop.png"))],
    ["desktop.svg", fs.readFileSync(path.join(pictures, "desktop.svg"))],
  ];
  for (const how of ["chooser", "drop"]) {
    for (const [name, bytes] of files) {
      const page = await open(t);
      assert.notDeepEqual(await readouts(page), expected);
      await bring(page, how, name, bytes);
      await page.waitForFunction(() => window.quirinel.readouts()[0] === "Halbachse a = 5");
      assert.deepEqual(await readouts(page), expected, `${name} by ${how}`);
      assert.equal(await page.evaluate(() => window.quirinel.figureText()), DesktopFigure);
      assert.ok(await page.locator("#notice").isHidden());
      // One step of the history: undo brings the start figure's points back.
      await page.click("#undo");
      assert.deepEqual((await readouts(page)).slice(0, 3), SetUp.slice(0, 3));
    }
  }
});

test("a file the reader refuses is told in German and changes nothing", async (t) => {
  const page = await open(t, { acceptDownloads: true });
  await page.mouse.move(0, 0);
  const before = await readouts(page);
  const figureText = await page.evaluate(() => window.quirinel.figureText());
  const plain = await page.screenshot({ clip: { x: 0, y: 0, width: 8, height: 8 } }); // no figure
  const cases = [
    ["kein.png", plain, "Das Bild „kein.png“ trägt keine Figur von Quirinel."],
    ["kaputt.png", plain.subarray(0, 30), "„kaputt.png“ ist kein lesbares PNG-Bild."],
    ["blatt.pdf", Buffer.from("%PDF-1.4\n"), "Aus einer PDF-Datei liest Quirinel keine Figur; öffnen Sie das Bild als PNG oder SVG oder die Figurdatei (.quirinel)."],
    ["leer.svg", Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"/>'), "Die Grafik „leer.svg“ trägt keine Figur von Quirinel."],
    ["groß.quirinel", Buffer.alloc(8 * 1024 * 1024 + 1, "a"), "Die Datei „groß.quirinel“ ist größer als 8 MB; so große Dateien öffnet Quirinel nicht."],
  ];
  // The reader's own sentence for a bad figure text, as the link shows it.
  const link = await open(t, {}, null, "#a=5&e=zwei");
  cases.push(["falsch.quirinel", Buffer.from("a=5\ne=zwei\n"), await link.locator("#notice-text").textContent()]);
  for (const how of ["chooser", "drop"]) {
    for (const [name, bytes, message] of cases) {
      await bring(page, how, name, bytes);
      await page.waitForFunction(() => !document.getElementById("notice").hidden);
      assert.equal(await page.locator("#notice-text").textContent(), message, `${name} by ${how}`);
      assert.equal(await page.locator("#notice").getAttribute("role"), "alert");
      assert.deepEqual(await readouts(page), before);
      assert.equal(await page.evaluate(() => window.quirinel.figureText()), figureText);
      await page.click("#notice-close");
    }
  }
  // Nothing to undo: a refusal is no step.
  await page.click("#undo");
  assert.deepEqual(await readouts(page), before);
});

test("Werte eingeben: the reader checks the form on every edit, and OK sets the figure as one step", async (t) => {
  const page = await open(t);
  await page.click("#valuesbutton");
  await page.waitForFunction(() => document.getElementById("values")?.open);
  const field = (id) => page.locator(`#${id}`);
  assert.equal(await field("value-a").inputValue(), "4,48");
  assert.equal(await field("value-length").inputValue(), "2,32");
  assert.equal(await field("value-t").inputValue(), String(await page.evaluate(() => window.quirinel.session().anomaly)));
  assert.ok(await field("value-ok").isEnabled());
  assert.equal(await field("value-length").getAttribute("aria-label"), "Exzentrizität e");
  const message = () => field("value-message").textContent();
  // Each refusal with the reader's sentence for the text the form gives (as the link shows
  // it), or the form's own for characters that would add keys of their own.
  const readerSays = async (text) => {
    const other = await open(t, {}, null, `#${text}`);
    return other.locator("#notice-text").textContent();
  };
  const t0 = await field("value-t").inputValue();
  const cases = [
    ["5", "b", "6", "ellipse", await readerSays(`a=5&b=6&art=ellipse&t=${t0}`)],
    ["5", "e", "zwei", "ellipse", await readerSays(`a=5&e=zwei&t=${t0}`)],
    ["5%", "e", "3", "ellipse", "Bitte in jedes Feld nur eine Zahl eingeben."],
    ["5", "e", "3&t=1", "ellipse", "Bitte in jedes Feld nur eine Zahl eingeben."],
    ["5", "e", "3", "ellipse", ""],
    ["5,0", "b", "4", "hyperbel", ""],
  ];
  for (const [a, second, length, kind, said] of cases) {
    await field("value-choice").selectOption(second);
    if (second === "b") await field("value-kind").selectOption(kind);
    await field("value-a").fill(a);
    await field("value-length").fill(length);
    assert.equal(await message(), said, `${a} ${second} ${length}`);
    assert.equal(await field("value-ok").isEnabled(), said === "");
    assert.equal(await field("value-kind").isEnabled(), second === "b");
  }
  assert.equal(await field("value-length").getAttribute("aria-label"), "Halbachse b");
  await field("value-ok").click();
  await page.waitForFunction(() => !document.getElementById("values").open);
  // a = 5, b = 4 of a hyperbola: e = sqrt(25 + 16) = 6,40.
  assert.equal(await page.evaluate(() => window.quirinel.curveKind()), "Hyperbel");
  assert.deepEqual((await readouts(page)).slice(0, 3), ["Halbachse a = 5", "Halbachse b = 4", "Exzentrizität e = 6,4"]);
  await page.click("#undo");
  assert.deepEqual(await readouts(page), SetUp);

  // Ctrl+E opens it too; Abbrechen changes nothing.
  await page.focus("#figure");
  await page.keyboard.press("Control+e");
  await page.waitForFunction(() => document.getElementById("values").open);
  await field("value-a").fill("6");
  await page.click("#value-cancel");
  await page.waitForFunction(() => !document.getElementById("values").open);
  assert.deepEqual(await readouts(page), SetUp);
});

test("Bild kopieren puts the PNG on the clipboard, or says in German why not", async (t) => {
  const page = await open(t, { permissions: ["clipboard-read", "clipboard-write"] });
  const status = page.locator("#tools-status");
  await page.click("#copy");
  await page.waitForFunction(() => document.getElementById("tools-status").textContent.length > 0);
  assert.equal(await status.textContent(), "Bild in die Zwischenablage kopiert.");
  const copied = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const blob = await item.getType("image/png");
    const bitmap = await createImageBitmap(blob);
    return [item.types, bitmap.width, bitmap.height];
  });
  assert.deepEqual(copied, [["image/png"], 826, 661]);
  // Ctrl+C on the drawing copies the picture too; in a text field it copies the text.
  await page.evaluate(() => (document.getElementById("tools-status").textContent = ""));
  await page.focus("#figure");
  await page.keyboard.press("Control+c");
  await page.waitForFunction(() => document.getElementById("tools-status").textContent.length > 0);
  assert.equal(await status.textContent(), "Bild in die Zwischenablage kopiert.");
  await page.evaluate(() => (document.getElementById("tools-status").textContent = ""));
  await page.focus("#rx1");
  await page.keyboard.press("Control+c");
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await status.textContent(), "");

  // Where the browser refuses the clipboard (no permission, an embedding page's policy), the
  // write is rejected as the browser rejects it, and the page says so.
  const refused = await open(t);
  await refused.evaluate(() => {
    navigator.clipboard.write = () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
  });
  await refused.click("#copy");
  await refused.waitForFunction(() => document.getElementById("tools-status").textContent.length > 0);
  assert.equal(await refused.locator("#tools-status").textContent(),
               "Das Bild konnte nicht kopiert werden: Der Browser erlaubt hier keinen Zugriff auf die Zwischenablage.");
});

test("speed and size", async (t) => {
  const page = await open(t);
  // From navigation to the first complete picture, the best of five loads.
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === "1");
    loads.push(await page.evaluate(() => {
      const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
      const done = (file) => performance.getEntriesByType("resource")
        .find((e) => e.name.endsWith(file))?.responseEnd ?? NaN;
      const nav = performance.getEntriesByType("navigation")[0];
      return { first: window.quirinel.stats.firstPicture, html: nav.responseEnd,
               dcl: nav.domContentLoadedEventEnd, wasm: done("quirinel.wasm"),
               font: done("dejavu-sans.woff2"), module: at("quirinel-module-ready"),
               fontReady: at("quirinel-font-ready") };
    }));
  }
  const best = loads.reduce((a, b) => (b.first < a.first ? b : a));
  // A drag of B up and down, each move timed in the page from the event to the drawn canvas.
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 381.5, box.y + 139.5);
  await page.mouse.down();
  for (let i = 0; i < 200; ++i) await page.mouse.move(box.x + 381.5, box.y + 139.5 + (i % 40) - 20);
  await page.mouse.up();
  const moves = await page.evaluate(() => window.quirinel.stats.moves.slice());
  moves.sort((a, b) => a - b);
  const median = moves[Math.floor(moves.length / 2)];
  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  const size = gz("quirinel.wasm") + gz("quirinel.js");
  console.log(`# load average of the machine: ${os.loadavg().map((v) => v.toFixed(2)).join(" ")} ` +
              `on ${os.cpus().length} cores`);
  console.log(`# first complete picture: best ${best.first.toFixed(1)} ms of ` +
              `${loads.map((v) => v.first.toFixed(0)).join(", ")} ms; in the best: ` +
              Object.entries(best).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(", "));
  console.log(`# drag move, event to drawn canvas: median ${median.toFixed(3)} ms, ` +
              `90 % ${moves[Math.floor(moves.length * 0.9)].toFixed(3)} ms over ${moves.length} moves`);
  console.log(`# module gzipped: quirinel.wasm ${gz("quirinel.wasm")} B + quirinel.js ` +
              `${gz("quirinel.js")} B = ${(size / 1024).toFixed(1)} KiB`);
  assert.ok(size <= 300 * 1024, "module within 300 KB gzipped");
  assert.ok(moves.length >= 100);
  assert.ok(median < 16, "a drag move within a frame");
  assert.ok(best.first < 3000, "the page starts");
});

// ---- The table of scenarios every edition must show, as input to the page ----

// FNV-1a of the drawing list over its fields as 64-bit little-endian words, in the order the
// session's own runner mixes them (tests/applet/test_conformance.cpp).
function listDigest(list) {
  let h = 0xcbf29ce484222325n;
  const mix = (v) => {
    let w = BigInt.asUintN(64, BigInt(v));
    for (let i = 0; i < 8; ++i, w >>= 8n) h = BigInt.asUintN(64, (h ^ (w & 0xffn)) * 0x100000001b3n);
  };
  mix(list.width);
  mix(list.height);
  const TextKind = 4;
  for (const [kind, penColor, penWidth, penStyle, brushColor, brushStyle, x1, y1, x2, y2, first,
              count, family, points, fontColor] of list.ops) {
    for (const v of [kind, penColor, penWidth, penStyle, brushColor, brushStyle, x1, y1, x2, y2,
                     first, count])
      mix(v);
    if (kind === TextKind) {
      for (const c of family) mix(c > 127 ? c - 256 : c); // char is signed
      mix(points);
      mix(fontColor);
    }
  }
  for (const v of list.points) mix(v);
  for (const c of list.text) mix(c);
  return h.toString(16).padStart(16, "0");
}

// The check boxes and the button of the switches the page offers.
const SwitchBoxes = {
  Leitlinie: "#cb1", PunktBewegen: "#cb2", Ergebnisse: "#cb3", Probe: "#probe", Projektor: "#projektor",
  Kegel: "#kegel",
};

// The steps the page skips, each with its reason: from the first line of the scenario that begins
// with the step, the rest of that scenario. Any other step the page cannot carry out fails, and so
// does a skip declared here that does not come about.
const PageSkips = [];

// A pen or a finger down, moving or up at page position [x, y], through Chromium's input.
function pointer(cdp, kind, phase, [x, y], button) {
  if (kind === "touch") {
    const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[phase];
    return cdp.send("Input.dispatchTouchEvent", { type, touchPoints: phase === "up" ? [] : [{ x, y, id: 0 }] });
  }
  const type = { down: "mousePressed", move: "mouseMoved", up: "mouseReleased" }[phase];
  return cdp.send("Input.dispatchMouseEvent", {
    type, x, y, button, buttons: phase === "up" ? 0 : button === "left" ? 1 : 2, clickCount: 1, pointerType: kind,
  });
}

// Keys of the table by the names the browser gives them.
const PageKeys = { Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown" };

// Every scenario runs on a page of its own whose clock stands still unless a tick moves it by one
// delay of the timer.
test("every scenario of the conformance table through the page's own input", async (t) => {
  const table = fs.readFileSync(path.resolve(here, "../applet/conformance.txt"), "utf8").split("\n");
  const scenarios = [];
  table.forEach((line, i) => {
    if (line.trim() === "" || line.startsWith("#")) return;
    const [verb, ...args] = line.trim().split(/\s+/);
    if (verb === "scenario") scenarios.push({ name: args.join(" "), steps: [] });
    else {
      assert.ok(scenarios.length > 0, `line ${i + 1} before any scenario`);
      scenarios.at(-1).steps.push({ number: i + 1, line, verb, args });
    }
  });
  assert.ok(scenarios.length > 0, "an empty table checks nothing");
  const skipped = [];
  const met = new Set();
  for (const scenario of scenarios) {
    await t.test(scenario.name, async (st) => {
      let page = null, box = null, button = "left", kind = "mouse", cdp = null, pointerAt = null;
      const canvasFocused = () => page.evaluate(() => document.activeElement?.id === "figure");
      // A number field keeps its own undo: the user leaves it first.
      const leaveNumberField = () => page.evaluate(() => {
        const e = document.activeElement;
        if (e?.tagName === "INPUT" && e.type === "number") e.blur();
      });
      const session = () => page.evaluate(() => window.quirinel.session());
      const at = (x, y) => [box.x + Number(x) + 0.5, box.y + Number(y) + 0.5];
      // The page at a size whose drawing area is w x h with the page h2 high; a scenario with a
      // task has the panel's 240 pixels beside the controls too, and its figure moves when the
      // panel comes, so presses measure it anew.
      const withTask = scenario.steps.some((s) => s.verb === "path" || /[#&]aufgabe=/.test(s.line));
      // With the view of the cone, the page is wider by the view's 420 pixels, so that the figure
      // keeps its size beside it.
      const withCone = scenario.steps.some((s) => /kegel=1|^switch Kegel 1/.test(s.line));
      const viewportFor = (w, h, h2) => ({
        width: Number(w) + 175 + (withTask ? 240 : 0) + (withCone ? 420 : 0), height: Number(h2),
      });
      // The panel's view of the task: none without it, else open or solved as it says.
      const taskShown = async () => {
        if (!(await page.evaluate(() => window.quirinel.tasks !== undefined))) return "none";
        if (await page.locator("#task").isHidden()) return "none";
        return (await page.locator("#task-state").textContent()) === "Stand: geschafft" ? "solved" : "open";
      };
      const areaIs = async (w, h) => {
        box = await canvasBox(page);
        return box.width === Number(w) && box.height === Number(h);
      };
      for (const { number, line, verb, args } of scenario.steps) {
        const where = `line ${number}: ${line}`;
        const skip = (reason) => {
          const declared = PageSkips.findIndex(([name, step]) => name === scenario.name && line.startsWith(step));
          if (declared < 0) assert.fail(`${where}: undeclared skip: ${reason}`);
          met.add(declared);
          skipped.push(`${scenario.name}, ${where}: ${PageSkips[declared][2]}`);
          st.skip(`${where}: ${PageSkips[declared][2]}`);
        };
        if (verb !== "start" && !page) assert.fail(`${where}: no page started`);
        const [a, b, c, d] = args;
        if (verb === "start") {
          if (Number(b) + 29 !== Number(c)) return skip("the page's height is the drawing area's plus 29");
          // A scenario with a finger runs on a touch screen, whose controls are larger.
          const touch = scenario.steps.some((s) => s.verb === "press" && s.args.includes("touch"));
          const options = touch ? TouchAtScale1 : { viewport: viewportFor(a, b, c) };
          page = await open(st, options, async (p) => {
            await p.clock.install();
          });
          if (!(await areaIs(a, b))) return skip(`the page gives a drawing area of ${box.width} x ${box.height}`);
          // Time stands still from here on: the timer runs only when a tick moves the clock.
          await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
        } else if (verb === "resize") {
          // The page keeps its figure at every size and only scales the drawing to the new
          // viewport; the table checks after a new size only what holds at every size.
          const before = box;
          await page.setViewportSize(viewportFor(a, b, c));
          for (let i = 0; i < 50 && (box = await canvasBox(page)).width === before.width; ++i)
            await new Promise((resolve) => setTimeout(resolve, 20));
        } else if (verb === "fullscreen") {
          // F11 gives the drawing area the screen, whatever size it has, or leaves it.
          const on = a === "1";
          const before = box;
          await page.keyboard.press("F11");
          await page.waitForFunction((on) => (document.fullscreenElement !== null) === on, on);
          for (let i = 0; i < 50 && (box = await canvasBox(page)).width === before.width; ++i)
            await new Promise((resolve) => setTimeout(resolve, 20));
        } else if (verb === "press") {
          if (withTask || withCone) box = await canvasBox(page);
          kind = args.includes("touch") ? "touch" : args.includes("pen") ? "pen" : "mouse";
          button = args.includes("secondary") ? "right" : "left";
          if (kind === "mouse") {
            await page.mouse.move(...at(a, b));
            await page.mouse.down({ button });
          } else {
            // A finger and a pen through Chromium's own input.
            cdp ??= await page.context().newCDPSession(page);
            await pointer(cdp, kind, "down", (pointerAt = at(a, b)), button);
          }
        } else if (verb === "move") {
          if (kind === "mouse") await page.mouse.move(...at(a, b));
          else await pointer(cdp, kind, "move", (pointerAt = at(a, b)), button);
        } else if (verb === "release") {
          if (kind === "mouse") await page.mouse.up({ button });
          else await pointer(cdp, kind, "up", pointerAt, button);
        } else if (verb === "key") {
          const key = PageKeys[a] ?? a;
          await page.keyboard.press(args.includes("shift") && key !== "Shift" ? `Shift+${key}` : key);
        } else if (verb === "focusin") {
          // Tab from the control before the canvas, or Shift+Tab from the one after it.
          const back = a === "back";
          await page.focus(back ? "#tb1" : "#axes");
          await page.keyboard.press(back ? "Shift+Tab" : "Tab");
          assert.ok(await canvasFocused(), `${where}: Tab does not reach the canvas`);
        } else if (verb === "focusout") {
          if (a === "other") await page.click("#rx2");
          else await page.keyboard.press(args.includes("shift") ? "Shift+Tab" : "Tab");
          assert.ok(!(await canvasFocused()), `${where}: the focus stays on the canvas`);
        } else if (verb === "undo" || verb === "redo" || verb === "reset") {
          await leaveNumberField();
          await page.keyboard.press({ undo: "Control+z", redo: "Control+Shift+Z", reset: "Control+r" }[verb]);
        } else if (verb === "step") {
          await page.fill("#rx2", a);
        } else if (verb === "running") {
          const running = (await page.locator("#d2").textContent()) === "Stopp";
          if (running !== (Number(a) !== 0)) await page.click("#d2");
        } else if (verb === "tick") {
          // One delay of the timer: the page's interval fires once.
          const ticks = await page.evaluate(() => window.quirinel.stats.ticks);
          await page.clock.runFor(Number(await page.locator("#rx1").inputValue()));
          assert.equal(await page.evaluate(() => window.quirinel.stats.ticks), ticks + 1, `${where}: one tick`);
        } else if (verb === "switch") {
          const on = Number(b) !== 0;
          if (a === "Achsen") {
            const pressed = (await page.getAttribute("#axes", "aria-pressed")) === "true";
            if (pressed !== on) await page.click("#axes");
          } else if (SwitchBoxes[a]) {
            await page.setChecked(SwitchBoxes[a], on);
            if (a === "Kegel") await page.waitForFunction((on) => window.quirinel.cone().shown === on, on);
          } else {
            return skip(`the page has no control for ${a}`);
          }
        } else if (verb === "setanomaly") {
          await page.fill("#tb1", a);
        } else if (verb === "figure") {
          // The user opens the figure's link: its fragment, typed into the address bar.
          const text = line.replace(/^figure\s+/, "").trimEnd();
          const fragment = text.includes("#") ? text.slice(text.indexOf("#") + 1) : text;
          const opened = await page.evaluate((f) => new Promise((resolve) => {
            if (location.hash.replace(/^#/, "") === f) return resolve(false);
            // After the page's own listener.
            window.addEventListener("hashchange", () => resolve(true), { once: true });
            location.hash = f;
          }), fragment);
          if (!opened) return skip("the link is the page's own already");
          // The view of the cone comes with its module, and the figure moves aside for it.
          if (/(^|&)kegel=1/.test(fragment)) await page.waitForFunction(() => window.quirinel.cone().shown);
        } else if (verb === "form") {
          // The choice "Form" in the page's top bar.
          await page.selectOption("#form", a);
          assert.equal(await page.evaluate(() => window.quirinel.form()), a, where);
        } else if (verb === "turn") {
          // A drag on the view of the cone from its pixel (10, 650), by -2 DX and 2 DY pixels.
          await page.waitForFunction(() => window.quirinel.cone().shown);
          const cone = await page.locator("#cone").boundingBox();
          const s = cone.width / 420;
          const on = (x, y) => [cone.x + (x + 0.5) * s, cone.y + (y + 0.5) * s];
          await page.mouse.move(...on(10, 650));
          await page.mouse.down();
          await page.mouse.move(...on(10 - 2 * Number(a), 650 + 2 * Number(b)), { steps: 4 });
          await page.mouse.up();
        } else if (verb === "conelegend") {
          // What the view's accessible description says after the page's own words.
          await page.waitForFunction(() => window.quirinel.cone().shown);
          const label = (await page.evaluate(() => window.quirinel.cone())).label;
          assert.equal(label.slice(label.indexOf("α")),
                       line.replace(/^conelegend\s+/, "").trimEnd(), where);
        } else if (verb === "eps") {
          // The slider "ε" moved to the value, as a drag of its thumb reports it.
          assert.ok(await page.locator("#eps").isVisible(), `${where}: no slider of ε shows`);
          await page.$eval("#eps", (e, v) => {
            e.value = v;
            e.dispatchEvent(new Event("input", { bubbles: true }));
          }, a.replace(",", "."));
        } else if (verb === "figuretext") {
          assert.equal(await page.evaluate(() => window.quirinel.figureText()), line.replace(/^figuretext\s+/, "").trimEnd(), where);
        } else if (verb === "anomaly") {
          // The label follows at the next frame of the screen, which a standing clock never shows.
          assert.equal((await session()).anomaly, Number(a), where);
        } else if (verb === "path") {
          await page.click("#pathbutton");
          await page.click(`#path-${Number(a)}`);
        } else if (verb === "restart") {
          await page.click("#task-restart");
        } else if (verb === "task") {
          // A task opened by a link brings the panel's code first.
          if (a !== "none") await page.waitForFunction(() => window.quirinel.tasks !== undefined);
          assert.equal(await taskShown(), a, where);
        } else if (verb === "taskprompt" || verb === "taskgoal") {
          const text = line.replace(/^\S+\s+/, "").trimEnd();
          assert.equal(await page.locator(verb === "taskprompt" ? "#task-prompt" : "#task-goal").textContent(), text, where);
        } else if (verb === "taskreached") {
          // What was reached, told once solved: "Geschafft!" and it in the panel's status.
          const text = line.replace(/^taskreached\s*/, "").trimEnd();
          assert.equal(await page.locator("#task-status").textContent(), text ? `Geschafft! ${text}` : "", where);
        } else if (verb === "readout") {
          assert.equal((await readouts(page))[Number(a)], line.replace(/^readout\s+\d+\s+/, "").trimEnd(), where);
        } else if (verb === "kind") {
          assert.equal(await page.evaluate(() => window.quirinel.curveKind()), a, where);
        } else if (verb === "selected") {
          assert.equal((await session()).selected, Number(a), where);
        } else if (verb === "dragging") {
          assert.equal((await session()).dragging, Number(a), where);
        } else if (verb === "marks") {
          assert.equal((await session()).marks, Number(a), where);
        } else if (verb === "digest") {
          assert.equal(listDigest(await page.evaluate(() => window.quirinel.list())), a, where);
        } else {
          assert.fail(`${where}: unreadable line`);
        }
      }
    });
  }
  PageSkips.forEach(([name, step], i) => assert.ok(met.has(i), `declared skip that did not come about: ${name}, ${step}`));
  if (skipped.length > 0) t.diagnostic(`skipped: ${skipped.join("; ")}`);
});
