// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window starts. The test platform draws window frames; CTest runs these tests on a
// screen of 800 x 600 pixels (tests/support/small_screen.json), on which the window does not
// fit, and on one of 1600 x 900 (tests/support/two_screens.json), on which it does.
#include "app/finter.h"
#include "app/placement.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace
