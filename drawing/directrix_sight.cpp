// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/directrix_sight.h"

#include "core/figure.h"
#include "drawing/labels.h"
#include "drawing/primitives.h"
#include "drawing/style.h"

#include <cmath>

// Marks a directrix that lies outside the drawing: the text names its distance and side, an arrow
// points out of the edge, and the centre form adds a dotted perpendicular from P. The centre
// routine derives the arrow's side and the wording from the same test, so they agree. The arrow is
// outlined with the recorder's current pen, so a caller sets that pen first, and the brush is left
// clear afterwards.
std::string DirectrixEdgeText(double distance, bool right, std::string_view from) {
    return "Leitlinie " + LengthText(distance) + (right ? " rechts von " : " links von ") +
           std::string(from);
}

void DrawDirectrixEdgeMark(Recorder& canvas, int width, int axisY, bool right, Rgb color,
                           const std::string& text) {
    canvas.setBrushColor(color);
    if (!right) {
        const Point arrow[] = {{0, axisY}, {8, axisY - 5}, {8, axisY + 5}};
        canvas.polygon(arrow);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.textOutUtf8(12, axisY - 18, text);
        return;
    }
    // The last column inside the drawing: for a width of 400 the tip is at 399 and the base at
    // 391.
    const int r = width - 1;
    const Point arrow[] = {{r, axisY}, {r - 8, axisY - 5}, {r - 8, axisY + 5}};
    canvas.polygon(arrow);
    canvas.setBrushStyle(BrushStyle::Clear);
    // Ended before the arrow; the estimate of '0's is at least as wide as the text.
    const LabelBox box =
        EstimatedTextBox(0, 0, std::u16string(text.size(), u'0'), canvas.fontSize());
    canvas.textOutUtf8(r - 12 - box.x2, axisY - 18, text);
}

void DrawCentreDirectrixInSight(const DrawContext& dc) {
    const DerivedFigure& fig = *dc.Figure;
    if (!fig.directrix || fig.probe.empty()) return;
    Recorder& canvas = *dc.Canvas;
    const SceneStyle& style = *dc.Style;
    const int x = fig.directrixX;
    const Point p = fig.Points[PointP];
    Pen pl = style.directrix;
    pl.style = PenStyle::Dot;
    SetPen(canvas, pl);
    DrawLine(dc, dc.frame.CanvasX(p.x), p.y, x, p.y);
    if (x >= 0 && x < dc.frame.AreaWidth) return;
    // Replaces the dotted pen used for PL, as the arrow's outline takes the current pen.
    SetPen(canvas, style.directrix);
    // The sign is dropped because the words carry the side: -517.5 gives 10.35. Past the return
    // above, x >= 0 can only mean beyond the right edge.
    DrawDirectrixEdgeMark(canvas, dc.frame.AreaWidth, dc.frame.ModelMid, x >= 0,
                          style.directrix.color,
                          DirectrixEdgeText(std::fabs(*fig.directrix) / 50.0, x >= 0, "O"));
}
