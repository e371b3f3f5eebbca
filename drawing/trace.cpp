// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/trace.h"

#include "core/geometry.h"
#include "drawing/drawlist.h"
#include "drawing/primitives.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Curve parameter step in radians and its upper limit 2 pi in extended precision.
constexpr double ParameterStep = 0.025;
constexpr long double ParameterLimit = 6.283185307179586477L;

// The curve parameters t_k (k steps of 0.025 added up in doubles while t_k <= 2 pi) with their
// sine and cosine, or their hyperbolic cosine and sine, in extended precision. The sequence is
// the same at every rendering, so each table is evaluated once, when a curve of its kind is first
// traced (with a 113-bit long double these are software arithmetic, milliseconds at start-up);
// entry 0 is t = 0.
struct ParameterTable {
    std::vector<long double> first, second;
};

template <long double (*First)(long double), long double (*Second)(long double)>
ParameterTable TableOf() {
    ParameterTable p;
    double t = 0.0;
    do {
        const long double lt = t;
        p.first.push_back(First(lt));
        p.second.push_back(Second(lt));
        t += ParameterStep;
    } while (t <= ParameterLimit);
    return p;
}

long double Sin(long double x) {
    return sinl(x);
}
long double Cos(long double x) {
    return cosl(x);
}

// `first` the sine, `second` the cosine.
const ParameterTable& Circular() {
    static const ParameterTable table = TableOf<Sin, Cos>();
    return table;
}

// `first` the hyperbolic cosine, `second` the hyperbolic sine.
const ParameterTable& Hyperbolic() {
    static const ParameterTable table = TableOf<CoshExtended, SinhExtended>();
    return table;
}

HyperbolaXY OffsetFrom(long double cosh, long double sinh, int ax, int by) {
    return {static_cast<double>(cosh * (ax * 0.025L)), static_cast<double>(sinh * (by * 0.025L))};
}

// The ellipse from the co-vertex B (t = 0) through A (t = pi/2), 251 segments, not closed.
void TraceEllipse(Recorder& canvas, const DrawContext& dc, int ax, int by) {
    const ParameterTable& p = Circular();
    canvas.moveTo(dc.frame.OriginX, dc.Figure->Points[PointB].y);
    for (std::size_t k = 1; k < p.first.size(); ++k)
        canvas.lineTo(RoundHalfEven(dc.frame.OriginX + ax * p.first[k]),
                      RoundHalfEven(dc.frame.ModelMid + by * p.second[k]));
}

// One quarter branch from its vertex outward; the first point beyond the right, top or bottom
// bound ends it without a segment towards it.
void TraceHyperbolaBranch(Recorder& canvas, const DrawContext& dc, int ax, int by, int sx, int sy) {
    const ParameterTable& p = Hyperbolic();
    const auto squareX = [&](const HyperbolaXY& h) {
        return RoundHalfEven(dc.frame.ModelMid + sx * 40 * static_cast<long double>(h.X));
    };
    const auto squareY = [&](const HyperbolaXY& h) {
        return RoundHalfEven(dc.frame.ModelMid + sy * 40 * static_cast<long double>(h.Y));
    };
    const HyperbolaXY vertex = OffsetFrom(p.first[0], p.second[0], ax, by);
    canvas.moveTo(dc.frame.CanvasX(squareX(vertex)), squareY(vertex));

    const std::int64_t rightBound = static_cast<std::int64_t>(dc.frame.AreaWidth) + 50;
    const std::int64_t bottomBound = static_cast<std::int64_t>(dc.frame.FormHeight) + 50;
    for (std::size_t k = 1; k < p.first.size(); ++k) {
        const HyperbolaXY h = OffsetFrom(p.first[k], p.second[k], ax, by);
        const int xr = squareX(h);
        const int yr = squareY(h);
        const std::int64_t canvasX = dc.frame.CanvasX(xr);
        if (canvasX > rightBound || yr < -50 || yr > bottomBound) break;
        canvas.lineTo(static_cast<int>(canvasX), yr);
    }
}

} // namespace

HyperbolaXY HyperbolaOffset(double t, int ax, int by) {
    const long double lt = t;
    return OffsetFrom(CoshExtended(lt), SinhExtended(lt), ax, by);
}

void TraceConic(const DrawContext& dc) {
    Recorder& canvas = *dc.Canvas;
    SetPen(canvas, dc.Style->curve);

    const ConicOffsets& o = dc.Figure->offsets;
    if (dc.Figure->kind == ConicKind::Ellipse) {
        TraceEllipse(canvas, dc, o.ax, o.by);
    } else {
        static constexpr int Quarters[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (const auto& q : Quarters) TraceHyperbolaBranch(canvas, dc, o.ax, o.by, q[0], q[1]);
    }

    // The triangle A-B-F1, ending at A.
    const auto& points = dc.Figure->Points;
    SetPen(canvas, dc.Style->triangle);
    DrawPointLine(dc, PointA, PointB);
    canvas.lineTo(dc.frame.CanvasX(points[PointF1].x), points[PointF1].y);
    canvas.lineTo(dc.frame.CanvasX(points[PointA].x), points[PointA].y);
}
