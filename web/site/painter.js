// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The worker that draws the page's canvas (surface.js): it takes the canvas and the records'
// layout, then frames; a frame that arrives while another waits replaces it, so a busy worker
// draws the newest picture and skips none it shows. It loads the page's face itself (a worker
// does not see the page's fonts) and draws nothing before it has it. The view of the cone's
// worker records each picture itself from the frame's input, with a cone module of its own, so
// that a drag's frame costs the page's thread no recording.
import { PageFont, Player, paintFrame } from "./player.js";

const face = new FontFace(PageFont, "url(dejavu-sans.woff2)");
self.fonts.add(face);
const fontReady = face.load().catch(() => null);

let ctx = null;
let player = null;
let next = null;
let replies = []; // the serials of awaited frames up to `next`
let ready = fontReady;
let record = null; // the cone's recorder: input -> picture
let recorded = 0;

function paint() {
  const frame = next;
  next = null;
  const canvas = ctx.canvas;
  if (canvas.width !== frame.width) canvas.width = frame.width;
  if (canvas.height !== frame.height) canvas.height = frame.height;
  if (frame.input) {
    frame.picture = record(frame.input);
    ++recorded;
  }
  paintFrame(ctx, player, frame);
  for (const serial of replies) self.postMessage({ serial, recorded });
  replies = [];
}

self.onmessage = ({ data }) => {
  if (data.canvas) {
    ctx = data.canvas.getContext("2d", { alpha: false });
    player = new Player(data.layout);
    if (data.cone) {
      ready = Promise.all([fontReady, import("./cone.js").then((m) => m.coneRecorder())])
        .then(([, recorder]) => (record = recorder));
    }
    return;
  }
  // Drawn after the messages already queued, which may bring a newer frame.
  if (next === null) ready.then(() => setTimeout(paint, 0));
  next = data;
  if (data.reply) replies.push(data.serial);
};
