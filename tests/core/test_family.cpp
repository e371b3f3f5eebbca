// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/family.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double PixelsPerUnit = 50.0;
constexpr double HalfPixel = 0.5 / PixelsPerUnit;

const std::vector<double>& Eccentricities() {
    static const std::vector<double> eps = {0.0, 0.5, 0.95, 1.0, 1.05, 2.0};
    return eps;
}

// Every point the figure gives, of both halves and by the polar angle, within a wide window.
std::vector<FamilyPoint> CurvePoints(const FocusDirectrix& f) {
    std::vector<FamilyPoint> points;
    for (int i = -400; i <= 400; ++i) {
        const double y = i * 0.05;
        if (const auto x = NearBranchX(f, y)) points.push_back({*x, y});
        if (const auto x = FarBranchX(f, y)) points.push_back({*x, y});
    }
    for (int deg = -179; deg <= 179; ++deg)
        if (const auto p = PolarPoint(f, deg * Pi / 180)) points.push_back(*p);
    return points;
}

TEST(Family, EveryPointHasPfEqualToEpsTimesPlWithinHalfAPixel) {
    for (const double eps : Eccentricities()) {
        SCOPED_TRACE(eps);
        const FocusDirectrix f{eps, 2.0};
        const auto points = CurvePoints(f);
        ASSERT_GT(points.size(), 300u);
        for (const FamilyPoint p : points) {
            const double pf = std::hypot(p.x, p.y);
            if (eps == 0.0) {
                EXPECT_NEAR(pf, 2.0, HalfPixel) << p.x << " " << p.y; // the circle about F
                continue;
            }
            const double pl = std::fabs(p.x + 2.0 / eps); // L is the line x = -p/ε
            EXPECT_NEAR(pf, eps * pl, HalfPixel) << p.x << " " << p.y;
        }
    }
}

TEST(Family, DistancesAxesAndKindFollowFromEpsAndP) {
    struct Row {
        double eps;
        FamilyKind kind;
        const char* text;
    };
    const Row rows[] = {
        {0.0, FamilyKind::Circle, "Kreis"},        {0.5, FamilyKind::Ellipse, "Ellipse"},
        {0.95, FamilyKind::Ellipse, "Ellipse"},    {1.0, FamilyKind::Parabola, "Parabel"},
        {1.05, FamilyKind::Hyperbola, "Hyperbel"}, {2.0, FamilyKind::Hyperbola, "Hyperbel"},
    };
    const double p = 2.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.eps);
        const FocusDirectrix f{r.eps, p};
        EXPECT_EQ(KindOf(f), r.kind);
        EXPECT_EQ(KindText(KindOf(f)), r.text);
        EXPECT_DOUBLE_EQ(NearVertexDistance(f), p / (1 + r.eps));
        const auto d = DirectrixDistance(f);
        EXPECT_EQ(d.has_value(), r.eps > 0);
        if (d) {
            EXPECT_DOUBLE_EQ(*d, p / r.eps);
        }
        const auto axes = AxesOf(f);
        ASSERT_EQ(axes.has_value(), r.eps != 1.0);
        if (!axes) {
            // The parabola's vertex halfway between F and L.
            EXPECT_DOUBLE_EQ(NearVertexDistance(f), p / 2);
            EXPECT_DOUBLE_EQ(*NearBranchX(f, 0), -p / 2);
            continue;
        }
        const double k = std::fabs(1 - r.eps * r.eps);
        EXPECT_NEAR(axes->a, p / k, 1e-12);
        EXPECT_NEAR(axes->b, p / std::sqrt(k), 1e-12);
        EXPECT_NEAR(axes->e, r.eps * p / k, 1e-12);
        // S is a vertex: a - e from F on the near side; F2 lies beyond the centre.
        EXPECT_NEAR(std::fabs(axes->a - axes->e), NearVertexDistance(f), 1e-9);
        EXPECT_NEAR(axes->secondFocusX, r.eps < 1 ? 2 * axes->e : -2 * axes->e, 1e-9);
        if (r.eps > 0) {
            // The second directrix is the first mirrored in the centre.
            EXPECT_NEAR(*axes->secondDirectrixX - axes->centreX, axes->centreX + *d, 1e-9);
        }
    }
}

TEST(Family, PolarPointsLieAtRadiusPOverOnePlusEpsCosPhi) {
    for (const double eps : Eccentricities()) {
        SCOPED_TRACE(eps);
        const FocusDirectrix f{eps, 2.0};
        for (int deg = -180; deg <= 180; deg += 15) {
            const double phi = deg * Pi / 180;
            const double denominator = 1 + eps * std::cos(phi);
            const auto r = PolarRadius(f, phi);
            const auto p = PolarPoint(f, phi);
            ASSERT_EQ(r.has_value(), denominator > 1e-12) << deg;
            ASSERT_EQ(p.has_value(), r.has_value());
            if (!r) {
                EXPECT_GE(std::fabs(phi), PolarAngleLimit(f) - 1e-12);
                continue;
            }
            EXPECT_NEAR(*r, 2.0 / denominator, 1e-12);
            EXPECT_NEAR(DistanceToFocus(*p), *r, 1e-9);
            EXPECT_LT(std::fabs(phi), PolarAngleLimit(f) + 1e-12);
        }
        // φ = 0 points to S, φ = 90° straight down from F (y up), at the semi-latus rectum.
        EXPECT_NEAR(PolarPoint(f, 0)->x, -NearVertexDistance(f), 1e-12);
        EXPECT_NEAR(PolarPoint(f, Pi / 2)->y, -2.0, 1e-12);
    }
}

// With S kept, the near branch in sight changes by little between neighbouring ε: no jump of
// the curve as it passes the parabola, either way.
TEST(Family, NearBranchMovesContinuouslyThroughTheParabola) {
    const double q = 1.0;
    FocusDirectrix f{0.9, 1.9 * q};
    const double threePixels = 3.0 / PixelsPerUnit;
    std::vector<double> previous;
    for (int step = 0; step <= 200; ++step) {
        const double eps = 0.9 + step * 0.001;
        f = WithEpsKeepingVertex(f, eps);
        ASSERT_NEAR(NearVertexDistance(f), q, 1e-12);
        // The region about S: heights up to 4 units, 8 times q.
        std::vector<double> xs;
        for (int i = -80; i <= 80; ++i) xs.push_back(NearBranchX(f, i * 0.05).value());
        for (std::size_t i = 0; i < previous.size(); ++i)
            ASSERT_LT(std::fabs(xs[i] - previous[i]), threePixels) << eps << " " << i;
        previous = xs;
    }
    EXPECT_EQ(KindOf(WithEpsKeepingVertex(f, 1.0)), FamilyKind::Parabola);
}

TEST(Family, DragsChangeEpsAtTheSamePOrPAtTheSameEps) {
    const FocusDirectrix f{1.0, 2.0};
    // S at q gives ε = p/q - 1, kept within 0 .. the largest ε.
    struct Row {
        double q, eps;
    };
    for (const Row r : {Row{1.0, 1.0}, Row{0.8, 1.5}, Row{1.25, 0.6}, Row{2.0, 0.0}, Row{5.0, 0.0},
                        Row{0.1, FamilyEpsMaximum}, Row{-1.0, FamilyEpsMaximum}}) {
        SCOPED_TRACE(r.q);
        const FocusDirectrix g = WithVertexAt(f, r.q);
        EXPECT_NEAR(g.eps, r.eps, 1e-12);
        EXPECT_EQ(g.p, f.p);
    }
    // L at d gives p = ε·d; the circle has no directrix to drag.
    EXPECT_NEAR(WithDirectrixAt({0.5, 2.0}, 6.0).p, 3.0, 1e-12);
    EXPECT_EQ(WithDirectrixAt({0.5, 2.0}, 6.0).eps, 0.5);
    EXPECT_EQ(WithDirectrixAt({0.0, 2.0}, 6.0), (FocusDirectrix{0.0, 2.0}));
    EXPECT_EQ(WithDirectrixAt({0.5, 2.0}, -3.0).p, FamilyPMinimum);
    EXPECT_EQ(Limited({std::nan(""), std::nan("")}), FocusDirectrix{});
}

TEST(Family, SweepRunsBetweenZeroAndTheTopSlowingAtTheParabola) {
    Sweep s{WithEpsKeepingVertex({0.0, 1.0}, 0.0), true};
    const double q = NearVertexDistance(s.figure);
    bool sawParabola = false;
    double top = 0;
    int turns = 0;
    double stepAwayFromOne = 0, stepAtOne = 1;
    for (int i = 0; i < 2000; ++i) {
        const Sweep next = SweepStep(s, 0.02);
        const double moved = std::fabs(next.figure.eps - s.figure.eps);
        if (std::fabs(s.figure.eps - 0.5) < 0.02) stepAwayFromOne = moved;
        if (s.figure.eps == 1.0) stepAtOne = std::min(stepAtOne, moved);
        sawParabola = sawParabola || next.figure.eps == 1.0;
        if (next.rising != s.rising) ++turns;
        top = std::max(top, next.figure.eps);
        ASSERT_GE(next.figure.eps, 0.0);
        ASSERT_NEAR(NearVertexDistance(next.figure), q, 1e-12); // S stays
        s = next;
    }
    EXPECT_TRUE(sawParabola);
    EXPECT_EQ(top, FamilySweepTop);
    EXPECT_GE(turns, 4);
    EXPECT_NEAR(stepAwayFromOne, 0.02, 1e-12);
    EXPECT_LT(stepAtOne, 0.005);
}

TEST(Family, SwitchingFormsKeepsTheCurve) {
    // The centre form's ellipse a = 5, b = 4, e = 3 and hyperbola a = 3, b = 4, e = 5.
    struct Row {
        ConicKind kind;
        double a, b, e;
    };
    for (const Row r : {Row{ConicKind::Ellipse, 5, 4, 3}, Row{ConicKind::Hyperbola, 3, 4, 5},
                        Row{ConicKind::Ellipse, 2, 2, 0}}) {
        SCOPED_TRACE(r.a);
        const auto f = FromCentreForm(r.a, r.b, r.e);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->eps, r.e / r.a, 1e-12);
        EXPECT_NEAR(f->p, r.b * r.b / r.a, 1e-12);
        const CentreForm back = ToCentreForm(*f, 8.0);
        EXPECT_EQ(back.kind, r.kind);
        EXPECT_NEAR(back.a, r.a, 1e-9);
        EXPECT_NEAR(back.b, r.b, 1e-9);
        EXPECT_NEAR(back.e, r.e, 1e-9);
        EXPECT_EQ(back.note, "");
    }
    EXPECT_FALSE(FromCentreForm(0, 3, 2));
    // The parabola p = 2 comes back as the ellipse of the same p and S with a = 8.
    const CentreForm c = ToCentreForm({1.0, 2.0}, 8.0);
    EXPECT_EQ(c.kind, ConicKind::Ellipse);
    EXPECT_NEAR(c.a, 8.0, 1e-12);
    EXPECT_NEAR(c.b * c.b / c.a, 2.0, 1e-12);
    EXPECT_NEAR(c.a - c.e, 1.0, 0.1); // S near where the parabola has it
    EXPECT_EQ(
        c.note,
        "Die Parabel hat keinen Mittelpunkt; gezeigt wird die nächste Ellipse mit ε = 0,866.");
}

TEST(Family, ReadoutsEquationsAndProbeInGerman) {
    struct Row {
        FocusDirectrix f;
        std::vector<std::string> readouts;
        std::vector<std::string> equations;
    };
    const Row rows[] = {
        {{1.0, 2.0},
         {"Parabel", "ε = 1", "p = 2", "a = -", "b = -", "e = -", "PF = 2", "PL = 2"},
         {"y² = 4x", "r = 2 / (1 + 1·cos φ)"}},
        {{0.5, 2.0},
         {"Ellipse", "ε = 0,5", "p = 2", "a = 2,67", "b = 2,31", "e = 1,33", "PF = 2", "PL = 4"},
         {"x²/2,67² + y²/2,31² = 1", "r = 2 / (1 + 0,5·cos φ)"}},
        {{2.0, 3.0},
         {"Hyperbel", "ε = 2", "p = 3", "a = 1", "b = 1,73", "e = 2", "PF = 3", "PL = 1,5"},
         {"x²/1² − y²/1,73² = 1", "r = 3 / (1 + 2·cos φ)"}},
        {{0.0, 1.5},
         {"Kreis", "ε = 0", "p = 1,5", "a = 1,5", "b = 1,5", "e = 0", "PF = 1,5", "PL = -"},
         {"x²/1,5² + y²/1,5² = 1", "r = 1,5 / (1 + 0·cos φ)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.readouts[0]);
        // P at φ = 90°: PF = p, and PL = p / ε.
        const auto p = PolarPoint(r.f, Pi / 2);
        EXPECT_EQ(FamilyReadouts(r.f, p), r.readouts);
        EXPECT_EQ(FamilyEquations(r.f), r.equations);
        const auto probe = FamilyProbeText(r.f, *p);
        EXPECT_EQ(probe.has_value(), r.f.eps > 0);
        if (probe) {
            EXPECT_EQ(*probe, "PF : PL = " + EpsText(r.f.eps) + " = ε");
        }
    }
    EXPECT_EQ(FamilyReadouts({1.0, 2.0}, std::nullopt)[6], "PF = -");
    EXPECT_EQ(EpsText(0.9996), "1");
    EXPECT_EQ(EpsText(1.05), "1,05");
}

} // namespace
