// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/family.h"

#include "core/figure.h"
#include "core/numbers.h"
#include "core/overlays.h"

#include <algorithm>
#include <cmath>

namespace {

// Computes everything about a conic from ε and p alone, with the focus F as origin, so that
// circle, ellipse, parabola and hyperbola share one set of formulas. The functions hold no state:
// each change takes a figure and returns a new one, with ε and p clamped to the family's ranges.
// Quantities that need a centre or a directrix come back empty where the curve has none, and the
// read-outs turn that into "-". Conversions to and from the centre form, and the German texts,
// build on these same values.
constexpr double Pi = 3.14159265358979323846;

// Within [lo, hi]; NaN gives `otherwise`.
double Within(double v, double lo, double hi, double otherwise) {
    // Tested first because std::clamp would hand a NaN straight through, its comparisons with NaN
    // all being false.
    if (std::isnan(v)) return otherwise;
    return std::clamp(v, lo, hi);
}

std::string RatioText(double v) {
    return FormatNumber(v, 1, 3);
}

} // namespace

FocusDirectrix Limited(FocusDirectrix f) {
    const FocusDirectrix start;
    f.eps = Within(f.eps, 0.0, FamilyEpsMaximum, start.eps);
    f.p = Within(f.p, FamilyPMinimum, FamilyPMaximum, start.p);
    return f;
}

FamilyKind KindOf(const FocusDirectrix& f) {
    // The comparisons are exact: 0.999 still counts as an ellipse. SweepStep sets ε to exactly 0
    // and 1 so that these cases are met.
    if (f.eps == 0.0) return FamilyKind::Circle;
    if (f.eps < 1.0) return FamilyKind::Ellipse;
    if (f.eps == 1.0) return FamilyKind::Parabola;
    return FamilyKind::Hyperbola;
}

std::string KindText(FamilyKind kind) {
    switch (kind) {
    case FamilyKind::Circle: return "Kreis";
    case FamilyKind::Ellipse: return "Ellipse";
    case FamilyKind::Parabola: return "Parabel";
    case FamilyKind::Hyperbola: break;
    }
    return "Hyperbel";
}

double NearVertexDistance(const FocusDirectrix& f) {
    return f.p / (1.0 + f.eps);
}

std::optional<double> DirectrixDistance(const FocusDirectrix& f) {
    if (f.eps <= 0.0) return std::nullopt;
    return f.p / f.eps;
}

std::optional<double> PolarRadius(const FocusDirectrix& f, double phi) {
    // For ε = 2 the denominator falls to 0 at φ = 120°; beyond that it is negative and r would
    // belong to the other branch. The negated test also rejects NaN.
    const double denominator = 1.0 + f.eps * std::cos(phi);
    // Where the denominator vanishes the point lies at infinity, along the asymptote.
    if (!(denominator > 1e-12)) return std::nullopt;
    return f.p / denominator;
}

std::optional<FamilyPoint> PolarPoint(const FocusDirectrix& f, double phi) {
    const auto r = PolarRadius(f, phi);
    if (!r) return std::nullopt;
    // φ = 0 points to S on the left; growing φ turns down first, counter-clockwise on screen.
    return FamilyPoint{-*r * std::cos(phi), -*r * std::sin(phi)};
}

double PolarAngleLimit(const FocusDirectrix& f) {
    // Returning here for ε < 1 keeps -1/ε within acos's domain and avoids dividing by the circle's
    // 0. ε = 2 gives 120°.
    if (f.eps < 1.0) return Pi;
    return std::acos(-1.0 / f.eps);
}

double DistanceToFocus(FamilyPoint p) {
    return std::hypot(p.x, p.y);
}

std::optional<double> DistanceToDirectrix(const FocusDirectrix& f, FamilyPoint p) {
    const auto d = DirectrixDistance(f);
    if (!d) return std::nullopt;
    return std::fabs(p.x + *d);
}

std::optional<FamilyAxes> AxesOf(const FocusDirectrix& f) {
    // Positive for the ellipse, negative for the hyperbola; this sign decides on which side of F
    // the centre lies. With ε = 0.5 and p = 2, k = 0.75, a ≈ 2.67, e ≈ 1.33 and the second
    // directrix is at x ≈ 6.67.
    const double k = 1.0 - f.eps * f.eps;
    if (f.eps == 1.0 || k == 0.0) return std::nullopt;
    FamilyAxes x;
    x.a = f.p / std::fabs(k);
    x.b = f.p / std::sqrt(std::fabs(k));
    x.e = f.eps * x.a;
    x.centreX = k > 0 ? x.e : -x.e;
    x.secondFocusX = 2 * x.centreX;
    if (f.eps > 0) x.secondDirectrixX = x.centreX + (k > 0 ? 1 : -1) * x.a / f.eps;
    return x;
}

std::optional<double> NearBranchX(const FocusDirectrix& f, double y) {
    // Negative only for an ellipse above its height b. Since the root is in the denominator, no
    // division by 1 - ε² occurs. For ε = 0.5, p = 2, y = 0 the result is -4 / (1 + 2) ≈ -1.33, the
    // vertex S.
    const double root = f.p * f.p + (f.eps * f.eps - 1.0) * y * y;
    if (root < 0.0) return std::nullopt;
    const double denominator = f.eps * f.p + std::sqrt(root);
    // Only the circle's top and bottom make it 0, where x is 0 too.
    if (denominator == 0.0) return 0.0;
    return (y * y - f.p * f.p) / denominator;
}

std::optional<double> FarBranchX(const FocusDirectrix& f, double y) {
    const auto axes = AxesOf(f);
    const auto near = NearBranchX(f, y);
    if (!axes || !near) return std::nullopt;
    // The curve is symmetric about the line through its centre across the axis.
    return 2 * axes->centreX - *near;
}

std::optional<double> LargestHeight(const FocusDirectrix& f) {
    if (f.eps >= 1.0) return std::nullopt;
    return f.p / std::sqrt(1.0 - f.eps * f.eps);
}

FocusDirectrix WithEpsKeepingVertex(const FocusDirectrix& f, double eps) {
    // Taken before ε changes, as it depends on both values. From ε = 0.5, p = 2, q ≈ 1.33; going
    // to ε = 1 makes p ≈ 2.67. If Limited then cuts p, q changes after all.
    const double q = NearVertexDistance(f);
    FocusDirectrix next = f;
    next.eps = Within(eps, 0.0, FamilyEpsMaximum, f.eps);
    next.p = q * (1.0 + next.eps);
    return Limited(next);
}

FocusDirectrix WithVertexAt(const FocusDirectrix& f, double q) {
    FocusDirectrix next = f;
    const double nearest = f.p / (1.0 + FamilyEpsMaximum);
    // For p = 2 this keeps q within 0.5 to 2, so the division below cannot meet 0 and ε lands
    // between 3 and 0.
    const double kept = Within(q, nearest, f.p, NearVertexDistance(f));
    next.eps = Within(f.p / kept - 1.0, 0.0, FamilyEpsMaximum, f.eps);
    return next;
}

FocusDirectrix WithDirectrixAt(const FocusDirectrix& f, double d) {
    // Without this test a circle would get p = 0, raised to the minimum, and collapse. A negative
    // d on other curves ends at FamilyPMinimum.
    if (f.eps <= 0.0 || std::isnan(d)) return f;
    FocusDirectrix next = f;
    next.p = Within(f.eps * d, FamilyPMinimum, FamilyPMaximum, f.p);
    return next;
}

Sweep SweepStep(const Sweep& s, double step) {
    // Full speed a quarter away from ε = 1, a tenth of it at the parabola.
    const double distance = std::fabs(s.figure.eps - 1.0);
    // At ε = 0.9 the distance is 0.1, so the factor is 0.1 + 0.9 · 0.4 = 0.46. The constant 0.1
    // keeps the sweep moving when ε is exactly 1.
    const double speed = step * (0.1 + 0.9 * std::min(1.0, distance / 0.25));
    double eps = s.figure.eps + (s.rising ? speed : -speed);
    bool rising = s.rising;
    if (eps >= FamilySweepTop) {
        eps = FamilySweepTop;
        rising = false;
    } else if (eps <= 0.0) {
        eps = 0.0;
        rising = true;
    }
    // A step that passes ε = 1 stops on it once, so that the parabola is always drawn.
    if ((s.figure.eps - 1.0) * (eps - 1.0) < 0.0) eps = 1.0;
    // Starting from ε = 1 the product above is 0, so the next step leaves the parabola instead of
    // being held on it.
    return {WithEpsKeepingVertex(s.figure, eps), rising};
}

std::optional<FocusDirectrix> FromCentreForm(double a, double b, double e) {
    a = std::fabs(a);
    if (!(a > 0.0)) return std::nullopt;
    FocusDirectrix f;
    // b and e are used as given, without checking that they fit each other. a = 5, b = 4, e = 3
    // gives ε = 0.6 and p = 3.2, from which AxesOf returns a = 5 again.
    f.eps = std::fabs(e) / a;
    f.p = b * b / a;
    return Limited(f);
}

CentreForm ToCentreForm(const FocusDirectrix& f, double largestA) {
    CentreForm c;
    if (const auto axes = AxesOf(f)) {
        c.kind = f.eps < 1.0 ? ConicKind::Ellipse : ConicKind::Hyperbola;
        c.a = axes->a;
        c.b = axes->b;
        c.e = axes->e;
        return c;
    }
    // The parabola: the ellipse of the same p with the largest a the centre form draws, which
    // shares S and the curve about it; a = p / (1 - ε²) gives its ε.
    const double a = std::max(largestA, f.p);
    const double eps = std::sqrt(std::max(0.0, 1.0 - f.p / a));
    c.kind = ConicKind::Ellipse;
    c.a = a;
    c.b = std::sqrt(a * f.p);
    c.e = eps * a;
    c.note = "Die Parabel hat keinen Mittelpunkt; gezeigt wird die nächste Ellipse mit ε = " +
             EpsText(eps) + ".";
    return c;
}

std::vector<std::string> FamilyReadouts(const FocusDirectrix& f, std::optional<FamilyPoint> p) {
    const auto axes = AxesOf(f);
    const auto length = [](std::optional<double> v) { return v ? LengthText(*v) : "-"; };
    std::vector<std::string> lines = {
        KindText(KindOf(f)),
        "ε = " + EpsText(f.eps),
        "p = " + LengthText(f.p),
        "a = " + length(axes ? std::optional(axes->a) : std::nullopt),
        "b = " + length(axes ? std::optional(axes->b) : std::nullopt),
        "e = " + length(axes ? std::optional(axes->e) : std::nullopt),
        "PF = " + length(p ? std::optional(DistanceToFocus(*p)) : std::nullopt),
        "PL = " + length(p ? DistanceToDirectrix(f, *p) : std::nullopt),
    };
    return lines;
}

std::optional<std::string> FamilyProbeText(const FocusDirectrix& f, FamilyPoint p) {
    const auto pl = DistanceToDirectrix(f, p);
    if (!pl) return std::nullopt;
    const std::string eps = EpsText(f.eps);
    const std::string ratio = *pl > 0 ? RatioText(DistanceToFocus(p) / *pl) : std::string("-");
    // Compares the texts, not the doubles, so "=" means equal to three decimals. This relies on
    // RatioText and EpsText formatting alike; change them together.
    if (ratio == eps) return "PF : PL = " + ratio + " = ε";
    // P is a point of the curve computed in double precision: any difference is rounding.
    return "PF : PL = " + ratio + " ≈ " + eps + " = ε";
}

std::vector<std::string> FamilyEquations(const FocusDirectrix& f) {
    std::vector<std::string> lines;
    if (const auto axes = AxesOf(f)) {
        lines.push_back(EquationText(f.eps < 1.0 ? ConicKind::Ellipse : ConicKind::Hyperbola,
                                     axes->a, axes->b));
    } else {
        lines.push_back("y² = " + LengthText(2 * f.p) + "x");
    }
    lines.push_back("r = " + LengthText(f.p) + " / (1 + " + EpsText(f.eps) + "·cos φ)");
    return lines;
}

std::string EpsText(double eps) {
    return FormatNumber(eps, 1, 3);
}
