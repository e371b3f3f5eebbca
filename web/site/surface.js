// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the page's frames are drawn: where the browser can hand its canvas to a worker, in
// painter.js, so that the page's thread only sends each frame and is free for the next event;
// elsewhere on the page's thread. A frame: { picture (pictureOf), ratio, width, height },
// the last two the backing store's size in device pixels. A surface that `records` (the worker's,
// started with `cone`) takes frames that bring the view of the cone's input (qc_record's
// numbers) instead of a picture, and records the view there; an awaited frame resolves with the
// number of views it has recorded.
import { Player, paintFrame } from "./player.js";

export function openSurface(canvas) {
  if (typeof canvas.transferControlToOffscreen === "function" && typeof Worker === "function")
    return workerSurface(canvas);
  const ctx = canvas.getContext("2d", { alpha: false });
  let player = null;
  return {
    records: false,
    start(layout) {
      player = new Player(layout);
    },
    show(frame) {
      if (canvas.width !== frame.width) canvas.width = frame.width;
      if (canvas.height !== frame.height) canvas.height = frame.height;
      paintFrame(ctx, player, frame);
      return Promise.resolve();
    },
  };
}

function workerSurface(canvas) {
  const offscreen = canvas.transferControlToOffscreen();
  const worker = new Worker(new URL("./painter.js", import.meta.url), { type: "module" });
  let serial = 0;
  const waiting = new Map(); // serial -> [resolve, reject] of a frame whose painting is awaited
  worker.onmessage = ({ data: { serial, recorded } }) => {
    waiting.get(serial)?.[0](recorded);
    waiting.delete(serial);
  };
  // A worker that cannot be loaded draws nothing: what waits for it fails.
  worker.onerror = (event) => {
    for (const [, reject] of waiting.values()) reject(new Error(event.message || "painter.js"));
    waiting.clear();
  };
  return {
    records: true,
    start(layout, cone = false) {
      worker.postMessage({ canvas: offscreen, layout, cone }, [offscreen]);
    },
    show(frame, awaited = false) {
      const message = { ...frame, serial: ++serial, reply: awaited };
      const p = frame.picture;
      worker.postMessage(message, p ? [p.ops, p.points.buffer, p.text.buffer] : []);
      return awaited ? new Promise((resolve, reject) => waiting.set(serial, [resolve, reject])) : undefined;
    },
  };
}
