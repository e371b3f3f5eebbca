// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/cone.h"

#include <algorithm>
#include <cmath>

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(double k, Vec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

namespace {

constexpr double Degree = 3.14159265358979323846 / 180.0;

// Within this share of the scene's size a point counts as lying on a surface.
constexpr double OnSurface = 1e-9;

} // namespace

std::optional<ConeAngles> ConeAnglesFor(double epsilon) {
    if (!std::isfinite(epsilon) || epsilon < 0.0) return std::nullopt;
    const double base = ConeBaseAngleDegrees * Degree;
    // For ε = 0.5 the plane stands at acos(0.5 · 0.866) ≈ 64.3° to the axis of a 30° cone; for ε =
    // 2 the next line gives the reverse, a 64.3° cone and a 30° plane. Both formulas give 30° for
    // both angles at ε = 1.
    if (epsilon <= 1.0) return ConeAngles{base, std::acos(epsilon * std::cos(base))};
    return ConeAngles{std::acos(std::cos(base) / epsilon), base};
}

std::optional<DandelinScene> DandelinFor(ConicKind kind, double a, double e, int f1Side) {
    if (!std::isfinite(a) || !std::isfinite(e) || a <= 0.0 || e < 0.0) return std::nullopt;
    if (kind == ConicKind::Ellipse ? e >= a : e <= a) return std::nullopt;
    const auto angles = ConeAnglesFor(e / a);
    if (!angles) return std::nullopt;
    const double sa = std::sin(angles->alpha), ca = std::cos(angles->alpha);
    const double sb = std::sin(angles->beta), cb = std::cos(angles->beta);
    // The plane meets the axis at height h; the spheres' centres z solve
    // sin β (h - z) = ±z sin α, and the distance of their circles of contact along a generator,
    // (r2 ∓ r1) / tan α, is 2a.
    const double h = a * std::abs(sb * sb - sa * sa) / (sb * sa * ca);
    // If e and a are so close that both sines round to the same value, h is 0. Returning here
    // keeps the division by sb - sa below from dividing by zero.
    if (!std::isfinite(h) || h <= 0.0) return std::nullopt;

    DandelinScene s;
    s.kind = kind;
    s.a = a;
    s.e = e;
    s.b = std::sqrt(std::abs(a * a - e * e));
    s.angles = *angles;
    // On the axis the plane equation reads -sb z = -h sb, which holds at z = h. At the apex the
    // left side is 0, so its distance from the plane is h sb.
    s.normal = {cb, 0.0, -sb};
    s.offset = -h * sb;
    s.apexDistance = h * sb;
    // The sign of sb - sa picks the second sphere's nappe. For a = 1, e = 0.5 the centres lie at
    // about 0.93 and 3.24; for a = 1, e = 2 at about 1.03 and -3.59.
    const std::array<double, 2> heights = {h * sb / (sb + sa), h * sb / (sb - sa)};
    for (int i = 0; i < 2; ++i) {
        DandelinSphere& sphere = s.spheres[i];
        const double z = heights[i];
        sphere.centre = {0.0, 0.0, z};
        sphere.radius = std::abs(z) * sa;
        // The foot of the perpendicular from the centre. It needs a normal of length 1, as the
        // signed distance is used directly as the step along it.
        sphere.focus = sphere.centre - (Dot(s.normal, sphere.centre) - s.offset) * s.normal;
        // The tangent from the centre meets a generator at |z| cos α from the apex; the cosine and
        // sine of α turn that length into height and radius.
        sphere.circleZ = z * ca * ca;
        sphere.circleRadius = std::abs(z) * ca * sa;
    }
    const Vec3 f1 = s.spheres[0].focus, f2 = s.spheres[1].focus;
    s.centre = 0.5 * (f1 + f2);
    const double side = f1Side >= 0 ? 1.0 : -1.0;
    const double half = Length(f1 - s.centre);
    // Foci that coincide exactly give no direction, so a fixed one is used; it lies in the plane
    // because its product with the normal is cb sb - sb cb = 0.
    s.along = half > 0.0 ? (side / half) * (f1 - s.centre) : Vec3{sb, 0.0, cb};
    s.across = {0.0, 1.0, 0.0};
    return s;
}

Vec3 OnPlane(const DandelinScene& s, double x, double y) {
    return s.centre + x * s.along + y * s.across;
}

RealPoint SectionPointInPlane(const DandelinScene& s, double degrees) {
    if (s.kind == ConicKind::Ellipse) {
        const double t = degrees * Degree;
        return {s.a * std::cos(t), s.b * std::sin(t)};
    }
    // Angles above 180 become negative, so 270 is taken as -90 and gives the lower half of the
    // branch. Without this, cosh would be taken at 4.71 instead of 1.57 and the point would lie
    // about 55.7 a out instead of 2.5 a.
    const double t = (degrees > 180.0 ? degrees - 360.0 : degrees) * Degree;
    return {s.a * std::cosh(t), s.b * std::sinh(t)};
}

Vec3 SectionPoint(const DandelinScene& s, double degrees) {
    const RealPoint p = SectionPointInPlane(s, degrees);
    return OnPlane(s, p.x, p.y);
}

std::optional<GeneratorPoints> GeneratorThrough(const DandelinScene& s, Vec3 p) {
    // The circles of contact lie in the planes z = circleZ; the generator is the line through
    // the apex and P.
    if (std::abs(p.z) <= OnSurface * (s.a + s.e)) return std::nullopt;
    // Scaling P moves it along its line through the apex to the height of each circle. A negative
    // ratio carries it through the apex into the other nappe.
    return GeneratorPoints{(s.spheres[0].circleZ / p.z) * p, (s.spheres[1].circleZ / p.z) * p};
}

std::optional<double> DirectrixX(const DandelinScene& s, int sphere) {
    if (std::abs(s.along.z) < 1e-12) return std::nullopt;
    // Solves centre.z + x along.z = circleZ; `sphere` is the array index, 0 or 1. For a = 1, e =
    // 0.5 and a positive f1Side, index 0 gives (0.695 - 1.561) / -0.433 ≈ 2, which is a² / e.
    return (s.spheres[sphere].circleZ - s.centre.z) / s.along.z;
}

double ConeDistance(const DandelinScene& s, Vec3 p) {
    const double radial = std::hypot(p.x, p.y);
    // In the half-plane through the axis and P a generator is a straight line from the apex, and
    // this is the distance from it; |z| folds both nappes into one.
    return std::abs(radial * std::cos(s.angles.alpha) - std::abs(p.z) * std::sin(s.angles.alpha));
}

ViewDirection Turned(ViewDirection v, double azimuthBy, double elevationBy) {
    // fmod keeps the sign of its first operand, so 10 turned by -30 gives -20, which the next line
    // brings to 340. The elevation stops at its limit instead of wrapping.
    double azimuth = std::fmod(v.azimuth + azimuthBy, 360.0);
    if (azimuth < 0.0) azimuth += 360.0;
    return {azimuth, std::clamp(v.elevation + elevationBy, -ElevationLimit, ElevationLimit)};
}

Vec3 TowardsViewer(ViewDirection v) {
    const double f = v.azimuth * Degree, t = v.elevation * Degree;
    return {std::cos(t) * std::cos(f), std::cos(t) * std::sin(f), std::sin(t)};
}

ViewPoint Project(ViewDirection v, Vec3 p) {
    const double f = v.azimuth * Degree, t = v.elevation * Degree;
    // right, up and the direction to the viewer are perpendicular unit vectors, so lengths across
    // the view keep their scale. At azimuth 0 and elevation 0, y points right and z up.
    const Vec3 right{-std::sin(f), std::cos(f), 0.0};
    const Vec3 up{-std::sin(t) * std::cos(f), -std::sin(t) * std::sin(f), std::cos(t)};
    return {Dot(p, right), Dot(p, up), Dot(p, TowardsViewer(v))};
}

double KeyReach(const DandelinScene& s) {
    double reach = 0.0;
    const auto from = [&](Vec3 p, double r) { reach = std::max(reach, std::hypot(p.x, p.y) + r); };
    for (const DandelinSphere& sphere : s.spheres) {
        from(sphere.centre, sphere.radius);
        from(sphere.focus, 0.0);
    }
    for (double side : {-1.0, 1.0}) from(OnPlane(s, side * s.a, 0.0), 0.0);
    return reach;
}

SceneExtent ExtentOf(const DandelinScene& s, Vec3 p) {
    SceneExtent x;
    // How far each nappe holds a sphere or a vertex, and its circle of contact or a vertex.
    double up = 0.0, down = 0.0, upNeeded = 0.0, downNeeded = 0.0;
    // Records two heights per nappe: the full reach, which a hyperbola may cut off at the rim, and
    // the needed one, which it may not.
    const auto holds = [&](double z, double reach, bool needed) {
        double& nappe = z > 0.0 ? up : down;
        nappe = std::max(nappe, std::abs(z) + reach);
        if (needed) {
            double& least = z > 0.0 ? upNeeded : downNeeded;
            least = std::max(least, std::abs(z));
        }
    };
    for (double side : {-1.0, 1.0}) holds(s.centre.z + side * s.a * s.along.z, 0.0, true);
    for (const DandelinSphere& sphere : s.spheres) {
        holds(sphere.centre.z, sphere.radius, false);
        holds(sphere.circleZ, 0.0, true);
    }
    if (s.kind == ConicKind::Ellipse) {
        x.top = 1.1 * up;
        x.bottom = -0.4 * x.top;
    } else {
        // The cone's radius at height z is z tan α, hence the division. For a = 1, e = 2 the lower
        // sphere reaches down to 6.83, but the rim allows only 1.71, so the bottom becomes about
        // -1.97.
        const double rim = 1.1 * KeyReach(s) / std::tan(s.angles.alpha);
        x.top = 1.15 * std::max(upNeeded, std::min(up, rim));
        x.bottom = -1.15 * std::max(downNeeded, std::min(down, rim));
    }
    if (p.z > x.top) x.top = 1.05 * p.z;
    if (p.z < x.bottom) x.bottom = 1.05 * p.z;
    if (s.kind == ConicKind::Ellipse) {
        const double margin = 0.2 * s.a;
        x.xMin = -s.a - margin;
        x.xMax = s.a + margin;
        x.yMax = s.b + margin;
    } else {
        // BranchReach reads top and bottom, so both heights must be final, P included, before the
        // width is worked out. A reach of 0 still gives cosh 0 = 1, the vertex.
        const double right = std::max(s.a * std::cosh(BranchReach(s, x, 1)), s.e);
        const double left = std::max(s.a * std::cosh(BranchReach(s, x, -1)), s.e);
        const double margin = 0.1 * (left + right);
        x.xMin = -left - margin;
        x.xMax = right + margin;
        x.yMax = s.b * std::sinh(std::max(BranchReach(s, x, 1), BranchReach(s, x, -1))) + margin;
    }
    return x;
}

double BranchReach(const DandelinScene& s, const SceneExtent& x, int side) {
    if (s.kind == ConicKind::Ellipse) return 0.0;
    // Along the branch z = centre.z + side a cosh t along.z.
    const double rise = side * s.along.z;
    // A rising branch is limited by the top, a falling one by the bottom. A ratio of 1 or less
    // means that not even the vertex has room beyond it, and the reach is 0.
    const double room = rise > 0.0 ? x.top - s.centre.z : s.centre.z - x.bottom;
    const double c = room / (s.a * std::abs(rise));
    return c > 1.0 ? std::acosh(c) : 0.0;
}

bool Hidden(const DandelinScene& s, const SceneExtent& x, ViewDirection v, Vec3 p) {
    const Vec3 w = TowardsViewer(v);
    const double tiny = OnSurface * (s.a + s.e + Length(p));
    for (const DandelinSphere& sphere : s.spheres) {
        const Vec3 d = p - sphere.centre;
        const double outside = Length(d) - sphere.radius;
        const double along = Dot(d, w);
        // Points on a sphere are decided by the side they face, since rounding would make the ray
        // test below unreliable for a crossing at t near 0.
        if (std::abs(outside) <= tiny) {
            if (along < -tiny) return true; // on the sphere's far side
            continue;
        }
        // The ray p + t w meets the sphere at t = -along ± root; hidden when the far one lies
        // ahead.
        const double disc = along * along - (Dot(d, d) - sphere.radius * sphere.radius);
        // The far crossing is tested, so a point inside the sphere is hidden too. The quadratic
        // has no leading factor because w has length 1.
        if (disc > 0.0 && -along + std::sqrt(disc) > tiny) return true;
    }
    const double aside = s.offset - Dot(s.normal, p);
    const double facing = Dot(s.normal, w);
    // Skips points on the plane and views along it, where the division by facing would fail.
    if (std::abs(aside) > tiny && std::abs(facing) > 1e-12) {
        const double t = aside / facing;
        if (t > 0.0) {
            const Vec3 y = p + t * w - s.centre;
            const double px = Dot(y, s.along), py = Dot(y, s.across);
            // Only the drawn rectangle hides; a crossing of the plane outside it leaves the point
            // visible.
            if (px >= x.xMin && px <= x.xMax && std::abs(py) <= x.yMax) return true;
        }
    }
    return false;
}
