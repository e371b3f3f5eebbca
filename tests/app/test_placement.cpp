// Where the window starts. The test platform has one screen of 800 x 600 pixels
// (tests/support/small_screen.json) and draws window frames, so the window does not fit on it.
#include "app/finter.h"
#include "app/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The frame's top-left corner, and so the title bar, at the origin of the screen's available
// area; the client area 1001 x 690 as designed, and the frame around it.
TEST(Placement, WindowLargerThanTheScreenStartsAtTheAreasOrigin) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(800, 600));
    TFInter w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect frame = w.frameGeometry();
    EXPECT_EQ(frame.topLeft(), available.topLeft());
    EXPECT_EQ(w.size(), QSize(1001, 690));
    EXPECT_GT(w.geometry().top(), frame.top()); // a title bar, and it lies on the screen
    EXPECT_TRUE(frame.contains(w.geometry()));
}

// Centred along each direction in which the frame fits, at the area's edge in each in which it
// does not. The frame 1005 x 717 is the design size with a frame of 2 pixels and a title bar.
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
        // A panel of 32 pixels above the area: (1024 - 1005) / 2 = 9, the height does not fit.
        {"fits across only", {0, 32, 1024, 600}, {9, 32}},
        // A second screen right of the first: 1280 + 0, (1024 - 717) / 2 = 153.
        {"fits down only", {1280, 0, 1000, 1024}, {1280, 153}},
        {"exactly", {10, 20, 1005, 717}, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPosition(frame, c.available), c.expected);
    }
}

} // namespace
