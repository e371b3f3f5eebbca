// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/geometry.h"

#include "core/numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Rounded positions stay within this many pixels, so that adding an offset never overflows.
constexpr int PixelLimit = 1000000000;

std::int64_t Magnitude(int v) {
    return v < 0 ? -static_cast<std::int64_t>(v) : v;
}

// Beyond this argument e^x exceeds the 64-bit-mantissa long double.
constexpr long double ExpLimit = 11357.0L;

// e^x for |x| < ExpLimit: the Taylor series at x / 2^k (|x / 2^k| <= 1/2, 30 terms, error below
// 1e-33) squared k times; each squaring doubles the relative error, which stays below 1e-28.
long double ExpSeries(long double x) {
    int k = 0;
    long double r = x;
    while (fabsl(r) > 0.5L) {
        r /= 2;
        ++k;
    }
    long double sum = 1, term = 1;
    for (int i = 1; i <= 30; ++i) {
        term = term * r / i;
        sum += term;
    }
    for (; k > 0; --k) sum *= sum;
    return sum;
}

// sinh x for |x| < 1 by its Taylor series (24 odd terms), free of the cancellation in
// (e^x - e^-x) / 2.
long double SinhSeries(long double x) {
    const long double x2 = x * x;
    long double sum = x, term = x;
    for (int i = 3; i <= 49; i += 2) {
        term = term * x2 / ((i - 1) * i);
        sum += term;
    }
    return sum;
}

} // namespace

ConicOffsets OffsetsOf(const AppletState& s, int modelMid) {
    return {s.A().x - modelMid, s.B().y - modelMid, s.F1().x - modelMid};
}

ConicKind KindOf(int ax, int fx) {
    return Magnitude(fx) < Magnitude(ax) ? ConicKind::Ellipse : ConicKind::Hyperbola;
}

Point SecondFocus(Point f1, int modelMid) {
    return {2 * modelMid - f1.x, f1.y};
}

std::optional<double> DirectrixOffset(int ax, int fx) {
    if (fx == 0) return std::nullopt;
    // ax^2 reaches 4e10 for points at the clamping limits: exact in 64 bits.
    const std::int64_t square = static_cast<std::int64_t>(ax) * ax;
    return static_cast<double>(-static_cast<long double>(square) / fx);
}

Point DirectrixHandle(double d, int modelMid) {
    return {RoundHalfEven(static_cast<long double>(modelMid) + d), 20};
}

double SinDeg(double x) {
    return static_cast<double>(sinl(static_cast<long double>(x) * PiExtended / 180.0L));
}

double CosDeg(double x) {
    return static_cast<double>(cosl(static_cast<long double>(x) * PiExtended / 180.0L));
}

long double CoshExtended(long double x) {
    if constexpr (LDBL_MANT_DIG == 64) {
        return coshl(x);
    } else {
        // There cosh of a double overflows: infinity as it gives it, and NaN for NaN.
        if (!(fabsl(x) < ExpLimit)) return fabsl(x) * HUGE_VALL;
        const long double e = ExpSeries(fabsl(x));
        return (e + 1 / e) / 2;
    }
}

long double SinhExtended(long double x) {
    if constexpr (LDBL_MANT_DIG == 64) {
        return sinhl(x);
    } else {
        if (!(fabsl(x) < ExpLimit)) return x * HUGE_VALL;
        if (fabsl(x) < 1) return SinhSeries(x);
        const long double e = ExpSeries(x);
        return (e - 1 / e) / 2;
    }
}

RealPoint AnomalyPoint(ConicKind kind, int a, int b, int degrees, int modelMid) {
    const long double m = modelMid;
    if (kind == ConicKind::Ellipse) {
        return {static_cast<double>(m + a * static_cast<long double>(CosDeg(degrees))),
                static_cast<double>(m - b * static_cast<long double>(SinDeg(degrees)))};
    }
    // The hyperbola's anomaly runs from -179 to 180 degrees; 0 is the vertex right of O.
    const int turned = degrees > 180 ? degrees - 360 : degrees;
    const long double tau = turned * DegreeExtended;
    return {static_cast<double>(m + a * CoshExtended(tau)),
            static_cast<double>(m - b * SinhExtended(tau))};
}

int RoundHalfEven(long double v) {
    return RoundHalfEvenWithin(v, PixelLimit);
}

Point Rounded(RealPoint p) {
    return {RoundHalfEven(p.x), RoundHalfEven(p.y)};
}

int BeforeCentre(int m, long double w) {
    return m - RoundClamp(sqrtl(fabsl(w)));
}

int SemiAxisBeforeCentre(int m, long double u, long double v) {
    return BeforeCentre(m, u * u - v * v);
}

int SmallestEllipseSemiAxis(int a) {
    if (a <= 0) return 0;
    // R(sqrt(a^2 - b^2)) < a needs b^2 > a - 1/4; start just below and step up past rounding.
    int b = static_cast<int>(sqrtl(static_cast<long double>(a) - 0.25L));
    const long double aa = static_cast<long double>(a) * a;
    while (b < a && RoundClamp(sqrtl(aa - static_cast<long double>(b) * b)) >= a) ++b;
    return b;
}

bool ConicWithinRounding(int a, int b, int e) {
    // The range of a length within half a pixel of v, never below 0.
    const auto low = [](int v) { return std::max(0.0L, std::abs(v) - 0.5L); };
    const auto high = [](int v) { return std::abs(v) + 0.5L; };
    const auto hypotRange = [&](int u, int v) {
        return std::pair{hypotl(low(u), low(v)), hypotl(high(u), high(v))};
    };
    const bool ellipse = KindOf(a, e) == ConicKind::Ellipse;
    // The length the other two give must reach the third one's half-pixel range.
    const int third = ellipse ? a : e;
    const auto [lo, hi] = ellipse ? hypotRange(b, e) : hypotRange(a, b);
    return lo <= high(third) && hi >= low(third);
}

ConicQuantities QuantitiesOf(const AppletState& s, int modelMid, RealPoint p) {
    const auto offsetTimes = [modelMid](int v, long double factor) {
        return static_cast<double>((static_cast<long double>(v) - modelMid) * factor);
    };
    const auto offsetOver = [modelMid](int v) {
        return static_cast<double>((static_cast<long double>(v) - modelMid) / 50.0L);
    };
    const auto distanceOver50 = [p](Point q) {
        return static_cast<double>(VectorLength(p.x - q.x, p.y - q.y) / 50.0L);
    };

    ConicQuantities q;
    q.semiAxisA = VectorLength(offsetTimes(s.A().x, 0.02L), offsetTimes(s.A().y, 0.02L));
    q.semiAxisB = VectorLength(offsetTimes(s.B().x, 0.02L), offsetTimes(s.B().y, 0.02L));
    q.eccentricity = VectorLength(offsetOver(s.F1().x), offsetOver(s.F1().y));

    const int ax = s.A().x - modelMid;
    const int fx = s.F1().x - modelMid;
    if (ax != 0)
        q.numericalEccentricity = static_cast<double>(fabsl(static_cast<long double>(fx) / ax));
    if (q.semiAxisA != 0.0) {
        const long double b = q.semiAxisB;
        q.halfParameter = static_cast<double>(b * b / q.semiAxisA / 2.0L);
    }

    q.pf1 = distanceOver50(s.F1());
    q.pf2 = distanceOver50(SecondFocus(s.F1(), modelMid));
    q.po = distanceOver50({modelMid, modelMid});
    return q;
}
