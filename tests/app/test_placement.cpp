// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window starts, and where it goes when it grows. The test platform draws window frames;
// CTest runs these tests on a screen of 800 x 600 pixels (tests/support/small_screen.json), on
// which the window does not fit, and on one of 1600 x 900 (tests/support/two_screens.json), on
// which it does.
#include "app/cone_panel.h"
#include "app/finter.h"
#include "app/placement.h"
#include "app/task_panel.h"
#include "applet/cone_viewer.h"

#include <QAction>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Centred along each direction in which the frame fits into the available area, and at the
// area's edge in each in which it does not: the top-left corner with the title bar always on the
// screen. The client area keeps its design size.
TEST(Placement, WindowStartsCentredWhereItFitsElseAtTheAreasOrigin) {
    TFInter w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    SCOPED_TRACE(w.screen()->name().toStdString());
    EXPECT_EQ(w.ui().P5->size(), QSize(1001, 690));
    EXPECT_EQ(w.size(), w.designWindowSize());
    EXPECT_GT(w.geometry().top(), frame.top()); // the frame's top edge lies above the client area
    if (available.width() >= frame.width())
        EXPECT_EQ(frame.left(), available.left() + (available.width() - frame.width()) / 2);
    else
        EXPECT_EQ(frame.left(), available.left());
    if (available.height() >= frame.height())
        EXPECT_EQ(frame.top(), available.top() + (available.height() - frame.height()) / 2);
    else
        EXPECT_EQ(frame.top(), available.top());
    EXPECT_TRUE(available.contains(frame.topLeft()));
}

// The frame 1005 x 717 is the design size with a frame of 2 pixels and a title bar of 25.
TEST(Placement, StartPosition) {
    const QSize frame(1005, 717);
    const struct {
        const char* name;
        QRect available;
        QPoint expected;
    } cases[] = {
        {"too small", {0, 0, 800, 600}, {0, 0}},
        // (1600 - 1005) / 2 = 297, (900 - 717) / 2 = 91.
        {"fits", {0, 0, 1600, 900}, {297, 91}},
        // A panel of 32 pixels above the area: (1024 - 1005) / 2 = 9; the height does not fit.
        {"fits across only", {0, 32, 1024, 600}, {9, 32}},
        // A second screen right of the first: its left edge 1280; (1024 - 717) / 2 = 153.
        {"fits down only", {1280, 0, 1000, 1024}, {1280, 153}},
        {"exactly", {10, 20, 1005, 717}, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPosition(frame, c.available), c.expected);
    }
}

// Grown by the cone's view or the task's panel, the window comes onto its screen wholly (on the
// 1600 pixels wide screen with either); grown by both beyond the screen it is maximised, all of
// it on the screen and the drawing area given the rest; the client area keeps its design size
// otherwise.
TEST(Placement, WindowGrownByTheConeAndATaskComesOntoItsScreen) {
    TFInter w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect available = w.screen()->availableGeometry();
    SCOPED_TRACE(w.screen()->name().toStdString());
    QAction* cone = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == QLatin1String("Kegel")) cone = a;
    ASSERT_NE(cone, nullptr);
    const QSize design = w.designWindowSize();
    const struct {
        const char* name;
        std::function<void()> grow;
        QSize size;
    } steps[] = {
        {"cone", [&] { cone->trigger(); }, design + QSize(ConeViewer::Width, 0)},
        {"cone off", [&] { cone->trigger(); }, design},
        // Moved first to end 10 pixels before the area's right edge.
        {"task",
         [&] {
             const QRect frame = w.frameGeometry();
             w.move(available.right() + 1 - 10 - frame.width(), frame.top());
             w.learningPathAction()->trigger();
         },
         design + QSize(TaskPanel::PanelWidth, 0)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.grow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == step.size; }, 2000)) << w.width();
        const QRect frame = w.frameGeometry();
        if (available.width() >= frame.width())
            EXPECT_TRUE(available.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        else
            EXPECT_EQ(frame.left(), available.left());
        EXPECT_TRUE(available.contains(frame.topLeft()));
        EXPECT_EQ(w.ui().P5->size(), QSize(1001, 690));
    }
    // With both, 1001 + 420 + 260 and the border: wider than 1600. A screen too small for the
    // window with the task alone keeps it at its size, at the area's left edge.
    const bool fitted = available.width() >= w.frameGeometry().width();
    cone->trigger();
    if (!fitted) {
        const QSize both = design + QSize(ConeViewer::Width + TaskPanel::PanelWidth, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == both; }, 2000)) << w.width();
        EXPECT_FALSE(w.isMaximized());
        EXPECT_EQ(w.frameGeometry().left(), available.left());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 2000)) << w.width();
    ASSERT_TRUE(QTest::qWaitFor([&] { return available.contains(w.frameGeometry()); }, 2000))
        << w.frameGeometry().width();
    EXPECT_EQ(w.ui().P5->width(), w.width() - ConeViewer::Width - TaskPanel::PanelWidth);
    EXPECT_EQ(w.taskPanel()->geometry().right(), w.width() - 1);
    EXPECT_TRUE(w.conePanel()->isVisible());
}

// The frame 1005 x 717 on an area 1600 x 900 at (0, 0) once it has grown.
TEST(Placement, KeptPosition) {
    const QRect available(0, 0, 1600, 900);
    const struct {
        const char* name;
        QRect frame;
        QPoint expected;
    } cases[] = {
        {"fits", {297, 91, 1265, 717}, {297, 91}},
        // 297 + 1425 = 1722 reaches 122 past the right edge: 297 - 122 = 175.
        {"past the right edge", {297, 91, 1425, 717}, {175, 91}},
        {"wider than the area", {297, 91, 1685, 717}, {0, 91}},
        // 300 + 717 = 1017 reaches 117 past the bottom edge.
        {"past the bottom edge", {100, 300, 1005, 717}, {100, 183}},
        {"taller than the area", {100, 300, 1005, 1000}, {100, 0}},
        // Put partly off the left and top by the user, and still inside the other edges.
        {"off the left and top", {-200, -10, 1005, 717}, {-200, -10}},
        {"exactly", {595, 183, 1005, 717}, {595, 183}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeptPosition(c.frame, available), c.expected);
    }
    // Another screen's area, right of the first.
    EXPECT_EQ(KeptPosition({2000, 91, 1425, 717}, {1600, 0, 1600, 900}), QPoint(1775, 91));
}

// A laptop's 1366 x 768 screen (available 1366 x 740 below a panel) holds the window's frame of
// 1005 x 748 (1001 x 690 with the menu bar's 27 and the border): the view of the cone makes it
// 1425 wide, with a task's panel 1685; a wide screen (1920 x 1050) holds both.
TEST(Placement, MaximiseGrown) {
    const struct {
        const char* name;
        QSize before, frame, available;
        bool maximised;
    } cases[] = {
        {"the cone on a laptop", {1005, 748}, {1425, 748}, {1366, 768}, true},
        {"the cone and a task on a laptop", {1425, 748}, {1685, 748}, {1366, 768}, false},
        {"a task, then the cone, on a laptop", {1265, 748}, {1685, 748}, {1366, 768}, true},
        {"both on a wide screen", {1005, 748}, {1685, 748}, {1920, 1050}, false},
        {"exactly as wide", {1005, 748}, {1366, 748}, {1366, 768}, false},
        {"taller than the screen", {1005, 748}, {1005, 800}, {1366, 768}, true},
        // Too large before it grew (a small screen): moved as far as it goes, never maximised.
        {"a screen smaller than the window", {1005, 748}, {1425, 748}, {800, 600}, false},
        {"shrinking", {1425, 748}, {1005, 748}, {1366, 768}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaximiseGrown(c.before, c.frame, c.available), c.maximised);
    }
}

} // namespace
