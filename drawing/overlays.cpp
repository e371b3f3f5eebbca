// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/overlays.h"

#include "core/overlays.h"
#include "drawing/drawlist.h"
#include "drawing/readouts.h"

#include <cmath>
#include <cstdlib>

namespace {

// Canvas point of an unrounded square point.
RealPoint ToCanvas(const DrawContext& dc, RealPoint p) {
    return {p.x + dc.frame.OffsetX, p.y};
}

void Segment(Recorder& canvas, RealPoint from, RealPoint to) {
    canvas.moveTo(RoundHalfEven(from.x), RoundHalfEven(from.y));
    canvas.lineTo(RoundHalfEven(to.x), RoundHalfEven(to.y));
}

// The part of the line (canvas coordinates) inside the drawing area, if any.
std::optional<std::array<RealPoint, 2>> InArea(const DrawContext& dc, const RealLine& line) {
    return ClipLine(line, dc.frame.AreaWidth, dc.frame.AreaHeight);
}

void DashedSegment(Recorder& canvas, RealPoint from, RealPoint to) {
    const long double dx = static_cast<long double>(to.x) - from.x;
    const long double dy = static_cast<long double>(to.y) - from.y;
    const long double length = sqrtl(dx * dx + dy * dy);
    if (length == 0) return;
    const auto at = [&](long double s) {
        const long double f = s / length;
        return RealPoint{static_cast<double>(from.x + f * dx),
                         static_cast<double>(from.y + f * dy)};
    };
    for (long double s = 0; s < length; s += DashOn + DashOff)
        Segment(canvas, at(s), at(std::min(length, s + DashOn)));
}

// The arc of the given radius around c from the direction `from` to the direction `to`, the
// shorter way round, as a polyline of one point per two degrees or so, with a tick across its
// middle from radius - AngleTick to radius + AngleTick: equal ticks mark equal angles.
void Arc(Recorder& canvas, RealPoint c, RealPoint from, RealPoint to, double radius) {
    const double a0 = std::atan2(from.y, from.x);
    double turn = std::atan2(to.y, to.x) - a0;
    if (turn > PiExtended) turn -= 2 * PiExtended;
    if (turn < -PiExtended) turn += 2 * PiExtended;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 0.035)));
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + turn * i / steps;
        const int x = RoundHalfEven(c.x + radius * std::cos(a));
        const int y = RoundHalfEven(c.y + radius * std::sin(a));
        if (i == 0)
            canvas.moveTo(x, y);
        else
            canvas.lineTo(x, y);
    }
    const double middle = a0 + turn / 2;
    const double cm = std::cos(middle), sm = std::sin(middle);
    canvas.moveTo(RoundHalfEven(c.x + (radius - AngleTick) * cm),
                  RoundHalfEven(c.y + (radius - AngleTick) * sm));
    canvas.lineTo(RoundHalfEven(c.x + (radius + AngleTick) * cm),
                  RoundHalfEven(c.y + (radius + AngleTick) * sm));
}

int SemiAxis(int offset) {
    return std::abs(offset);
}

} // namespace

void DrawAsymptotes(const DrawContext& dc) {
    const DerivedFigure& fig = *dc.Figure;
    const auto lines =
        Asymptotes(fig.kind, SemiAxis(fig.offsets.ax), SemiAxis(fig.offsets.by), dc.frame.ModelMid);
    if (!lines) return;
    Recorder& canvas = *dc.Canvas;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColor(colors::clPurple);
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const RealLine& line : *lines) {
        const auto ends = InArea(dc, {ToCanvas(dc, line.at), line.direction});
        if (ends) DashedSegment(canvas, (*ends)[0], (*ends)[1]);
    }
}

void DrawTangent(const DrawContext& dc, int degrees) {
    const DerivedFigure& fig = *dc.Figure;
    const Point f1 = fig.Points[PointF1], f2 = fig.Points[PointF2];
    const auto t =
        TangentAt(fig.kind, SemiAxis(fig.offsets.ax), SemiAxis(fig.offsets.by), degrees,
                  dc.frame.ModelMid, {static_cast<double>(f1.x), static_cast<double>(f1.y)},
                  {static_cast<double>(f2.x), static_cast<double>(f2.y)});
    if (!t) return;
    Recorder& canvas = *dc.Canvas;
    canvas.setPenWidth(1);
    canvas.setPenColor(colors::clTeal);
    canvas.setBrushStyle(BrushStyle::Clear);
    const RealPoint p = ToCanvas(dc, t->p);
    canvas.setPenStyle(PenStyle::Dot);
    if (const auto ends = InArea(dc, {p, t->normal})) Segment(canvas, (*ends)[0], (*ends)[1]);
    canvas.setPenStyle(PenStyle::Solid);
    if (const auto ends = InArea(dc, {p, t->tangent})) Segment(canvas, (*ends)[0], (*ends)[1]);

    canvas.setPenColor(colors::clFuchsia);
    for (std::size_t i = 0; i < 2; ++i) {
        if (t->toFocus[i].x == 0 && t->toFocus[i].y == 0) continue;
        Arc(canvas, p, t->tangentSide[i], t->toFocus[i], AngleMarkRadius);
    }
}

void DrawVertexCircles(const DrawContext& dc, int degrees) {
    const DerivedFigure& fig = *dc.Figure;
    const auto v = VertexCirclesAt(fig.kind, SemiAxis(fig.offsets.ax), SemiAxis(fig.offsets.by),
                                   degrees, dc.frame.ModelMid);
    if (!v) return;
    Recorder& canvas = *dc.Canvas;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColor(colors::clGray);
    canvas.setBrushStyle(BrushStyle::Clear);
    const int ox = dc.frame.OriginX, oy = dc.frame.ModelMid;
    for (const double r : {v->radiusA, v->radiusB}) {
        const int ri = RoundHalfEven(r);
        canvas.ellipse(ox - ri, oy - ri, ox + ri + 1, oy + ri + 1);
    }
    const RealPoint onA = ToCanvas(dc, v->onA), onB = ToCanvas(dc, v->onB);
    const RealPoint p = ToCanvas(dc, v->p);
    Segment(canvas, ToCanvas(dc, v->centre), v->radiusA >= v->radiusB ? onA : onB);
    canvas.setPenColor(colors::clOlive);
    Segment(canvas, onA, p);
    Segment(canvas, onB, p);
    // The ray's points on the circles, small rings.
    canvas.setPenColor(colors::clGray);
    for (const RealPoint q : {onA, onB}) {
        const int x = RoundHalfEven(q.x), y = RoundHalfEven(q.y);
        canvas.ellipse(x - 2, y - 2, x + 3, y + 3);
    }
}

void DrawEquation(const DrawContext& dc) {
    const DerivedFigure& fig = *dc.Figure;
    Recorder& canvas = *dc.Canvas;
    canvas.setFont("Verdana", ScaledPoints(*dc.Style, 9), colors::clBlack);
    if (dc.Style->readoutBackdrop)
        canvas.setBrushColor(colors::clWhite);
    else
        canvas.setBrushStyle(BrushStyle::Clear);
    int top = EquationRow(fig.probe.size(), *dc.Style);
    DrawReadoutLine(dc, EquationText(fig.kind, fig.quantities.semiAxisA, fig.quantities.semiAxisB),
                    top);
}

int EquationRow(std::size_t probeLines, const SceneStyle& style) {
    return ReadoutRow(style, ProbeFirstRow + static_cast<int>(probeLines));
}
