// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The drag-frame benchmark's blocks (bench/drag_frames.mjs) count only frames that dragged: block
// after block on the same page each presses B where the last one left it, and a page whose drag
// cannot move the figure stops the run with a message instead of giving figures.
//
// Run: node --test tests/web/bench.test.mjs   (after bash scripts/web.sh)
import { test } from "node:test";
import assert from "node:assert/strict";
import { dragFrames } from "../../bench/drag_frames.mjs";
import { base, blocked, browser, newContext, ready, watchedPage, withSite } from "./harness.mjs";

withSite();

async function open(t, init) {
  const context = await newContext(browser, base, blocked);
  t.after(() => context.close());
  if (init) await context.addInitScript(init);
  const page = await watchedPage(t, context);
  await page.goto(base);
  await ready(page);
  return page;
}

const b = (page) => page.evaluate(() => window.quirinel.handles().find((h) => h.name === "Nebenscheitel B"));

test("blocks on one page each drag B from where it lies", async (t) => {
  const page = await open(t);
  const start = await b(page);
  for (let block = 1; block <= 3; ++block) {
    const frames = await dragFrames(page, { frames: 6, warmup: 4 });
    assert.equal(frames.length, 6);
    for (const [whole, event] of frames) assert.ok(event >= 0 && whole >= event, `${whole}, ${event}`);
    // The pattern's first 10 frames each move one pixel up.
    assert.deepEqual(await b(page), { ...start, y: start.y - 10 * block }, `after block ${block}`);
  }
});

test("a block whose moves do not reach the page's handler, or reach it without a drag, fails", async (t) => {
  const cases = [
    ["moves swallowed before the canvas",
     () => window.addEventListener("pointermove", (e) => e.stopImmediatePropagation(), true),
     /15 of 15 frames drew no picture, the first move left the figure/],
    ["presses swallowed: moves only hover",
     () => window.addEventListener("pointerdown", (e) => e.stopImmediatePropagation(), true),
     /15 of 15 frames drew no picture, the first move left the figure/],
  ];
  for (const [name, init, message] of cases) {
    const page = await open(t, init);
    const before = await page.evaluate(() => window.quirinel.figureText());
    await assert.rejects(dragFrames(page, { frames: 10, warmup: 5 }), message, name);
    assert.equal(await page.evaluate(() => window.quirinel.figureText()), before, name);
    // The floor's frames draw nothing by design and pass.
    assert.equal((await dragFrames(page, { frames: 10, warmup: 5, floor: true })).length, 10, name);
  }
});
