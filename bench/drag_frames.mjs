// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// One block of drag frames in a page of the site, timed in the page (bench/web_drag.mjs runs the
// blocks). A drag frame: B is pressed where it lies at the start of the block, then in each of
// `warmup + frames` animation frames the page's own pointermove handler gets a move of one
// pixel (up for 20 frames, down for 20, and so on), dispatched as a PointerEvent at the start of
// the frame, where Chromium delivers real moves too. Timed from just before the event to the
// first task after the frame (a MessageChannel message posted in the frame), which runs when
// the frame's style, layout, paint and the canvas's hand-over to the compositor are done: the
// main thread's whole work for the frame; and, within it, from before the event to its return
// (the page's handler and its drawing). The floor: the same frames with the event sent to an
// element without handlers.
//
// A drag block counts only frames that drew: each of its frames must draw one picture more
// (the page's count of pictures) and the first move must change the figure, else the block
// throws, naming what it missed.
//
// `cone` true or false: the block runs with the view of the cone shown or hidden (the box
// "Kegel" clicked first where it differs); with it shown, each frame must also send the view
// anew (its count of pictures), the view's painter must have recorded at least half of the
// frames' views (it draws the newest of those that came while it was busy), and twenty moves
// on its legend must differ from the start's. Its moves go down first, so that a block with the
// view and one without leave B where it was.

// [whole frame, event] in milliseconds, one pair a counted frame.
export async function dragFrames(page, { frames, warmup = 30, floor = false, cone = undefined }) {
  const result = await page.evaluate(async ({ frames, warmup, floor, cone }) => {
    const q = window.quirinel;
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    if (cone !== undefined && q.cone().shown !== cone) {
      document.getElementById("kegel").click();
      for (let i = 0; i < 600 && q.cone().shown !== cone; ++i) await nextFrame();
      if (q.cone().shown !== cone) throw new Error("the box Kegel did not switch the view");
      for (let i = 0; i < 5; ++i) await nextFrame(); // the new layout settled
    }
    const withCone = !floor && q.cone().shown;
    const canvas = document.getElementById("figure");
    const target = floor ? document.getElementById("p11") : canvas;
    const r = canvas.getBoundingClientRect();
    const s = r.width / q.list().width;
    const b = q.handles().find((h) => h.name === "Nebenscheitel B");
    const at = (y) => ({ clientX: r.left + (b.x + 0.5) * s, clientY: r.top + (b.y + 0.5 + y) * s });
    const event = (type, y) => new PointerEvent(type, {
      bubbles: true, cancelable: true, pointerId: 1, pointerType: "mouse", isPrimary: true,
      button: type === "pointermove" ? -1 : 0, buttons: 1, ...at(y),
    });
    const figureBefore = q.figureText();
    const coneBefore = withCone ? q.cone().label : "";
    const recordedBefore = withCone ? await q.coneRecorded() : 0;
    target.dispatchEvent(event("pointerdown", 0));
    const afterFrame = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now());
      channel.port2.postMessage(0);
    });
    const costs = [];
    let undrawn = 0, moved = false;
    let y = 0;
    for (let i = 0; i < warmup + frames; ++i) {
      const cost = await new Promise((resolve) => requestAnimationFrame(() => {
        y += (Math.floor(i / 20) % 2 ? 1 : -1) * (cone === true ? -1 : 1);
        const pictures = q.stats.pictures, views = withCone ? q.cone().pictures : 0;
        const start = performance.now();
        target.dispatchEvent(event("pointermove", y));
        const handled = performance.now();
        if (q.stats.pictures === pictures || (withCone && q.cone().pictures === views)) ++undrawn;
        if (i === 0) moved = q.figureText() !== figureBefore;
        // Twenty pixels on, the legend of the view shows the new figure.
        if (i === 19 && withCone && q.cone().label === coneBefore) moved = false;
        afterFrame().then((end) => resolve([end - start, handled - start]));
      }));
      if (i >= warmup) costs.push(cost);
    }
    // The views recorded meanwhile, without the one that answers.
    const recorded = withCone ? (await q.coneRecorded()) - recordedBefore - 1 : 0;
    target.dispatchEvent(event("pointerup", y));
    return { costs, undrawn, moved, withCone, recorded };
  }, { frames, warmup, floor, cone });
  if (!floor && (result.undrawn > 0 || !result.moved))
    throw new Error(`a drag block that did not drag B: ${result.undrawn} of ${warmup + frames} frames ` +
                    `drew no picture, the first move ${result.moved ? "changed" : "left"} the figure`);
  if (result.withCone && result.recorded < (warmup + frames) / 2)
    throw new Error(`the view's painter recorded ${result.recorded} of ${warmup + frames} frames' views`);
  return result.costs;
}
