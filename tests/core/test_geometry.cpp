// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "tests/support/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(ConicGeometry, DesignFigureAtFortyFiveDegrees) {
    const AppletState s = DesignFigure();
    const int m = 331;
    const ConicOffsets o = OffsetsOf(s, m);
    EXPECT_EQ(o.ax, -224);
    EXPECT_EQ(o.by, -192); // R(sqrt(224^2 - 116^2)) = R(191.62)
    EXPECT_EQ(o.fx, -116);
    ASSERT_EQ(KindOf(o.ax, o.fx), ConicKind::Ellipse);

    EXPECT_EQ(SecondFocus(s.F1(), m), (Point{447, 331}));

    const auto d = DirectrixOffset(o.ax, o.fx);
    ASSERT_TRUE(d.has_value());
    EXPECT_DOUBLE_EQ(*d, 50176.0 / 116.0); // 432.55...
    EXPECT_EQ(DirectrixHandle(*d, m), (Point{764, 20}));

    const RealPoint p = AnomalyPoint(ConicKind::Ellipse, 224, 192, s.Tb1Value, m);
    EXPECT_NEAR(p.x, 331 + 224 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(p.y, 331 - 192 * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(Rounded(p), (Point{489, 195}));

    const ConicQuantities q = QuantitiesOf(s, m, p);
    EXPECT_DOUBLE_EQ(q.semiAxisA, 4.48);
    EXPECT_DOUBLE_EQ(q.semiAxisB, 3.84);
    EXPECT_DOUBLE_EQ(q.eccentricity, 2.32);
    ASSERT_TRUE(q.numericalEccentricity.has_value());
    EXPECT_DOUBLE_EQ(*q.numericalEccentricity, 116.0 / 224.0);
    ASSERT_TRUE(q.halfParameter.has_value());
    EXPECT_NEAR(*q.halfParameter, 3.84 * 3.84 / 4.48 / 2, 1e-12);
    EXPECT_NEAR(q.pf1, std::hypot(p.x - 215, p.y - 331) / 50, 1e-12);
    EXPECT_NEAR(q.pf2, std::hypot(p.x - 447, p.y - 331) / 50, 1e-12);
    EXPECT_NEAR(q.po, std::hypot(p.x - 331, p.y - 331) / 50, 1e-12);
    EXPECT_NEAR(q.pf1, 6.123, 5e-4);
    EXPECT_NEAR(q.pf2, 2.845, 5e-4);
    EXPECT_NEAR(q.po, 4.172, 5e-4);
}

TEST(ConicGeometry, KindIsEllipseOnlyWhileFocusLiesInsideTheVertex) {
    struct Case {
        int ax, fx;
        ConicKind kind;
    };
    const Case cases[] = {
        {-224, -116, ConicKind::Ellipse},     {224, -116, ConicKind::Ellipse},
        {-224, 0, ConicKind::Ellipse},        {-224, 224, ConicKind::Hyperbola},
        {224, 224, ConicKind::Hyperbola},     {-224, -225, ConicKind::Hyperbola},
        {0, 50, ConicKind::Hyperbola},        {0, 0, ConicKind::Hyperbola},
        {-100331, 99669, ConicKind::Ellipse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ax " << c.ax << " fx " << c.fx);
        EXPECT_EQ(KindOf(c.ax, c.fx), c.kind);
    }
}

TEST(ConicGeometry, DirectrixLiesAwayFromTheFocus) {
    EXPECT_FALSE(DirectrixOffset(-224, 0).has_value());
    EXPECT_DOUBLE_EQ(*DirectrixOffset(-224, 116), -50176.0 / 116.0);
    EXPECT_DOUBLE_EQ(*DirectrixOffset(224, -116), 50176.0 / 116.0);
    EXPECT_DOUBLE_EQ(*DirectrixOffset(-50, 50), -50.0); // e = a: through the vertex
    EXPECT_DOUBLE_EQ(*DirectrixOffset(0, 70), 0.0);     // A at O: through O

    // Points at the clamping limits: ax^2 is far beyond 32 bits and must stay exact.
    EXPECT_DOUBLE_EQ(*DirectrixOffset(-200000, 1), -4e10);
    EXPECT_DOUBLE_EQ(*DirectrixOffset(200000, -3), 4e10 / 3);
    const Point far = DirectrixHandle(4e10, 331);
    EXPECT_GT(far.x, 100000000);
    EXPECT_EQ(far.y, 20);
}

TEST(ConicGeometry, AnomalyPointTurnsCounterClockwise) {
    const int m = 331, a = 224, b = 199;
    struct Case {
        ConicKind kind;
        int degrees;
        double x, y;
    };
    const double ch = std::cosh(M_PI), sh = std::sinh(M_PI);
    const double ch179 = std::cosh(179 * M_PI / 180), sh179 = std::sinh(179 * M_PI / 180);
    const Case cases[] = {
        {ConicKind::Ellipse, 0, m + a, m},
        {ConicKind::Ellipse, 90, m, m - b},
        {ConicKind::Ellipse, 180, m - a, m},
        {ConicKind::Ellipse, 270, m, m + b},
        {ConicKind::Ellipse, 360, m + a, m},
        {ConicKind::Hyperbola, 0, m + a, m},
        {ConicKind::Hyperbola, 360, m + a, m},
        {ConicKind::Hyperbola, 180, m + a * ch, m - b * sh},       // far right, above
        {ConicKind::Hyperbola, 181, m + a * ch179, m + b * sh179}, // far right, below
        {ConicKind::Hyperbola, 45, m + a * std::cosh(M_PI / 4), m - b * std::sinh(M_PI / 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.kind == ConicKind::Ellipse ? "ellipse " : "hyperbola ") << c.degrees);
        const RealPoint p = AnomalyPoint(c.kind, a, b, c.degrees, m);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
    }
    const RealPoint p0 = AnomalyPoint(ConicKind::Ellipse, a, b, 0, m);
    const RealPoint p360 = AnomalyPoint(ConicKind::Ellipse, a, b, 360, m);
    EXPECT_EQ(Rounded(p0), Rounded(p360));

    // A at O: P stays on the vertical line through O.
    EXPECT_EQ(AnomalyPoint(ConicKind::Hyperbola, 0, 70, 120, m).x, m);
}

// The hyperbola's point and curve need cosh and sinh accurate to the 64-bit mantissa of the
// desktop's long double in every build; the references are (e^x +- e^-x) / 2 to 40 digits.
TEST(ConicGeometry, HyperbolicFunctionsKeepTheExtendedPrecision) {
    struct Case {
        long double x, cosh, sinh;
    };
    const Case cases[] = {
        {0.015625L, 1.000122072796047076722761950889686059307L,
         0.01562563579063867073577312119266568959943L},
        {0.5L, 1.127625965206380785226225161402672012548L,
         0.5210953054937473616224256264114915591059L},
        {1.0L, 1.543080634815243778477905620757061682602L,
         1.175201193643801456882381850595600815156L},
        {3.0L, 10.06766199577776584195393603511588983681L,
         10.01787492740990189897459361946582806018L},
        {-2.25L, 4.796567530460195028666793366876218260519L,
         -4.691168305898330691883575677635520163251L},
        {6.25L, 259.0073775612391268244653678654305122641L,
         259.0054471071028991152231543534548615319L},
        {0.0L, 1.0L, 0.0L},
    };
    // Four units in the last place of a 64-bit mantissa; double precision is 2048 times coarser.
    const long double tolerance = 0x1p-62L;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_LE(fabsl(CoshExtended(c.x) - c.cosh), tolerance * fabsl(c.cosh));
        EXPECT_LE(fabsl(SinhExtended(c.x) - c.sinh), tolerance * fabsl(c.sinh));
    }
    EXPECT_TRUE(std::isinf(CoshExtended(std::numeric_limits<long double>::infinity())));
    EXPECT_TRUE(std::isnan(SinhExtended(std::numeric_limits<long double>::quiet_NaN())));
    // Beyond e^12000, which no long double holds: infinities with the functions' signs.
    const long double inf = std::numeric_limits<long double>::infinity();
    for (const long double x : {12000.0L, -12000.0L, -inf}) {
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_EQ(CoshExtended(x), inf);
        EXPECT_EQ(SinhExtended(x), x > 0 ? inf : -inf);
    }
    EXPECT_TRUE(std::isnan(CoshExtended(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(ConicGeometry, FocalRadiiSumOrDifferToTheMajorAxis) {
    // 3-4-5 triangles scaled by 50: b^2 = |a^2 - e^2| holds exactly.
    const int m = 331;
    const AppletState ellipse = Figure(m, -250, -200, -150);
    const AppletState hyperbola = Figure(m, 150, -200, 250);
    for (int degrees : {0, 30, 45, 90, 135, 180, 181, 270, 359, 360}) {
        SCOPED_TRACE(degrees);
        const RealPoint pe = AnomalyPoint(ConicKind::Ellipse, 250, 200, degrees, m);
        const ConicQuantities qe = QuantitiesOf(ellipse, m, pe);
        EXPECT_NEAR(qe.pf1 + qe.pf2, 10.0, 1e-9);

        const RealPoint ph = AnomalyPoint(ConicKind::Hyperbola, 150, 200, degrees, m);
        const ConicQuantities qh = QuantitiesOf(hyperbola, m, ph);
        EXPECT_NEAR(std::abs(qh.pf1 - qh.pf2), 6.0, 1e-9);
    }
}

TEST(ConicGeometry, QuantitiesLeaveUndefinedQuotientsEmpty) {
    const int m = 200;
    struct Case {
        const char* name;
        AppletState s;
        double a, b, e;
        std::optional<double> eps, half;
    };
    const Case cases[] = {
        // Smaller side 400 pixels: the set-up figure at scale 1.
        {"scale 1", Figure(m, -135, -120, -70), 2.7, 2.4, 1.4, 70.0 / 135, 2.4 * 2.4 / 2.7 / 2},
        {"A at O", Figure(m, 0, -120, -70), 0, 2.4, 1.4, std::nullopt, std::nullopt},
        {"A and B at O", Figure(m, 0, 0, 0), 0, 0, 0, std::nullopt, std::nullopt},
        {"F1 at O", Figure(m, -135, -135, 0), 2.7, 2.7, 0, 0.0, 1.35},
        {"e = a", Figure(m, -135, 0, 135), 2.7, 0, 2.7, 1.0, 0.0},
        {"B at O", Figure(m, 100, 0, 30), 2, 0, 0.6, 0.3, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConicOffsets o = OffsetsOf(c.s, m);
        const RealPoint p = AnomalyPoint(KindOf(o.ax, o.fx), std::abs(o.ax), std::abs(o.by), 45, m);
        const ConicQuantities q = QuantitiesOf(c.s, m, p);
        EXPECT_DOUBLE_EQ(q.semiAxisA, c.a);
        EXPECT_DOUBLE_EQ(q.semiAxisB, c.b);
        EXPECT_DOUBLE_EQ(q.eccentricity, c.e);
        ASSERT_EQ(q.numericalEccentricity.has_value(), c.eps.has_value());
        if (c.eps) {
            EXPECT_DOUBLE_EQ(*q.numericalEccentricity, *c.eps);
        }
        ASSERT_EQ(q.halfParameter.has_value(), c.half.has_value());
        if (c.half) {
            EXPECT_NEAR(*q.halfParameter, *c.half, 1e-12);
        }
        for (double v : {q.pf1, q.pf2, q.po}) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(ConicGeometry, HugeOffsetsStayFinite) {
    // Handles dragged to the clamping limits of the mouse handlers.
    const int m = 331;
    AppletState s;
    s.A() = {-100000, m};
    s.B() = {m, 100000};
    s.F1() = {100000, m};
    const ConicOffsets o = OffsetsOf(s, m);
    const ConicKind kind = KindOf(o.ax, o.fx);
    EXPECT_EQ(kind, ConicKind::Ellipse);
    const auto d = DirectrixOffset(o.ax, o.fx);
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, -100331.0 * 100331.0 / 99669.0, 1e-6);
    for (int degrees : {0, 180, 181}) {
        const RealPoint p =
            AnomalyPoint(ConicKind::Hyperbola, std::abs(o.ax), std::abs(o.by), degrees, m);
        const ConicQuantities q = QuantitiesOf(s, m, p);
        EXPECT_TRUE(std::isfinite(q.pf1) && std::isfinite(q.pf2) && std::isfinite(q.po));
        EXPECT_DOUBLE_EQ(q.semiAxisA, 100331.0 / 50);
    }
}

TEST(ConicGeometry, RoundHalfEvenSaturates) {
    struct Case {
        long double v;
        int rounded;
    };
    const Case cases[] = {
        {0.5L, 0},      {1.5L, 2},     {2.5L, 2},       {-2.5L, -2},         {-0.5L, 0},
        {489.39L, 489}, {763.5L, 764}, {2.5000001L, 3}, {1e12L, 1000000000}, {-1e12L, -1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.v));
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded);
    }
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<long double>::infinity()), 1000000000);
}

// The set-up at the design size: the smaller side 661 gives ViewScale 1.6525 and m = 331;
// A at 65 * 1.6525 = 107.4 -> 107, F1 at 130 * 1.6525 = 214.8 -> 215, and B where they put it:
// a = 224, e = 116, b = R(sqrt(224^2 - 116^2)) = R(191.62) = 192, B.y = 139. The frame of the
// 826-pixel area puts O at canvas x 331 + (82 div 50) * 50 = 381.
TEST(DerivedFigure, SetUpFigureAndWhatARenderingDerivesFromIt) {
    AppletState s;
    s.Points[12] = {5, 5};
    s.PointCount = 9;
    SetUpFigure(s, 826, 661);
    EXPECT_DOUBLE_EQ(s.ViewScale, 1.6525);
    EXPECT_EQ(s.Centre, (Point{331, 331}));
    EXPECT_EQ(s.A(), (Point{107, 331}));
    EXPECT_EQ(s.B(), (Point{331, 139}));
    EXPECT_EQ(s.F1(), (Point{215, 331}));
    EXPECT_EQ(s.Points[12], (Point{}));
    EXPECT_EQ(s.PointCount, 3);

    s.Tb1Value = 45;
    s.Points[PointHandle] = {-7, -7};
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    EXPECT_EQ((std::array{f.ModelMid, f.OffsetX, f.OriginX}), (std::array{331, 50, 381}));
    EXPECT_EQ(f.ToCanvas({107, 331}), (Point{157, 331}));

    const DerivedFigure plain = DeriveFigure(s, f, false);
    EXPECT_EQ(plain.PointCount, 3);
    EXPECT_FALSE(plain.directrix.has_value());
    EXPECT_EQ(plain.Points[PointHandle], (Point{-7, -7})); // kept while no handle is drawn
    EXPECT_EQ(plain.Points[PointF2], (Point{447, 331}));
    // P = (331 + 224 cos 45, 331 - 192 sin 45) = (489.392, 195.235).
    EXPECT_EQ(plain.Points[PointP], (Point{489, 195}));
    EXPECT_EQ(plain.Points[PointO], (Point{331, 331}));
    EXPECT_EQ(plain.readouts[0], "Halbachse a = 4,48      ");
    EXPECT_EQ(plain.readouts[1], "Halbachse b = 3,84      ");
    EXPECT_EQ(plain.readouts[7], "PO = 4,17"); // hypot(158.392, 135.765) / 50 = 4.1723

    // d = -(-224)^2 / -116 = 432.55: column 381 + 432.55 -> 814, handle at square x 764.
    const DerivedFigure shown = DeriveFigure(s, f, true);
    EXPECT_EQ(shown.PointCount, 4);
    EXPECT_EQ(shown.directrixX, 814);
    EXPECT_EQ(shown.Points[PointHandle], (Point{764, 20}));

    AppletState stored = s;
    StoreForHandlers(stored, f, shown);
    EXPECT_EQ(stored.OffsetX, 50);
    EXPECT_EQ(stored.PointCount, 4);
    for (const int i : {PointHandle, PointF2, PointP, PointO})
        EXPECT_EQ(stored.Points[i], shown.Points[i]);
    EXPECT_EQ(stored.A(), s.A());
}

// b^2 = |a^2 - e^2| from the offsets of the two known points, the root rounded half to even
// within the coordinate limit and put before O (m = 331); the ellipse and the hyperbola alike.
TEST(ConicGeometry, SemiAxisLiesBeforeTheCentre) {
    struct Case {
        const char* name;
        long double u, v;
        int coordinate;
    };
    const Case cases[] = {
        {"A dragged to 87: sqrt(244^2 - 116^2) = 214.66", -244, -116, 116},
        {"B dragged to 200: sqrt(224^2 - 131^2) = 181.70", -224, -131, 149},
        {"A from the unrounded centre: sqrt(219.5^2 - 116^2) = 186.34", -219.5L, -116, 145},
        {"A from the rounded centre: sqrt(220^2 - 116^2) = 186.93", -220, -116, 144},
        {"hyperbola: sqrt(|50^2 - 130^2|) = 120", 50, -130, 211},
        {"e equal to a: on the axis", -116, 116, 331},
        {"2.5 rounds to 2", 2.5L, 0, 329},
        {"3.5 rounds to 4", -3.5L, 0, 327},
        {"200000 is limited to 100000", 200000, 0, 331 - 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SemiAxisBeforeCentre(331, c.u, c.v), c.coordinate);
    }
}

// Whole pixels fit an exact conic when the length the other two give, each within half a pixel,
// reaches the third one's half-pixel range: for a = 250, e = 150 (b = 200 exactly) b may lie
// from hypot(b + 0.5, 150.5) >= 249.5 to hypot(b - 0.5, 149.5) <= 250.5, that is from 199
// (249.90; 198 gives 249.10) to 201 (250.10; 202 gives 250.90). The hyperbola a = 150, b = 200,
// e = 250 has the same bounds on b, now against e.
TEST(ConicGeometry, WithinRoundingHoldsFromBothSidesOfTheRelation) {
    struct Case {
        int a, b, e;
        bool within;
    };
    const Case cases[] = {
        {-250, -200, -150, true},  {-250, -199, -150, true},  {-250, -201, -150, true},
        {-250, -198, -150, false}, {-250, -202, -150, false}, {-150, -200, -250, true},
        {-150, -199, -250, true},  {-150, -201, -250, true},  {-150, -198, -250, false},
        {-150, -202, -250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.e));
        EXPECT_EQ(ConicWithinRounding(c.a, c.b, c.e), c.within);
    }
}

namespace {

// The figure at the design size (m = 331, frame of the 826 x 661 area) with the anomaly 45
// degrees, derived with the focal-property check switched on.
DerivedFigure CheckedAtDesignSize(AppletState s, bool directrix) {
    s.ViewScale = 1.6525;
    s.Tb1Value = 45;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    return DeriveFigure(s, f, directrix, true);
}

} // namespace

// The check lines of worked figures at T = 45, m = 331; c = cos 45 = sin 45 = 0.7071068,
// cosh(pi/4) = 1.3246090, sinh(pi/4) = 0.8686710. PF1 and PF2 are added as shown (two
// decimals), 2a is twice the shown a, the ratio is PF2 over the distance of P from the
// directrix at x = m + ax^2 / |fx| on F2's side, and both ratios show three decimals.
TEST(FocalCheck, LinesOfWorkedFigures) {
    struct Case {
        const char* name;
        AppletState s;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Set-up: P = (331 + 224c, 331 - 192c) = (489.392, 195.235); F1 = 215, F2 = 447.
        // PF1 = hypot(274.392, 135.765) / 50 = 6.1228 -> 6,12; PF2 = hypot(42.392, 135.765) / 50
        // = 2.8446 -> 2,84; 6,12 + 2,84 = 8,96 = 2 * 4,48. Directrix 331 + 50176 / 116 =
        // 763.552, PL = 274.160 px, PF2 = 142.229 px: 0.51878 -> 0,519 against e = 116 / 224 =
        // 0.51786 -> 0,518: b = 192 is 0.38 px off sqrt(224^2 - 116^2), so only rounding.
        {"set-up",
         Figure(331, -224, -192, -116),
         {"PF1 + PF2 = 8,96 = 2a", "PF2 : PL = 0,519 ≈ 0,518 = ε"}},
        // A figure whose b = 199 is 7.4 px off sqrt(224^2 - 116^2) = 191.62 breaks the property:
        // P = (489.392, 190.286), PF1 = hypot(274.392, 140.714) / 50 = 6.1674 -> 6,17, PF2 =
        // hypot(42.392, 140.714) / 50 = 2.9392 -> 2,94, 9,11 against 8,96; PL = 274.160 px,
        // PF2 = 146.961 px: 0.53604 -> 0,536 against 0,518.
        {"b beyond the relation",
         Figure(331, -224, -199, -116),
         {"PF1 + PF2 = 9,11 ≠ 8,96 = 2a", "PF2 : PL = 0,536 ≠ 0,518 = ε"}},
        // b = 184, 7.6 px short of it: P = (489.392, 200.892), PF1 = hypot(274.392, 130.108) / 50
        // = 6.0735 -> 6,07, PF2 = hypot(42.392, 130.108) / 50 = 2.7368 -> 2,74, 8,81 against
        // 8,96; PL = 274.160 px, PF2 = 136.840 px: 0.49912 -> 0,499 against 0,518.
        {"b short of the relation",
         Figure(331, -224, -184, -116),
         {"PF1 + PF2 = 8,81 ≠ 8,96 = 2a", "PF2 : PL = 0,499 ≠ 0,518 = ε"}},
        // A dragged to square x 87: a = 244, b = R(sqrt(244^2 - 116^2)) = R(214.66) = 215.
        // P = (503.534, 178.972): PF1 = hypot(288.534, 152.028) / 50 = 6.5227 -> 6,52, PF2 =
        // hypot(56.534, 152.028) / 50 = 3.2440 -> 3,24; 9,76 = 2 * 4,88. Directrix 331 +
        // 59536 / 116 = 844.241, PL = 340.707 px, PF2 = 162.199 px: 0.47607 -> 0,476 against
        // 116 / 244 = 0.47541 -> 0,475 (b is a third of a pixel off the relation: rounding).
        {"A dragged",
         Figure(331, -244, -215, -116),
         {"PF1 + PF2 = 9,76 = 2a", "PF2 : PL = 0,476 ≈ 0,475 = ε"}},
        // A dragged to square x 431: a = 100 < e = 116, b = R(sqrt(116^2 - 100^2)) = R(58.79) =
        // 59. P = (331 + 100 cosh, 331 - 59 sinh) = (463.461, 279.748): PF1 = hypot(248.461,
        // 51.252) / 50 = 5.0738 -> 5,07, PF2 = hypot(16.461, 51.252) / 50 = 1.0766 -> 1,08;
        // 5,07 - 1,08 = 3,99 against 2 * 2 = 4. Directrix 331 + 10000 / 116 = 417.207, PL =
        // 46.254 px, PF2 = 53.830 px: 1.16379 -> 1,164 against 116 / 100 -> 1,16.
        {"hyperbola",
         Figure(331, 100, -59, -116),
         {"|PF1 − PF2| = 3,99 ≈ 4 = 2a", "PF2 : PL = 1,164 ≈ 1,16 = ε"}},
        // a = 5, b = 4, e = 3 exactly: PF1 = a + 0.6 x = 5 + 0.6 * 3.5355 = 7.1213 -> 7,12,
        // PF2 = 5 - 2.1213 = 2.8787 -> 2,88, sum 10 = 2 * 5; the ratio is e exactly: 0,6.
        {"3-4-5 ellipse",
         Figure(331, -250, -200, -150),
         {"PF1 + PF2 = 10 = 2a", "PF2 : PL = 0,6 = ε"}},
        // a = 3, b = 4, e = 5, F2 right: x = 3 cosh = 3.9738, PF1 = 5/3 x + 3 = 9.6230 -> 9,62,
        // PF2 = 5/3 x - 3 = 3.6230 -> 3,62; difference 6 = 2 * 3; ratio 5/3 -> 1,667.
        {"3-4-5 hyperbola",
         Figure(331, -150, -200, -250),
         {"|PF1 − PF2| = 6 = 2a", "PF2 : PL = 1,667 = ε"}},
        // F1 on O, b = a = 224: a circle, PF1 = PF2 = 4,48, sum 8,96 = 2a; no directrix, so
        // nothing to compare PF2 with.
        {"circle", Figure(331, -224, -224, 0), {"PF1 + PF2 = 8,96 = 2a"}},
        // A on O: a = 0, b = 116, P = (331, 331 - 116 sinh) on the vertical through O, equally
        // far from both foci: 0 = 2a. The directrix -0 / fx passes through O and P: PL = 0, and
        // e has no value either.
        {"A on O", Figure(331, 0, -116, -116), {"|PF1 − PF2| = 0 = 2a", "PF2 : PL = - = ε"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckedAtDesignSize(c.s, true).probe, c.lines);
        // Without the directrix only the first line.
        EXPECT_EQ(CheckedAtDesignSize(c.s, false).probe, std::vector<std::string>{c.lines[0]});
    }
}

// Figures whose whole pixels fit an exact conic (b or e within half a pixel of the relation, as
// every drag leaves them) never read "≠" at any anomaly; where the shown sides differ they are
// joined by "≈", as they are at some anomalies of each of these figures.
TEST(FocalCheck, RoundingNeverReadsAsABrokenProperty) {
    const AppletState figures[] = {
        Figure(331, -224, -192, -116), // the set-up
        Figure(331, -244, -215, -116), // A dragged: b = R(214.66)
        Figure(331, 100, -59, -116),   // hyperbola, A right of O: b = R(58.79)
        Figure(331, -224, -200, 300),  // hyperbola, F1 right of O: b = R(199.56)
        Figure(331, -224, -131, -182), // B dragged: e = R(181.70)
        Figure(331, -30, -17, -25),    // small: b = R(16.58)
    };
    for (const AppletState& figure : figures) {
        int rounded = 0;
        for (int t = 0; t <= 360; ++t) {
            AppletState s = figure;
            s.Tb1Value = t;
            s.ViewScale = 1.6525;
            const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
            for (const std::string& line : DeriveFigure(s, f, true, true).probe) {
                SCOPED_TRACE(testing::Message() << "A.x " << figure.A().x << ", T " << t);
                EXPECT_EQ(line.find("≠"), std::string::npos) << line;
                if (line.find("≈") != std::string::npos) ++rounded;
            }
        }
        EXPECT_GT(rounded, 0) << "A.x " << figure.A().x;
    }
}

// A hyperbola with F1 right of O, where P on the right branch lies nearer F1 than F2, so that
// PF1 - PF2 is negative and only its amount is 2a. a = 3, b = 4, e = 5 exactly (b^2 = e^2 - a^2)
// with A on either side of O; P = (3 cosh t, -4 sinh t) units from O, the foci at x = 5 (F1) and
// -5 (F2): PF1 = 5/3 x - 3, PF2 = 5/3 x + 3. T = 0: x = 3, PF1 = 2, PF2 = 8. T = 45: x = 3
// cosh(pi/4) = 3.97383, PF1 = 3.62305 -> 3,62, PF2 = 9.62305 -> 9,62. T = 300 (t = -60
// degrees): x = 3 cosh(pi/3) = 4.80086, PF1 = 5.00143 -> 5, PF2 = 11.00143 -> 11. The
// difference as shown is 6 = 2 * 3 each time. The directrix lies away from F1, at x = -9/5:
// PL = x + 1.8 and PF2 : PL = 5/3 -> 1,667 = e / a.
TEST(FocalCheck, HyperbolaWithTheFocusRightOfO) {
    struct Case {
        int ax;
        int degrees;
        const char* pf1;
        const char* pf2;
    };
    const Case cases[] = {
        {-150, 0, "PF1 = 2", "PF2 = 8"},        {150, 0, "PF1 = 2", "PF2 = 8"},
        {-150, 45, "PF1 = 3,62", "PF2 = 9,62"}, {150, 45, "PF1 = 3,62", "PF2 = 9,62"},
        {-150, 300, "PF1 = 5", "PF2 = 11"},     {150, 300, "PF1 = 5", "PF2 = 11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ax) + " at " + std::to_string(c.degrees));
        AppletState s = Figure(331, c.ax, -200, 250);
        s.ViewScale = 1.6525;
        s.Tb1Value = c.degrees;
        const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
        const DerivedFigure d = DeriveFigure(s, f, true, true);
        ASSERT_EQ(d.kind, ConicKind::Hyperbola);
        EXPECT_EQ(d.readouts[5], c.pf1);
        EXPECT_EQ(d.readouts[6], c.pf2);
        EXPECT_EQ(d.probe,
                  (std::vector<std::string>{"|PF1 − PF2| = 6 = 2a", "PF2 : PL = 1,667 = ε"}));
    }
}

TEST(FocalCheck, NoLinesWhileSwitchedOff) {
    AppletState s = Figure(331, -250, -200, -150);
    s.ViewScale = 1.6525;
    s.Tb1Value = 45;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    EXPECT_TRUE(DeriveFigure(s, f, true).probe.empty());
    EXPECT_TRUE(DeriveFigure(s, f, true, false).probe.empty());
    // The rest of the figure does not depend on the check.
    const DerivedFigure off = DeriveFigure(s, f, true);
    const DerivedFigure on = DeriveFigure(s, f, true, true);
    EXPECT_EQ(on.readouts, off.readouts);
    EXPECT_EQ(on.Points, off.Points);
    EXPECT_EQ(on.PointCount, off.PointCount);
}
