// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/overlays.h"

#include "core/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Computes what is drawn over a conic: its equation, asymptotes, tangent and normal, vertex
// circles, and the piece of a line inside a rectangle. The functions share no state, and those
// taking integer semi-axes return nullopt for a zero axis before any arithmetic. They centre the
// figure on (modelMid, modelMid) with y growing downwards, so sine terms are subtracted. Unit
// gives a zero vector for a zero vector instead of dividing, which TangentAt relies on when a
// focus lies on P.
RealPoint Unit(long double x, long double y) {
    const long double n = sqrtl(x * x + y * y);
    if (n == 0) return {};
    return {static_cast<double>(x / n), static_cast<double>(y / n)};
}

// The anomaly as the hyperbola's parameter in radians: -179 to 180 degrees, as AnomalyPoint.
long double HyperbolaParameter(int degrees) {
    // At most one turn is taken off: 270 becomes -90 and 360 becomes 0, while 180 stays.
    const int turned = degrees > 180 ? degrees - 360 : degrees;
    return turned * DegreeExtended;
}

} // namespace

std::string EquationText(ConicKind kind, double semiAxisA, double semiAxisB) {
    const std::string a = LengthText(semiAxisA);
    const std::string b = LengthText(semiAxisB);
    // The test is on the text, so an axis that is not zero but reads as 0 is caught too.
    if (a == "0" || b == "0") return "-";
    const char* sign = kind == ConicKind::Ellipse ? " + " : " − ";
    return "x²/" + a + "²" + sign + "y²/" + b + "² = 1";
}

std::optional<std::array<RealLine, 2>> Asymptotes(ConicKind kind, int a, int b, int modelMid) {
    if (kind != ConicKind::Hyperbola || a == 0 || b == 0) return std::nullopt;
    const RealPoint o{static_cast<double>(modelMid), static_cast<double>(modelMid)};
    // Magnitudes keep the rising line first whatever the signs: a = -3, b = 4 gives (3, -4) and
    // (3, 4).
    const double da = std::abs(static_cast<double>(a));
    const double db = std::abs(static_cast<double>(b));
    return std::array<RealLine, 2>{RealLine{o, {da, -db}}, RealLine{o, {da, db}}};
}

std::optional<TangentAtP> TangentAt(ConicKind kind, int a, int b, int degrees, int modelMid,
                                    RealPoint f1, RealPoint f2) {
    if (a == 0 || b == 0) return std::nullopt;
    const long double la = std::abs(static_cast<long double>(a));
    const long double lb = std::abs(static_cast<long double>(b));
    TangentAtP t;
    t.p = AnomalyPoint(kind, std::abs(a), std::abs(b), degrees, modelMid);
    // P = O + (a cos T, -b sin T) for the ellipse and O + (a cosh t, -b sinh t) for the
    // hyperbola; the tangent is the derivative by the parameter.
    long double dx, dy;
    if (kind == ConicKind::Ellipse) {
        const long double r = degrees * DegreeExtended;
        dx = -la * sinl(r);
        dy = -lb * cosl(r);
    } else {
        const long double r = HyperbolaParameter(degrees);
        dx = la * SinhExtended(r);
        dy = -lb * CoshExtended(r);
    }
    t.tangent = Unit(dx, dy);
    // Of the two perpendiculars the one towards O.
    RealPoint n{-t.tangent.y, t.tangent.x};
    // The sign of this dot product tells whether n points to O's side. For the ellipse at T = 0
    // the tangent is (0, -1) and n starts as (1, 0); the product is negative, so n turns to (-1,
    // 0).
    const long double towardsO = (modelMid - static_cast<long double>(t.p.x)) * n.x +
                                 (modelMid - static_cast<long double>(t.p.y)) * n.y;
    if (towardsO < 0) n = {-n.x, -n.y};
    t.normal = n;

    const std::array<RealPoint, 2> foci{f1, f2};
    for (std::size_t i = 0; i < 2; ++i) {
        const RealPoint u = Unit(static_cast<long double>(foci[i].x) - t.p.x,
                                 static_cast<long double>(foci[i].y) - t.p.y);
        t.toFocus[i] = u;
        const long double dot = static_cast<long double>(u.x) * t.tangent.x +
                                static_cast<long double>(u.y) * t.tangent.y;
        t.tangentSide[i] = dot < 0 ? RealPoint{-t.tangent.x, -t.tangent.y} : t.tangent;
        // A focus on P has no direction to measure; the angle keeps its initial 0.
        if (u.x == 0 && u.y == 0) continue;
        // The angle from the cross and dot products: accurate near 0 and pi/2 alike.
        const long double cross = static_cast<long double>(u.x) * t.tangent.y -
                                  static_cast<long double>(u.y) * t.tangent.x;
        // The magnitudes fold the angle into its range: u = (0.6, 0.8) and tangent (-1, 0) give
        // dot -0.6 and cross 0.8, so about 0.927 and not the obtuse 2.214.
        t.angle[i] = static_cast<double>(atan2l(fabsl(cross), fabsl(dot)));
    }
    return t;
}

std::optional<VertexCircles> VertexCirclesAt(ConicKind kind, int a, int b, int degrees,
                                             int modelMid) {
    if (kind != ConicKind::Ellipse || a == 0 || b == 0) return std::nullopt;
    const long double la = std::abs(static_cast<long double>(a));
    const long double lb = std::abs(static_cast<long double>(b));
    const long double m = modelMid;
    const long double c = CosDeg(degrees);
    const long double s = SinDeg(degrees);
    VertexCircles v;
    v.centre = {static_cast<double>(m), static_cast<double>(m)};
    v.radiusA = static_cast<double>(la);
    v.radiusB = static_cast<double>(lb);
    v.onA = {static_cast<double>(m + la * c), static_cast<double>(m - la * s)};
    v.onB = {static_cast<double>(m + lb * c), static_cast<double>(m - lb * s)};
    // With m = 100, a = 50, b = 30 and T = 90, onA is (100, 50), onB is (100, 70) and P is (100,
    // 70).
    v.p = {v.onA.x, v.onB.y};
    return v;
}

std::optional<std::array<RealPoint, 2>> ClipLine(const RealLine& line, double width,
                                                 double height) {
    const long double dx = line.direction.x, dy = line.direction.y;
    if (dx == 0 && dy == 0) return std::nullopt;
    // Parameters s of at + s * direction inside each slab, intersected (Liang-Barsky).
    long double lo = -std::numeric_limits<long double>::infinity();
    long double hi = std::numeric_limits<long double>::infinity();
    // Narrows lo and hi for one axis and is false only for a line parallel to the slab and outside
    // it. A negative d reverses the ends: p = 10, d = -2, max = 100 gives 5 and -45, swapped to
    // -45..5.
    const auto slab = [&](long double p, long double d, long double max) {
        if (d == 0) return p >= 0 && p <= max;
        long double s1 = (0 - p) / d, s2 = (max - p) / d;
        if (s1 > s2) std::swap(s1, s2);
        lo = std::max(lo, s1);
        hi = std::min(hi, s2);
        return true;
    };
    // Both slabs must have run before lo and hi are compared. As one component of the direction is
    // not zero, at least one slab has made them finite.
    if (!slab(line.at.x, dx, width) || !slab(line.at.y, dy, height) || lo > hi) return std::nullopt;
    const auto at = [&](long double s) {
        return RealPoint{static_cast<double>(line.at.x + s * dx),
                         static_cast<double>(line.at.y + s * dy)};
    };
    return std::array<RealPoint, 2>{at(lo), at(hi)};
}
