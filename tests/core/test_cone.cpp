// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/cone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Conic {
    const char* name;
    ConicKind kind;
    double a, e; // axis units
};

// Ellipses from the circle to nearly a parabola; hyperbolas from just above 1 to A one pixel
// (1/50 unit) from O with F1 at the right edge of the design size's drawing area (444 pixels).
constexpr Conic Conics[] = {
    {"circle", ConicKind::Ellipse, 3.0, 0.0},
    {"ellipse 0.5", ConicKind::Ellipse, 4.0, 2.0},
    {"ellipse 0.95", ConicKind::Ellipse, 4.0, 3.8},
    {"hyperbola 1.05", ConicKind::Hyperbola, 2.0, 2.1},
    {"hyperbola 1.667", ConicKind::Hyperbola, 3.0, 5.0},
    {"hyperbola 5", ConicKind::Hyperbola, 1.0, 5.0},
    {"hyperbola 444", ConicKind::Hyperbola, 0.02, 8.88},
};

double Distance(Vec3 p, Vec3 q) {
    return Length(p - q);
}

// Within 1e-9 of the scene's size.
double Tolerance(const DandelinScene& s) {
    return 1e-9 * (1.0 + s.a + s.e + s.apexDistance + s.spheres[1].radius);
}

// The numbers of the cone: ε = cos β / cos α and, with r1, r2 the radii,
//   ellipse:   (r2 - r1) / tan α = 2a,  2e = sqrt(((r2 - r1) / sin α)^2 - (r1 + r2)^2)
//   hyperbola: (r1 + r2) / tan α = 2a,  2e = sqrt(((r1 + r2) / sin α)^2 - (r2 - r1)^2)
// since the centres lie on the axis (r / sin α from the apex), the circles of contact r / tan α
// along every generator, and the centres on opposite sides of the plane for the ellipse and on
// one side for the hyperbola.
TEST(Cone, AnglesAndRadiiGiveTheConic) {
    for (const Conic& c : Conics) {
        SCOPED_TRACE(c.name);
        const auto s = DandelinFor(c.kind, c.a, c.e, 1);
        ASSERT_TRUE(s);
        const double tol = Tolerance(*s);
        const double alpha = s->angles.alpha, beta = s->angles.beta;
        EXPECT_NEAR(std::cos(beta) / std::cos(alpha), c.e / c.a, 1e-9);
        EXPECT_LE(std::cos(alpha), std::min(1.0, c.a / c.e) + 1e-15);
        const double r1 = s->spheres[0].radius, r2 = s->spheres[1].radius;
        const bool ellipse = c.kind == ConicKind::Ellipse;
        const double along = ellipse ? r2 - r1 : r1 + r2;
        const double across = ellipse ? r1 + r2 : r2 - r1;
        EXPECT_NEAR(along / std::tan(alpha), 2 * c.a, tol);
        EXPECT_NEAR(std::sqrt(std::pow(along / std::sin(alpha), 2) - across * across), 2 * c.e,
                    tol);
        // The apex lies apexDistance from the plane.
        EXPECT_NEAR(std::abs(s->offset), s->apexDistance, tol);
        // For the ellipse both spheres in the upper nappe, for the hyperbola one in each.
        EXPECT_GT(s->spheres[0].centre.z, 0.0);
        EXPECT_EQ(s->spheres[1].centre.z > 0.0, ellipse);
    }
}

// Each focus is the sphere's point of contact: on the plane, r from the centre, the centre's
// foot; the circle of contact lies on the cone and on the sphere. The foci lie e from the
// conic's centre on the side `f1Side` gives F1.
TEST(Cone, SpheresTouchThePlaneAtTheFociAndTheConeAlongTheirCircles) {
    for (const Conic& c : Conics) {
        for (int side : {1, -1}) {
            SCOPED_TRACE(std::string(c.name) + (side > 0 ? " F1 right" : " F1 left"));
            const auto s = DandelinFor(c.kind, c.a, c.e, side);
            ASSERT_TRUE(s);
            const double tol = Tolerance(*s);
            for (int i = 0; i < 2; ++i) {
                const DandelinSphere& sphere = s->spheres[i];
                EXPECT_NEAR(Dot(s->normal, sphere.focus), s->offset, tol);
                EXPECT_NEAR(Distance(sphere.focus, sphere.centre), sphere.radius, tol);
                // Every sphere point other than the focus lies off the plane on the centre's
                // side: the distance of the centre from the plane is r.
                EXPECT_NEAR(std::abs(Dot(s->normal, sphere.centre) - s->offset), sphere.radius,
                            tol);
                for (double t : {0.0, 1.0, 2.5, 4.0}) {
                    const Vec3 q{sphere.circleRadius * std::cos(t),
                                 sphere.circleRadius * std::sin(t), sphere.circleZ};
                    EXPECT_NEAR(ConeDistance(*s, q), 0.0, tol);
                    EXPECT_NEAR(Distance(q, sphere.centre), sphere.radius, tol);
                }
            }
            const double x = side * c.e;
            EXPECT_NEAR(Distance(s->spheres[0].focus, OnPlane(*s, x, 0.0)), 0.0, tol);
            EXPECT_NEAR(Distance(s->spheres[1].focus, OnPlane(*s, -x, 0.0)), 0.0, tol);
        }
    }
}

// Tangents from P to a sphere are equally long: PF1 = PQ1 and PF2 = PQ2 along the generator
// through P, so PF1 + PF2 = Q1Q2 = 2a for the ellipse and |PF1 - PF2| = 2a for the hyperbola.
TEST(Cone, TangentLengthsFromP) {
    for (const Conic& c : Conics) {
        for (int degrees : {0, 45, 90, 200}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(degrees));
            const auto s = DandelinFor(c.kind, c.a, c.e, -1);
            ASSERT_TRUE(s);
            const Vec3 p = SectionPoint(*s, degrees);
            const auto q = GeneratorThrough(*s, p);
            ASSERT_TRUE(q);
            // Relative to the lengths, which grow with cosh for the hyperbola.
            const double tol = Tolerance(*s) * (1.0 + Length(p));
            const double pf1 = Distance(p, s->spheres[0].focus);
            const double pf2 = Distance(p, s->spheres[1].focus);
            EXPECT_NEAR(Distance(p, q->q1), pf1, tol);
            EXPECT_NEAR(Distance(p, q->q2), pf2, tol);
            EXPECT_NEAR(c.kind == ConicKind::Ellipse ? pf1 + pf2 : std::abs(pf1 - pf2), 2 * c.a,
                        tol);
            // Q1 and Q2 are on their circles.
            EXPECT_NEAR(q->q1.z, s->spheres[0].circleZ, tol);
            EXPECT_NEAR(std::hypot(q->q2.x, q->q2.y), s->spheres[1].circleRadius, tol);
        }
    }
}

// The conic's points at every anomaly lie on the cone and on the plane; with the anomaly's
// parametric form written out here.
TEST(Cone, SectionLiesOnConeAndPlane) {
    for (const Conic& c : Conics) {
        SCOPED_TRACE(c.name);
        const auto s = DandelinFor(c.kind, c.a, c.e, 1);
        ASSERT_TRUE(s);
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const Vec3 p = SectionPoint(*s, degrees);
            const double tol = Tolerance(*s) * (1.0 + Length(p));
            EXPECT_NEAR(ConeDistance(*s, p), 0.0, tol) << degrees;
            EXPECT_NEAR(Dot(s->normal, p), s->offset, tol) << degrees;
            const double t = (degrees > 180 ? degrees - 360 : degrees) * Pi / 180;
            const double b = std::sqrt(std::abs(c.a * c.a - c.e * c.e));
            const RealPoint q = SectionPointInPlane(*s, degrees);
            if (c.kind == ConicKind::Ellipse) {
                EXPECT_NEAR(q.x, c.a * std::cos(t), 1e-12);
                EXPECT_NEAR(q.y, b * std::sin(t), 1e-12);
            } else {
                EXPECT_NEAR(q.x, c.a * std::cosh(t), 1e-9 * std::cosh(t));
                EXPECT_NEAR(q.y, b * std::sinh(t), 1e-9 * std::cosh(t));
            }
        }
    }
}

// The plane of a circle of contact meets the plane in the directrix of that sphere's focus:
// a^2 / e from the centre on the focus's side. The circle has none.
TEST(Cone, DirectricesWhereThePlanesOfTheCirclesMeetThePlane) {
    for (const Conic& c : Conics) {
        SCOPED_TRACE(c.name);
        const auto s = DandelinFor(c.kind, c.a, c.e, -1);
        ASSERT_TRUE(s);
        if (c.e == 0.0) {
            EXPECT_FALSE(DirectrixX(*s, 0));
            continue;
        }
        const auto d1 = DirectrixX(*s, 0), d2 = DirectrixX(*s, 1);
        ASSERT_TRUE(d1 && d2);
        const double tol = 1e-9 * (1.0 + c.a * c.a / c.e);
        EXPECT_NEAR(*d1, -c.a * c.a / c.e, tol); // F1 lies left
        EXPECT_NEAR(*d2, c.a * c.a / c.e, tol);
    }
}

// No cone for A on O, ε = 1 (the plane touches the cone along a generator), a kind that does
// not fit a and e, or values that are not numbers.
TEST(Cone, NoSpheresForDegenerateFigures) {
    struct Case {
        ConicKind kind;
        double a, e;
    };
    const double nan = std::nan("");
    for (const Case& c : {Case{ConicKind::Hyperbola, 0.0, 3.0}, Case{ConicKind::Hyperbola, 3, 3},
                          Case{ConicKind::Ellipse, 3, 3}, Case{ConicKind::Ellipse, 3, 4},
                          Case{ConicKind::Hyperbola, 3, 2}, Case{ConicKind::Ellipse, nan, 1},
                          Case{ConicKind::Hyperbola, 1, INFINITY}}) {
        EXPECT_FALSE(DandelinFor(c.kind, c.a, c.e, 1)) << c.a << " " << c.e;
    }
    EXPECT_FALSE(ConeAnglesFor(-0.1));
    EXPECT_FALSE(ConeAnglesFor(nan));
}

// A sweep of F1 pixel by pixel through A at the design size (a = 135 pixels, e = 0..400): a cone
// for every figure but e = a, and α and β never change faster than √3 per unit of ε (their
// steepest slope, at ε = 1), so a drag moves the cone without jumps.
TEST(Cone, AnglesAreContinuousOverADragThroughA) {
    const int a = 135;
    std::optional<ConeAngles> last;
    for (int e = 0; e <= 400; ++e) {
        SCOPED_TRACE(e);
        const ConicKind kind = e < a ? ConicKind::Ellipse : ConicKind::Hyperbola;
        EXPECT_EQ(DandelinFor(kind, a / 50.0, e / 50.0, 1).has_value(), e != a);
        const auto angles = ConeAnglesFor(static_cast<double>(e) / a);
        ASSERT_TRUE(angles);
        EXPECT_GT(angles->alpha, 0.0);
        EXPECT_LT(angles->alpha, Pi / 2);
        EXPECT_GE(angles->beta, 0.0);
        EXPECT_LE(angles->beta, Pi / 2);
        if (last) {
            const double step = std::sqrt(3.0) / a + 1e-12;
            EXPECT_LE(std::abs(angles->alpha - last->alpha), step);
            EXPECT_LE(std::abs(angles->beta - last->beta), step);
        }
        last = angles;
    }
}

TEST(ConeView, TurningWrapsTheAzimuthAndKeepsTheElevation) {
    struct Case {
        ViewDirection from;
        double by, up;
        ViewDirection to;
    };
    for (const Case& c : {Case{{30, 15}, 10, 5, {40, 20}}, Case{{350, 0}, 20, 0, {10, 0}},
                          Case{{10, 80}, -30, 10, {340, 85}}, Case{{0, -80}, 0, -30, {0, -85}},
                          Case{{0, 0}, -720, 0, {0, 0}}}) {
        const ViewDirection v = Turned(c.from, c.by, c.up);
        EXPECT_NEAR(v.azimuth, c.to.azimuth, 1e-9);
        EXPECT_NEAR(v.elevation, c.to.elevation, 1e-9);
    }
}

// The view is a rotation: right, up and towards the viewer are orthonormal and right-handed,
// the axis points up at elevation 0 and the viewer looks along the axis from above at 90.
TEST(ConeView, ProjectionIsARotation) {
    for (const ViewDirection v : {ViewDirection{0, 0}, ViewDirection{30, 15},
                                  ViewDirection{200, -60}, ViewDirection{300, 85}}) {
        const Vec3 ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
        const ViewPoint px = Project(v, ex), py = Project(v, ey), pz = Project(v, ez);
        const Vec3 right{px.x, py.x, pz.x}, up{px.y, py.y, pz.y},
            toward{px.depth, py.depth, pz.depth};
        const Vec3 cross{right.y * up.z - right.z * up.y, right.z * up.x - right.x * up.z,
                         right.x * up.y - right.y * up.x};
        EXPECT_NEAR(Length(right), 1, 1e-12);
        EXPECT_NEAR(Length(up), 1, 1e-12);
        EXPECT_NEAR(Dot(right, up), 0, 1e-12);
        EXPECT_NEAR(Length(cross - toward), 0, 1e-12);
        EXPECT_NEAR(Length(toward - TowardsViewer(v)), 0, 1e-12);
        // The axis leans away by the elevation.
        EXPECT_NEAR(pz.y, std::cos(v.elevation * Pi / 180), 1e-12);
    }
}

// A sphere hides what lies behind it and the far half of its own circle of contact (from
// elevations within 90° of the generators' slope); the plane
// hides what lies behind its drawn rectangle only. Each is tested with the other taken away.
TEST(ConeView, SpheresAndThePlaneHide) {
    const auto s = DandelinFor(ConicKind::Ellipse, 4, 2, 1);
    ASSERT_TRUE(s);
    const SceneExtent full = ExtentOf(*s, s->centre);
    for (const ViewDirection v :
         {ViewDirection{0, 0}, ViewDirection{120, 40}, ViewDirection{250, -30}}) {
        SCOPED_TRACE(v.azimuth);
        const Vec3 w = TowardsViewer(v);
        // Without the plane.
        SceneExtent none = full;
        none.xMin = 1;
        none.xMax = -1;
        for (const DandelinSphere& sphere : s->spheres) {
            EXPECT_TRUE(Hidden(*s, none, v, sphere.centre - (sphere.radius + 0.1) * w));
            EXPECT_FALSE(Hidden(*s, none, v, sphere.centre + (sphere.radius + 0.1) * w));
            // The points of the circle of contact nearest and farthest from the viewer.
            const Vec3 flat{w.x, w.y, 0.0};
            const Vec3 out = (sphere.circleRadius / Length(flat)) * flat;
            const Vec3 mid{0, 0, sphere.circleZ};
            EXPECT_FALSE(Hidden(*s, none, v, mid + out));
            EXPECT_TRUE(Hidden(*s, none, v, mid - out));
        }
        // Without the spheres.
        DandelinScene bare = *s;
        for (DandelinSphere& sphere : bare.spheres) sphere.radius = 0;
        const double k = 0.05;
        const double towards = Dot(s->normal, w) > 0 ? 1 : -1;
        for (const RealPoint at : {RealPoint{0, full.yMax * 0.9}, RealPoint{full.xMin * 0.9, 0}}) {
            const Vec3 on = OnPlane(*s, at.x, at.y);
            EXPECT_FALSE(Hidden(bare, full, v, on));
            EXPECT_FALSE(Hidden(bare, full, v, on + (towards * k) * s->normal));
            // Behind the plane, and seen past its edge when the rectangle is moved away.
            const Vec3 behind = on - (towards * k) * s->normal;
            if (std::abs(Dot(s->normal, w)) > 0.2) {
                EXPECT_TRUE(Hidden(bare, full, v, behind));
            }
            SceneExtent aside = full;
            aside.xMin = full.xMax + 100;
            aside.xMax = full.xMax + 200;
            EXPECT_FALSE(Hidden(bare, aside, v, behind));
        }
    }
}

} // namespace
