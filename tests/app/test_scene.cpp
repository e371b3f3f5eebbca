// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "player/canvas.h"
#include "tests/support/pixels.h"
#include "tests/support/window_fixture.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tk::colors;

class Scene : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_EQ(w->ui().P12->size(), QSize(826, 661));
        ASSERT_EQ(w->state().OffsetX, 50);
    }
    QRgb pixel(int x, int y) const { return At(w->offscreen(), x, y); }
    // Ink of the read-outs in the top-left corner, where the figure draws nothing else.
    int cornerInk() const {
        int ink = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 220; ++x) ink += pixel(x, y) != clWhite;
        return ink;
    }
};

} // namespace

TEST_F(Scene, SetUpFigureStoresTheDerivedPoints) {
    const AppletState& s = w->state();
    EXPECT_EQ(s.A(), (Point{107, 331}));
    EXPECT_EQ(s.B(), (Point{331, 139}));
    EXPECT_EQ(s.F1(), (Point{215, 331}));
    EXPECT_EQ(s.Points[PointF2], (Point{447, 331}));
    EXPECT_EQ(s.Points[PointP], (Point{489, 195}));
    EXPECT_EQ(s.Points[PointO], (Point{331, 331}));
    EXPECT_EQ(s.PointCount, 3);
    EXPECT_GT(cornerInk(), 200); // the script ticks CB3
}

TEST_F(Scene, MarkersOfTheSetUpFigure) {
    setCheck(w->ui().CB1, true);
    ASSERT_EQ(w->state().PointCount, 4);
    ASSERT_EQ(w->state().Points[PointHandle], (Point{764, 20}));
    // Canvas pixels inside and on the outline of every marker, clear of the lines over them.
    struct Case {
        const char* name;
        int x, y;
        QRgb colour;
    };
    const Case cases[] = {
        {"A fill", 155, 329, clRed},
        {"B fill", 382, 141, clRed},
        {"F1 fill", 263, 329, clRed},
        {"F2 fill", 495, 333, clYellow},
        {"F2 outline", 493, 331, clBlue},
        {"directrix handle fill", 814, 20, clYellow},
        {"directrix handle outline", 810, 20, clRed},
        {"P fill", 539, 195, clYellow},
        {"P outline", 535, 195, clBlack},
        {"O fill", 381, 331, clYellow},
        {"O outline", 385, 331, clBlack},
        {"directrix", 814, 300, clRed},
        {"directrix bottom row", 814, 660, clRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixel(c.x, c.y), c.colour);
    }
}

TEST_F(Scene, CheckBoxesSwitchDirectrixAndReadouts) {
    setCheck(w->ui().CB1, true);
    EXPECT_EQ(w->state().PointCount, 4);
    EXPECT_EQ(pixel(814, 300), clRed);

    setCheck(w->ui().CB1, false);
    EXPECT_EQ(w->state().PointCount, 3);
    EXPECT_EQ(pixel(814, 300), clWhite);
    EXPECT_EQ(pixel(814, 20), clWhite);

    setCheck(w->ui().CB3, false);
    EXPECT_EQ(cornerInk(), 0);
    setCheck(w->ui().CB3, true);
    EXPECT_GT(cornerInk(), 200);
}

TEST_F(Scene, AnomalyMovesP) {
    w->ui().TB1->setValue(180);
    EXPECT_EQ(w->state().Points[PointP], (Point{107, 331})); // the vertex left of O
    EXPECT_EQ(pixel(157, 331), clYellow);
    w->ui().TB1->setValue(90);
    EXPECT_EQ(w->state().Points[PointP], (Point{331, 139}));
}

namespace {

// Pixels in which two bitmaps of one size differ, and the first of them.
std::string Difference(const QImage& actual, const QImage& expected) {
    long differing = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (At(actual, x, y) != At(expected, x, y) && differing++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ," + first;
}

// The rows from `top` to `bottom` of a bitmap.
QImage Rows(const QImage& image, int top, int bottom) {
    return image.copy(0, top, image.width(), bottom - top + 1);
}

// `lines` written over `picture` by plain Qt text drawing from canvas (10, 138) down in steps of
// 16: the face the window asks for resolves to DejaVu Sans here, 9 points are 12 pixels at 96
// dpi, aliased and unkerned, black, the baseline at the row plus the ascent.
QImage WithPlainLines(const QImage& picture, const std::vector<const char*>& lines) {
    QImage expected = picture.copy();
    QPainter painter(&expected);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(clBlack));
    int top = 138;
    for (const char* line : lines) {
        painter.drawText(QPoint(10, top + metrics.ascent()), QString::fromUtf8(line));
        top += 16;
    }
    return expected;
}

void DragOnBox(TFInter& w, QPoint from, QPoint to) {
    QWidget* box = w.ui().PaintBox1;
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
}

} // namespace

// The check lines are the only change the switch makes to the picture where no directrix shows
// (with it, PL and a mark of a directrix beyond the drawing come too: CentreForm tests those):
// the picture with them is the one without them with the lines written over it by plain Qt, in
// the lines' rows at least, and switching off again gives the picture back. The
// texts are those derived for these figures in the core tests (FocalCheck.LinesOfWorkedFigures).
TEST_F(Scene, ProbeLinesAreThePlainTextOverThePicture) {
    struct Case {
        const char* name;
        std::function<void(TFInter&)> drive;
        std::vector<const char*> lines;
        bool pl = false; // PL drawn elsewhere: the directrix shows
    };
    const Case cases[] = {
        {"set-up, directrix",
         [](TFInter& t) { setCheck(t.ui().CB1, true); },
         {"PF1 + PF2 = 8,96 = 2a", "PF2 : PL = 0,519 ≈ 0,518 = ε"},
         true},
        {"set-up, read-outs off",
         [](TFInter& t) { setCheck(t.ui().CB3, false); },
         {"PF1 + PF2 = 8,96 = 2a"}},
        // A from canvas 157 to 137: a = 244, b = 215.
        {"A dragged, directrix",
         [](TFInter& t) {
             DragOnBox(t, {157, 331}, {137, 331});
             setCheck(t.ui().CB1, true);
         },
         {"PF1 + PF2 = 9,76 = 2a", "PF2 : PL = 0,476 ≈ 0,475 = ε"},
         true},
        // A from canvas 157 to 481: a = 100 < e = 116, b = 59; the left branch crosses the
        // rows of the lines near column 39.
        {"hyperbola",
         [](TFInter& t) {
             DragOnBox(t, {157, 331}, {481, 331});
         },
         {"|PF1 − PF2| = 3,99 ≈ 4 = 2a"}},
        // F1 from canvas 265 onto O: a circle without directrix, so no second line.
        {"F1 on O, directrix",
         [](TFInter& t) {
             setCheck(t.ui().CB1, true);
             DragOnBox(t, {265, 331}, {381, 331});
         },
         {"PF1 + PF2 = 8,96 = 2a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) SetUp();
        c.drive(*w);
        ASSERT_FALSE(w->probeShown());
        const QImage off = w->offscreen().copy();

        w->ProbeToggle();
        ASSERT_TRUE(w->probeShown());
        if (c.pl) {
            // From above the first line's top to below the last's descent.
            const int top = 136, bottom = 138 + 16 * static_cast<int>(c.lines.size()) + 2;
            EXPECT_EQ(Difference(Rows(w->offscreen(), top, bottom),
                                 Rows(WithPlainLines(off, c.lines), top, bottom)),
                      "");
        } else {
            EXPECT_EQ(Difference(w->offscreen(), WithPlainLines(off, c.lines)), "");
        }

        w->ProbeToggle();
        EXPECT_FALSE(w->probeShown());
        EXPECT_EQ(Difference(w->offscreen(), off), "");
    }
}

TEST_F(Scene, ProbeActionAndCtrlK) {
    QAction* probe = w->probeAction();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->text(), QStringLiteral("Probe"));
    EXPECT_TRUE(probe->isCheckable());
    EXPECT_FALSE(probe->isChecked());
    EXPECT_EQ(probe->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_TRUE(w->actions().contains(probe));

    // Ink below the read-outs, rows 138 to 169, where the set-up figure draws nothing.
    const auto probeInk = [this] {
        int ink = 0;
        for (int y = 138; y < 170; ++y)
            for (int x = 0; x < 220; ++x) ink += pixel(x, y) != clWhite;
        return ink;
    };
    EXPECT_EQ(probeInk(), 0);
    const QImage off = w->offscreen().copy();

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->ui().TB1->setFocus();
    int renders = w->renderCount();
    QTest::keyClick(w->ui().TB1, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(w->probeShown());
    EXPECT_EQ(w->renderCount(), renders + 1);
    EXPECT_GT(probeInk(), 100);

    // The action as a menu triggers it.
    renders = w->renderCount();
    probe->trigger();
    EXPECT_FALSE(w->probeShown());
    EXPECT_EQ(w->renderCount(), renders + 1);
    EXPECT_EQ(Difference(w->offscreen(), off), "");
}
