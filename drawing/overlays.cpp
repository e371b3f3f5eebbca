// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/overlays.h"

#include "core/overlays.h"
#include "drawing/drawlist.h"
#include "drawing/primitives.h"
#include "drawing/readouts.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// Canvas point of an unrounded square point.
RealPoint ToCanvas(const DrawContext& dc, RealPoint p) {
    return {p.x + dc.frame.OffsetX, p.y};
}

// The part of the line (canvas coordinates) inside the drawing area, if any.
std::optional<std::array<RealPoint, 2>> InArea(const DrawContext& dc, const RealLine& line) {
    return ClipLine(line, dc.frame.AreaWidth, dc.frame.AreaHeight);
}

// The line through the points (canvas, unrounded) in the pen's pieces, walked along its whole
// length, so that a piece may turn a corner; in one stroke where the pen has no pieces.
void PiecedLine(Recorder& canvas, std::span<const RealPoint> points, const LinePen& line) {
    SetPen(canvas, line.pen);
    if (points.size() < 2) return;
    if (line.pieces.whole()) {
        canvas.moveTo(RoundHalfEven(points[0].x), RoundHalfEven(points[0].y));
        for (std::size_t i = 1; i < points.size(); ++i)
            canvas.lineTo(RoundHalfEven(points[i].x), RoundHalfEven(points[i].y));
        return;
    }
    // Lengths that differ by less than this are one: the pieces must not hang on the last bits of
    // the arithmetic, which differ between the desktop's and the page's builds.
    constexpr long double Slack = 1e-9L;
    const Pieces& p = line.pieces;
    const int pattern[] = {p.on, p.off, p.on2, p.off2};
    std::size_t piece = 0;
    long double left = pattern[0]; // of the current piece
    bool down = false;             // a drawn piece goes on from the last point
    for (std::size_t i = 1; i < points.size(); ++i) {
        const RealPoint from = points[i - 1], to = points[i];
        const long double dx = static_cast<long double>(to.x) - from.x;
        const long double dy = static_cast<long double>(to.y) - from.y;
        const long double length = sqrtl(dx * dx + dy * dy);
        if (length == 0) continue;
        const auto at = [&](long double s) {
            const long double f = s / length;
            return RealPoint{static_cast<double>(from.x + f * dx),
                             static_cast<double>(from.y + f * dy)};
        };
        for (long double s = 0; s < length;) {
            // The piece reaches the segment's end; a remainder below Slack counts as none.
            const bool whole = left >= length - s - Slack;
            const long double end = whole ? length : s + left;
            if (piece % 2 == 0) {
                if (!down) {
                    const RealPoint q = at(s);
                    canvas.moveTo(RoundHalfEven(q.x), RoundHalfEven(q.y));
                }
                const RealPoint q = at(end);
                canvas.lineTo(RoundHalfEven(q.x), RoundHalfEven(q.y));
                down = true;
            }
            left -= end - s;
            s = end;
            if (left <= Slack) {
                do piece = (piece + 1) % 4;
                while (pattern[piece] <= 0);
                left = pattern[piece];
                down = false;
            }
        }
    }
}

void PiecedSegment(Recorder& canvas, RealPoint from, RealPoint to, const LinePen& line) {
    const RealPoint points[] = {from, to};
    PiecedLine(canvas, points, line);
}

// The arc of the given radius around c from the direction `from` to the direction `to`, the
// shorter way round, with a tick across its middle from radius - tick to radius + tick: equal
// ticks mark equal angles. In one stroke a polyline of one rounded point per
// two degrees or so; in pieces the unrounded points of the same steps, walked along. The tick is
// always one stroke.
void Arc(Recorder& canvas, RealPoint c, RealPoint from, RealPoint to, double radius, int tick,
         const LinePen& line) {
    const double a0 = std::atan2(from.y, from.x);
    double turn = std::atan2(to.y, to.x) - a0;
    if (turn > PiExtended) turn -= 2 * PiExtended;
    if (turn < -PiExtended) turn += 2 * PiExtended;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 0.035)));
    SetPen(canvas, line.pen);
    if (line.pieces.whole()) {
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + turn * i / steps;
            const int x = RoundHalfEven(c.x + radius * std::cos(a));
            const int y = RoundHalfEven(c.y + radius * std::sin(a));
            if (i == 0)
                canvas.moveTo(x, y);
            else
                canvas.lineTo(x, y);
        }
    } else {
        std::vector<RealPoint> points;
        for (int i = 0; i <= steps; ++i) {
            const double a = a0 + turn * i / steps;
            points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
        }
        PiecedLine(canvas, points, line);
        SetPen(canvas, line.pen);
    }
    const double middle = a0 + turn / 2;
    const double cm = std::cos(middle), sm = std::sin(middle);
    canvas.moveTo(RoundHalfEven(c.x + (radius - tick) * cm),
                  RoundHalfEven(c.y + (radius - tick) * sm));
    canvas.lineTo(RoundHalfEven(c.x + (radius + tick) * cm),
                  RoundHalfEven(c.y + (radius + tick) * sm));
}

// The circle of radius r around the pixel (x, y): one ellipse where the pen has no pieces, else a
// ring of points about three pixels apart walked in the pieces.
void Circle(Recorder& canvas, int x, int y, double r, const LinePen& line) {
    SetPen(canvas, line.pen);
    if (line.pieces.whole()) {
        const int ri = RoundHalfEven(r);
        canvas.ellipse(x - ri, y - ri, x + ri + 1, y + ri + 1);
        return;
    }
    const int n = std::max(12, static_cast<int>(std::ceil(2 * PiExtended * r / 3)));
    std::vector<RealPoint> points;
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * PiExtended * i / n;
        points.push_back({x + r * std::cos(a), y - r * std::sin(a)});
    }
    PiecedLine(canvas, points, line);
}

int SemiAxis(int offset) {
    return std::abs(offset);
}

// What every overlay leaves: a solid pen of width 1 and a clear brush.
void LeavePen(Recorder& canvas) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setBrushStyle(BrushStyle::Clear);
}

} // namespace

void DrawAsymptotes(const DrawContext& dc) {
    const DerivedFigure& fig = *dc.Figure;
    const auto lines =
        Asymptotes(fig.kind, SemiAxis(fig.offsets.ax), SemiAxis(fig.offsets.by), dc.frame.ModelMid);
    if (!lines) return;
    Recorder& canvas = *dc.Canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const RealLine& line : *lines) {
        const auto ends = InArea(dc, {ToCanvas(dc, line.at), line.direction});
        if (ends) PiecedSegment(canvas, (*ends)[0], (*ends)[1], dc.Style->asymptotes);
    }
    LeavePen(canvas);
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
    const SceneStyle& style = *dc.Style;
    canvas.setBrushStyle(BrushStyle::Clear);
    const RealPoint p = ToCanvas(dc, t->p);
    if (const auto ends = InArea(dc, {p, t->normal}))
        PiecedSegment(canvas, (*ends)[0], (*ends)[1], style.normal);
    if (const auto ends = InArea(dc, {p, t->tangent}))
        PiecedSegment(canvas, (*ends)[0], (*ends)[1], style.tangent);

    for (std::size_t i = 0; i < 2; ++i) {
        if (t->toFocus[i].x == 0 && t->toFocus[i].y == 0) continue;
        Arc(canvas, p, t->tangentSide[i], t->toFocus[i], ScaledPixels(style, AngleMarkRadius),
            ScaledPixels(style, AngleTick), style.angleMarks);
    }
    LeavePen(canvas);
}

void DrawVertexCircles(const DrawContext& dc, int degrees) {
    const DerivedFigure& fig = *dc.Figure;
    const auto v = VertexCirclesAt(fig.kind, SemiAxis(fig.offsets.ax), SemiAxis(fig.offsets.by),
                                   degrees, dc.frame.ModelMid);
    if (!v) return;
    Recorder& canvas = *dc.Canvas;
    const SceneStyle& style = *dc.Style;
    canvas.setBrushStyle(BrushStyle::Clear);
    const int ox = dc.frame.OriginX, oy = dc.frame.ModelMid;
    for (const double r : {v->radiusA, v->radiusB}) Circle(canvas, ox, oy, r, style.vertexCircles);
    const RealPoint onA = ToCanvas(dc, v->onA), onB = ToCanvas(dc, v->onB);
    const RealPoint p = ToCanvas(dc, v->p);
    PiecedSegment(canvas, ToCanvas(dc, v->centre), v->radiusA >= v->radiusB ? onA : onB,
                  style.vertexCircles);
    PiecedSegment(canvas, onA, p, style.constructionLines);
    PiecedSegment(canvas, onB, p, style.constructionLines);
    // The ray's points on the circles, small rings in one stroke, larger with a wider pen.
    SetPen(canvas, {style.vertexCircles.pen.color, style.vertexCircles.pen.width, PenStyle::Solid});
    const int ring = 1 + style.vertexCircles.pen.width;
    for (const RealPoint q : {onA, onB}) {
        const int x = RoundHalfEven(q.x), y = RoundHalfEven(q.y);
        canvas.ellipse(x - ring, y - ring, x + ring + 1, y + ring + 1);
    }
    LeavePen(canvas);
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
