// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The view of the cone in the window: the switch through its shortcut and the menu's action,
// the window wider by the view while the drawing keeps its size and its pixels, the view
// turned by a drag and by the arrow keys, the legend in the drawing's description.

#include "app/cone_panel.h"
#include "applet/cone_viewer.h"
#include "tests/support/window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Pixels of the spheres' fill where neither the plane nor a line covers them.
int SpherePixels(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == 0xF6E2C4) ++n;
    return n;
}

bool WaitForSize(QWidget& w, QSize size) {
    return QTest::qWaitFor([&] { return w.size() == size; }, 2000);
}

using ConeWindow = ActiveWindow;

TEST_F(ConeWindow, GrowsByTheViewTurnsAndShrinksBack) {
    const QSize before = w->size();
    const QImage drawing = w->offscreen().copy();
    ConePanel* panel = w->conePanel();
    ASSERT_TRUE(panel->isHidden());

    key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(w->session().switchOn(Switch::Kegel));
    ASSERT_TRUE(WaitForSize(*w, before + QSize(ConeViewer::Width, 0))) << w->width();
    EXPECT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
    EXPECT_EQ(w->offscreen(), drawing);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(),
              QRect(before.width(), w->ui().P12->mapTo(w.get(), QPoint(0, 0)).y(),
                    ConeViewer::Width, w->ui().P12->height()));
    const QImage start = panel->grab().toImage();
    EXPECT_GT(SpherePixels(start), 2000);
    const QString description = w->ui().PaintBox1->accessibleDescription();
    for (const char* line : {"α = 30,0°", "β = ", "r₁ = ", "r₂ = "})
        EXPECT_TRUE(description.contains(QString::fromUtf8(line))) << description.toStdString();

    // A drag on the ground turns the view half a degree a pixel; the drawing stays.
    const ViewDirection v = w->session().view();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 640));
    QTest::mouseMove(panel, QPoint(50, 620));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(50, 620));
    EXPECT_EQ(w->session().view(), (ViewDirection{v.azimuth - 20, v.elevation - 10}));
    EXPECT_NE(panel->grab().toImage(), start);
    EXPECT_EQ(w->offscreen(), drawing);
    EXPECT_NE(w->session().figureText().find("blick=10,5"), std::string::npos)
        << w->session().figureText();

    // The arrow keys turn it while it has the focus, and the drawing's handles stay unselected.
    ASSERT_TRUE(panel->hasFocus());
    key(Qt::Key_Right);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w->session().view(), (ViewDirection{v.azimuth - 15, v.elevation + 5}));
    EXPECT_EQ(w->selectedHandle(), 0);

    // Copied, the picture holds the view right of the drawing, as bitmap and as SVG.
    w->copyPicture();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QImage bitmap = qvariant_cast<QImage>(copied->imageData());
    EXPECT_EQ(bitmap.size(), QSize(826 + ConeViewer::Width, 661));
    EXPECT_EQ(bitmap.copy(0, 0, 826, 661).convertToFormat(QImage::Format_RGB32),
              drawing.convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(SpherePixels(bitmap.copy(826, 0, ConeViewer::Width, 661)), 2000);
    EXPECT_TRUE(QString::fromUtf8(copied->data(QStringLiteral("image/svg+xml")))
                    .contains(QString::fromUtf8("α = 30,0°")));

    // Off by the menu's action: the window as before, pixel for pixel.
    w->findChild<QAction*>(QStringLiteral("ConeAction"))->trigger();
    ASSERT_TRUE(WaitForSize(*w, before)) << w->width();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w->offscreen(), drawing);
    EXPECT_FALSE(w->ui().PaintBox1->accessibleDescription().contains(QStringLiteral("α = ")));
}

// A figure text with the view: the window opens it wider, seen from its direction; a drag of
// A redraws the view in the same step.
TEST_F(ConeWindow, FigureTextOpensTheViewAndDragsRedrawIt) {
    const QSize before = w->size();
    ASSERT_EQ(w->takeFigureText("a=5&e=3&kegel=1&blick=100,20").error, "");
    ASSERT_TRUE(WaitForSize(*w, before + QSize(ConeViewer::Width, 0))) << w->width();
    EXPECT_EQ(w->conePanel()->viewer().direction(), (ViewDirection{100, 20}));
    const std::string legend = w->conePanel()->viewer().description();
    const QImage view = w->conePanel()->grab().toImage();
    const AppletState& state = w->session().state();
    const QPoint a(state.A().x + state.OffsetX, state.A().y);
    drag(a, a + QPoint(-40, 0));
    ASSERT_NE(w->session().figureText().find("a=5,8&"), std::string::npos);
    EXPECT_NE(w->conePanel()->viewer().description(), legend);
    EXPECT_NE(w->conePanel()->grab().toImage(), view);
}

} // namespace
