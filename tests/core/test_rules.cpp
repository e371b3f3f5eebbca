// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drag.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/numbers.h"
#include "core/sim.h"
#include "tests/support/figures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// The drag, hit and point-mode rules of the handles, without a window.

TEST(DragRule, MovesOneHandleAndKeepsTheConic) {
    struct Case {
        const char* name;
        int k;
        int x, y; // paint-box pixels
        Point a, b, f1;
    };
    const Case cases[] = {
        {"A to canvas x 137", 1, 137, 331, {87, 331}, {331, 116}, {215, 331}},
        {"A until a = e puts B on the axis", 1, 497, 0, {447, 331}, {331, 331}, {215, 331}},
        {"B to canvas y 200", 2, 381, 200, {107, 331}, {331, 200}, {149, 331}},
        // b = 14 would give R(sqrt(224^2 - 14^2)) = R(223.56) = 224 = a, a hyperbola; b = 15
        // gives R(223.50) = 223.
        {"B at the height of O stops where the focus is still inside A",
         2,
         900,
         331,
         {107, 331},
         {331, 316},
         {108, 331}},
        {"B with b = a puts F1 on O", 2, 381, 107, {107, 331}, {331, 107}, {331, 331}},
        {"B beyond a stops at the circle", 2, 381, 50, {107, 331}, {331, 107}, {331, 331}},
        // b = 169: sqrt(224^2 - 169^2) = 147.02.
        {"B below O stays below", 2, 381, 500, {107, 331}, {331, 500}, {184, 331}},
        {"F1 onto O", 3, 381, 5, {107, 331}, {331, 107}, {331, 331}},
        {"F1 beyond A: hyperbola", 3, 81, 331, {107, 331}, {331, 131}, {31, 331}},
        {"O moves nothing", 0, 500, 500, {107, 331}, {331, 139}, {215, 331}},
        {"entry 12 moves nothing", 12, 500, 500, {107, 331}, {331, 139}, {215, 331}},
        {"far left", 1, INT_MIN, 0, {-100000, 331}, {331, -99669}, {215, 331}},
        {"far down: at the circle below O",
         2,
         INT_MAX,
         INT_MAX,
         {107, 331},
         {331, 555},
         {331, 331}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = DesignFigure();
        ApplyDrag(s, c.k, c.x, c.y);
        EXPECT_EQ(s.A(), c.a);
        EXPECT_EQ(s.B(), c.b);
        EXPECT_EQ(s.F1(), c.f1);
    }
}

// A key step is the drag to the handle's place plus the step: twenty steps left of A from the
// set-up are the worked drag of A to canvas x 137 (A.x 87, B.y 116), with every point between.
TEST(DragRule, KeyStepsAreDragsFromTheHandlesPlace) {
    AppletState keys = DesignFigure();
    AppletState drag = DesignFigure();
    for (int i = 1; i <= 20; ++i) {
        MoveHandleBy(keys, PointA, -1, 0);
        ApplyDrag(drag, PointA, 157 - i, 331);
        ASSERT_EQ(keys.Points, drag.Points) << "step " << i;
    }
    EXPECT_EQ(keys.A(), (Point{87, 331}));
    EXPECT_EQ(keys.B(), (Point{331, 116}));

    // A and F1 follow x only, B y only, and a step applies the rule like a drag does: a step of A
    // across leaves B at b = sqrt(224^2 - 116^2) = 191.6 -> 331 - 192 = 139, a step of B then
    // moves it by 10 only down.
    AppletState s = DesignFigure();
    MoveHandleBy(s, PointA, 0, 10);
    EXPECT_EQ(s.A(), (Point{107, 331}));
    EXPECT_EQ(s.B(), (Point{331, 139}));
    MoveHandleBy(s, PointB, 10, 10);
    EXPECT_EQ(s.B(), (Point{331, 149}));
    s.F1().x = CoordinateLimit;
    MoveHandleBy(s, PointF1, 10, 0);
    EXPECT_EQ(s.F1().x, CoordinateLimit);
    s.A().x = -CoordinateLimit;
    MoveHandleBy(s, PointA, INT_MIN, 0);
    EXPECT_EQ(s.A().x, -CoordinateLimit);

    EXPECT_EQ(KeyboardHandles(s), (std::vector<int>{PointA, PointB, PointF1}));
    EXPECT_FALSE(IsKeyboardHandle(s, PointHandle));
    s.PointCount = 4;
    EXPECT_EQ(KeyboardHandles(s), (std::vector<int>{PointA, PointB, PointF1, PointHandle}));
    for (int k = -1; k <= PointTableSize; ++k)
        EXPECT_EQ(IsKeyboardHandle(s, k), k >= PointA && k <= PointHandle) << k;
}

TEST(DragRule, DirectrixHandleSetsAFromItsDistance) {
    struct Case {
        int x;
        Point handle;
        int ax;
        int by;
    };
    // B follows A as after a drag of A: b = R(sqrt|a^2 - 116^2|).
    const Case cases[] = {
        {700, {650, 20}, 139, 178},            // a = R(sqrt(319 * 116)) = 192, b = R(153.00)
        {381, {331, 20}, 331, 215},            // on O: a = 0, b = e = 116
        {INT_MAX, {100000, 20}, -3069, -3067}, // a = R(3400.23) = 3400, b = R(3398.02)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        AppletState s = DesignFigure();
        s.Points[PointHandle] = {764, 20};
        s.PointCount = 4;
        ApplyDrag(s, PointHandle, c.x, 999);
        EXPECT_EQ(s.Points[PointHandle], c.handle);
        EXPECT_EQ(s.A(), (Point{c.ax, 331}));
        EXPECT_EQ(s.B(), (Point{331, c.by}));
        EXPECT_EQ(s.F1(), (Point{215, 331}));
    }
}

// The directrix handle is put back where A puts it at every rendering, and A moves by about a
// quarter of the handle's step: within a run the key steps add up like the pointer's path, so
// 11 x 10 + 4 x 1 pixels left from square 764 reach 650, the drag to canvas x 700 (A.x 139).
TEST(DragRule, KeyRunOfTheDirectrixHandleAddsUpLikeAPointer) {
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, 1.6525);
    const auto render = [&f](AppletState& s) { StoreForHandlers(s, f, DeriveFigure(s, f, true)); };
    AppletState s = DesignFigure();
    render(s);
    ASSERT_EQ(s.Points[PointHandle], (Point{764, 20}));

    // Alone, one step changes no rounded A and leaves the state as it was.
    KeyRun single;
    const AppletState before = s;
    EXPECT_FALSE(KeyStep(s, single, PointHandle, -1, 0));
    EXPECT_EQ(s.Points, before.Points);

    KeyRun run;
    for (int i = 0; i < 11; ++i) {
        KeyStep(s, run, PointHandle, -10, 0);
        render(s);
    }
    for (int i = 0; i < 4; ++i) {
        KeyStep(s, run, PointHandle, -1, 0);
        render(s);
    }
    EXPECT_EQ(run.handlePointer, 650);
    EXPECT_EQ(s.A(), (Point{139, 331}));

    // A step of another handle starts a new run.
    EXPECT_TRUE(KeyStep(s, run, PointA, -1, 0));
    EXPECT_EQ(run.handle, PointA);
    EXPECT_FALSE(run.handlePointer.has_value());
    EXPECT_EQ(s.A(), (Point{138, 331}));
}

// A drag of B keeps the kind the figure had: a hyperbola's focus goes to e = sqrt(a^2 + b^2)
// for every b, an ellipse's b stays within a (the circle, F1 on O). Hyperbola a = 224, e = 300,
// b = R(sqrt(300^2 - 224^2)) = R(199.56) = 200; circle a = b = 224, F1 on O.
TEST(DragRule, BKeepsTheKindOfCurve) {
    struct Case {
        const char* name;
        AppletState s;
        int y; // paint-box row B is dragged to
        int by, fx;
    };
    const AppletState hyperbola = Figure(331, -224, -200, -300);
    const AppletState circle = Figure(331, -224, -224, 0);
    const Case cases[] = {
        {"hyperbola, b below a: sqrt(224^2 + 100^2) = 245.31", hyperbola, 231, 231, 86},
        {"hyperbola, b beyond a: sqrt(224^2 + 300^2) = 374.40", hyperbola, 31, 31, -43},
        {"hyperbola, B below O", hyperbola, 431, 431, 86},
        {"hyperbola, B on the axis: e = a", hyperbola, 331, 331, 107},
        {"hyperbola, one pixel: sqrt(224^2 + 201^2) = 300.96", hyperbola, 130, 130, 30},
        {"circle, b = 100: sqrt(224^2 - 100^2) = 200.44", circle, 231, 231, 131},
        {"circle, beyond a", circle, 50, 107, 331},
        {"circle, beyond a below O", circle, 620, 555, 331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = c.s;
        s.ViewScale = 1.6525; // m = 331
        s.OffsetX = 50;
        const ConicKind kind = KindOf(s.A().x - 331, s.F1().x - 331);
        ApplyDrag(s, PointB, 381, c.y);
        EXPECT_EQ(s.B(), (Point{331, c.by}));
        EXPECT_EQ(s.F1(), (Point{c.fx, 331}));
        EXPECT_EQ(s.A(), (Point{107, 331}));
        EXPECT_EQ(KindOf(s.A().x - 331, s.F1().x - 331), kind);
    }
}

// The set-up places A and F1 at model x 65 and 130 and B where A and F1 put it, at every size:
// b = R(sqrt(a^2 - e^2)) above O. At the design size a = 224, e = 116, b = R(191.62) = 192.
TEST(SetUp, BFollowsFromAAndF1AtEverySize) {
    struct Case {
        int width, height;
        int m, ax, fx, by;
    };
    // m = 200 s, A.x = 65 s, F1.x = 130 s rounded for s = smaller side / 400 (model units to
    // pixels rounds 330.5 up to 331, as at the design size).
    const Case cases[] = {
        {826, 661, 331, 107, 215, 139},    // s = 1.6525
        {600, 600, 300, 98, 195, 127},     // s = 1.5: a = 202, e = 105, b = R(172.57) = 173
        {1280, 761, 381, 124, 247, 162},   // s = 1.9025: a = 257, e = 134, b = R(219.30) = 219
        {3840, 2089, 1045, 339, 679, 441}, // s = 5.2225: a = 706, e = 366, b = R(603.72) = 604
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        AppletState s;
        SetUpFigure(s, c.width, c.height);
        EXPECT_EQ(s.Centre, (Point{c.m, c.m}));
        EXPECT_EQ(s.A(), (Point{c.ax, c.m}));
        EXPECT_EQ(s.F1(), (Point{c.fx, c.m}));
        EXPECT_EQ(s.B(), (Point{c.m, c.by}));
        const double a = c.m - c.ax, e = c.m - c.fx;
        EXPECT_LE(std::abs((c.m - c.by) - std::sqrt(a * a - e * e)), 0.5);
    }
}

// Random drags and key steps of every handle from the set-up, with the directrix shown: after
// each, the coordinate the rule recomputed lies within half a pixel of its exact value, a drag of
// B keeps the kind, and the focal check finds nothing broken.
TEST(DragRule, EveryStepKeepsTheRelationWithinHalfAPixel) {
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, 1.6525);
    AppletState s = DesignFigure();
    StoreForHandlers(s, f, DeriveFigure(s, f, true));
    std::mt19937 random(20261216);
    const auto pick = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    KeyRun run;
    const int m = 331;
    for (int step = 0; step < 10000; ++step) {
        const std::vector<int> handles = KeyboardHandles(s);
        const int k = handles[static_cast<std::size_t>(pick(0, int(handles.size()) - 1))];
        const bool byKey = pick(0, 1) == 1;
        const double eBefore = std::abs(s.F1().x - m), aBefore = std::abs(s.A().x - m);
        const ConicKind kindBefore = KindOf(s.A().x - m, s.F1().x - m);
        const int handleBefore = s.Points[PointHandle].x;
        const auto before = s.Points;
        int handleTo = 0;
        if (byKey) {
            const int d = pick(0, 1) ? pick(-10, 10) : (pick(0, 1) ? 1 : -1);
            if (k == PointB)
                KeyStep(s, run, k, 0, d);
            else
                KeyStep(s, run, k, d, 0);
            handleTo = run.handlePointer.value_or(handleBefore);
        } else {
            run = KeyRun{};
            const int x = pick(-700, 1500), y = pick(-700, 1300);
            ApplyDrag(s, k, x, y);
            handleTo = x - s.OffsetX;
        }
        SCOPED_TRACE(testing::Message() << "step " << step << ", handle " << k);
        const double a = std::abs(s.A().x - m), b = std::abs(s.B().y - m),
                     e = std::abs(s.F1().x - m);
        if (k == PointB) {
            ASSERT_EQ(KindOf(s.A().x - m, s.F1().x - m), kindBefore);
            ASSERT_EQ(a, aBefore);
            const double exact = kindBefore == ConicKind::Ellipse ? std::sqrt(a * a - b * b)
                                                                  : std::sqrt(a * a + b * b);
            ASSERT_LE(std::abs(e - exact), 0.5);
        } else {
            // A key step that changes no rounded A leaves everything as it was.
            if (k == PointHandle && (!byKey || s.Points != before)) {
                ASSERT_LE(std::abs(a - std::sqrt(std::abs(handleTo - m) * eBefore)), 0.5);
            }
            ASSERT_LE(std::abs(b - std::sqrt(std::abs(a * a - e * e))), 0.5);
        }
        const DerivedFigure d = DeriveFigure(s, f, true, true);
        for (const std::string& line : d.probe)
            ASSERT_EQ(line.find("≠"), std::string::npos) << line;
        StoreForHandlers(s, f, d);
    }
}

TEST(HitTest, NineByNineBoxLastCandidateWins) {
    struct Case {
        const char* name;
        int x, y;
        bool f1OnA;
        int pointCount;
        std::optional<int> pressed;
        bool hover;
    };
    const Case cases[] = {
        {"A", 157, 331, false, 3, 1, true},
        {"A 4 off both ways", 161, 335, false, 3, 1, true},
        {"A -4 off both ways", 153, 327, false, 3, 1, true},
        {"A 5 right", 162, 331, false, 3, {}, false},
        {"A 5 left", 152, 331, false, 3, {}, false},
        {"A 5 down", 157, 336, false, 3, {}, false},
        {"O", 381, 331, false, 3, 0, true},
        {"B", 381, 139, false, 3, 2, true},
        {"F1 lying on A", 157, 331, true, 3, 3, true},
        {"handle without directrix", 814, 20, false, 3, {}, false},
        {"handle with directrix", 814, 20, false, 4, 4, true},
        {"entries 10 to 12 at the square's corner", 52, 3, false, 3, 12, false},
        {"empty space", 600, 500, false, 3, {}, false},
        {"far away", INT_MIN, INT_MAX, false, 3, {}, false},
        {"far away the other way", INT_MAX, INT_MIN, false, 3, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = DesignFigure();
        s.Points[PointHandle] = {764, 20};
        s.PointCount = c.pointCount;
        if (c.f1OnA) s.F1() = s.A();
        EXPECT_EQ(PressedCandidate(s, c.x, c.y), c.pressed);
        EXPECT_EQ(HoversHandle(s, c.x, c.y), c.hover);
    }
}

TEST(PointModeStep, StepsTurnsAtTheEdgesAndRecomputesB) {
    struct Case {
        const char* name;
        int ax;
        bool forward;
        int step;
        int expectedAx;
        bool expectedForward;
    };
    const Case cases[] = {
        {"worked tick", 107, true, 4, 111, true},
        {"landing on the right edge keeps going", 772, true, 4, 776, true},
        {"past the right edge turns", 774, true, 4, 778, false},
        {"past the left edge turns", -49, false, 4, -53, true},
        {"landing on the left edge keeps going", -46, false, 4, -50, false},
        {"step 0", 107, true, 0, 107, true},
        {"back from beyond the right edge", 778, false, 4, 774, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = DesignFigure();
        s.A().x = c.ax;
        s.SimForward = c.forward;
        s.SimStep = c.step;
        PointModeStep(s, 826);
        EXPECT_EQ(s.A(), (Point{c.expectedAx, 331}));
        EXPECT_EQ(s.SimForward, c.expectedForward);
        EXPECT_EQ(s.F1(), (Point{215, 331}));
        EXPECT_EQ(s.B().x, 331);
        EXPECT_LE(s.B().y, 331);
    }
}

TEST(PointModeStep, MeasuresAFromTheUnroundedCentre) {
    AppletState s = DesignFigure();
    s.SimStep = 4;
    PointModeStep(s, 826);
    EXPECT_EQ(s.B().y, 145); // 331 - R(sqrt(219.5^2 - 116^2)); the drag rule would give 144

    AppletState still = DesignFigure();
    PointModeStep(still, 826); // step 0 still derives B: 331 - R(sqrt(223.5^2 - 116^2))
    EXPECT_EQ(still.B().y, 140);
}

} // namespace
