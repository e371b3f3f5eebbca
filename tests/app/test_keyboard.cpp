// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard on the drawing area, with real key events on the shown window: the handles by
// Tab and the arrow keys, Escape during a drag, undo, redo and reset, and the marks shown while
// the area has the keyboard.
#include "app/finter.h"
#include "core/numbers.h"
#include "tests/support/pixels.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// What a learner sees of the figure: the handles and the bitmap with the read-outs.
struct Seen {
    Point a, b, f1;
    QImage bitmap;
};

class Keyboard : public ActiveWindow {
protected:
    void SetUp() override {
        ActiveWindow::SetUp();
        ASSERT_EQ(w->state().OffsetX, 50);
    }

    // Into the drawing area from the control after it, then back through the handles to k.
    void selectByKeys(int k) {
        w->ui().TB1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 5 && w->selectedHandle() != k; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(w->selectedHandle(), k);
        ASSERT_TRUE(w->ui().PaintBox1->hasFocus());
    }
    Seen seen() const {
        const AppletState& s = w->state();
        return {s.A(), s.B(), s.F1(), w->offscreen().copy()};
    }
    static void expectSeen(const Seen& now, const Seen& expected) {
        EXPECT_EQ(now.a, expected.a);
        EXPECT_EQ(now.b, expected.b);
        EXPECT_EQ(now.f1, expected.f1);
        EXPECT_TRUE(now.bitmap == expected.bitmap) << "the picture or its read-outs differ";
    }
    // A click on nothing hides the keyboard's marks, so that the picture is the figure's alone
    // and compares with the pictures of the mouse.
    void hideMarks() {
        QTest::mouseClick(w->ui().PaintBox1, Qt::LeftButton, {}, {600, 500});
        ASSERT_FALSE(w->session().marksShown());
    }
    // The paint box as the screen shows it, marks included.
    QImage shown() const {
        return w->ui().PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Keyboard, TabAndShiftTabGoThroughTheHandlesAndOn) {
    struct Case {
        bool directrix;
        std::vector<int> selections; // Shift+Tab through to the control before, Tab back through
    };
    const Case cases[] = {
        {false, {3, 2, 1, 0, 1, 2, 3, 0}},
        {true, {4, 3, 2, 1, 0, 1, 2, 3, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directrix);
        setCheck(w->ui().CB1, c.directrix);
        QWidget* after = w->ui().TB1;
        after->setFocus(Qt::TabFocusReason);
        QSignalSpy spy(w.get(), &TFInter::handleSelected);
        const std::size_t handles = c.directrix ? 4 : 3;
        for (std::size_t i = 0; i <= handles; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
        QWidget* before = QApplication::focusWidget();
        EXPECT_NE(before, w->ui().PaintBox1);
        for (std::size_t i = 0; i <= handles; ++i) {
            key(Qt::Key_Tab);
            EXPECT_EQ(w->ui().PaintBox1->hasFocus(), i < handles) << i;
        }
        EXPECT_EQ(QApplication::focusWidget(), after);
        std::vector<int> selections;
        for (const QList<QVariant>& args : spy) selections.push_back(args.at(0).toInt());
        EXPECT_EQ(selections, c.selections);
        EXPECT_EQ(w->selectedHandle(), 0);
    }
}

// A key run is the drag to the same place: A by 20 pixels left is the worked drag of A to
// canvas x 137 (A.x 87, B.y 116, a = (331 - 87) / 50 = 4,88), the directrix handle by 114 the
// worked drag from 814 to 700 (A.x 139). One rendering per step, and the run is one step of
// the history.
TEST_F(Keyboard, KeyRunsAreTheWorkedDrags) {
    struct Case {
        const char* name;
        bool directrix;
        int handle;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys; // arrow presses: count, modifier
        QPoint from, to;
        Point a, b, f1;
    };
    const Case cases[] = {
        {"A by Left",
         false,
         1,
         {{20, Qt::NoModifier}},
         {157, 331},
         {137, 331},
         {87, 331},
         {331, 116},
         {215, 331}},
        {"A by Shift+Left",
         false,
         1,
         {{2, Qt::ShiftModifier}},
         {157, 331},
         {137, 331},
         {87, 331},
         {331, 116},
         {215, 331}},
        {"directrix handle",
         true,
         4,
         {{11, Qt::ShiftModifier}, {4, Qt::NoModifier}},
         {814, 20},
         {700, 20},
         {139, 331},
         {331, 178},
         {215, 331}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCheck(w->ui().CB1, c.directrix);
        w->Neuwert();
        const Seen start = seen();
        drag(c.from, c.to);
        const Seen dragged = seen();
        const std::u16string dragText = w->picture().text;
        ASSERT_EQ(dragged.a, c.a);
        ASSERT_EQ(dragged.b, c.b);
        ASSERT_EQ(dragged.f1, c.f1);

        w->Neuwert();
        selectByKeys(c.handle);
        const int renders = w->renderCount();
        int steps = 0;
        for (const auto& [count, modifier] : c.keys) {
            key(Qt::Key_Left, modifier, count);
            steps += count;
        }
        if (c.handle == 1) {
            EXPECT_EQ(w->renderCount(), renders + steps);
        }
        hideMarks();
        expectSeen(seen(), dragged);
        EXPECT_EQ(w->picture().text, dragText);
        if (c.handle == 1) {
            EXPECT_NE(w->picture().text.find(u"4,88"), std::u16string::npos);
        }

        key(Qt::Key_Z, Qt::ControlModifier);
        expectSeen(seen(), start);
    }
}

// Each stage is put back exactly, from the drawing area and from another control alike; the
// reset keeps the anomaly and the directrix switched on, and a new step forgets the redo.
TEST_F(Keyboard, UndoRedoAndResetRoundTrips) {
    w->ui().TB1->setValue(100);
    setCheck(w->ui().CB1, true);
    const Seen setUp = seen();
    drag({157, 331}, {137, 331});
    const Seen dragged = seen();
    selectByKeys(2);
    key(Qt::Key_Down, Qt::NoModifier, 3);
    key(Qt::Key_Down, Qt::ShiftModifier);
    hideMarks();
    const Seen keyed = seen();
    EXPECT_EQ(keyed.b, (Point{331, 129})); // 116 + 3 + 10
    key(Qt::Key_R, Qt::ControlModifier);
    const Seen reset = seen();
    expectSeen(reset, setUp);
    EXPECT_EQ(w->state().Tb1Value, 100);
    EXPECT_TRUE(w->ui().CB1->isChecked());

    struct Step {
        QWidget* focus;
        Qt::Key k;
        Qt::KeyboardModifiers modifiers;
        const Seen* expected;
    };
    const Step steps[] = {
        {w->ui().PaintBox1, Qt::Key_Z, Qt::ControlModifier, &keyed},
        {w->ui().TB1, Qt::Key_Z, Qt::ControlModifier, &dragged},
        {w->ui().CB1, Qt::Key_Z, Qt::ControlModifier, &setUp},
        {w->ui().PaintBox1, Qt::Key_Z, Qt::ControlModifier, &setUp},
        {w->ui().TB1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, &dragged},
        {w->ui().PaintBox1, Qt::Key_Y, Qt::ControlModifier, &keyed},
        {w->ui().CB1, Qt::Key_Y, Qt::ControlModifier, &reset},
        {w->ui().PaintBox1, Qt::Key_Y, Qt::ControlModifier, &reset},
        {w->ui().PaintBox1, Qt::Key_Z, Qt::ControlModifier, &keyed},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].focus->setFocus(Qt::OtherFocusReason);
        key(steps[i].k, steps[i].modifiers);
        expectSeen(seen(), *steps[i].expected);
    }

    // A new step after an undo: nothing left to redo.
    w->ui().PaintBox1->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Up);
    const Seen moved = seen();
    EXPECT_EQ(moved.b, (Point{331, 128}));
    key(Qt::Key_Y, Qt::ControlModifier);
    expectSeen(seen(), moved);
}

// A drag of F1 that leaves B where it was is a step of its own. After the worked drag of A
// (a = 244, e = 116, B.y = 331 - R(sqrt(244^2 - 116^2)) = 116), F1 to its mirror square x
// 331 + 116 = 447 keeps e and so B; F1 onto O (canvas 381) makes B.y = 331 - 244 = 87; F1 one
// pixel right of O keeps B, R(sqrt(244^2 - 1)) = 244. Undo puts back each stage, redo again.
TEST_F(Keyboard, UndoPutsBackDragsOfF1ThatLeaveBInPlace) {
    drag({157, 331}, {137, 331});
    const Seen worked = seen();
    ASSERT_EQ(worked.b, (Point{331, 116}));
    struct Step {
        QPoint from, to;
        Point f1, b;
    };
    const Step steps[] = {{{265, 331}, {497, 331}, {447, 331}, {331, 116}},
                          {{497, 331}, {381, 331}, {331, 331}, {331, 87}},
                          {{381, 331}, {382, 331}, {332, 331}, {331, 87}}};
    std::vector<Seen> stages{worked};
    for (const Step& step : steps) {
        drag(step.from, step.to);
        stages.push_back(seen());
        EXPECT_EQ(stages.back().f1, step.f1);
        EXPECT_EQ(stages.back().b, step.b);
        EXPECT_EQ(stages.back().a, worked.a);
    }
    w->ui().PaintBox1->setFocus(Qt::OtherFocusReason);
    for (std::size_t i = stages.size() - 1; i-- > 0;) {
        SCOPED_TRACE(i);
        key(Qt::Key_Z, Qt::ControlModifier);
        expectSeen(seen(), stages[i]);
    }
    for (std::size_t i = 1; i < stages.size(); ++i) {
        SCOPED_TRACE(i);
        key(Qt::Key_Y, Qt::ControlModifier);
        expectSeen(seen(), stages[i]);
    }
}

// A run of arrow keys ends when the focus leaves the drawing area, even when it comes back
// without Tab and A stays selected: the window deactivated and activated again, or the focus
// given to a control by a click and back to the area. The next arrow key is a step of its own.
TEST_F(Keyboard, AKeyRunEndsWhenTheFocusLeaves) {
    const auto awayByAnotherWindow = [&] {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(w->ui().PaintBox1->hasFocus());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    };
    const auto awayByAClick = [&] {
        QWidget* field = w->ui().rx2;
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        ASSERT_FALSE(w->ui().PaintBox1->hasFocus());
        w->ui().PaintBox1->setFocus(Qt::OtherFocusReason);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"another window", awayByAnotherWindow}, {"a click on a control", awayByAClick}};
    for (const auto& [name, away] : cases) {
        SCOPED_TRACE(name);
        w->Neuwert();
        selectByKeys(1);
        const Seen start = seen();
        key(Qt::Key_Right);
        const Seen first = seen();
        ASSERT_EQ(first.a, (Point{start.a.x + 1, 331}));
        away();
        ASSERT_TRUE(w->ui().PaintBox1->hasFocus());
        ASSERT_EQ(w->selectedHandle(), 1);
        key(Qt::Key_Right);
        ASSERT_EQ(w->state().A(), (Point{start.a.x + 2, 331}));
        key(Qt::Key_Z, Qt::ControlModifier);
        expectSeen(seen(), first);
        key(Qt::Key_Z, Qt::ControlModifier);
        expectSeen(seen(), start);
    }
}

// Point mode moves A on every tick: a run of ticks is one step, ended by any other step.
TEST_F(Keyboard, PointModeTicksAreOneStepPerRun) {
    setCheck(w->ui().CB2, false);
    w->ui().rx2->setValue(4);
    const Seen start = seen();
    for (int i = 0; i < 3; ++i) w->Timer1Timer();
    const Seen ticked = seen();
    ASSERT_EQ(ticked.a, (Point{119, 331})); // 107 + 3 * 4
    selectByKeys(2);
    key(Qt::Key_Down);
    hideMarks();
    const Seen keyed = seen();
    for (int i = 0; i < 2; ++i) w->Timer1Timer();
    for (const Seen* expected : {&keyed, &ticked, &start}) {
        key(Qt::Key_Z, Qt::ControlModifier);
        expectSeen(seen(), *expected);
    }
}

TEST_F(Keyboard, HistoryKeepsTheLast200Steps) {
    for (int i = 0; i < 205; ++i) drag({157 - i, 331}, {156 - i, 331});
    ASSERT_EQ(w->state().A().x, 107 - 205);
    for (int i = 0; i < 200; ++i) key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->state().A().x, 107 - 5);
    const int renders = w->renderCount();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->state().A().x, 107 - 5);
    EXPECT_EQ(w->renderCount(), renders);
    for (int i = 0; i < 200; ++i) key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->state().A().x, 107 - 205);
}

// Maximising keeps the dragged figure at the same offsets from O (a = 244, b = 215, e = 116
// pixels: A dragged to canvas x 137); with every handle on the paint box it is no step, so Ctrl+Z
// takes back a key step and then the drag, to the set-up figure's offsets (a = 224, b = 192).
TEST_F(Keyboard, ANewSizeKeepsTheFigureAndItsSteps) {
    drag({157, 331}, {137, 331});
    const QSize box = w->ui().PaintBox1->size();
    w->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->ui().PaintBox1->size() != box; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const int m = w->state().Centre.x;
    ASSERT_NE(m, 331);
    EXPECT_EQ(w->state().A(), (Point{m - 244, m}));
    EXPECT_EQ(w->state().B(), (Point{m, m - 215}));
    EXPECT_EQ(w->state().F1(), (Point{m - 116, m}));
    const Seen kept = seen();
    selectByKeys(1);
    key(Qt::Key_Left);
    ASSERT_NE(w->state().A(), kept.a);
    hideMarks();
    key(Qt::Key_Z, Qt::ControlModifier);
    expectSeen(seen(), kept);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->state().A(), (Point{m - 224, m}));
    EXPECT_EQ(w->state().B(), (Point{m, m - 192}));
    EXPECT_EQ(w->state().F1(), (Point{m - 116, m}));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->state().A(), (Point{m - 224, m}));
}

// Escape puts the figure back as before the press and ends the drag: the moves with the button
// still held and the release change nothing, and there is nothing to undo.
TEST_F(Keyboard, EscapeEndsADragAndPutsTheFigureBack) {
    const Seen start = seen();
    QTest::mousePress(w->ui().PaintBox1, Qt::LeftButton, {}, {157, 331});
    QTest::mouseMove(w->ui().PaintBox1, {137, 331});
    ASSERT_EQ(w->state().A(), (Point{87, 331}));
    ASSERT_TRUE(w->ui().PaintBox1->hasFocus()); // the press gave it
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->state().Dragging);
    expectSeen(seen(), start);
    const int renders = w->renderCount();
    QTest::mouseMove(w->ui().PaintBox1, {120, 331});
    QTest::mouseRelease(w->ui().PaintBox1, Qt::LeftButton, {}, {120, 331});
    key(Qt::Key_Z, Qt::ControlModifier);
    expectSeen(seen(), start);
    EXPECT_EQ(w->renderCount(), renders);
}

// A handle dragged to its limit stays there under a step outward and leaves it by one inward:
// A and F1 at the coordinate limit, the ellipse's B at the circle.
TEST_F(Keyboard, KeyMovesStayWithinTheCoordinateLimits) {
    struct Case {
        const char* name;
        int handle;
        QPoint grab, far;
        Qt::Key outward, inward;
        bool vertical;
        int limit;
        int inwardStep; // where one step inward takes it from the limit
    };
    const Case cases[] = {
        {"A right",
         1,
         {157, 331},
         {300000, 331},
         Qt::Key_Right,
         Qt::Key_Left,
         false,
         CoordinateLimit,
         -1},
        // The ellipse's B stops at the circle, b = a = 224.
        {"B up", 2, {381, 139}, {381, -300000}, Qt::Key_Up, Qt::Key_Down, true, 331 - 224, 1},
        {"F1 left",
         3,
         {265, 331},
         {-300000, 331},
         Qt::Key_Left,
         Qt::Key_Right,
         false,
         -CoordinateLimit,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->Neuwert();
        drag(c.grab, c.far);
        ASSERT_EQ(w->selectedHandle(), c.handle);
        const auto at = [&] {
            const Point p = w->state().Points[c.handle];
            return c.vertical ? p.y : p.x;
        };
        ASSERT_EQ(at(), c.limit);
        key(c.outward, Qt::ShiftModifier);
        key(c.outward);
        EXPECT_EQ(at(), c.limit);
        for (const Point& p : {w->state().A(), w->state().B(), w->state().F1()}) {
            EXPECT_LE(std::abs(p.x), CoordinateLimit);
            EXPECT_LE(std::abs(p.y), CoordinateLimit);
        }
        key(c.inward);
        EXPECT_EQ(at(), c.limit + c.inwardStep);
    }
}

// Blue frame (0078D7) two pixels wide along the inner edge, drawn over the picture; a magenta
// ring (C000C0) of radius 8 and width 2 about the centre of the selected handle's pixel, which
// the picture carries as its last operation: the pixels 8 away along the axes, spanning 7.5 to
// 8.5 from that centre, lie wholly inside the band 7..9, and outside the ring's box the picture
// is the figure's. No marks at start, after a click, or once the focus has moved on.
TEST_F(Keyboard, FocusFrameAndRing) {
    constexpr QRgb Frame = 0xFF0078D7;
    constexpr QRgb Ring = 0xFFC000C0;
    const QImage bitmap = w->offscreen().copy();
    const DrawList picture = w->picture();
    EXPECT_FALSE(w->ui().PaintBox1->hasFocus());
    EXPECT_TRUE(shown() == bitmap);

    QTest::mouseClick(w->ui().PaintBox1, Qt::LeftButton, {}, {600, 500});
    ASSERT_TRUE(w->ui().PaintBox1->hasFocus());
    EXPECT_TRUE(shown() == w->offscreen());
    EXPECT_TRUE(w->offscreen() == bitmap);

    // The ring about c; outside its box the picture is `figure`.
    const auto expectRing = [&](const QImage& image, const QImage& figure, QPoint c) {
        for (const QPoint d : {QPoint(8, 0), QPoint(-8, 0), QPoint(0, 8), QPoint(0, -8)})
            EXPECT_EQ(At(image, c.x() + d.x(), c.y() + d.y()), Ring) << d.x() << ", " << d.y();
        int differ = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (std::abs(x - c.x()) > 10 || std::abs(y - c.y()) > 10)
                    differ += At(image, x, y) != At(figure, x, y);
        EXPECT_EQ(differ, 0);
        for (const QPoint d : {QPoint(0, 0), QPoint(4, 4)})
            EXPECT_EQ(At(image, c.x() + d.x(), c.y() + d.y()),
                      At(figure, c.x() + d.x(), c.y() + d.y()))
                << d.x() << ", " << d.y();
    };
    key(Qt::Key_Tab); // A, at canvas (107 + 50, 331)
    ASSERT_EQ(w->selectedHandle(), 1);
    QImage image = shown();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(825, 660), QPoint(824, 300),
                           QPoint(400, 659), QPoint(400, 0)})
        EXPECT_EQ(At(image, p.x(), p.y()), Frame) << p.x() << ", " << p.y();
    for (const QPoint p : {QPoint(2, 2), QPoint(823, 300), QPoint(400, 657)})
        EXPECT_EQ(At(image, p.x(), p.y()), At(bitmap, p.x(), p.y())) << p.x() << ", " << p.y();
    expectRing(w->offscreen(), bitmap, {157, 331});
    EXPECT_EQ(w->picture().text, picture.text);
    EXPECT_EQ(w->picture().ops.size(), picture.ops.size() + 1);

    key(Qt::Key_Tab, Qt::NoModifier, 2); // F1 at (215 + 50, 331), moved one right
    key(Qt::Key_Right);
    ASSERT_EQ(w->state().F1(), (Point{216, 331}));
    const QImage ringed = w->offscreen().copy();

    key(Qt::Key_Tab);
    EXPECT_FALSE(w->ui().PaintBox1->hasFocus());
    EXPECT_TRUE(shown() == w->offscreen());
    EXPECT_EQ(Count(w->offscreen(), Ring), 0);
    expectRing(ringed, w->offscreen(), {266, 331});
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w->offscreen() == ringed);
    QTest::mouseClick(w->ui().PaintBox1, Qt::LeftButton, {}, {600, 500});
    EXPECT_TRUE(w->ui().PaintBox1->hasFocus());
    EXPECT_TRUE(shown() == w->offscreen());
    EXPECT_EQ(Count(w->offscreen(), Ring), 0);
}

// The context menu of the drawing offers the reset, and it is undoable like Ctrl+R; it also
// offers the figure's files, values and text.
TEST_F(Keyboard, ResetFromTheContextMenu) {
    const Seen start = seen();
    drag({157, 331}, {137, 331});
    const Seen dragged = seen();
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Zurücksetzen")) action->trigger();
        menu->close();
    });
    poll.start(10);
    const QPoint at(600, 500);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->ui().PaintBox1->mapToGlobal(at));
    QApplication::sendEvent(w->ui().PaintBox1, &event);
    w->activateWindow(); // the closed menu leaves no window active, and shortcuts need one
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(
        texts,
        (QStringList{QStringLiteral("Bild kopieren"), QStringLiteral("Bild speichern …"),
                     QStringLiteral("Figur öffnen …"), QStringLiteral("Figur speichern …"),
                     QStringLiteral("Werte eingeben …"), QStringLiteral("Figurtext kopieren"),
                     QStringLiteral("Figur einfügen"), QStringLiteral("Probe"),
                     QStringLiteral("Anzeigen"), QStringLiteral("Form"),
                     QStringLiteral("Zurücksetzen"), QStringLiteral("Lernpfad"),
                     QStringLiteral("Fortschritt löschen"), QStringLiteral("Aufgabe stellen …")}));
    expectSeen(seen(), start);
    key(Qt::Key_Z, Qt::ControlModifier);
    expectSeen(seen(), dragged);
}

} // namespace
