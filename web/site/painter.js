// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The worker that draws the page's canvas (surface.js): it takes the canvas and the records'
// layout, then frames; a frame that arrives while another waits replaces it, so a busy worker
// draws the newest picture and skips none it shows. It loads the page's face itself (a worker
// does not see the page's fonts) and draws nothing before it has it.
import { PageFont, Player, paintFrame } from "./player.js";

const face = new FontFace(PageFont, "url(dejavu-sans.woff2)");
self.fonts.add(face);
const fontReady = face.load().catch(() => null);

let ctx = null;
let player = null;
let next = null;
let replies = []; // the serials of awaited frames up to `next`

function paint() {
  const frame = next;
  next = null;
  const canvas = ctx.canvas;
  if (canvas.width !== frame.width) canvas.width = frame.width;
  if (canvas.height !== frame.height) canvas.height = frame.height;
  paintFrame(ctx, player, frame);
  for (const serial of replies) self.postMessage(serial);
  replies = [];
}

self.onmessage = ({ data }) => {
  if (data.canvas) {
    ctx = data.canvas.getContext("2d", { alpha: false });
    player = new Player(data.layout);
    return;
  }
  // Drawn after the messages already queued, which may bring a newer frame.
  if (next === null) fontReady.then(() => setTimeout(paint, 0));
  next = data;
  if (data.reply) replies.push(data.serial);
};
