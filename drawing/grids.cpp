// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/grids.h"

#include "core/numbers.h"
#include "drawing/drawlist.h"
#include "drawing/primitives.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Draws the background grids, the axes with their arrowheads and the numbered ticks through the
// recorder of the draw context. Both grids start from one phase derived from ModelMid, so their
// 50-pixel lines coincide. The pen is shared state: an arrow leaves it at width 1, and the axes
// set the width again before the ticks and the second arrow.
constexpr Rgb PaleCyan = 0xFFC0FFFF;
constexpr Rgb LightCyan = 0xFF80FFFF;

// Vertical lines at phase + spacing * k from row 1 to the bottom of the paint box.
void VerticalLines(const DrawContext& dc, int phase, int spacing) {
    // With phase -20, spacing 50 and a box 100 wide, lines stand at 30 and 80; the next, at 130,
    // ends the loop.
    for (int k = 1;; ++k) {
        const int x = phase + spacing * k;
        DrawLine(dc, x, 1, x, dc.frame.BoxHeight);
        if (phase + spacing * (k + 1) > dc.frame.BoxWidth) break;
    }
}

void HorizontalLines(const DrawContext& dc, int phase, int spacing) {
    for (int k = 1;; ++k) {
        const int y = phase + spacing * k;
        DrawLine(dc, 1, y, dc.frame.BoxWidth, y);
        if (phase + spacing * (k + 1) > dc.frame.BoxHeight) break;
    }
}

} // namespace

int GridPhase(int modelMid) {
    if (modelMid <= 0) return modelMid;
    // Subtracts ModelMid rounded up to a multiple of 50, which leaves a phase from -49 to 0.
    // ModelMid 230 gives 230 - 250 = -20, and the lines at 30, 80 and so on meet 230 at k = 5.
    return modelMid - (modelMid + 49) / 50 * 50;
}

void DrawGrid(const DrawContext& dc) {
    Recorder& canvas = *dc.Canvas;
    canvas.setPenColor(colors::clSilver);
    canvas.setPenStyle(PenStyle::Dot);
    const int s = GridPhase(dc.frame.ModelMid);
    VerticalLines(dc, s, 50);
    HorizontalLines(dc, s, 50);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColor(colors::clBlack);
}

void DrawFineGrid(const DrawContext& dc) {
    Recorder& canvas = *dc.Canvas;
    const int s = GridPhase(dc.frame.ModelMid);
    canvas.setPenColor(PaleCyan);
    VerticalLines(dc, s, 10);
    // These lines lie on every fifth pale one, so they must come later to keep their stronger
    // colour.
    canvas.setPenColor(LightCyan);
    VerticalLines(dc, s, 50);
    canvas.setPenColor(PaleCyan);
    HorizontalLines(dc, s, 10);
    canvas.setPenColor(LightCyan);
    HorizontalLines(dc, s, 50);
    canvas.setPenColor(colors::clBlack);
}

void DrawArrow(int x1, int y1, int x2, int y2, const DrawContext& dc) {
    DrawLine(dc, x1, y1, x2, y2);
    if (x1 == x2 && y1 == y2) return;

    // Direction in radians with y up; the head's sides lie HeadAngle either side of it.
    constexpr double HeadAngle = 0.264346095279206;
    constexpr double HeadLength = 14.0;
    double phi;
    // The arctangent covers only half of the directions: phi points back from the tip when x1 <
    // x2, but ahead of it when the line runs left, which the negation below corrects.
    if (x2 != x1)
        phi = std::numbers::pi - std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
    else
        phi = y2 < y1 ? -std::numbers::pi / 2 : std::numbers::pi / 2;

    std::array<Point, 3> head;
    head[1] = Point{x2, y2};
    const double sides[2] = {phi - HeadAngle, phi + HeadAngle};
    for (int i = 0; i < 2; ++i) {
        // For a horizontal line to the right phi is pi, so dx is about -13.5 and dy about 3.7 or
        // -3.7: both corners lie behind the tip, one on each side.
        int dx = RoundClamp(HeadLength * std::cos(sides[i]));
        int dy = RoundClamp(HeadLength * std::sin(sides[i]));
        if (x1 > x2) {
            dx = -dx;
            dy = -dy;
        }
        head[i == 0 ? 0 : 2] = Point{x2 + dx, y2 - dy};
    }

    Recorder& canvas = *dc.Canvas;
    // A wide pen would swell the head's outline.
    canvas.setPenWidth(1);
    canvas.setBrushColor(canvas.penColor());
    canvas.polygon(head);
    canvas.setBrushStyle(BrushStyle::Clear);
}

void DrawAxes(const DrawContext& dc) {
    Recorder& canvas = *dc.Canvas;
    const Pen& pen = dc.Style->axes;
    SetPen(canvas, pen);
    DrawArrow(10, dc.frame.ModelMid, dc.frame.BoxWidth - 20, dc.frame.ModelMid, dc);
    canvas.textOut(dc.frame.BoxWidth - 30, dc.frame.ModelMid - ScaledPixels(*dc.Style, 25), u"x");
    canvas.setPenWidth(pen.width); // the arrow's head leaves it at 1
    DrawAxisTicks(dc);
    DrawArrow(dc.frame.OriginX, dc.frame.BoxHeight - 20, dc.frame.OriginX, 20, dc);
    canvas.textOut(dc.frame.OriginX - 15, 10, u"y");
    SetPen(canvas, {colors::clBlack, 1, PenStyle::Solid});
}

void DrawAxisTicks(const DrawContext& dc) {
    const int m = dc.frame.ModelMid;
    const int o = dc.frame.OriginX;
    for (int k = 1;; ++k) {
        const int x = o + 50 * k;
        DrawLine(dc, x, m - 2, x, m + 3);
        DrawNumber(dc, x, m + 2, k);
        if (50 * (k + 1) > dc.frame.AreaWidth - m - 70) break;
    }
    for (int k = 1;; ++k) {
        const int x = o - 50 * k;
        DrawLine(dc, x, m - 2, x, m + 3);
        DrawNumber(dc, x, m + 2, -k);
        // With OriginX at 230 the ticks stand at 180, 130, 80 and 30; a fifth would need 250
        // pixels.
        if (50 * (k + 1) > o) break;
    }
    for (int k = 1;; ++k) {
        const int y = m - 50 * k;
        DrawLine(dc, o - 2, y, o + 3, y);
        DrawNumber(dc, o - ScaledPixels(*dc.Style, 18), y, k);
        if (50 * (k + 1) > m) break;
    }
    for (int k = 1;; ++k) {
        const int y = m + 50 * k;
        DrawLine(dc, o - 2, y, o + 3, y);
        // The minus sign needs room, hence 24 scaled pixels where the positive numbers take 18.
        DrawNumber(dc, o - ScaledPixels(*dc.Style, 24), y, -k);
        if (50 * (k + 1) > dc.frame.AreaHeight - m) break;
    }
}
