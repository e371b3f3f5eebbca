#include "app/finter.h"
#include "player/canvas.h"
#include "tests/support/pixels.h"
#include "tests/support/window_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_EQ(s.B(), (Point{331, 132}));
    EXPECT_EQ(s.F1(), (Point{215, 331}));
    EXPECT_EQ(s.Points[PointF2], (Point{447, 331}));
    EXPECT_EQ(s.Points[PointP], (Point{489, 190}));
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
        {"B fill", 382, 134, clRed},
        {"F1 fill", 263, 329, clRed},
        {"F2 fill", 495, 333, clYellow},
        {"F2 outline", 493, 331, clBlue},
        {"directrix handle fill", 814, 20, clYellow},
        {"directrix handle outline", 810, 20, clRed},
        {"P fill", 539, 190, clYellow},
        {"P outline", 535, 190, clBlack},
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
    EXPECT_EQ(w->state().Points[PointP], (Point{331, 132}));
}
