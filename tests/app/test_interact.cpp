// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "core/numbers.h"
#include "tests/support/state_access.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

// Drives the main window with mouse events, control changes and direct handler calls, then checks
// three things after each step: the figure's state, the labels and the number of redraws. Mouse
// positions are canvas pixels while the expected points are square coordinates, so the x values
// differ by OffsetX. Many tests read renderCount() just before an action, because earlier set-up
// also redraws. PrintTo stands outside the anonymous namespace, beside Point, so that GoogleTest
// finds it by argument-dependent lookup and failed comparisons show coordinates.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// Canvas x minus 50 is square x, and y is the same in both: the handle A grabbed at canvas 157 is
// held as 107.
class Window : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // The literal pixel positions in the tests hold only at this size and offset. A fatal
        // failure here makes GoogleTest skip the test body, so no test clicks at positions that
        // mean something else.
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
        // sendEvent delivers at once, so the cursor and the state can be checked as soon as
        // hover() returns.
        QApplication::sendEvent(w->ui().PaintBox1, &e);
    }
    // The set-up figure again, with CB1 as given.
    void resetFigure(bool directrix) {
        setCheck(w->ui().CB1, directrix);
        w->Neuwert();
    }
    // Aims at the middle of the upper or lower half of the button, a quarter or three quarters of
    // the way down, clear of the boundary between the halves.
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
        // The index expected in CursorIndex after the press: 1 is A, 2 is B, 3 is F1 and 4 is the
        // directrix handle.
        int k;
        Point a, b, f1;
    };
    // Centre 331, set-up a = 224, e = 116. Dragging A gives a = 331 - 87 = 244, so b = R(214.66) =
    // 215 and B.y = 116. Dragging B gives b = 131 and keeps a, so e = R(181.70) = 182 and F1.x =
    // 149. The directrix handle at square 650 is 319 from the centre and keeps e: a = R(sqrt(116 *
    // 319)) = 192, so A.x = 139, and b = 153, so B.y = 178.
    const Case cases[] = {
        {"A", false, {157, 331}, {137, 331}, 1, {87, 331}, {331, 116}, {215, 331}},
        {"B", false, {381, 139}, {381, 200}, 2, {107, 331}, {331, 200}, {149, 331}},
        {"directrix handle", true, {814, 20}, {700, 20}, 4, {139, 331}, {331, 178}, {215, 331}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetFigure(c.directrix);
        const int before = w->renderCount();
        press(Qt::LeftButton, c.grab);
        EXPECT_TRUE(w->state().Dragging);
        EXPECT_EQ(w->state().CursorIndex, c.k);
        // Grabbing a handle draws nothing; the one redraw belongs to the move, and the release
        // adds none.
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
    // The hit area is a square, not a circle, and its edge is outside: 5 pixels along one axis
    // miss, while 4 and 4 hit although that is about 5.7 pixels away.
    const Case cases[] = {{5, 0, false}, {-5, 0, false}, {0, 5, false}, {0, -5, false},
                          {4, 4, true},  {-4, -4, true}, {4, -4, true}};
    const QPoint a(157, 331);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Preset to a value no hit gives, so that a miss is seen to leave CursorIndex alone rather
        // than to clear it.
        StateOf(*w).CursorIndex = -1;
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
    // Written straight into the state, so Darstellung() has to run before the press to bring the
    // drawing in line with it.
    StateOf(*w).F1() = w->state().A();
    w->Darstellung();
    press(Qt::LeftButton, {157, 331});
    EXPECT_EQ(w->state().CursorIndex, 3);
    move({81, 331});
    release(Qt::LeftButton, {81, 331});
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    EXPECT_EQ(w->state().F1(), (Point{31, 331}));
    // F1 has passed beyond A, so the figure is a hyperbola: e = 331 - 31 = 300, a = 224, and b =
    // R(sqrt(300^2 - 224^2)) = R(199.56) = 200, which puts B.y at 131.
    EXPECT_EQ(w->state().B(), (Point{331, 131}));
}

// A point lying on O wins over O, the first candidate tested.
TEST_F(Window, F1DraggedOntoOIsGrabbedAsF1) {
    press(Qt::LeftButton, {265, 331});
    move({381, 331});
    release(Qt::LeftButton, {381, 331});
    ASSERT_EQ(w->state().F1(), (Point{331, 331}));
    // Fatal, because the second half of the test needs F1 to lie exactly on O before it presses
    // there.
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
    // Starts from another index so that the 1 expected below can only come from the right press on
    // A.
    StateOf(*w).CursorIndex = 0;
    const int before = w->renderCount();
    press(Qt::RightButton, {157, 331});
    EXPECT_EQ(w->state().CursorIndex, 1);
    EXPECT_FALSE(w->state().Dragging);
    move({137, 331});
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    release(Qt::RightButton, {137, 331});
    press(Qt::RightButton, {600, 500}); // empty space
    release(Qt::RightButton, {600, 500});
    // A right press on empty space keeps the last handle picked, and unlike a left press there it
    // does not redraw.
    EXPECT_EQ(w->state().CursorIndex, 1);
    EXPECT_EQ(w->renderCount(), before);
}

TEST_F(Window, ReleaseOutsideThePaintBoxEndsTheDrag) {
    press(Qt::LeftButton, {157, 331});
    move({-300, 900});
    // The x position is followed beyond the box's left edge, -300 - 50 = -350, while A stays on
    // the axis whatever the pointer's y is.
    EXPECT_EQ(w->state().A(), (Point{-350, 331}));
    release(Qt::LeftButton, {-300, 900});
    EXPECT_FALSE(w->state().Dragging);
    // Passes over A's old place with no button held; a drag still active would pull A back there.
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
    // P lies on the curve but is no handle, so it keeps the arrow. The directrix handle's spot
    // counts only while CB1 is ticked. Canvas (50, 0) is square (0, 0), where no hand may appear
    // even with the directrix on.
    const Case cases[] = {
        {"O", false, {381, 331}, Qt::PointingHandCursor},
        {"empty", false, {600, 500}, Qt::ArrowCursor},
        {"A", false, {157, 331}, Qt::PointingHandCursor},
        {"P", false, {539, 195}, Qt::ArrowCursor},
        {"B", false, {381, 139}, Qt::PointingHandCursor},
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
    // A step outward at either end of the range changes neither the value nor the picture.
    const Case ends[] = {{0, false, "0°"}, {360, true, "360°"}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.label);
        w->ui().TB1->setValue(c.value);
        EXPECT_EQ(w->ui().L7->text(), QString::fromUtf8(c.label));
        // Read after setValue(), which may itself redraw.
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
    // While Configuring is set, a change of the trackbar is not taken over: the state and the
    // label stay at 45 although the control moves to 90.
    w->script().Configuring = true;
    w->ui().TB1->setValue(90);
    w->script().Configuring = false;
    EXPECT_EQ(w->state().Tb1Value, 45);
    EXPECT_EQ(w->ui().L7->text(), QStringLiteral("45°"));
    EXPECT_EQ(w->renderCount(), before);
}

TEST_F(Window, AxesButtonTwiceRestoresThePicture) {
    // A deep copy, so the redraws below cannot touch the picture kept for comparison.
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
    // Each step builds on the one before. Switching one grid on switches the other off, and
    // calling the same handler again leaves both off.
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
    // With a step of 7, 357 + 7 = 364 exceeds 360 and becomes 0, not 4. Exactly 360 is kept for
    // one tick, as 353 + 7 shows, and the next tick goes to 0.
    const Case ticks[] = {{343, 350}, {-1, 357}, {-1, 0}, {353, 360}, {-1, 0}};
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.value);
        if (t.start >= 0) w->ui().TB1->setValue(t.start);
        const int before = w->renderCount();
        w->Timer1Timer();
        EXPECT_EQ(w->ui().TB1->value(), t.value);
        EXPECT_EQ(w->state().Tb1Value, t.value);
        EXPECT_EQ(w->ui().L7->text(), QString::number(t.value) + QStringLiteral("°"));
        EXPECT_EQ(w->renderCount(), before + 1); // one picture a tick, TB1 follows it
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
    // The tick works out B anew even with step 0, and the result fits a root cut to whole pixels:
    // sqrt(224^2 - 116^2) = 191.62 gives 191 and B.y = 140, where a drag would round to 192.
    EXPECT_EQ(w->state().B(), (Point{331, 140}));
    EXPECT_EQ(w->renderCount(), before + 1);
}

TEST_F(Window, PointModeWorkedTick) {
    setCheck(w->ui().CB2, false);
    w->ui().rx2->setValue(4);
    w->Timer1Timer();
    // A moves right by the step, 107 + 4, so a = 220; b = sqrt(220^2 - 116^2) = 186.93 counts as
    // 186, so B.y = 145.
    EXPECT_EQ(w->state().A(), (Point{111, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 145}));
}

TEST_F(Window, SimulationRunsOnTheTimerUntilStopped) {
    // Rx1 sets the interval only while the simulation runs; an interval of 0 means that the timer
    // is stopped.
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
    // The anomaly starts at 45, so reaching 50 proves that ticks arrive from the event loop
    // without a direct call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->state().Tb1Value >= 50; }, 5000));

    w->ui().D2->click();
    EXPECT_FALSE(w->state().SimRunning);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    const int stopped = w->state().Tb1Value;
    // Many times the 2 ms interval used last, so a timer still running would show as a changed
    // anomaly.
    QTest::qWait(30);
    EXPECT_EQ(w->state().Tb1Value, stopped);
}

// A new size stops the simulation and keeps the figure as its last tick left it.
TEST_F(Window, ResizeStopsTheSimulationAndKeepsTheFigure) {
    setCheck(w->ui().CB2, false);
    std::string ticked;
    // After the window's own handler of the tick, which was connected first.
    QObject::connect(w->ui().Timer1, &tk::Timer::tick, w.get(),
                     [&] { ticked = w->session().figureText(); });
    w->ui().D2->click();
    // Waits for a tick to move A off its set-up position, so that a figure reset by the resize
    // would be noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->state().A().x != 107; }, 5000));

    const QSize box = w->ui().PaintBox1->size();
    w->showMaximized(); // the window's size changes only by maximising or restoring
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->ui().PaintBox1->size() != box; }, 5000));

    EXPECT_FALSE(w->state().SimRunning);
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
    // Compared as text because the new size changes the pixel coordinates, while the figure itself
    // must stay the one of the last tick.
    EXPECT_EQ(w->session().figureText(), ticked);
    EXPECT_NE(w->state().A().x, ToPixels(65, w->state().ViewScale));
}

} // namespace
