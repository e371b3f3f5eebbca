#include "drawing/trace.h"

#include "core/geometry.h"
#include "drawing/primitives.h"
#include "player/canvas.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Curve parameter step in radians and its upper limit 2 pi in extended precision.
constexpr double ParameterStep = 0.025;
constexpr long double ParameterLimit = 6.283185307179586477L;

// The curve parameters t_k (k steps of 0.025 added up in doubles while t_k <= 2 pi) with their
// sine, cosine, hyperbolic cosine and hyperbolic sine in extended precision. The sequence is
// the same at every rendering, so it is evaluated once; entry 0 is t = 0.
struct ParameterTable {
    std::vector<long double> sin, cos, cosh, sinh;
};

const ParameterTable& Parameters() {
    static const ParameterTable table = [] {
        ParameterTable p;
        double t = 0.0;
        do {
            const long double lt = t;
            p.sin.push_back(sinl(lt));
            p.cos.push_back(cosl(lt));
            p.cosh.push_back(coshl(lt));
            p.sinh.push_back(sinhl(lt));
            t += ParameterStep;
        } while (t <= ParameterLimit);
        return p;
    }();
    return table;
}

HyperbolaXY OffsetFrom(long double cosh, long double sinh, int ax, int by) {
    return {static_cast<double>(cosh * (ax * 0.025L)), static_cast<double>(sinh * (by * 0.025L))};
}

// The ellipse from the co-vertex B (t = 0) through A (t = pi/2), 251 segments, not closed.
void TraceEllipse(tk::Canvas& canvas, const DrawContext& dc, const AppletState& s, int ax, int by) {
    const ParameterTable& p = Parameters();
    canvas.moveTo(dc.OriginX, s.B().y);
    for (std::size_t k = 1; k < p.sin.size(); ++k)
        canvas.lineTo(RoundHalfEven(dc.OriginX + ax * p.sin[k]),
                      RoundHalfEven(dc.ModelMid + by * p.cos[k]));
}

// One quarter branch from its vertex outward; the first point beyond the right, top or bottom
// bound ends it without a segment towards it.
void TraceHyperbolaBranch(tk::Canvas& canvas, const DrawContext& dc, const AppletState& s, int ax,
                          int by, int sx, int sy) {
    const ParameterTable& p = Parameters();
    const auto squareX = [&](const HyperbolaXY& h) {
        return RoundHalfEven(dc.ModelMid + sx * 40 * static_cast<long double>(h.X));
    };
    const auto squareY = [&](const HyperbolaXY& h) {
        return RoundHalfEven(dc.ModelMid + sy * 40 * static_cast<long double>(h.Y));
    };
    const HyperbolaXY vertex = OffsetFrom(p.cosh[0], p.sinh[0], ax, by);
    canvas.moveTo(squareX(vertex) + s.OffsetX, squareY(vertex));

    const std::int64_t rightBound = static_cast<std::int64_t>(dc.AreaWidth) + 50;
    const std::int64_t bottomBound = static_cast<std::int64_t>(dc.FormHeight) + 50;
    for (std::size_t k = 1; k < p.cosh.size(); ++k) {
        const HyperbolaXY h = OffsetFrom(p.cosh[k], p.sinh[k], ax, by);
        const int xr = squareX(h);
        const int yr = squareY(h);
        const std::int64_t canvasX = static_cast<std::int64_t>(xr) + s.OffsetX;
        if (canvasX > rightBound || yr < -50 || yr > bottomBound) break;
        canvas.lineTo(static_cast<int>(canvasX), yr);
    }
}

} // namespace

HyperbolaXY HyperbolaOffset(double t, int ax, int by) {
    const long double lt = t;
    return OffsetFrom(coshl(lt), sinhl(lt), ax, by);
}

void TraceConic(const DrawContext& dc, const AppletState& s) {
    tk::Canvas& canvas = *dc.Canvas;
    canvas.setPenStyle(tk::PenStyle::Solid);
    canvas.setPenColor(tk::colors::clBlue);

    const ConicOffsets o = OffsetsOf(s, dc.ModelMid);
    if (KindOf(o.ax, o.fx) == ConicKind::Ellipse) {
        TraceEllipse(canvas, dc, s, o.ax, o.by);
    } else {
        static constexpr int Quarters[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (const auto& q : Quarters) TraceHyperbolaBranch(canvas, dc, s, o.ax, o.by, q[0], q[1]);
    }

    // The triangle A-B-F1, ending at A.
    DrawPointLine(dc, s, PointA, PointB);
    canvas.lineTo(s.F1().x + s.OffsetX, s.F1().y);
    canvas.lineTo(s.A().x + s.OffsetX, s.A().y);
}
