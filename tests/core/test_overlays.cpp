// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drag.h"
#include "core/figure.h"
#include "core/geometry.h"
#include "core/overlays.h"
#include "tests/support/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int M = 331;
constexpr long double Pi = 3.14159265358979323846L;

// A conic by its semi-axes in pixels, with its foci at O -+ e where e^2 = a^2 - b^2 for the
// ellipse and a^2 + b^2 for the hyperbola.
struct Conic {
    ConicKind kind;
    int a, b;
};

double FocalDistance(const Conic& c) {
    const long double a2 = static_cast<long double>(c.a) * c.a;
    const long double b2 = static_cast<long double>(c.b) * c.b;
    return static_cast<double>(sqrtl(c.kind == ConicKind::Ellipse ? a2 - b2 : a2 + b2));
}

// The point of the parametric form at parameter r (radians) in square coordinates, written out
// here: (a cos r, -b sin r) or (a cosh r, -b sinh r) from O.
void Parametric(const Conic& c, long double r, long double& x, long double& y) {
    if (c.kind == ConicKind::Ellipse) {
        x = M + c.a * cosl(r);
        y = M - c.b * sinl(r);
    } else {
        x = M + c.a * coshl(r);
        y = M - c.b * sinhl(r);
    }
}

long double ParameterOf(const Conic& c, int degrees) {
    const int turned = c.kind == ConicKind::Hyperbola && degrees > 180 ? degrees - 360 : degrees;
    return turned * Pi / 180;
}

const std::vector<Conic>& SweptConics() {
    // Whole-number foci (3-4-5, 5-12-13, 8-15-17, 20-21-29 triangles) and foci off the pixels.
    static const std::vector<Conic> conics = {
        {ConicKind::Ellipse, 250, 150},   {ConicKind::Ellipse, 130, 50},
        {ConicKind::Ellipse, 170, 80},    {ConicKind::Ellipse, 290, 210},
        {ConicKind::Ellipse, 224, 192},   {ConicKind::Ellipse, 301, 7},
        {ConicKind::Ellipse, 2, 1},       {ConicKind::Ellipse, 40000, 39999},
        {ConicKind::Hyperbola, 150, 200}, {ConicKind::Hyperbola, 50, 120},
        {ConicKind::Hyperbola, 150, 80},  {ConicKind::Hyperbola, 210, 200},
        {ConicKind::Hyperbola, 224, 3},   {ConicKind::Hyperbola, 1, 300},
        {ConicKind::Hyperbola, 97, 97},
    };
    return conics;
}

} // namespace

// Over every whole anomaly: the tangent is the derivative of the parametric form (against a
// central difference of the form written out above), perpendicular to the gradient of the
// normal form x^2/a^2 +- y^2/b^2 (y up), and makes equal angles with PF1 and PF2.
TEST(TangentOverlay, FollowsTheCurveAndReflectsOneFocusIntoTheOther) {
    for (const Conic& c : SweptConics()) {
        const double e = FocalDistance(c);
        const RealPoint f1{M - e, M}, f2{M + e, M};
        const bool ellipse = c.kind == ConicKind::Ellipse;
        for (int degrees = 0; degrees <= 360; ++degrees) {
            SCOPED_TRACE(testing::Message() << (ellipse ? "ellipse" : "hyperbola") << " a " << c.a
                                            << " b " << c.b << " at " << degrees);
            const auto t = TangentAt(c.kind, c.a, c.b, degrees, M, f1, f2);
            ASSERT_TRUE(t.has_value());

            const long double r = ParameterOf(c, degrees);
            long double x0, y0, x1, y1, px, py;
            const long double h = 1e-6L;
            Parametric(c, r - h, x0, y0);
            Parametric(c, r + h, x1, y1);
            Parametric(c, r, px, py);
            EXPECT_NEAR(t->p.x, px, 1e-9 * std::max(1.0L, fabsl(px)));
            EXPECT_NEAR(t->p.y, py, 1e-9 * std::max(1.0L, fabsl(py)));
            const long double dl = hypotl(x1 - x0, y1 - y0);
            const long double dx = (x1 - x0) / dl, dy = (y1 - y0) / dl;
            EXPECT_NEAR(std::hypot(t->tangent.x, t->tangent.y), 1.0, 1e-12);
            // Same direction as the difference, not only the same line.
            EXPECT_NEAR(t->tangent.x, dx, 1e-7);
            EXPECT_NEAR(t->tangent.y, dy, 1e-7);

            const long double u = px - M, v = M - py;
            const long double gx = u / (static_cast<long double>(c.a) * c.a);
            // d/dy = -d/dv on screen.
            const long double gy = (ellipse ? -v : v) / (static_cast<long double>(c.b) * c.b);
            const long double gl = hypotl(gx, gy);
            EXPECT_NEAR(static_cast<double>((t->tangent.x * gx + t->tangent.y * gy) / gl), 0.0,
                        1e-12);
            EXPECT_NEAR(t->normal.x * t->tangent.x + t->normal.y * t->tangent.y, 0.0, 1e-15);
            // The normal points to O's side of the tangent.
            EXPECT_GE(t->normal.x * (M - px) + t->normal.y * (M - py), 0.0);

            EXPECT_NEAR(t->angle[0], t->angle[1], 1e-9);
            // The angle against the formula of the dot product, from P and the focus.
            for (int i = 0; i < 2; ++i) {
                const RealPoint f = i == 0 ? f1 : f2;
                const long double fl = hypotl(f.x - px, f.y - py);
                const long double cosine =
                    fabsl(((f.x - px) * t->tangent.x + (f.y - py) * t->tangent.y) / fl);
                EXPECT_NEAR(t->angle[i], static_cast<double>(acosl(std::min(1.0L, cosine))), 1e-6);
            }
            // The ellipse's tangent bisects the outer angle (the foci's sides of the tangent run
            // opposite ways), the hyperbola's the angle F1 P F2 (the same way); undecided where
            // the tangent is perpendicular to both focal radii.
            if (t->angle[0] < Pi / 2 - 1e-6) {
                const double along = t->tangentSide[0].x * t->tangentSide[1].x +
                                     t->tangentSide[0].y * t->tangentSide[1].y;
                EXPECT_NEAR(along, ellipse ? -1.0 : 1.0, 1e-12);
            }
        }
    }
}

TEST(TangentOverlay, AtTheVerticesItIsPerpendicularToTheAxis) {
    // At A (0 degrees) the tangent is vertical and points up on screen (P turns counter-clockwise
    // on screen), at B (90 degrees) of the ellipse horizontal and pointing left.
    const auto e0 = TangentAt(ConicKind::Ellipse, 224, 192, 0, M, {215, M}, {447, M});
    ASSERT_TRUE(e0.has_value());
    EXPECT_NEAR(e0->tangent.x, 0.0, 1e-15);
    EXPECT_NEAR(e0->tangent.y, -1.0, 1e-15);
    EXPECT_NEAR(e0->normal.x, -1.0, 1e-15);
    EXPECT_NEAR(e0->angle[0], static_cast<double>(Pi / 2), 1e-12);
    const auto e90 = TangentAt(ConicKind::Ellipse, 224, 192, 90, M, {215, M}, {447, M});
    ASSERT_TRUE(e90.has_value());
    EXPECT_NEAR(e90->tangent.x, -1.0, 1e-15);
    EXPECT_NEAR(e90->tangent.y, 0.0, 1e-15);
    EXPECT_NEAR(e90->normal.y, 1.0, 1e-15);
    const auto h0 = TangentAt(ConicKind::Hyperbola, 150, 200, 0, M, {81, M}, {581, M});
    ASSERT_TRUE(h0.has_value());
    EXPECT_NEAR(h0->tangent.x, 0.0, 1e-15);
    EXPECT_NEAR(h0->tangent.y, -1.0, 1e-15);
}

TEST(Overlays, NoneForADegenerateFigure) {
    struct Case {
        ConicKind kind;
        int a, b;
    };
    const Case cases[] = {{ConicKind::Hyperbola, 0, 120},
                          {ConicKind::Hyperbola, 150, 0},
                          {ConicKind::Hyperbola, 0, 0},
                          {ConicKind::Ellipse, 150, 0},
                          {ConicKind::Ellipse, 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b);
        for (int degrees : {0, 45, 200}) {
            EXPECT_FALSE(TangentAt(c.kind, c.a, c.b, degrees, M, {200, M}, {462, M}).has_value());
            EXPECT_FALSE(VertexCirclesAt(c.kind, c.a, c.b, degrees, M).has_value());
        }
        EXPECT_FALSE(Asymptotes(c.kind, c.a, c.b, M).has_value());
    }
}

// y = +-(b/a) x through O with y up: on screen the first rises to the right, the second falls.
// The branch approaches them: the point (a cosh t, b sinh t) lies a b e^-t / sqrt(a^2 + b^2)
// from the line b x - a y = 0.
TEST(AsymptoteOverlay, SlopesBOverAThroughOAndTheBranchApproachesThem) {
    const int sizes[][2] = {{150, 200}, {50, 120}, {224, 3}, {1, 300}, {97, 97}, {-150, -200}};
    for (const auto& size : sizes) {
        const int a = size[0], b = size[1];
        SCOPED_TRACE(testing::Message() << "a " << a << " b " << b);
        const auto lines = Asymptotes(ConicKind::Hyperbola, a, b, M);
        ASSERT_TRUE(lines.has_value());
        const double slope = std::abs(static_cast<double>(b) / a);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ((*lines)[i].at.x, M);
            EXPECT_EQ((*lines)[i].at.y, M);
            ASSERT_GT((*lines)[i].direction.x, 0.0);
        }
        // Screen slope dy/dx: the first line goes up (negative y) to the right.
        EXPECT_NEAR((*lines)[0].direction.y / (*lines)[0].direction.x, -slope, 1e-15 * slope);
        EXPECT_NEAR((*lines)[1].direction.y / (*lines)[1].direction.x, slope, 1e-15 * slope);

        const long double la = std::abs(a), lb = std::abs(b);
        for (int degrees : {30, 90, 150, 180}) {
            const RealPoint p =
                AnomalyPoint(ConicKind::Hyperbola, std::abs(a), std::abs(b), degrees, M);
            const RealLine& up = (*lines)[0];
            const long double dl = hypotl(up.direction.x, up.direction.y);
            const long double distance =
                fabsl((p.x - up.at.x) * up.direction.y - (p.y - up.at.y) * up.direction.x) / dl;
            const long double expected =
                la * lb * expl(-degrees * Pi / 180) / sqrtl(la * la + lb * lb);
            EXPECT_NEAR(static_cast<double>(distance), static_cast<double>(expected),
                        1e-9 * std::max(la, lb));
        }
    }
    EXPECT_FALSE(Asymptotes(ConicKind::Ellipse, 224, 192, M).has_value());
}

// The ray at T meets the circle of radius a at (a cos T, a sin T) and the one of radius b at
// (b cos T, b sin T) from O, y up; P takes x from the first and y from the second.
TEST(VertexCircleOverlay, RayPointsOnTheCirclesGiveP) {
    const int sizes[][2] = {{224, 192}, {250, 150}, {130, 50}, {50, 130}, {2, 1}};
    for (const auto& size : sizes) {
        const int a = size[0], b = size[1];
        for (int degrees = 0; degrees <= 360; degrees += 5) {
            SCOPED_TRACE(testing::Message() << "a " << a << " b " << b << " at " << degrees);
            const auto v = VertexCirclesAt(ConicKind::Ellipse, a, b, degrees, M);
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(v->centre.x, M);
            EXPECT_EQ(v->centre.y, M);
            EXPECT_EQ(v->radiusA, a);
            EXPECT_EQ(v->radiusB, b);
            const long double r = degrees * Pi / 180;
            EXPECT_NEAR(v->onA.x, M + a * cosl(r), 1e-9);
            EXPECT_NEAR(v->onA.y, M - a * sinl(r), 1e-9);
            EXPECT_NEAR(v->onB.x, M + b * cosl(r), 1e-9);
            EXPECT_NEAR(v->onB.y, M - b * sinl(r), 1e-9);
            EXPECT_NEAR(std::hypot(v->onA.x - M, v->onA.y - M), a, 1e-9);
            EXPECT_NEAR(std::hypot(v->onB.x - M, v->onB.y - M), b, 1e-9);
            // O, onB and onA on one ray: parallel and the same way.
            const double cross = (v->onA.x - M) * (v->onB.y - M) - (v->onA.y - M) * (v->onB.x - M);
            EXPECT_NEAR(cross, 0.0, 1e-9 * a * b);
            EXPECT_GE((v->onA.x - M) * (v->onB.x - M) + (v->onA.y - M) * (v->onB.y - M), 0.0);
            // P is the applet's P, and it lies on the ellipse.
            const RealPoint p = AnomalyPoint(ConicKind::Ellipse, a, b, degrees, M);
            EXPECT_NEAR(v->p.x, p.x, 1e-9);
            EXPECT_NEAR(v->p.y, p.y, 1e-9);
            const double u = (v->p.x - M) / a, w = (v->p.y - M) / b;
            EXPECT_NEAR(u * u + w * w, 1.0, 1e-12);
        }
    }
    EXPECT_FALSE(VertexCirclesAt(ConicKind::Hyperbola, 150, 200, 45, M).has_value());
}

// The read-outs show a and b as |OA| / 50 and |OB| / 50 with two decimals.
TEST(EquationOverlay, NormalFormWithTheShownSemiAxes) {
    struct Case {
        const char* name;
        AppletState s;
        const char* text;
    };
    AppletState dragged = DesignFigure();
    // A dragged to 250 pixels left of O: B goes to 331 - round(sqrt(250^2 - 116^2)) = 331 - 221.
    ApplyDrag(dragged, PointA, 50 + 331 - 250, 331);
    ASSERT_EQ(dragged.B().y, 331 - 221);
    const Case cases[] = {
        // A 224, B 192 and F1 116 pixels from O: 224^2 - 116^2 = 192.4^2.
        {"set-up", Figure(M, -224, -192, -116), "x²/4,48² + y²/3,84² = 1"},
        {"dragged", dragged, "x²/5² + y²/4,42² = 1"},
        {"hyperbola", Figure(M, -150, -200, -250), "x²/3² − y²/4² = 1"},
        {"hyperbola right", Figure(M, 123, -77, 145), "x²/2,46² − y²/1,54² = 1"},
        {"B on O", Figure(M, -224, 0, -224), "-"},
        {"A on O", Figure(M, 0, -120, -120), "-"},
        {"one pixel", Figure(M, -1, -1, 1), "x²/0,02² − y²/0,02² = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConicOffsets o = OffsetsOf(c.s, M);
        const ConicQuantities q = QuantitiesOf(c.s, M, {M, M});
        EXPECT_EQ(EquationText(KindOf(o.ax, o.fx), q.semiAxisA, q.semiAxisB), c.text);
    }
}

TEST(ClipLine, EndsOnTheEdgesOfTheRectangle) {
    // Through (100, 50) with slope 1/2 in 400 x 300: x = 0 at y = 0, x = 400 at y = 200.
    const auto slope = ClipLine({{100, 50}, {2, 1}}, 400, 300);
    ASSERT_TRUE(slope.has_value());
    EXPECT_NEAR((*slope)[0].x, 0, 1e-12);
    EXPECT_NEAR((*slope)[0].y, 0, 1e-12);
    EXPECT_NEAR((*slope)[1].x, 400, 1e-12);
    EXPECT_NEAR((*slope)[1].y, 200, 1e-12);
    // Steep: y = 0 at x = 190, y = 300 at x = 220.
    const auto steep = ClipLine({{200, 100}, {-1, -10}}, 400, 300);
    ASSERT_TRUE(steep.has_value());
    EXPECT_NEAR(std::min((*steep)[0].x, (*steep)[1].x), 190, 1e-12);
    EXPECT_NEAR(std::max((*steep)[0].x, (*steep)[1].x), 220, 1e-12);
    const auto level = ClipLine({{-50, 30}, {1, 0}}, 400, 300);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ((*level)[0].x, 0);
    EXPECT_EQ((*level)[1].x, 400);
    EXPECT_EQ((*level)[1].y, 30);
    EXPECT_FALSE(ClipLine({{-50, 330}, {1, 0}}, 400, 300).has_value());
    EXPECT_FALSE(ClipLine({{-10, 0}, {-1, 1}}, 400, 300).has_value());
    EXPECT_FALSE(ClipLine({{10, 10}, {0, 0}}, 400, 300).has_value());
}
