// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/geometry.h"
#include "core/numbers.h"
#include "drawing/picture.h"
#include "drawing/readouts.h"
#include "drawing/trace.h"
#include "player/canvas.h"
#include "tests/support/figures.h"
#include "tests/support/pixels.h"
#include "tests/support/sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace tk::colors;

// The figure as the set-up leaves it for a drawing area of w x h pixels, anomaly 45 degrees.
AppletState SetUpAt(int w, int h) {
    AppletState s;
    SetUpFigure(s, w, h);
    s.Tb1Value = 45;
    return s;
}

// One whole picture of w x h pixels as the window draws it.
QImage Render(AppletState& s, int w, int h, bool cb1, bool cb3) {
    return RenderPicture(s, {w, h, w, h, h + 29}, cb1, cb3, 0xFFA0A0A4);
}

// The hyperbola of A dragged from canvas (157, 331) to (481, 331) at the design size: a = 100
// right of O, e = 116, b = 331 - R(sqrt(116^2 - 100^2)) = 331 - R(58.79) = 272, so by = -59.
// fx = -116 leaves F1 where the set-up put it, left of O; +116 mirrors it to the right.
AppletState DraggedHyperbola(int fx) {
    AppletState s = Figure(331, 100, -59, fx);
    s.ViewScale = static_cast<double>(661.0L / 400.0L);
    s.Tb1Value = 45;
    return s;
}

RealPoint AnomalyOf(const AppletState& s, int m) {
    const ConicOffsets o = OffsetsOf(s, m);
    return AnomalyPoint(KindOf(o.ax, o.fx), std::abs(o.ax), std::abs(o.by), s.Tb1Value, m);
}

// A white sheet and a context for drawing the curve alone, O at canvas (m + offsetX, m).
struct CurveCanvas {
    Sheet sheet;
    QImage image;
    CurveCanvas(int w, int h) : sheet(w, h) {}
    void Trace(const AppletState& s, int m, int offsetX, int areaWidth, int formHeight) {
        Frame& f = sheet.frame();
        f.ModelMid = m;
        f.OffsetX = offsetX;
        f.OriginX = m + offsetX;
        f.AreaWidth = areaWidth;
        f.FormHeight = formHeight;
        sheet.fig.Points = s.Points;
        sheet.fig.offsets = OffsetsOf(s, m);
        sheet.fig.kind = KindOf(sheet.fig.offsets.ax, sheet.fig.offsets.fx);
        TraceConic(sheet.dc);
        image = sheet.image();
    }
    bool BlueIn(int x1, int x2, int y1, int y2) const {
        for (int y = std::max(y1, 0); y <= std::min(y2, image.height() - 1); ++y)
            for (int x = std::max(x1, 0); x <= std::min(x2, image.width() - 1); ++x)
                if (At(image, x, y) == clBlue) return true;
        return false;
    }
};

} // namespace

TEST(ConicReadouts, TextsOfTheSetUpFigure) {
    struct Case {
        int w, h;
        const char* lines[8];
    };
    const Case cases[] = {
        {826,
         661,
         {"Halbachse a = 4,48      ", "Halbachse b = 3,84      ", "Exzentrizität e = 2,32",
          "numer.Exzentrizität 0,518", "Halbparameter p/2 = 1,646", "PF1 = 6,12", "PF2 = 2,84",
          "PO = 4,17"}},
        {400,
         400,
         // a = 135, e = 70, b = R(sqrt(135^2 - 70^2)) = R(115.43) = 115; p/2 = 2.3^2 / 5.4.
         {"Halbachse a = 2,7      ", "Halbachse b = 2,3      ", "Exzentrizität e = 1,4",
          "numer.Exzentrizität 0,519", "Halbparameter p/2 = 0,98", nullptr, nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const AppletState s = SetUpAt(c.w, c.h);
        const int m = ToPixels(200, s.ViewScale);
        const RealPoint p = AnomalyOf(s, m);
        const auto texts = ReadoutTexts(QuantitiesOf(s, m, p));
        for (std::size_t i = 0; i < 8; ++i) {
            if (c.lines[i]) {
                EXPECT_EQ(texts[i], c.lines[i]) << i;
            }
        }
    }
    EXPECT_EQ(LengthText(3.0), "3");
    EXPECT_EQ(LengthText(-0.001), "0");
}

TEST(ConicReadouts, DegenerateFiguresShowDashesNeverNan) {
    const int m = 331;
    struct Case {
        const char* name;
        AppletState s;
        const char* eps;  // expected line 4
        const char* half; // expected line 5
        int pointCount;   // with the directrix switched on
    };
    const Case cases[] = {
        {"F1 at O", Figure(m, -224, -224, 0), "numer.Exzentrizität 0", "Halbparameter p/2 = 2,24",
         3},
        {"e = a, b = 0", Figure(m, -224, 0, 224), "numer.Exzentrizität 1", "Halbparameter p/2 = 0",
         4},
        {"A at O", Figure(m, 0, -120, -70), "numer.Exzentrizität -", "Halbparameter p/2 = -", 4},
        {"A, B and F1 at O", Figure(m, 0, 0, 0), "numer.Exzentrizität -", "Halbparameter p/2 = -",
         3},
        {"hyperbola with b = 0", Figure(m, -100, 0, 150), "numer.Exzentrizität 1,5",
         "Halbparameter p/2 = 0", 4},
        {"handles at the limits", Figure(m, -100331, 99669, 99669), nullptr, nullptr, 4},
        {"directrix far outside", Figure(m, -100331, -199, 1), "numer.Exzentrizität 0",
         "Halbparameter p/2 = 0,004", 4},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.s.ViewScale = 661.0 / 400.0;
        for (int degrees : {0, 45, 180, 181, 360}) {
            c.s.Tb1Value = degrees;
            const RealPoint p = AnomalyOf(c.s, m);
            const auto texts = ReadoutTexts(QuantitiesOf(c.s, m, p));
            for (const std::string& text : texts) {
                const QString line = QString::fromStdString(text);
                EXPECT_FALSE(line.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                    << line.toStdString();
                EXPECT_FALSE(line.contains(QLatin1String("inf"), Qt::CaseInsensitive))
                    << line.toStdString();
            }
            if (c.eps) {
                EXPECT_EQ(texts[3], c.eps);
            }
            if (c.half) {
                EXPECT_EQ(texts[4], c.half);
            }

            // The whole picture, with P far out on the hyperbolas.
            c.s.ShowAxes = true;
            c.s.Points[PointHandle] = {-7, -7};
            Render(c.s, 826, 661, true, true);
            EXPECT_EQ(c.s.PointCount, c.pointCount);
            if (c.pointCount == 3) {
                EXPECT_EQ(c.s.Points[PointHandle], (Point{-7, -7}));
            }
            EXPECT_EQ(c.s.Points[PointP], Rounded(p));
            EXPECT_EQ(c.s.Points[PointO], (Point{m, m}));
        }
    }
}

TEST(ConicScene, DirectrixOfTheSetUpFigure) {
    AppletState s = SetUpAt(826, 661);
    s.Points[PointHandle] = {-7, -7};
    const QImage plain = Render(s, 826, 661, false, true);
    EXPECT_EQ(s.PointCount, 3);
    EXPECT_EQ(s.Points[PointHandle], (Point{-7, -7}));
    EXPECT_EQ(s.OffsetX, 50);
    EXPECT_EQ(s.Points[PointF2], (Point{447, 331}));
    EXPECT_EQ(s.Points[PointP], (Point{489, 195}));
    EXPECT_EQ(s.Points[PointO], (Point{331, 331}));
    EXPECT_EQ(At(plain, 814, 300), clWhite);

    const QImage image = Render(s, 826, 661, true, true);
    EXPECT_EQ(s.PointCount, 4);
    EXPECT_EQ(s.Points[PointHandle], (Point{764, 20}));
    for (int y = 0; y < 661; ++y) {
        if (y >= 16 && y <= 24) continue; // the handle's marker
        ASSERT_EQ(At(image, 814, y), clRed) << "row " << y;
    }
    EXPECT_NE(At(image, 813, 300), clRed);
    EXPECT_NE(At(image, 815, 300), clRed);
    EXPECT_EQ(At(image, 814, 20), clYellow); // handle: yellow with a red outline
    EXPECT_EQ(At(image, 810, 20), clRed);
    EXPECT_EQ(At(image, 818, 20), clRed);
}

// The directrix lies on the side of O away from F1, whichever side A is on: d = -ax^2 / fx =
// -10000 / fx = -+86.2, the red column at OriginX 381 + d and the handle at (331 + d, 20).
TEST(ConicScene, DirectrixLiesOnTheSideAwayFromF1) {
    struct Case {
        const char* name;
        int fx;
        int column;
        Point handle;
    };
    const Case cases[] = {
        {"F1 left of O", -116, 467, {417, 20}}, // 381 + 86.2, 331 + 86.2
        {"F1 right of O", 116, 295, {245, 20}}, // 381 - 86.2, 331 - 86.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = DraggedHyperbola(c.fx);
        const QImage image = Render(s, 826, 661, true, true);
        EXPECT_EQ(s.PointCount, 4);
        EXPECT_EQ(s.Points[PointHandle], c.handle);
        // Rows 30 to 270 of the column: below the handle; the branches leave the vertices at
        // columns 281 and 481 outward, and the triangle and the focal radii keep to rows 272
        // to 331.
        for (int y = 30; y <= 270; ++y) ASSERT_EQ(At(image, c.column, y), clRed) << "row " << y;
        EXPECT_NE(At(image, c.column - 1, 150), clRed);
        EXPECT_NE(At(image, c.column + 1, 150), clRed);
        EXPECT_EQ(At(image, c.column, 20), clYellow);         // the handle's fill
        EXPECT_EQ(At(image, c.column - 4, 20), clRed);        // and its outline
        EXPECT_NE(At(image, 2 * 381 - c.column, 150), clRed); // nothing on F1's side
    }
}

// The eight read-out lines as drawn must be exactly the texts written by plain Qt text drawing:
// the face the window asks for ("Verdana") resolves to DejaVu Sans here, 10 points are 13 pixels
// and 9 points 12 pixels at 96 dpi, aliased, unkerned, the baseline at the row plus the ascent.
TEST(ConicReadouts, BlockAsDrawnIsThePlainText) {
    // Texts of the set-up figure at the design size (a = 224, b = 199, e = 116 pixels, T = 45).
    const char* const lines[8] = {"Halbachse a = 4,48      ",
                                  "Halbachse b = 3,84      ",
                                  "Exzentrizität e = 2,32",
                                  "numer.Exzentrizität 0,518",
                                  "Halbparameter p/2 = 1,646",
                                  "PF1 = 6,12",
                                  "PF2 = 2,84",
                                  "PO = 4,17"};
    QImage expected(826, 661, QImage::Format_RGB32);
    expected.fill(clWhite);
    int right = 0;
    int bottom = 0;
    {
        QPainter painter(&expected);
        painter.setPen(QColor::fromRgb(clBlack));
        for (int row = 0; row < 8; ++row) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(row < 5 ? 13 : 12);
            font.setStyleStrategy(QFont::NoAntialias);
            font.setKerning(false);
            const QFontMetrics metrics(font);
            const QString text = QString::fromUtf8(lines[row]);
            const int y = 10 + 16 * row;
            painter.setFont(font);
            painter.drawText(QPoint(10, y + metrics.ascent()), text);
            right = std::max(right, 10 + metrics.horizontalAdvance(text));
            bottom = std::max(bottom, y + metrics.height());
        }
    }
    // Nothing else of the figure reaches this corner: above row 140 the ellipse (centre
    // (381, 331), a = 224, b = 192) keeps within 224 * sqrt(1 - (191 / 192)^2) = 23 columns of
    // 381, the side A-B of the triangle from (157, 331) to (381, 139) lies right of column 370,
    // and the dotted vertical line is column 381; the foci, P and their lines lie lower.
    const QRect corner(0, 0, right + 4, bottom + 4);
    ASSERT_LT(corner.right(), 381 - 63);
    ASSERT_LT(corner.bottom(), 140);

    AppletState s = SetUpAt(826, 661);
    const QImage image = Render(s, 826, 661, false, true);
    const QImage drawn = image.copy(corner);
    const QImage plain = expected.copy(corner);
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            if (At(drawn, x, y) != At(plain, x, y) && differing++ == 0) first = {x, y};
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
}

TEST(ConicScene, ReadoutsAppearOnlyWithTheirCheckBox) {
    // The read-outs occupy the top-left corner, where the figure draws nothing else.
    const auto inkInCorner = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 220; ++x) ink += At(image, x, y) != clWhite;
        return ink;
    };
    AppletState s = SetUpAt(826, 661);
    EXPECT_EQ(inkInCorner(Render(s, 826, 661, false, false)), 0);
    const QImage shown = Render(s, 826, 661, false, true);
    EXPECT_GT(inkInCorner(shown), 200);
    // Eight lines: ink in every 16-pixel band from row 10 to row 137.
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        bool ink = false;
        for (int y = 10 + 16 * row; y < 26 + 16 * row && !ink; ++y)
            for (int x = 10; x < 60 && !ink; ++x) ink = At(shown, x, y) != clWhite;
        EXPECT_TRUE(ink);
    }
}

TEST(ConicTrace, EllipseIsNotClosedAndLeavesThePenAtA) {
    AppletState s = SetUpAt(826, 661);
    s.B().y = 132; // a = 224, b = 199: a figure whose top segments end as described below
    CurveCanvas c(826, 661);
    {
        Recorder& canvas = c.sheet.c();
        canvas.setPenColor(clRed);
        canvas.setPenStyle(tk::PenStyle::Dot);
        c.Trace(s, 331, 50, 826, 690);
        EXPECT_EQ(canvas.penColor(), clBlue);
        EXPECT_EQ(canvas.penStyle(), tk::PenStyle::Solid);
        EXPECT_EQ(canvas.penWidth(), 1);
        EXPECT_EQ(canvas.penPos(), (Point{157, 331}));
    }
    // The curve starts at B (381, 132) heading left and its 251st segment ends at (383, 132),
    // whose end pixel is left out; a closing segment or a 252nd one would colour 382 and 383.
    EXPECT_EQ(At(c.image, 381, 132), clBlue);
    EXPECT_EQ(At(c.image, 382, 132), clWhite);
    EXPECT_EQ(At(c.image, 383, 132), clWhite);
    EXPECT_EQ(At(c.image, 384, 132), clBlue);
    // Through A and its reflection, and the bottom co-vertex.
    EXPECT_EQ(At(c.image, 157, 320), clBlue);
    EXPECT_EQ(At(c.image, 605, 331), clBlue);
    EXPECT_EQ(At(c.image, 381, 530), clBlue);
}

TEST(ConicTrace, HyperbolaBranchEndsAtTheFirstPointBeyondABound) {
    // Right bound: a steep far branch whose points lie about 20 pixels apart near x = 900.
    {
        const int m = 100, ax = 200, by = 40;
        int k = 1, xr = 0, xPrev = 0;
        for (double t = 0.025;; t += 0.025, ++k) {
            xPrev = xr;
            xr = m + RoundHalfEven(40 * static_cast<long double>(HyperbolaOffset(t, ax, by).X));
            if (xr >= 900) break;
        }
        ASSERT_GT(xr - xPrev, 10);
        for (int beyond : {0, 1}) {
            SCOPED_TRACE(beyond ? "one pixel beyond" : "exactly at the bound");
            AppletState s = Figure(m, ax, by, 300);
            CurveCanvas c(1000, 600);
            c.Trace(s, m, 0, xr - 50 - beyond, 5000);
            const int mid = (xPrev + xr) / 2;
            EXPECT_EQ(c.BlueIn(mid, mid, m, 599), beyond == 0);
            EXPECT_TRUE(c.BlueIn(xPrev - 10, xPrev - 5, m, 599));
        }
    }
    // Top bound: points a hundred pixels apart, the fourth one at row m - 401.
    for (int beyond : {0, 1}) {
        SCOPED_TRACE(beyond ? "one pixel above" : "exactly at row -50");
        const int m = 351 - beyond;
        AppletState s = Figure(m, 100, -4000, 200);
        CurveCanvas c(800, 800);
        c.Trace(s, m, 0, 700, 700);
        EXPECT_EQ(c.BlueIn(m + 95, m + 105, 0, 45), beyond == 0);
        EXPECT_TRUE(c.BlueIn(m + 95, m + 105, 55, 140));
    }
    // Bottom bound: the window's outer height, not the drawing area's.
    {
        const int m = 200;
        AppletState s = Figure(m, 0, -300, 100);
        for (int formHeight : {300, 500}) {
            SCOPED_TRACE(formHeight);
            CurveCanvas c(600, 700);
            c.Trace(s, m, 0, 550, formHeight);
            EXPECT_TRUE(c.BlueIn(m, m, m + 5, formHeight + 40));
            EXPECT_FALSE(c.BlueIn(0, 599, formHeight + 60, 699));
        }
    }
}

// All four quarter branches of an ordinary hyperbola, O at canvas (381, 331), a = 100, b = 59.
// The right upper branch has its polyline corners at (381 + 100 cosh t, 331 - 59 sinh t) for
// t = 0.025 k: t = 1 gives (535.31, 261.66) -> (535, 262), t = 1.5 gives (616.24, 205.37) ->
// (616, 205). The other quarters mirror them through the axes: rows 400 and 457, columns 227
// and 146.
TEST(ConicTrace, HyperbolaHasFourQuarterBranches) {
    AppletState s = DraggedHyperbola(-116);
    const QImage image = Render(s, 826, 661, false, true);
    ASSERT_EQ(s.OffsetX, 50);
    const QPoint points[] = {{535, 262}, {535, 400}, {227, 262}, {227, 400},
                             {616, 205}, {616, 457}, {146, 205}, {146, 457}};
    for (const QPoint p : points) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        EXPECT_EQ(At(image, p.x(), p.y()), clBlue);
    }
}

TEST(ConicTrace, DegenerateHyperbolas) {
    // A at O: every branch runs along the vertical line through O, up to the top bound.
    {
        const int m = 300;
        AppletState s = Figure(m, 0, -100, 80);
        CurveCanvas c(700, 650);
        c.Trace(s, m, 50, 650, 650);
        for (int y = 0; y < 650; ++y) ASSERT_EQ(At(c.image, m + 50, y), clBlue) << y;
        EXPECT_FALSE(c.BlueIn(0, m + 48, 0, 180));
        EXPECT_FALSE(c.BlueIn(m + 52, 699, 0, 180));
    }
    // A and B at O: nothing but the side F1-O of the triangle.
    {
        const int m = 300;
        AppletState s = Figure(m, 0, 0, 80);
        CurveCanvas c(700, 700);
        c.Trace(s, m, 0, 650, 650);
        EXPECT_FALSE(c.BlueIn(0, 699, 0, m - 1));
        EXPECT_FALSE(c.BlueIn(0, 699, m + 1, 699));
        EXPECT_TRUE(c.BlueIn(m + 40, m + 40, m, m));
    }
    // b = 0: the branches lie on the horizontal axis, the left ones running far out of sight.
    {
        const int m = 300;
        AppletState s = Figure(m, -100, 0, 150);
        CurveCanvas c(650, 650);
        c.Trace(s, m, 0, 650, 650);
        EXPECT_FALSE(c.BlueIn(0, 649, 0, m - 1));
        EXPECT_FALSE(c.BlueIn(0, 649, m + 1, 649));
        EXPECT_TRUE(c.BlueIn(0, 0, m, m));
        EXPECT_TRUE(c.BlueIn(649, 649, m, m));
    }
}
