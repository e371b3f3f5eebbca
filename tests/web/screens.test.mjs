// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on screens of every kind: full screen by the button "Vollbild" and F11, the read-outs
// as the page's own text where the picture is shown small (a phone), and a browser's zoom that
// makes them larger. Positions are canvas pixels of the drawing area.
import { test } from "node:test";
import assert from "node:assert/strict";
import { base, blocked, browser, canvasBox, newContext, readouts, ready, screenPoint, watchedPage,
         withSite } from "./harness.mjs";

withSite();

async function open(t, options = {}) {
  const context = await newContext(browser, base, blocked, options);
  t.after(() => context.close());
  const page = await watchedPage(t, context);
  await page.goto(base);
  await ready(page);
  return page;
}

// The set-up's read-outs, and those after A is dragged to canvas x 137 (a = 244, e = 116
// pixels, b = round(sqrt(244^2 - 116^2)) = 215; the worked drag of the end-to-end tests).
const SetUpA = "Halbachse a = 4,48";
const DraggedA = "Halbachse a = 4,88";

// The page's text lines of the read-outs: whether shown, their lines and their font size in CSS
// pixels.
const textLines = (page) => page.evaluate(() => {
  const e = document.getElementById("textlines");
  const r = e.getBoundingClientRect();
  return { shown: !e.hidden && r.width > 0 && r.height > 0, lines: e.innerText.split("\n").filter((l) => l),
           size: parseFloat(getComputedStyle(e).fontSize), box: [r.left, r.top + scrollY, r.width, r.height] };
});

const areaBox = (page) => page.evaluate(() => {
  const r = document.getElementById("area").getBoundingClientRect();
  return { x: r.left, y: r.top, width: r.width, height: r.height };
});

test("Vollbild by the button and by F11: the drawing takes the screen, leaving gives the layout back", async (t) => {
  const page = await open(t, { viewport: { width: 1024, height: 768 } });
  // A figure of the learner's first, which the full screen keeps.
  const [x, y] = await screenPoint(page, 157, 331);
  const [x2] = await screenPoint(page, 137, 331);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x2, y);
  await page.mouse.up();
  assert.equal((await readouts(page))[0], DraggedA);
  const figure = await page.evaluate(() => window.quirinel.figureText());
  const before = { canvas: await canvasBox(page), area: await areaBox(page), readouts: await readouts(page) };
  assert.equal(await page.locator("#fullscreen").textContent(), "Vollbild");

  for (const [how, enter, leave] of [["button, then F11", () => page.click("#fullscreen"), () => page.keyboard.press("F11")],
                                     ["F11, then the button", () => page.keyboard.press("F11"), () => page.evaluate(() => document.exitFullscreen())]]) {
    await enter();
    await page.waitForFunction(() => document.fullscreenElement?.id === "area");
    // The drawing area is the whole screen; the canvas fills it along one side, centred along the
    // other: 1024 x 768 holds 826 x 661 at min(1024 / 826, 768 / 661) = 1.16188.
    const s = Math.min(1024 / 826, 768 / 661);
    await page.waitForFunction((w) => Math.abs(document.getElementById("figure").getBoundingClientRect().width - w) < 0.1, 826 * s);
    const area = await areaBox(page), canvas = await canvasBox(page);
    assert.deepEqual([area.x, area.y, area.width, area.height], [0, 0, 1024, 768], how);
    assert.ok(Math.abs(canvas.height - 768) < 0.1 && Math.abs(canvas.x - (1024 - 826 * s) / 2) < 0.1, `${how}: ${JSON.stringify(canvas)}`);
    assert.equal(await page.evaluate(() => document.getElementById("fullscreen").getAttribute("aria-pressed")), "true");
    assert.deepEqual(await readouts(page), before.readouts, how);
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), figure, how);
    // A drag on the full-screen drawing still hits A, now at x 137.
    const [ax, ay] = await screenPoint(page, 137, 331);
    const [bx] = await screenPoint(page, 157, 331);
    await page.mouse.move(ax, ay);
    await page.mouse.down();
    await page.mouse.move(bx, ay);
    await page.mouse.up();
    assert.equal((await readouts(page))[0], SetUpA, how);
    await page.keyboard.press("Control+z");
    assert.equal((await readouts(page))[0], DraggedA, how);

    await leave();
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForFunction((w) => Math.abs(document.getElementById("figure").getBoundingClientRect().width - w) < 0.01, before.canvas.width);
    assert.deepEqual(await canvasBox(page), before.canvas, how);
    assert.deepEqual(await areaBox(page), before.area, how);
    assert.equal(await page.evaluate(() => document.getElementById("fullscreen").getAttribute("aria-pressed")), "false");
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), figure, how);
  }
});

test("on a phone the read-outs and the check are page text of 14 px at least that follow a drag", async (t) => {
  const page = await open(t, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  // 390 / 826 = 0.472: the picture's read-outs would be 13 * 0.472 = 6 CSS pixels high.
  const box = await canvasBox(page);
  assert.ok(box.width / 826 < 0.7);
  let text = await textLines(page);
  assert.ok(text.shown, "the read-outs as text");
  assert.ok(text.size >= 14, `font size ${text.size}`);
  assert.deepEqual(text.lines, await readouts(page));
  // Next to the picture: right below it, before the controls.
  assert.ok(Math.abs(text.box[1] - (box.y + box.height)) < 40, `text at ${text.box}, picture ends at ${box.y + box.height}`);

  // A finger drags A; the text follows the figure while it moves, without waiting for the end.
  const cdp = await page.context().newCDPSession(page);
  const s = box.width / 826;
  const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x + (x + 0.5) * s, y: box.y + 331.5 * s }],
  });
  await touch("touchStart", 157);
  for (const x of [150, 143, 137]) await touch("touchMove", x);
  text = await textLines(page);
  assert.equal(text.lines[0], DraggedA, "during the drag");
  await touch("touchEnd");
  assert.deepEqual((await textLines(page)).lines, await readouts(page));

  // The check's lines join them while "Probe" is on, and leave with it.
  await page.locator("#probel").click();
  text = await textLines(page);
  assert.ok(text.lines.length > 8, `the check's lines: ${text.lines}`);
  assert.deepEqual(text.lines.slice(0, 8), await readouts(page));
  assert.ok(text.lines.slice(8).some((l) => l.includes("PF1")), `${text.lines.slice(8)}`);
  await page.screenshot({ path: "/tmp/shots-web/phone-390x844-text.png", fullPage: true });
  await page.locator("#probel").click();
  assert.equal((await textLines(page)).lines.length, 8);
  // Without "Ergebnisse" the picture shows no read-outs, and the text none either.
  await page.locator("#cb3l").click();
  assert.equal((await textLines(page)).shown, false);
});

test("where the picture is shown large enough, no read-outs as text", async (t) => {
  for (const viewport of [{ width: 1001, height: 690 }, { width: 1366, height: 768 }]) {
    const page = await open(t, { viewport });
    assert.equal((await textLines(page)).shown, false, JSON.stringify(viewport));
  }
});

// A browser's zoom on a screen of 1024 x 768 device pixels: CSS pixels grow by the factor, the
// viewport shrinks by it. The read-outs, in the picture (10 points, 13 CSS pixels at scale 1) or
// as the page's text, are at least as large on the screen as without the zoom, and larger at
// 150 %; the page's own text grows with the zoom.
test("a browser's zoom makes the read-outs and the page's text larger, never smaller", async (t) => {
  const sizes = [];
  for (const zoom of [1, 1.25, 1.5, 2]) {
    const page = await open(t, { viewport: { width: Math.round(1024 / zoom), height: Math.round(768 / zoom) },
                                 deviceScaleFactor: zoom });
    const scale = (await canvasBox(page)).width / 826;
    const text = await textLines(page);
    const onScreen = text.shown ? text.size * zoom : 13 * scale * zoom;
    const pageText = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("m2")).fontSize));
    sizes.push({ zoom, scale, shown: text.shown, onScreen, pageText: pageText * zoom });
    if (text.shown) assert.deepEqual(text.lines, await readouts(page));
    // The backing store follows the device's ratio, so the picture stays sharp.
    assert.deepEqual(await page.evaluate(() => [figure.width, figure.height]), [Math.round(826 * zoom), Math.round(661 * zoom)]);
  }
  for (let i = 1; i < sizes.length; ++i) {
    assert.ok(sizes[i].onScreen >= sizes[i - 1].onScreen, JSON.stringify(sizes));
    assert.ok(sizes[i].pageText > sizes[i - 1].pageText, JSON.stringify(sizes));
  }
  assert.ok(sizes[2].onScreen > 1.3 * sizes[0].onScreen, JSON.stringify(sizes));
});

// Every label fits its button on the screens the page is made for: the desktop-like column of a
// laptop (1366 x 768, 1024 x 768), a tablet upright and a phone, the last two also as touch
// screens. Each visible button's content, the text as laid out included, within its width.
test("every button's label fits its button on every screen", async (t) => {
  const screens = [[1366, 768, false], [1024, 768, false], [768, 1024, false], [390, 844, false],
                   [768, 1024, true], [390, 844, true]];
  for (const [width, height, touch] of screens) {
    const page = await open(t, { viewport: { width, height }, hasTouch: touch, isMobile: touch });
    const overflowing = await page.evaluate(() => {
      const out = [];
      for (const b of document.querySelectorAll("button")) {
        const r = b.getBoundingClientRect();
        if (b.closest("[hidden]") || r.width === 0 || r.height === 0) continue;
        const range = document.createRange();
        range.selectNodeContents(b);
        const text = range.getBoundingClientRect();
        const style = getComputedStyle(b);
        const inner = [r.left + parseFloat(style.borderLeftWidth), r.right - parseFloat(style.borderRightWidth)];
        if (b.scrollWidth > b.clientWidth || (text.width > 0 && (text.left < inner[0] - 0.5 || text.right > inner[1] + 0.5)))
          out.push(`${b.id || b.textContent.trim()}: ${b.scrollWidth} > ${b.clientWidth}, text ${text.left}..${text.right} in ${inner}`);
      }
      return out;
    });
    assert.deepEqual(overflowing, [], `${width} x ${height}${touch ? " touch" : ""}`);
  }
});
