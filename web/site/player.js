// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the module's list of drawing operations on a 2-D canvas context. The list is in canvas
// pixels of the drawing area (CSS pixels); the context is scaled by the device pixel ratio, so
// the picture is drawn at the screen's resolution. A canvas pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1): outlines run through pixel centres and fills follow pixel edges.
// The canvas rules of the list: a line leaves out its end pixel, boxes have exclusive right and
// bottom edges, and while the brush is solid the gaps of a dotted line and the cell of a text
// are filled with the brush colour.

const Kind = { Polyline: 0, Rectangle: 1, Ellipse: 2, Polygon: 3, Text: 4 };
const PenSolid = 0, Dot = 1; // PenStyle (2 is Dash)
const Solid = 0; // BrushStyle

// The face served beside the page stands in for the list's "Verdana" as on the desktop.
export const PageFont = "QuirinelSans";

const colours = new Map();
function css(argb) {
  let c = colours.get(argb);
  if (c === undefined) {
    c = "#" + (argb & 0xffffff).toString(16).padStart(6, "0");
    colours.set(argb, c);
  }
  return c;
}

// Points at 96 dots per inch to whole pixels, as the desktop's canvas takes them.
function pixelsForPoints(points) {
  return Math.max(1, Math.floor((points * 96 + 36) / 72));
}

// The byte offsets of the fields of the module's DrawOp records and their size.
export function opLayout(module) {
  const at = module._qn_op_layout() >> 2;
  const l = Array.from(module.HEAP32.subarray(at, at + 16));
  return {
    off: {
      kind: l[0], penColor: l[1], penWidth: l[2], penStyle: l[3], brushColor: l[4],
      brushStyle: l[5], family: l[6], points: l[7], fontColor: l[8], x1: l[9], y1: l[10],
      x2: l[11], y2: l[12], first: l[13], count: l[14],
    },
    opSize: l[15],
  };
}

// The module's picture copied out of its memory, to be drawn later or in a worker: the records,
// the points and the text as they lie there, and the names of the font families the records
// point to. `names` keeps the names read so far by pointer.
export function pictureOf(module, layout, names) {
  const m = module, { off, opSize } = layout;
  const count = m._qn_op_count(), ops = m._qn_ops();
  const bytes = m.HEAPU8.slice(ops, ops + count * opSize);
  const families = {};
  for (let b = 0; b < bytes.length; b += opSize) {
    if (bytes[b + off.kind] !== Kind.Text) continue;
    const ptr = m.HEAPU32[(ops + b + off.family) >> 2];
    let name = names.get(ptr);
    if (name === undefined) {
      let end = ptr;
      while (m.HEAPU8[end] !== 0) ++end;
      name = new TextDecoder().decode(m.HEAPU8.subarray(ptr, end));
      names.set(ptr, name);
    }
    families[ptr] = name;
  }
  const pts = m._qn_points() >> 2, text = m._qn_text() >> 1;
  return {
    width: m._qn_list_width(), height: m._qn_list_height(), count, ops: bytes.buffer, families,
    points: m.HEAP32.slice(pts, pts + 2 * m._qn_point_count()),
    text: m.HEAPU16.slice(text, text + m._qn_text_length()),
  };
}

export class Player {
  constructor(layout) {
    this.off = layout.off;
    this.opSize = layout.opSize;
    this.fonts = new Map(); // "family|points" -> { css, ascent, height }
  }

  // The font's cell: the baseline lies the ascent below the cell's top, like the desktop's text.
  fontOf(ctx, name, points) {
    const key = name + "|" + points;
    let f = this.fonts.get(key);
    if (f === undefined) {
      const px = pixelsForPoints(points);
      const family = name.toLowerCase() === "verdana" ? `${PageFont}, sans-serif`
                                                      : `"${name.replace(/["\\]/g, "")}", ${PageFont}, sans-serif`;
      const font = `${px}px ${family}`;
      ctx.font = font;
      const m = ctx.measureText("Hg");
      const ascent = Math.round(m.fontBoundingBoxAscent ?? px * 0.93);
      const descent = Math.round(m.fontBoundingBoxDescent ?? px * 0.24);
      f = { css: font, ascent, height: ascent + descent };
      this.fonts.set(key, f);
    }
    return f;
  }

  // Draws the whole picture (`pictureOf`); `ratio` device pixels per canvas pixel.
  play(ctx, ratio, picture) {
    const i32 = new Int32Array(picture.ops), u32 = new Uint32Array(picture.ops);
    const u8 = new Uint8Array(picture.ops);
    const o = this.off, words = this.opSize >> 2;
    this.width = picture.width;
    this.height = picture.height;
    this.points = picture.points;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    ctx.setLineDash([]);
    const w = (field, n) => (n * words) + (field >> 2);
    for (let n = 0; n < picture.count; ++n) {
      const b = n * this.opSize;
      const op = {
        kind: u8[b + o.kind],
        penColor: u32[w(o.penColor, n)],
        penWidth: i32[w(o.penWidth, n)],
        penStyle: u8[b + o.penStyle],
        brushColor: u32[w(o.brushColor, n)],
        brushStyle: u8[b + o.brushStyle],
        x1: i32[w(o.x1, n)], y1: i32[w(o.y1, n)],
        x2: i32[w(o.x2, n)], y2: i32[w(o.y2, n)],
        first: u32[w(o.first, n)], count: u32[w(o.count, n)],
      };
      switch (op.kind) {
        case Kind.Polyline: this.polyline(ctx, op); break;
        case Kind.Rectangle: this.rectangle(ctx, op); break;
        case Kind.Ellipse: this.ellipse(ctx, op); break;
        case Kind.Polygon: this.polygon(ctx, op); break;
        case Kind.Text: {
          const f = this.fontOf(ctx, picture.families[u32[w(o.family, n)]], i32[w(o.points, n)]);
          const chars = picture.text.subarray(op.first, op.first + op.count);
          this.text(ctx, op, f, String.fromCharCode.apply(null, chars), u32[w(o.fontColor, n)]);
          break;
        }
      }
    }
    ctx.setLineDash([]);
  }

  px(i) { return this.points[2 * i]; }
  py(i) { return this.points[2 * i + 1]; }

  // One line of width 1 from a up to b, b's pixel left out.
  line(ctx, ax, ay, bx, by, op) {
    if (ax === bx && ay === by) return;
    if (ax === bx || ay === by) {
      this.levelLine(ctx, ax, ay, bx, by, op);
      return;
    }
    const dx = bx - ax, dy = by - ay;
    const steps = Math.max(Math.abs(dx), Math.abs(dy));
    const hx = 0.5 * dx / steps, hy = 0.5 * dy / steps;
    const seg = () => {
      ctx.beginPath();
      ctx.moveTo(ax + 0.5 - hx, ay + 0.5 - hy);
      ctx.lineTo(bx + 0.5 - hx, by + 0.5 - hy);
      ctx.stroke();
    };
    ctx.lineWidth = 1;
    ctx.lineCap = "butt";
    if (op.penStyle === Dot) {
      if (op.brushStyle === Solid) {
        ctx.strokeStyle = css(op.brushColor);
        seg();
      }
      const step = 2 * Math.hypot(hx, hy);
      ctx.setLineDash([step, 2 * step]);
      ctx.strokeStyle = css(op.penColor);
      seg();
      ctx.setLineDash([]);
      return;
    }
    ctx.strokeStyle = css(op.penColor);
    seg();
  }

  // A horizontal or vertical line as the boxes of its pixels, only those on the canvas.
  levelLine(ctx, ax, ay, bx, by, op) {
    const horizontal = ay === by;
    const from = horizontal ? ax : ay, to = horizontal ? bx : by;
    const across = horizontal ? ay : ax;
    const size = horizontal ? this.width : this.height;
    if (across < 0 || across >= (horizontal ? this.height : this.width)) return;
    const step = to > from ? 1 : -1, steps = Math.abs(to - from);
    const first = Math.max(0, step > 0 ? -from : from - size + 1);
    const last = Math.min(steps, step > 0 ? size - from : from + 1);
    if (first >= last) return;
    const box = (i, n) => {
      const start = step > 0 ? from + i : from - i - n + 1;
      return horizontal ? [start, across, n, 1] : [across, start, 1, n];
    };
    if (op.penStyle !== Dot) {
      ctx.fillStyle = css(op.penColor);
      ctx.fillRect(...box(first, last - first));
      return;
    }
    if (op.brushStyle === Solid) {
      ctx.fillStyle = css(op.brushColor);
      ctx.fillRect(...box(first, last - first));
    }
    // The dots as one path: one fill instead of one a dot.
    ctx.fillStyle = css(op.penColor);
    ctx.beginPath();
    for (let i = Math.ceil(first / 3) * 3; i < last; i += 3) ctx.rect(...box(i, 1));
    ctx.fill();
  }

  polyline(ctx, op) {
    const n = op.count, f = op.first;
    const same = (i, j) => this.px(f + i) === this.px(f + j) && this.py(f + i) === this.py(f + j);
    let first = 0;
    while (first + 1 < n && same(first, first + 1)) ++first;
    if (first + 1 >= n) return;
    let last = n - 2;
    while (same(last, last + 1)) --last;

    if (op.penWidth > 1) {
      ctx.beginPath();
      ctx.moveTo(this.px(f) + 0.5, this.py(f) + 0.5);
      for (let i = 1; i < n; ++i) ctx.lineTo(this.px(f + i) + 0.5, this.py(f + i) + 0.5);
      ctx.lineWidth = op.penWidth;
      // Solid with round ends; dashes of four widths or dots of one, gaps of two, flat ends.
      const w = op.penWidth;
      ctx.lineCap = op.penStyle === PenSolid ? "round" : "butt";
      ctx.lineJoin = "round";
      if (op.penStyle !== PenSolid) ctx.setLineDash(op.penStyle === Dot ? [w, 2 * w] : [4 * w, 2 * w]);
      ctx.strokeStyle = css(op.penColor);
      ctx.stroke();
      ctx.setLineDash([]);
      return;
    }
    if (op.penStyle === Dot || first === last) {
      for (let i = first; i <= last; ++i)
        this.line(ctx, this.px(f + i), this.py(f + i), this.px(f + i + 1), this.py(f + i + 1), op);
      return;
    }
    const half = (i) => {
      const dx = this.px(f + i + 1) - this.px(f + i), dy = this.py(f + i + 1) - this.py(f + i);
      const steps = Math.max(Math.abs(dx), Math.abs(dy));
      return [0.5 * dx / steps, 0.5 * dy / steps];
    };
    ctx.beginPath();
    if (n >= 4 && same(0, n - 1)) {
      ctx.moveTo(this.px(f) + 0.5, this.py(f) + 0.5);
      for (let i = 1; i + 1 < n; ++i) ctx.lineTo(this.px(f + i) + 0.5, this.py(f + i) + 0.5);
      ctx.closePath();
    } else {
      const [sx, sy] = half(first);
      ctx.moveTo(this.px(f) + 0.5 - sx, this.py(f) + 0.5 - sy);
      for (let i = 1; i + 1 < n; ++i) ctx.lineTo(this.px(f + i) + 0.5, this.py(f + i) + 0.5);
      const [ex, ey] = half(last);
      ctx.lineTo(this.px(f + n - 1) + 0.5 - ex, this.py(f + n - 1) + 0.5 - ey);
    }
    ctx.lineWidth = 1;
    ctx.lineCap = "butt";
    ctx.lineJoin = "miter";
    ctx.strokeStyle = css(op.penColor);
    ctx.stroke();
  }

  rectangle(ctx, op) {
    const x1 = Math.min(op.x1, op.x2), x2 = Math.max(op.x1, op.x2);
    const y1 = Math.min(op.y1, op.y2), y2 = Math.max(op.y1, op.y2);
    if (x1 === x2 || y1 === y2) return;
    if (op.brushStyle === Solid) {
      ctx.fillStyle = css(op.brushColor);
      ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
    }
    const right = x2 - 1, bottom = y2 - 1;
    // An outline wholly beyond the canvas's edges (the background's) is not drawn at all.
    const reach = op.penWidth >> 1;
    if (x1 + reach < 0 && y1 + reach < 0 && right - reach >= this.width &&
        bottom - reach >= this.height)
      return;
    if (op.penWidth > 1) {
      ctx.lineWidth = op.penWidth;
      ctx.lineJoin = "round";
      ctx.strokeStyle = css(op.penColor);
      ctx.strokeRect(x1 + 0.5, y1 + 0.5, right - x1, bottom - y1);
    } else if (right === x1 || bottom === y1) {
      if (op.penStyle !== Dot) {
        ctx.fillStyle = css(op.penColor);
        ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
      } else {
        this.line(ctx, x1, y1, bottom === y1 ? x2 : x1, right === x1 ? y2 : y1, op);
      }
    } else if (op.penStyle === Dot) {
      this.line(ctx, x1, y1, right, y1, op);
      this.line(ctx, right, y1, right, bottom, op);
      this.line(ctx, right, bottom, x1, bottom, op);
      this.line(ctx, x1, bottom, x1, y1, op);
    } else {
      ctx.lineWidth = 1;
      ctx.lineJoin = "miter";
      ctx.strokeStyle = css(op.penColor);
      ctx.strokeRect(x1 + 0.5, y1 + 0.5, right - x1, bottom - y1);
    }
  }

  ellipse(ctx, op) {
    const x1 = Math.min(op.x1, op.x2), x2 = Math.max(op.x1, op.x2);
    const y1 = Math.min(op.y1, op.y2), y2 = Math.max(op.y1, op.y2);
    if (x1 === x2 || y1 === y2) return;
    const oval = (x, y, w, h) => {
      ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    };
    if (op.penWidth <= 1 && op.penStyle !== Dot) {
      // The outline as a ring one pixel wide whose outer edge touches the box.
      const w = x2 - x1, h = y2 - y1;
      const inner = w > 2 && h > 2;
      ctx.fillStyle = css(op.penColor);
      ctx.beginPath();
      oval(x1, y1, w, h);
      if (op.brushStyle === Solid) {
        ctx.fill();
        if (!inner) return;
        ctx.fillStyle = css(op.brushColor);
        ctx.beginPath();
        oval(x1 + 1, y1 + 1, w - 2, h - 2);
        ctx.fill();
      } else {
        if (inner) oval(x1 + 1, y1 + 1, w - 2, h - 2);
        ctx.fill("evenodd");
      }
      return;
    }
    const box = () => {
      ctx.beginPath();
      oval(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
    };
    if (op.brushStyle === Solid) {
      ctx.fillStyle = css(op.brushColor);
      box();
      ctx.fill();
    }
    ctx.strokeStyle = css(op.penColor);
    ctx.lineWidth = Math.max(1, op.penWidth);
    if (op.penWidth <= 1 && op.penStyle === Dot) ctx.setLineDash([1, 2]);
    box();
    ctx.stroke();
    ctx.setLineDash([]);
  }

  polygon(ctx, op) {
    const n = op.count, f = op.first;
    if (n === 0) return;
    const path = () => {
      ctx.beginPath();
      ctx.moveTo(this.px(f) + 0.5, this.py(f) + 0.5);
      for (let i = 1; i < n; ++i) ctx.lineTo(this.px(f + i) + 0.5, this.py(f + i) + 0.5);
      ctx.closePath();
    };
    if (op.brushStyle === Solid && n >= 3) {
      ctx.fillStyle = css(op.brushColor);
      path();
      ctx.fill();
    }
    if (op.penWidth > 1) {
      ctx.lineWidth = op.penWidth;
      ctx.lineJoin = "round";
      ctx.strokeStyle = css(op.penColor);
      path();
      ctx.stroke();
    } else if (op.penStyle === Dot || n < 3) {
      for (let i = 0; i < n; ++i) {
        const j = (i + 1) % n;
        this.line(ctx, this.px(f + i), this.py(f + i), this.px(f + j), this.py(f + j), op);
      }
    } else {
      ctx.lineWidth = 1;
      ctx.lineJoin = "round";
      ctx.strokeStyle = css(op.penColor);
      path();
      ctx.stroke();
    }
  }

  text(ctx, op, font, s, color) {
    ctx.font = font.css;
    if (op.brushStyle === Solid) {
      ctx.fillStyle = css(op.brushColor);
      // The cell, reaching x2 further left and right and y2 down at least: a backdrop.
      ctx.fillRect(op.x1 - op.x2, op.y1, ctx.measureText(s).width + 2 * op.x2, Math.max(font.height, op.y2));
    }
    if (s.length === 0) return;
    ctx.fillStyle = css(color);
    ctx.fillText(s, op.x1, op.y1 + font.ascent);
  }
}

// A frame of the page's canvas: white, then the picture at `ratio`.
export function paintFrame(ctx, player, { picture, ratio }) {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  if (picture.width > 0 && picture.height > 0) player.play(ctx, ratio, picture);
}
