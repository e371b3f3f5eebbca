// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The view of the cone on the page: the box "Kegel" fetches its module only then and shows the
// view beside the figure, drawn in the curve's colour; it follows drags of the figure, turns by
// drag and arrow keys (the figure's text keeps the direction), moves P when P is dragged there,
// and off again the figure has its place back.
//
// Run: cd tests/web && node --test --test-concurrency=1 cone.test.mjs   (after bash scripts/web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import { base, blocked, browser, canvasBox, newContext, pngSize, ready, renderSvg, saveOne, screenPoint, watchedPage,
         withSite } from "./harness.mjs";

withSite();

const ViewWidth = 420;

async function open(t, hash = "", viewport = { width: 1001, height: 690 }, options = {}) {
  const context = await newContext(browser, base, blocked, { viewport, ...options });
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  const fetched = [];
  page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
  await page.goto(base + hash);
  await ready(page);
  return { page, fetched };
}

const cone = (page) => page.evaluate(() => window.quirinel.cone());
// The view shown or hidden; shown, once its picture now is on its canvas.
const shown = async (page, on = true) => {
  await page.waitForFunction((on) => window.quirinel.cone().shown === on, on);
  if (on) await page.evaluate(() => window.quirinel.coneRecorded());
};
const coneBox = (page) => page.evaluate(() => {
  const r = document.getElementById("cone").getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };
});

// The legend's lines from the formulas: α = 30° and cos β = ε cos 30° for an ellipse, and the
// spheres' radii |a − e| / tan((α + β) / 2) and |a − e| / tan(|β − α| / 2).
function legendOf(a, e) {
  const alpha = Math.PI / 6, beta = Math.acos((e / a) * Math.cos(alpha));
  const d = (v, n) => v.toFixed(n).replace(".", ",");
  return `α = ${d(30, 1)}°; β = ${d((beta * 180) / Math.PI, 1)}°; ` +
    `r₁ = ${d(Math.abs(a - e) / Math.tan((alpha + beta) / 2), 2)}; ` +
    `r₂ = ${d(Math.abs(a - e) / Math.tan(Math.abs(beta - alpha) / 2), 2)}`;
}
const legendShown = async (page) => {
  const { label } = await cone(page);
  return label.slice(label.indexOf("α"));
};

// Pixels of a PNG read back in a canvas of the page, in the columns from `left` on: how many
// differ from white, how many are near the curve's blue, and the colour at `probe` [x, y].
const counts = (page, png, left = 0, probe = [0, 0]) => page.evaluate(async ([b64, left, probe]) => {
  const img = new Image();
  img.src = "data:image/png;base64," + b64;
  await img.decode();
  const c = document.createElement("canvas");
  c.width = img.width;
  c.height = img.height;
  const ctx = c.getContext("2d");
  ctx.drawImage(img, 0, 0);
  const data = ctx.getImageData(0, 0, c.width, c.height).data;
  let inked = 0, blue = 0;
  for (let i = 0; i < data.length; i += 4) {
    if ((i / 4) % c.width < left) continue;
    const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
    if (r < 250 || g < 250 || b < 250) ++inked;
    if (r < 60 && g < 60 && b > 200) ++blue;
  }
  const at = 4 * (probe[1] * c.width + probe[0]);
  return { inked, blue, all: (c.width - left) * c.height, probe: Array.from(data.subarray(at, at + 3)) };
}, [png.toString("base64"), left, probe]);

test("Kegel shows the view beside the figure from a module fetched then, and off again gives the place back", async (t) => {
  const { page, fetched } = await open(t);
  const plain = await canvasBox(page);
  assert.deepEqual(plain, { x: 0, y: 27, width: 826, height: 661 });
  assert.equal(await page.isHidden("#cone"), true);
  assert.ok(!fetched.some((p) => p.includes("quirinel-cone")), "the first visit fetches no cone");

  await page.check("#kegel");
  await shown(page);
  assert.ok(fetched.includes("/quirinel-cone.wasm"), fetched.join(" "));
  // Side by side at one scale, the view as high as the figure and 420 of its pixels wide.
  const figure = await canvasBox(page), view = await coneBox(page);
  const scale = figure.width / 826;
  assert.ok(Math.abs(scale - 826 / (826 + ViewWidth)) < 0.01, String(scale));
  assert.ok(Math.abs(view.x - (figure.x + figure.width)) < 1 && Math.abs(view.y - figure.y) < 1);
  assert.ok(Math.abs(view.height - figure.height) < 1 && Math.abs(view.width - ViewWidth * scale) < 1);
  assert.match(await page.evaluate(() => window.quirinel.figureText()), /(^|&)kegel=1(&|$)/);

  // Drawn: far from blank, with the conic in the curve's blue.
  const { inked, blue, all } = await counts(page, await page.locator("#cone").screenshot());
  assert.ok(inked > all * 0.05, `${inked} of ${all} pixels drawn`);
  assert.ok(blue > 100, `${blue} pixels of the curve's blue`);
  assert.equal(await legendShown(page), legendOf(4.48, 2.32 + 0)); // the set-up: a = 224, e = 116 pixels

  // Ctrl+Shift+K as on the desktop, off and on.
  await page.keyboard.press("Control+Shift+K");
  await shown(page, false);
  assert.deepEqual(await canvasBox(page), plain);
  assert.equal(await page.isChecked("#kegel"), false);
  await page.keyboard.press("Control+Shift+K");
  await shown(page);
  await page.uncheck("#kegel");
  await shown(page, false);
  assert.deepEqual(await canvasBox(page), plain, "the figure has its place back");
  assert.doesNotMatch(await page.evaluate(() => window.quirinel.figureText()), /kegel/);
});

test("the view follows a drag of the figure, turns by drag and keys, and P dragged there sets the anomaly", async (t) => {
  const { page } = await open(t, "#a=5&e=3&kegel=1", { width: 1001 + ViewWidth, height: 690 });
  await shown(page);
  assert.equal(await legendShown(page), legendOf(5, 3));
  assert.equal((await cone(page)).legend, legendOf(5, 3).replaceAll("; ", "\n"));

  // A dragged from canvas x 131 to 156: a = 4,5, the legend anew while the drag runs, the live
  // text at its end.
  await page.mouse.move(...(await screenPoint(page, 131, 331)));
  await page.mouse.down();
  await page.mouse.move(...(await screenPoint(page, 156, 331)), { steps: 5 });
  assert.equal(await legendShown(page), legendOf(4.5, 3));
  await page.mouse.up();
  assert.equal((await cone(page)).legend, legendOf(4.5, 3).replaceAll("; ", "\n"));

  // A drag on the view away from P turns it by half a degree a pixel: 40 pixels right, 20 up.
  const view = await coneBox(page);
  const s = view.width / ViewWidth;
  const at = (x, y) => [view.x + (x + 0.5) * s, view.y + (y + 0.5) * s];
  const text = () => page.evaluate(() => window.quirinel.figureText());
  assert.doesNotMatch(await text(), /blick/, "the set-up direction 30, 15");
  await page.mouse.move(...at(10, 650));
  await page.mouse.down();
  await page.mouse.move(...at(50, 630), { steps: 4 });
  await page.mouse.up();
  assert.match(await text(), /&blick=10,5(&|$)/);
  // Arrow keys on the view: 5 degrees, with Shift 15.
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Shift+ArrowUp");
  assert.match(await text(), /&blick=15,20(&|$)/);
  assert.equal(await page.evaluate(() => document.activeElement.id), "cone");
  assert.equal(await legendShown(page), legendOf(4.5, 3), "a turn leaves the legend");

  // P dragged on the view: the anomaly follows, the figure with it.
  const anomaly = () => page.evaluate(() => window.quirinel.session().anomaly);
  assert.equal(await anomaly(), 45);
  const [px, py] = (await cone(page)).p;
  const before = await page.evaluate(() => window.quirinel.list());
  await page.mouse.move(...at(px, py));
  await page.mouse.down();
  await page.mouse.move(...at(px - 30, py + 10), { steps: 5 });
  await page.mouse.up();
  assert.notEqual(await anomaly(), 45);
  assert.equal(await page.locator("#l7").textContent(), `${await anomaly()}°`);
  assert.notDeepEqual(await page.evaluate(() => window.quirinel.list()), before, "the figure's P moved");
  assert.match(await text(), /&blick=15,20(&|$)/, "P's drag turns nothing");
});

// Both pictures "Bild speichern" gives carry the view beside the figure while it is shown: 826 +
// 420 canvas pixels wide, the figure unmoved at the left (A of a = 5 at canvas (131, 331), its
// red dot's inside two pixels left of and below that), the view at the right with the conic in
// the curve's blue and the legend from the formulas; the SVG as rsvg-convert draws it.
test("Bild speichern puts the view of the cone beside the figure, in the PNG and in the SVG", async (t) => {
  const isRed = ([r, g, b]) => r > 200 && g < 60 && b < 60;
  for (const ratio of [1, 2]) {
    const pictures = [];
    for (const format of ["png", "svg"]) {
      // A page for each: a browser may hold back a page's downloads beyond its first.
      const { page } = await open(t, "#a=5&e=3&kegel=1", undefined, { deviceScaleFactor: ratio, acceptDownloads: true });
      await shown(page);
      const file = await saveOne(page, "button", format);
      if (format === "svg") {
        const svg = file.toString("utf8");
        for (const line of legendOf(5, 3).split("; ")) assert.ok(svg.includes(`>${line}<`), line);
      }
      pictures.push([format, format === "png" ? file : await renderSvg(file), format === "png" ? ratio : 1, page]);
    }
    for (const [format, png, r, page] of pictures) {
      assert.deepEqual(pngSize(png), [(826 + ViewWidth) * r, 661 * r], format);
      const view = await counts(page, png, 826 * r, [129 * r, 333 * r]);
      assert.ok(isRed(view.probe), `${format} at ratio ${ratio}: A's dot at ${view.probe}`);
      assert.ok(view.inked > view.all * 0.05, `${format}: ${view.inked} of ${view.all} pixels of the view drawn`);
      assert.ok(view.blue > 100 * r, `${format}: ${view.blue} pixels of the curve's blue in the view`);
    }
  }
});

// On a phone the view's legend is as unreadable as the figure's read-outs: it comes with them as
// the page's text, follows a drag, and goes with "Ergebnisse" as the picture's legend does.
test("on a phone the view's legend comes with the read-outs as page text", async (t) => {
  const { page } = await open(t, "#a=5&e=3&kegel=1", { width: 390, height: 844 }, { hasTouch: true, isMobile: true });
  await shown(page);
  const lines = () => page.evaluate(() => document.getElementById("textlines").innerText.split("\n").filter((l) => l));
  const readouts = () => page.evaluate(() => window.quirinel.readouts());
  assert.deepEqual(await lines(), [...await readouts(), ...legendOf(5, 3).split("; ")]);

  await page.mouse.move(...(await screenPoint(page, 131, 331)));
  await page.mouse.down();
  await page.mouse.move(...(await screenPoint(page, 156, 331)), { steps: 5 });
  assert.deepEqual(await lines(), [...await readouts(), ...legendOf(4.5, 3).split("; ")], "while the drag runs");
  await page.mouse.up();

  await page.uncheck("#cb3");
  assert.deepEqual(await lines(), [], "Ergebnisse off");
});

// Where the browser cannot hand a canvas to a worker, the page records and draws the figure and
// the view itself: both drawn, the view following a drag.
test("without canvases handed to workers the page draws the view itself", async (t) => {
  const context = await newContext(browser, base, blocked, { viewport: { width: 1001 + ViewWidth, height: 690 } });
  t.after(() => context.close());
  await context.addInitScript(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  const page = await watchedPage(t, context);
  await page.goto(base + "#a=5&e=3&kegel=1");
  await ready(page);
  await shown(page);
  assert.equal(await page.evaluate(() => typeof document.getElementById("cone").transferControlToOffscreen), "undefined");
  const view = await counts(page, await page.locator("#cone").screenshot());
  assert.ok(view.blue > 100, `${view.blue} pixels of the curve's blue`);
  const figure = await counts(page, await page.locator("#figure").screenshot(), 0, [129, 333]);
  assert.ok(figure.probe[0] > 200 && figure.probe[1] < 60, `A's dot at ${figure.probe}`);

  await page.mouse.move(...(await screenPoint(page, 131, 331)));
  await page.mouse.down();
  await page.mouse.move(...(await screenPoint(page, 156, 331)), { steps: 5 });
  await page.mouse.up();
  assert.equal(await legendShown(page), legendOf(4.5, 3));
  assert.equal(await page.evaluate(() => window.quirinel.coneRecorded()), await page.evaluate(() => window.quirinel.cone().pictures));
});
