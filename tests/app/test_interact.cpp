#include "app/finter.h"
#include "core/drag.h"
#include "core/numbers.h"
#include "core/sim.h"
#include "tests/support/figures.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// ---- Pure rules ----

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
        {"B at the height of O puts F1 at distance a",
         2,
         900,
         331,
         {107, 331},
         {331, 331},
         {107, 331}},
        {"B with b = a puts F1 on O", 2, 381, 107, {107, 331}, {331, 107}, {331, 331}},
        {"F1 onto O", 3, 381, 5, {107, 331}, {331, 107}, {331, 331}},
        {"F1 beyond A: hyperbola", 3, 81, 331, {107, 331}, {331, 131}, {31, 331}},
        {"O moves nothing", 0, 500, 500, {107, 331}, {331, 132}, {215, 331}},
        {"entry 12 moves nothing", 12, 500, 500, {107, 331}, {331, 132}, {215, 331}},
        {"far left", 1, INT_MIN, 0, {-100000, 331}, {331, -99669}, {215, 331}},
        {"far down", 2, INT_MAX, INT_MAX, {107, 331}, {331, 100000}, {-99338, 331}},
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
    // across puts B at b = sqrt(224^2 - 116^2) = 191.6 -> 331 - 192 = 139 (the set-up's 132 is
    // from the model), a step of B then moves it by 10 only down.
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
    s.PointCount = 4;
    EXPECT_EQ(KeyboardHandles(s), (std::vector<int>{PointA, PointB, PointF1, PointHandle}));
}

TEST(DragRule, DirectrixHandleSetsAFromItsDistance) {
    struct Case {
        int x;
        Point handle;
        int ax;
    };
    const Case cases[] = {
        {700, {650, 20}, 139},          // sqrt(319 * 116) = 192.36...
        {381, {331, 20}, 331},          // on O: a = 0
        {INT_MAX, {100000, 20}, -3069}, // sqrt(99669 * 116) = 3400.23...
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        AppletState s = DesignFigure();
        s.Points[PointHandle] = {764, 20};
        s.PointCount = 4;
        ApplyDrag(s, PointHandle, c.x, 999);
        EXPECT_EQ(s.Points[PointHandle], c.handle);
        EXPECT_EQ(s.A(), (Point{c.ax, 331}));
        EXPECT_EQ(s.B(), (Point{331, 132}));
        EXPECT_EQ(s.F1(), (Point{215, 331}));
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
        {"B", 381, 132, false, 3, 2, true},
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

// ---- The window ----

class Window : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
        ASSERT_EQ(w->state().OffsetX, 50);
    }

    // Canvas pixel of a handle held in square coordinates.
    QPoint at(Point p) const { return {p.x + w->state().OffsetX, p.y}; }
    void press(Qt::MouseButton button, QPoint p) {
        QTest::mousePress(w->ui().PaintBox1, button, {}, p);
    }
    void move(QPoint p) { QTest::mouseMove(w->ui().PaintBox1, p); }
    void release(Qt::MouseButton button, QPoint p) {
        QTest::mouseRelease(w->ui().PaintBox1, button, {}, p);
    }
    // A move with no button held, as the platform reports it to a tracking widget.
    void hover(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->ui().PaintBox1->mapToGlobal(p)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->ui().PaintBox1, &e);
    }
    // The set-up figure again, with CB1 as given.
    void resetFigure(bool directrix) {
        setCheck(w->ui().CB1, directrix);
        w->Neuwert();
    }
    void pressSpin(bool up) {
        const QPoint p(w->ui().s13->width() / 2,
                       up ? w->ui().s13->height() / 4 : w->ui().s13->height() * 3 / 4);
        QTest::mousePress(w->ui().s13, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w->ui().s13, Qt::LeftButton, {}, p);
    }
};

TEST_F(Window, WorkedDrags) {
    struct Case {
        const char* name;
        bool directrix;
        QPoint grab, to;
        int k;
        Point a, b, f1;
    };
    const Case cases[] = {
        {"A", false, {157, 331}, {137, 331}, 1, {87, 331}, {331, 116}, {215, 331}},
        {"B", false, {381, 132}, {381, 200}, 2, {107, 331}, {331, 200}, {149, 331}},
        {"directrix handle", true, {814, 20}, {700, 20}, 4, {139, 331}, {331, 132}, {215, 331}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetFigure(c.directrix);
        const int before = w->renderCount();
        press(Qt::LeftButton, c.grab);
        EXPECT_TRUE(w->state().Dragging);
        EXPECT_EQ(w->state().CursorIndex, c.k);
        EXPECT_EQ(w->renderCount(), before);
        move(c.to);
        EXPECT_EQ(w->renderCount(), before + 1);
        EXPECT_EQ(w->state().A(), c.a);
        EXPECT_EQ(w->state().B(), c.b);
        EXPECT_EQ(w->state().F1(), c.f1);
        release(Qt::LeftButton, c.to);
        EXPECT_FALSE(w->state().Dragging);
        EXPECT_EQ(w->renderCount(), before + 1);
    }
}

TEST_F(Window, LeftPressHitsOnlyInsideTheBox) {
    struct Case {
        int dx, dy;
        bool hit;
    };
    const Case cases[] = {{5, 0, false}, {-5, 0, false}, {0, 5, false}, {0, -5, false},
                          {4, 4, true},  {-4, -4, true}, {4, -4, true}};
    const QPoint a(157, 331);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        w->state().CursorIndex = -1;
        const int before = w->renderCount();
        press(Qt::LeftButton, a + QPoint(c.dx, c.dy));
        EXPECT_EQ(w->state().Dragging, c.hit);
        EXPECT_EQ(w->state().CursorIndex, c.hit ? 1 : -1);
        EXPECT_EQ(w->renderCount(), before + (c.hit ? 0 : 1)); // empty space redraws once
        release(Qt::LeftButton, a + QPoint(c.dx, c.dy));
        EXPECT_FALSE(w->state().Dragging);
    }
}

TEST_F(Window, F1LyingOnAIsGrabbedAsF1) {
    w->state().F1() = w->state().A();
    w->Darstellung();
    press(Qt::LeftButton, {157, 331});
    EXPECT_EQ(w->state().CursorIndex, 3);
    move({81, 331});
    release(Qt::LeftButton, {81, 331});
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    EXPECT_EQ(w->state().F1(), (Point{31, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 131}));
}

// A point lying on O wins over O, the first candidate tested.
TEST_F(Window, F1DraggedOntoOIsGrabbedAsF1) {
    press(Qt::LeftButton, {265, 331});
    move({381, 331});
    release(Qt::LeftButton, {381, 331});
    ASSERT_EQ(w->state().F1(), (Point{331, 331}));
    ASSERT_EQ(w->state().B(), (Point{331, 107})); // e = 0: b = a = 224

    press(Qt::LeftButton, {381, 331});
    EXPECT_EQ(w->state().CursorIndex, 3);
    EXPECT_TRUE(w->state().Dragging);
    move({300, 331});
    release(Qt::LeftButton, {300, 331});
    // F1 at square 250, e = 81: B.y = 331 - R(sqrt(224^2 - 81^2)) = 331 - R(208.84) = 122.
    EXPECT_EQ(w->state().F1(), (Point{250, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 122}));
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
}

TEST_F(Window, RightPressStartsNoDragAndDoesNotRedraw) {
    w->state().CursorIndex = 0;
    const int before = w->renderCount();
    press(Qt::RightButton, {157, 331});
    EXPECT_EQ(w->state().CursorIndex, 1);
    EXPECT_FALSE(w->state().Dragging);
    move({137, 331});
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    release(Qt::RightButton, {137, 331});
    press(Qt::RightButton, {600, 500}); // empty space
    release(Qt::RightButton, {600, 500});
    EXPECT_EQ(w->state().CursorIndex, 1);
    EXPECT_EQ(w->renderCount(), before);
}

TEST_F(Window, ReleaseOutsideThePaintBoxEndsTheDrag) {
    press(Qt::LeftButton, {157, 331});
    move({-300, 900});
    EXPECT_EQ(w->state().A(), (Point{-350, 331}));
    release(Qt::LeftButton, {-300, 900});
    EXPECT_FALSE(w->state().Dragging);
    hover({157, 331});
    EXPECT_EQ(w->state().A(), (Point{-350, 331}));
}

TEST_F(Window, HandCursorOnlyOverOAndTheHandles) {
    struct Case {
        const char* name;
        bool directrix;
        QPoint p;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {"O", false, {381, 331}, Qt::PointingHandCursor},
        {"empty", false, {600, 500}, Qt::ArrowCursor},
        {"A", false, {157, 331}, Qt::PointingHandCursor},
        {"P", false, {539, 190}, Qt::ArrowCursor},
        {"B", false, {381, 132}, Qt::PointingHandCursor},
        {"F1", false, {265, 331}, Qt::PointingHandCursor},
        {"handle's spot without directrix", false, {814, 20}, Qt::ArrowCursor},
        {"handle", true, {814, 20}, Qt::PointingHandCursor},
        {"entries 10 to 12", true, {50, 0}, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetFigure(c.directrix);
        hover(c.p);
        EXPECT_EQ(w->ui().PaintBox1->cursor().shape(), c.shape);
    }
}

TEST_F(Window, SpinButtonStepsTheAnomalyWithinItsRange) {
    pressSpin(true);
    EXPECT_EQ(w->state().Tb1Value, 46);
    EXPECT_EQ(w->ui().L7->text(), QStringLiteral("46°"));
    pressSpin(false);
    EXPECT_EQ(w->state().Tb1Value, 45);

    struct Case {
        int value;
        bool up;
        const char* label;
    };
    const Case ends[] = {{0, false, "0°"}, {360, true, "360°"}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.label);
        w->ui().TB1->setValue(c.value);
        EXPECT_EQ(w->ui().L7->text(), QString::fromUtf8(c.label));
        const int before = w->renderCount();
        pressSpin(c.up);
        EXPECT_EQ(w->ui().TB1->value(), c.value);
        EXPECT_EQ(w->state().Tb1Value, c.value);
        EXPECT_EQ(w->renderCount(), before);
    }
}

TEST_F(Window, TrackbarIgnoresSetUpAndRepeatedPositions) {
    const int before = w->renderCount();
    w->TB1C(); // position already held
    EXPECT_EQ(w->renderCount(), before);
    w->state().Configuring = true;
    w->ui().TB1->setValue(90);
    w->state().Configuring = false;
    EXPECT_EQ(w->state().Tb1Value, 45);
    EXPECT_EQ(w->ui().L7->text(), QStringLiteral("45°"));
    EXPECT_EQ(w->renderCount(), before);
}

TEST_F(Window, AxesButtonTwiceRestoresThePicture) {
    const QImage before = w->offscreen().copy();
    w->ui().S14->click();
    EXPECT_TRUE(w->state().ShowAxes);
    EXPECT_NE(w->offscreen(), before);
    w->ui().S14->click();
    EXPECT_FALSE(w->state().ShowAxes);
    EXPECT_EQ(w->offscreen(), before);
}

TEST_F(Window, HiddenGridSwitchesExcludeEachOther) {
    struct Step {
        void (TFInter::*handler)();
        bool grid, fine;
    };
    const Step steps[] = {{&TFInter::S4C, true, false}, {&TFInter::miC, false, true},
                          {&TFInter::S4C, true, false}, {&TFInter::S4C, false, false},
                          {&TFInter::miC, false, true}, {&TFInter::miC, false, false}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const int before = w->renderCount();
        (w.get()->*steps[i].handler)();
        EXPECT_EQ(w->state().ShowGrid, steps[i].grid);
        EXPECT_EQ(w->state().ShowFineGrid, steps[i].fine);
        EXPECT_EQ(w->renderCount(), before + 1);
    }
}

TEST_F(Window, AnomalyTicksWrapToZero) {
    setCheck(w->ui().CB2, true);
    w->ui().rx2->setValue(7);
    EXPECT_EQ(w->state().SimStep, 7);
    struct Case {
        int start; // -1: go on from the last tick
        int value;
    };
    const Case ticks[] = {{343, 350}, {-1, 357}, {-1, 0}, {353, 360}, {-1, 0}};
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.value);
        if (t.start >= 0) w->ui().TB1->setValue(t.start);
        const int before = w->renderCount();
        w->Timer1Timer();
        EXPECT_EQ(w->ui().TB1->value(), t.value);
        EXPECT_EQ(w->state().Tb1Value, t.value);
        EXPECT_EQ(w->ui().L7->text(), QString::number(t.value) + QStringLiteral("°"));
        EXPECT_EQ(w->renderCount(), before + 2); // TB1's change, then the tick
    }
}

TEST_F(Window, StepZeroMovesNothingButRedraws) {
    w->ui().rx2->setValue(0);
    EXPECT_EQ(w->state().SimStep, 0);

    setCheck(w->ui().CB2, true);
    int before = w->renderCount();
    w->Timer1Timer();
    EXPECT_EQ(w->ui().TB1->value(), 45);
    EXPECT_EQ(w->renderCount(), before + 1);

    setCheck(w->ui().CB2, false);
    before = w->renderCount();
    w->Timer1Timer();
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 140}));
    EXPECT_EQ(w->renderCount(), before + 1);
}

TEST_F(Window, PointModeWorkedTick) {
    setCheck(w->ui().CB2, false);
    w->ui().rx2->setValue(4);
    w->Timer1Timer();
    EXPECT_EQ(w->state().A(), (Point{111, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 145}));
}

TEST_F(Window, SimulationRunsOnTheTimerUntilStopped) {
    w->ui().Rx1->setValue(7); // stopped: the timer stays off
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    w->ui().Rx1->setValue(1);
    setCheck(w->ui().CB2, true);

    w->ui().D2->click();
    EXPECT_TRUE(w->state().SimRunning);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Stopp"));
    EXPECT_EQ(w->ui().Timer1->interval(), 1);
    w->ui().Rx1->setValue(2);
    EXPECT_EQ(w->ui().Timer1->interval(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->state().Tb1Value >= 50; }, 5000));

    w->ui().D2->click();
    EXPECT_FALSE(w->state().SimRunning);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    const int stopped = w->state().Tb1Value;
    QTest::qWait(30);
    EXPECT_EQ(w->state().Tb1Value, stopped);
}

TEST_F(Window, ResizeStopsTheSimulationAndResetsTheFigure) {
    setCheck(w->ui().CB2, false);
    w->ui().D2->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->state().A().x != 107; }, 5000));

    const QSize box = w->ui().PaintBox1->size();
    w->showMaximized(); // the window's size changes only by maximising or restoring
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->ui().PaintBox1->size() != box; }, 5000));

    EXPECT_FALSE(w->state().SimRunning);
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
    const double scale = w->state().ViewScale;
    const int m = ToPixels(200, scale);
    EXPECT_DOUBLE_EQ(scale,
                     std::min(w->ui().PaintBox1->width(), w->ui().PaintBox1->height()) / 400.0);
    EXPECT_EQ(w->state().A(), (Point{ToPixels(65, scale), m}));
    EXPECT_EQ(w->state().B(), (Point{m, ToPixels(80, scale)}));
    EXPECT_EQ(w->state().F1(), (Point{ToPixels(130, scale), m}));
}

} // namespace
