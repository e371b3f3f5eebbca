#include "core/geometry.h"

#include "core/numbers.h"

#include <cmath>
#include <cstdint>

namespace {

// Rounded positions stay within this many pixels, so that adding an offset never overflows.
constexpr int PixelLimit = 1000000000;

std::int64_t Magnitude(int v) {
    return v < 0 ? -static_cast<std::int64_t>(v) : v;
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

RealPoint AnomalyPoint(ConicKind kind, int a, int b, int degrees, int modelMid) {
    const long double m = modelMid;
    if (kind == ConicKind::Ellipse) {
        return {static_cast<double>(m + a * static_cast<long double>(CosDeg(degrees))),
                static_cast<double>(m - b * static_cast<long double>(SinDeg(degrees)))};
    }
    // The hyperbola's anomaly runs from -179 to 180 degrees; 0 is the vertex right of O.
    const int turned = degrees > 180 ? degrees - 360 : degrees;
    const long double tau = turned * DegreeExtended;
    return {static_cast<double>(m + a * coshl(tau)), static_cast<double>(m - b * sinhl(tau))};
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
