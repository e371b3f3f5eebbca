// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on screens of different device pixel ratios. The test platform has two screens,
// of ratio 1 and 2 (tests/support/two_screens.json): the bitmap follows the window's screen,
// while the figure, the mouse and the read-outs stay in logical pixels.
#include "app/finter.h"
#include "drawing/drawlist.h"
#include "player/painterplayer.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// Empty when both lists draw the same operations, else the first difference.
std::string ListDifference(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height) return "canvas size";
    if (a.ops.size() != b.ops.size()) return "number of operations";
    for (std::size_t i = 0; i < a.ops.size(); ++i) {
        const DrawOp &x = a.ops[i], &y = b.ops[i];
        const bool same = x.kind == y.kind && x.pen == y.pen && x.brush == y.brush &&
                          std::strcmp(x.font.family, y.font.family) == 0 &&
                          x.font.points == y.font.points && x.font.color == y.font.color &&
                          x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                          x.first == y.first && x.count == y.count;
        if (!same) return "operation " + std::to_string(i);
    }
    if (a.points != b.points) return "points";
    if (a.text != b.text) return "texts";
    return {};
}

void Drag(TFInter& w, QPoint from, QPoint to) {
    QTest::mousePress(w.ui().PaintBox1, Qt::LeftButton, {}, from);
    QTest::mouseMove(w.ui().PaintBox1, to);
    QTest::mouseRelease(w.ui().PaintBox1, Qt::LeftButton, {}, to);
}

class Screens : public ShownWindow {
protected:
    void SetUp() override {
        ratio1 = ScreenOfRatio(1.0);
        ratio2 = ScreenOfRatio(2.0);
        ASSERT_TRUE(ratio1 && ratio2) << "the test platform lacks a screen of ratio 1 or 2";
        ShownWindow::SetUp();
        ASSERT_EQ(w->windowHandle()->screen(), ratio1);
    }
    void moveTo(QScreen* screen) {
        w->windowHandle()->setScreen(screen);
        QCoreApplication::processEvents();
    }

    QScreen* ratio1 = nullptr;
    QScreen* ratio2 = nullptr;
};

TEST_F(Screens, MovingToAnotherRatioDrawsTheSamePictureAtThatRatio) {
    const QSize area(826, 661);
    ASSERT_EQ(w->ui().P12->size(), area);
    EXPECT_EQ(w->offscreen().size(), area);
    EXPECT_EQ(w->offscreen().devicePixelRatio(), 1.0);
    const QImage atRatio1 = w->offscreen().copy();
    const DrawList list = w->picture();
    const AppletState before = w->state();

    const int renders = w->renderCount();
    moveTo(ratio2);
    EXPECT_GT(w->renderCount(), renders);
    EXPECT_EQ(w->offscreen().size(), area * 2);
    EXPECT_EQ(w->offscreen().devicePixelRatio(), 2.0);
    EXPECT_EQ(w->ui().P12->size(), area);
    EXPECT_EQ(ListDifference(w->picture(), list), "");
    EXPECT_EQ(w->state().Points, before.Points);
    // O's dot, at canvas (381, 331), lies at twice that on the device.
    EXPECT_EQ(w->offscreen().pixel(762, 662), qRgb(255, 255, 0));
    // The bitmap is the picture drawn at ratio 2, dots, lines and letters, as an exported
    // bitmap of ratio 2 has them (whose dots tests/player/test_export compares with plain Qt).
    EXPECT_TRUE(w->offscreen() == RenderBitmap(w->picture(), 2.0));
    // The paint box shows the bitmap pixel for pixel.
    const QImage shown = w->ui().PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == w->offscreen());

    moveTo(ratio1);
    EXPECT_EQ(w->offscreen().devicePixelRatio(), 1.0);
    EXPECT_TRUE(w->offscreen() == atRatio1);
}

// The drag of the worked example gives the same figure and the same picture, read-outs
// included, at ratio 2 as at ratio 1.
TEST_F(Screens, DragsAndReadOutsDoNotDependOnTheRatio) {
    TFInter atRatio1;
    atRatio1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atRatio1));
    ASSERT_EQ(atRatio1.windowHandle()->screen(), ratio1);
    moveTo(ratio2);
    ASSERT_EQ(w->offscreen().devicePixelRatio(), 2.0);

    for (TFInter* window : {w.get(), &atRatio1}) Drag(*window, {157, 331}, {137, 331});
    EXPECT_EQ(w->state().A(), (Point{87, 331}));
    EXPECT_EQ(w->state().B(), (Point{331, 116}));
    EXPECT_EQ(ListDifference(w->picture(), atRatio1.picture()), "");
    EXPECT_EQ(w->offscreen().size(), QSize(1652, 1322));
}

// A panel of no pixels at ratio 2 still gets a bitmap, as at ratio 1.
TEST_F(Screens, AnEmptyPanelAtRatio2) {
    moveTo(ratio2);
    w->ui().P5->resize(QSize(175, 29));
    ASSERT_EQ(w->ui().P12->size(), QSize(0, 0));
    EXPECT_FALSE(w->offscreen().isNull());
}

// The keyboard's marks at ratio 2 are drawn at device resolution: the blue frame, two logical
// pixels, covers device columns 0 to 3 and ends sharply before column 4; the magenta ring of
// radius 8 and width 2 about A's pixel centre (157.5, 331.5) is the band 14..18 about device
// (315, 663), so device pixel (331, 663), 16 to 17.03 from it, lies wholly inside, and
// (335, 663), 20 to 21 from it, outside.
TEST_F(Screens, KeyboardMarksAtRatio2) {
    moveTo(ratio2);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->ui().TB1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(w->selectedHandle(), 1);
    const QImage shown = w->ui().PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& bitmap = w->offscreen();
    ASSERT_EQ(shown.size(), QSize(1652, 1322));
    for (const int x : {0, 3}) EXPECT_EQ(shown.pixel(x, 600), 0xFF0078D7u) << x;
    EXPECT_EQ(shown.pixel(4, 600), bitmap.pixel(4, 600));
    for (const QPoint p : {QPoint(331, 663), QPoint(298, 663), QPoint(315, 646)})
        EXPECT_EQ(shown.pixel(p), 0xFFC000C0u) << p.x() << ", " << p.y();
    for (const QPoint p : {QPoint(335, 663), QPoint(325, 663)})
        EXPECT_EQ(shown.pixel(p), bitmap.pixel(p)) << p.x() << ", " << p.y();
}

TEST_F(Screens, TheCopyIsTheBitmapAtTheDeviceRatio) {
    moveTo(ratio2);
    w->copyPicture();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.size(), QSize(1652, 1322));
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == w->offscreen());
}

} // namespace
