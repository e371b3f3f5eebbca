// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/numbers.h"
#include "drawing/grids.h"
#include "drawing/picture.h"
#include "drawing/primitives.h"
#include "player/canvas.h"
#include "tests/support/pixels.h"
#include "tests/support/sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tk::colors;

// A background that differs from white, so a test can tell pixels left untouched from pixels a
// white brush has filled.
constexpr QRgb Grey = 0xFF808080;
constexpr QRgb PaleCyan = 0xFFC0FFFF;
constexpr QRgb LightCyan = 0xFF80FFFF;

// The drawing routines on a sheet whose picture the canvas player draws.
using Canvas = Sheet;

// The text as the canvas writes it on white in the current default font.
QImage TextAlone(int w, int h, int x, int y, const QString& text) {
    QImage image(w, h, QImage::Format_RGB32);
    // A QImage of a given size starts with undefined pixels, so the comparison needs this fill
    // before the text is written.
    image.fill(clWhite);
    tk::Canvas canvas(image);
    canvas.textOut(x, y, text);
    return image;
}

// Width and height of the text cell in the default font.
QSize TextExtent(const QString& text) {
    // One pixel is enough because the text is measured here and not drawn, so the image needs no
    // fill either.
    QImage image(1, 1, QImage::Format_RGB32);
    return tk::Canvas(image).textExtent(text);
}

// ---- primitives ----

TEST(Primitives, PointLetters) {
    // The pairs sit at both ends of the two alphabets: 26 is the last capital, 27 starts again at
    // a small a, and 52 is z.
    const std::pair<int, char> cases[] = {{1, 'A'}, {3, 'C'}, {26, 'Z'}, {27, 'a'}, {52, 'z'}};
    for (const auto& [i, letter] : cases) EXPECT_EQ(PointLetter(i), char16_t(letter)) << i;
}

TEST(Primitives, NumbersAreWrittenInDecimal) {
    // The two limits matter most: INT_MIN has no positive counterpart in an int, so writing it by
    // negating it first would overflow.
    for (const int n : {0, 7, -7, 120, -48, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(n);
        Canvas f(160, 20);
        DrawNumber(f.dc, 3, 2, n);
        // The whole sheets are compared, so a number at the wrong place or stray ink fails as well
        // as a wrong digit.
        EXPECT_EQ(f.image(), TextAlone(160, 20, 3, 2, QString::number(n)));
    }
}

TEST(Primitives, DotCoversNinePixelsEachWay) {
    Canvas f(30, 30);
    DrawDot(f.dc, 10, 10);
    // Bounds gives left, top, right and bottom, both ends included. The centre 10 with 4 pixels on
    // either side runs from 6 to 14, which is nine pixels.
    EXPECT_EQ(Bounds(f.image(), clWhite), (std::array{6, 6, 14, 14}));
    EXPECT_EQ(f.at(10, 10), clWhite); // filled with the default white brush
    EXPECT_EQ(f.at(6, 10), clBlack);
}

TEST(Primitives, PointAtTheSquaresCornerIsDrawnAtTheOffset) {
    Canvas f(100, 30);
    f.dc.frame.OffsetX = 50;
    f.fig.Points[2] = {0, 0};
    DrawPointDot(f.dc, 2);
    // The offset moves x only: 0 + 50 gives 46 to 54. The dot would span -4 to 4 vertically, and
    // the sheet's edge cuts that to 0 to 4.
    EXPECT_EQ(Bounds(f.image(), clWhite), (std::array{46, 0, 54, 4}));
}

// The three routines must leave the same pixels. DrawLine takes sheet coordinates, while the other
// two take square coordinates, where -2 + 3 gives the same column 1.
TEST(Primitives, LinesLeaveOutTheirEndPixelAndSquareLinesAddTheOffset) {
    struct Case {
        const char* name;
        int offsetX;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*draw)(Canvas&);
    };
    const Case cases[] = {
        {"DrawLine", 0, [](Canvas& f) { DrawLine(f.dc, 1, 5, 1, 9); }},
        {"DrawSquareLine", 3, [](Canvas& f) { DrawSquareLine(f.dc, -2, 5, -2, 9); }},
        {"DrawPointLine", 3,
         [](Canvas& f) {
             f.fig.Points[8] = {-2, 5};
             f.fig.Points[9] = {-2, 9};
             DrawPointLine(f.dc, 8, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas f(12, 12);
        f.dc.frame.OffsetX = c.offsetX;
        c.draw(f);
        // The lines go from y 5 to y 9, and the last row drawn is 8 because the end pixel is left
        // out.
        EXPECT_EQ(Bounds(f.image(), clWhite), (std::array{1, 5, 1, 8}));
    }
}

TEST(Primitives, PointDotSetsThePenBlackAndKeepsTheBrush) {
    Canvas f(30, 30);
    // Red and lime are not the colours a new sheet starts with, so the checks can tell a state
    // that was set from one that was merely left alone.
    f.c().setPenColor(clRed);
    f.c().setBrushColor(clLime);
    f.fig.Points[5] = {10, 10};
    DrawPointDot(f.dc, 5);
    EXPECT_EQ(f.c().penColor(), clBlack);
    EXPECT_EQ(f.c().brushColor(), clLime);
    EXPECT_EQ(f.at(10, 10), clLime);
    EXPECT_EQ(f.at(6, 10), clBlack);
}

TEST(Primitives, YellowPointKeepsThePenAndLeavesTheBrushSolidYellow) {
    Canvas f(30, 30);
    f.c().setPenColor(clBlue);
    // Starting from a clear brush shows that the routine sets both the style and the colour
    // itself.
    f.c().setBrushStyle(tk::BrushStyle::Clear);
    f.dc.frame.OffsetX = 5;
    f.fig.Points[6] = {5, 10};
    DrawYellowPoint(f.dc, 6);
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Solid);
    EXPECT_EQ(f.c().brushColor(), clYellow);
    EXPECT_EQ(f.c().penColor(), clBlue);
    EXPECT_EQ(f.at(10, 10), clYellow);
    // The centre is at 5 + 5 = 10, so x 14 is the right edge of the dot, drawn with the caller's
    // pen.
    EXPECT_EQ(f.at(14, 10), clBlue);
}

TEST(Primitives, MovablePointsAreRedDotsWithLettersOnWhiteBoxes) {
    Canvas f(200, 100, Grey);
    f.c().setPenColor(clBlue);
    f.dc.frame.OffsetX = 50;
    const int pointCount = 3;
    f.fig.Points[1] = {10, 20};
    f.fig.Points[2] = {60, 50};
    f.fig.Points[3] = {110, 20};
    DrawMovablePoints(f.dc, pointCount);

    // This is the state the routine leaves behind, whatever the caller had set: a later drawing
    // call starts with a black pen and a solid white brush.
    EXPECT_EQ(f.c().penColor(), clBlack);
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Solid);
    EXPECT_EQ(f.c().brushColor(), clWhite);
    // The cell measured for A also serves B and C. The checks just past its right edge therefore
    // need these three letters to be equally wide in the default font.
    const QSize cell = TextExtent(QStringLiteral("A"));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const int x = f.fig.Points[i].x + 50;
        const int y = f.fig.Points[i].y;
        EXPECT_EQ(f.at(x, y), clRed);
        EXPECT_EQ(f.at(x - 4, y), clBlack);
        EXPECT_EQ(f.at(x, y - 4), clBlack);
        // The letter's cell, 4 pixels right of and below the centre, is the letter on white.
        const QImage letter =
            TextAlone(cell.width(), cell.height(), 0, 0, QString(QChar(PointLetter(i))));
        // The cell begins on the bottom right corner of the dot's nine-pixel square, so equality
        // also demands that no trace of the dot shows inside the box.
        EXPECT_EQ(f.image().copy(x + 4, y + 4, cell.width(), cell.height()), letter);
        // The first pixels past the right edge and below the bottom edge are still background, so
        // the white box is no larger than the text cell.
        EXPECT_EQ(f.at(x + 4 + cell.width(), y + 4 + cell.height() - 1), Grey);
        EXPECT_EQ(f.at(x + 4, y + 4 + cell.height()), Grey);
    }
}

TEST(Primitives, NoMovablePointsDrawNothingAndKeepTheState) {
    Canvas f(50, 50, Grey);
    f.c().setPenColor(clBlue);
    f.c().setBrushStyle(tk::BrushStyle::Clear);
    const int pointCount = 0;
    // The point lies well inside the sheet, so a loop that ran once despite the count of 0 would
    // leave visible pixels.
    f.fig.Points[1] = {20, 20};
    DrawMovablePoints(f.dc, pointCount);
    // With no pixel that differs from the background, Bounds gives the sheet's width and height as
    // the minimum and -1 as the maximum.
    EXPECT_EQ(Bounds(f.image(), Grey), (std::array{50, 50, -1, -1}));
    EXPECT_EQ(f.c().penColor(), clBlue);
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Clear);
}

TEST(Primitives, LetteredPointWritesItsLetterTransparentlyAndLeavesTheBrushClear) {
    Canvas f(60, 60, Grey);
    f.dc.frame.OffsetX = 10;
    f.fig.Points[7] = {10, 15};
    // The letter comes from the argument and not from the index: PointLetter would give G for
    // point 7.
    DrawLetteredPoint(f.dc, 7, u'O');
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Clear);
    EXPECT_EQ(f.at(20, 15), clYellow);
    EXPECT_EQ(f.at(16, 15), clBlack);

    // Inside the letter's cell only the strokes change the picture.
    const QSize cell = TextExtent(QStringLiteral("O"));
    const QImage letter = TextAlone(cell.width(), cell.height(), 0, 0, QStringLiteral("O"));
    int strokes = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            // The centre is at (10 + 10, 15), and the cell starts 4 pixels right of and below it,
            // at (24, 19). The two by two pixels in that corner are not required to be grey, since
            // the dot's edge may reach them.
            const QRgb p = f.at(24 + x, 19 + y);
            if (At(letter, x, y) == clBlack) {
                EXPECT_EQ(p, clBlack);
                ++strokes;
            } else if (x > 1 || y > 1) { // away from the marker's edge
                EXPECT_EQ(p, Grey) << x << "," << y;
            }
        }
    // Without this floor a blank reference letter would let the loop pass with no stroke compared.
    EXPECT_GT(strokes, 10);

    // A dot after it, with the brush left as it is, is only an outline.
    DrawDot(f.dc, 40, 45);
    EXPECT_EQ(f.at(40, 45), Grey);
    EXPECT_EQ(f.at(36, 45), clBlack);
}

// ---- grids ----

TEST(Grids, PhaseIsModelMidLoweredBy50WhilePositive) {
    // 331 takes seven steps of 50 to reach -19. 50 stops at 0 because zero is no longer positive,
    // while 51 goes on to 1 and then to -49. Zero and -7 come back unchanged.
    const std::pair<int, int> cases[] = {{331, -19}, {300, 0},  {0, 0},  {1, -49},
                                         {50, 0},    {51, -49}, {-7, -7}};
    for (const auto& [modelMid, phase] : cases) EXPECT_EQ(GridPhase(modelMid), phase) << modelMid;
}

// Columns with a pixel of `color` in row `row`.
std::set<int> ColumnsIn(const QImage& image, int row, QRgb color) {
    // The set is sorted, so its first element is the leftmost column found; the coarse grid test
    // relies on that.
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (At(image, x, row) == color) columns.insert(x);
    return columns;
}

std::set<int> RowsIn(const QImage& image, int column, QRgb color) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (At(image, column, y) == color) rows.insert(y);
    return rows;
}

// The end is included when it lies a multiple of 50 from the start: 31 to 781 gives 16 values.
std::set<int> Every50(int from, int to) {
    std::set<int> values;
    for (int v = from; v <= to; v += 50) values.insert(v);
    return values;
}

TEST(Grids, CoarseGridIsDottedSilverEvery50PixelsThroughTheOrigin) {
    struct Case {
        int modelMid, boxWidth, boxHeight;
        std::set<int> columns, rows;
    };
    // Lines start one step after the phase. For 331 the phase is -19, so the first line is at 31
    // and the last column at 781, since 831 lies outside the width of 826. For 300 the phase is 0,
    // and the first line is at 50, not at 0.
    const Case cases[] = {
        {331, 826, 661, Every50(31, 781), Every50(31, 631)},
        {300, 826, 661, Every50(50, 800), Every50(50, 650)},
        {331, 10, 20, {31}, {31}}, // a narrow box still gets its first line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelMid);
        // The sheet is larger than the widest box, so lines running past the box would show on the
        // grey.
        Canvas f(900, 700, Grey);
        f.dc.frame.ModelMid = c.modelMid;
        f.dc.frame.BoxWidth = c.boxWidth;
        f.dc.frame.BoxHeight = c.boxHeight;
        DrawGrid(f.dc);
        EXPECT_EQ(f.c().penColor(), clBlack);
        EXPECT_EQ(f.c().penStyle(), tk::PenStyle::Solid);
        // Dots start on row and column 1; the gaps take the white brush.
        EXPECT_EQ(ColumnsIn(f.image(), 1, clSilver), c.columns);
        EXPECT_EQ(RowsIn(f.image(), 1, clSilver), c.rows);
        const int x = *c.columns.begin();
        EXPECT_EQ(f.at(x, 2), clWhite);
        EXPECT_EQ(f.at(x, 4), clSilver);
        // The line stops before the row numbered by the box height, in keeping with the end pixel
        // being left out.
        EXPECT_EQ(f.at(x, c.boxHeight), Grey);
        // Row 0 and column 0 must stay untouched over their full length: the lines begin at pixel
        // 1, and no line is drawn at the phase itself when that is 0.
        EXPECT_EQ(ColumnsIn(f.image(), 0, Grey).size(), 900u);
        EXPECT_EQ(RowsIn(f.image(), 0, Grey).size(), 700u);
    }
}

TEST(Grids, FineGridIsPaleCyanEvery10AndLightCyanEvery50) {
    Canvas f(826, 661, Grey);
    f.dc.frame.ModelMid = 331;
    DrawFineGrid(f.dc);
    EXPECT_EQ(f.c().penColor(), clBlack);
    // With the phase -19 the fine lines fall on 1, 11, 21, 31 and so on. Column 11 is an ordinary
    // one, while 31 belongs to the steps of 50. Row 5 and column 5 lie between lines, so the
    // crossing direction does not disturb the probes.
    EXPECT_EQ(f.at(11, 5), PaleCyan);
    EXPECT_EQ(f.at(31, 5), LightCyan);
    EXPECT_EQ(f.at(5, 11), PaleCyan);
    EXPECT_EQ(f.at(5, 331), LightCyan);
    EXPECT_EQ(f.at(5, 5), Grey);
    EXPECT_EQ(ColumnsIn(f.image(), 5, LightCyan), Every50(31, 781));
    // Columns 1 to 821 in steps of 10 make 83, and the 16 on steps of 50 are light cyan instead,
    // which leaves 67.
    EXPECT_EQ(ColumnsIn(f.image(), 5, PaleCyan).size(), 83u - 16u); // 1, 11, ..., 821
    EXPECT_EQ(ColumnsIn(f.image(), 0, Grey).size(), 826u);
    EXPECT_EQ(RowsIn(f.image(), 0, Grey).size(), 661u);
}

// ---- arrows and axes ----

TEST(Arrows, HeadsForTheFourDirections) {
    struct Case {
        const char* direction;
        QPoint from, tip, corner1, corner2, inside, beyond1, beyond2;
    };
    // The head is 14 pixels long and reaches 4 to either side at its base. For "right" the tip at
    // x 50 puts the base at 36, with corners at y 26 and 34. The inside point lies off the shaft,
    // so it is red only if the head is filled, and the beyond points lie one pixel outside the
    // corners.
    const Case cases[] = {
        {"right", {5, 30}, {50, 30}, {36, 26}, {36, 34}, {40, 28}, {35, 26}, {36, 35}},
        {"left", {55, 30}, {10, 30}, {24, 34}, {24, 26}, {20, 32}, {25, 34}, {24, 25}},
        {"up", {30, 55}, {30, 10}, {26, 24}, {34, 24}, {28, 20}, {26, 25}, {35, 24}},
        {"down", {30, 5}, {30, 50}, {34, 36}, {26, 36}, {32, 40}, {34, 35}, {25, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Canvas f(60, 60, Grey);
        f.c().setPenColor(clRed);
        // The colour must survive into the arrow, while the width must be back at 1 afterwards;
        // starting from 2 makes that reset visible.
        f.c().setPenWidth(2);
        DrawArrow(c.from.x(), c.from.y(), c.tip.x(), c.tip.y(), f.dc);
        EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Clear);
        EXPECT_EQ(f.c().penWidth(), 1);
        for (const QPoint p : {c.tip, c.corner1, c.corner2, c.inside})
            EXPECT_EQ(f.at(p.x(), p.y()), clRed) << p.x() << "," << p.y();
        for (const QPoint p : {c.beyond1, c.beyond2})
            EXPECT_EQ(f.at(p.x(), p.y()), Grey) << p.x() << "," << p.y();
    }
}

TEST(Arrows, EqualEndsDrawNothingAndKeepTheBrush) {
    Canvas f(30, 30, Grey);
    // An arrow with a length leaves the brush clear, so a brush still solid and lime shows that
    // equal ends return before any state is touched.
    f.c().setBrushColor(clLime);
    DrawArrow(10, 10, 10, 10, f.dc);
    EXPECT_EQ(Bounds(f.image(), Grey), (std::array{30, 30, -1, -1}));
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Solid);
    EXPECT_EQ(f.c().brushColor(), clLime);
}

// Tick lines cross the axis from 2 pixels before it to 2 after it.
bool VerticalTickAt(const Canvas& f, int x, int axisY) {
    for (int y = axisY - 2; y <= axisY + 2; ++y)
        if (f.at(x, y) != clBlack) return false;
    // The tick's length is checked at its upper end only, because the number's cell begins at its
    // lower end and may put ink there.
    return f.at(x, axisY - 3) == clWhite;
}

bool HorizontalTickAt(const Canvas& f, int y, int axisX) {
    for (int x = axisX - 2; x <= axisX + 2; ++x)
        if (f.at(x, y) != clBlack) return false;
    // Here the right end is the free one, since the numbers of this axis stand to its left.
    return f.at(axisX + 3, y) == clWhite;
}

// One black pixel is enough, so this tells that something was drawn in the box but not which
// character.
bool InkIn(const Canvas& f, QPoint topLeft, QSize size) {
    for (int y = topLeft.y(); y < topLeft.y() + size.height(); ++y)
        for (int x = topLeft.x(); x < topLeft.x() + size.width(); ++x)
            if (f.at(x, y) == clBlack) return true;
    return false;
}

TEST(Axes, TicksOfTheFourRunsAndTheirNumbers) {
    // A larger image than the area shows where runs 1 and 4 stop.
    Canvas f(900, 760);
    f.dc.frame.AreaWidth = f.dc.frame.BoxWidth = 826;
    f.dc.frame.AreaHeight = f.dc.frame.BoxHeight = 661;
    f.dc.frame.ModelMid = 331;
    f.dc.frame.OriginX = 381;
    // With a clear brush the numbers are written without a filled cell, so they do not wipe out
    // ticks they touch.
    f.c().setBrushStyle(tk::BrushStyle::Clear);
    DrawAxisTicks(f.dc);

    const QSize digit = TextExtent(QStringLiteral("8"));
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(VerticalTickAt(f, 381 + 50 * k, 331));
        EXPECT_TRUE(InkIn(f, {381 + 50 * k, 333}, digit));
    }
    // The ninth tick would be at 381 + 450 = 831, within this sheet but past the run's bound of
    // 826 - 331 - 70 = 425.
    EXPECT_FALSE(VerticalTickAt(f, 831, 331));
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(-k);
        EXPECT_TRUE(VerticalTickAt(f, 381 - 50 * k, 331));
        EXPECT_TRUE(InkIn(f, {381 - 50 * k, 333}, digit));
    }
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(HorizontalTickAt(f, 331 - 50 * k, 381));
        EXPECT_TRUE(InkIn(f, {381 - 18, 331 - 50 * k}, digit));
        EXPECT_TRUE(HorizontalTickAt(f, 331 + 50 * k, 381));
        // Numbers below the origin start 6 pixels further left than those above it, 24 instead of
        // 18, which makes room for the minus sign.
        EXPECT_TRUE(InkIn(f, {381 - 24, 331 + 50 * k}, digit));
    }
    EXPECT_FALSE(HorizontalTickAt(f, 681, 381));
    // Nothing but the ticks and numbers: the axes themselves are not drawn here.
    EXPECT_EQ(f.at(400, 331), clWhite);
    EXPECT_EQ(f.at(381, 300), clWhite);
}

TEST(Axes, AxesWithHeadsLettersAndTicksLeaveTheBrushClear) {
    Canvas f(826, 661);
    f.dc.frame.ModelMid = 331;
    f.dc.frame.OriginX = 381;
    f.c().setPenColor(clRed);
    DrawAxes(f.dc);
    EXPECT_EQ(f.c().penColor(), clBlack);
    EXPECT_EQ(f.c().brushStyle(), tk::BrushStyle::Clear);
    EXPECT_EQ(f.at(10, 331), clBlack); // the x axis from x = 10
    EXPECT_EQ(f.at(9, 331), clWhite);
    // The axis ends 20 pixels short of the width, 826 - 20 = 806, and the upper corner of its head
    // is 14 back and 4 up, at (792, 327). The y axis keeps the same margin of 20 at both ends.
    EXPECT_EQ(f.at(806, 331), clBlack); // its tip
    EXPECT_EQ(f.at(792, 327), clBlack);
    EXPECT_EQ(f.at(381, 20), clBlack); // the tip of the y axis
    EXPECT_EQ(f.at(377, 34), clBlack);
    EXPECT_EQ(f.at(381, 641), clBlack); // its bottom end
    const QSize letter = TextExtent(QStringLiteral("x"));
    EXPECT_TRUE(InkIn(f, {796, 306}, letter));
    EXPECT_TRUE(InkIn(f, {366, 10}, letter));
    EXPECT_TRUE(VerticalTickAt(f, 431, 331));
}

// Text as plain Qt draws it: the face the canvas asks for ("Verdana") resolves to DejaVu Sans on
// this platform, 10 points are 13 pixels at 96 dpi, aliased and unkerned, black, with the
// baseline at the cell's top plus the ascent.
QFont PlainFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    // Without smoothing, a text pixel is either ink or background, which makes an exact comparison
    // of colours possible.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

struct Label {
    QString text;
    QPoint at; // top-left corner of the text cell
};

TEST(Axes, LabelsAndTickRunsWhereTheFormulasPutThem) {
    // Last k of each run, from "continue while 50 (k + 1) <= bound":
    //  run 1 (right) bound AreaWidth - ModelMid - 70, run 2 (left) OriginX,
    //  run 3 (up) ModelMid, run 4 (down) AreaHeight - ModelMid.
    struct Case {
        const char* name;
        int width, height, modelMid, originX;
        int last[4];
    };
    const Case cases[] = {
        // 425 -> 8; 381 -> 7; 331 -> 6; 330 -> 6.
        {"design size", 826, 661, 331, 381, {8, 7, 6, 6}},
        // Smaller side 600: scale 1.5, OffsetX (300 - 300) = 0. 230 -> 4; 300 -> 6, the last
        // left tick at x 0; 300 -> 6, the last upward tick at y 0; 300 -> 6.
        {"600 x 600", 600, 600, 300, 300, {4, 6, 6, 6}},
        // Smaller side 700: scale 1.75, OffsetX 0. 280 -> 5; 350 -> 7; 350 -> 7, y 0; 350 -> 7.
        {"700 x 700", 700, 700, 350, 350, {5, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int m = c.modelMid;
        const int o = c.originX;
        // Room beyond the area shows ticks and numbers that fall outside it.
        Canvas f(c.width + 60, c.height + 60);
        f.dc.frame.AreaWidth = f.dc.frame.BoxWidth = c.width;
        f.dc.frame.AreaHeight = f.dc.frame.BoxHeight = c.height;
        f.dc.frame.ModelMid = m;
        f.dc.frame.OriginX = o;
        DrawAxes(f.dc);
        // The top ticks lie under the head of the y axis, so only the tick's own pixels count.
        const auto tickAcrossYAxis = [&](int y) {
            for (int x = o - 2; x <= o + 2; ++x)
                if (f.at(x, y) != clBlack) return false;
            return true;
        };

        std::vector<Label> labels = {{QStringLiteral("x"), {c.width - 30, m - 25}},
                                     {QStringLiteral("y"), {o - 15, 10}}};
        for (int k = 1; k <= c.last[0]; ++k) {
            EXPECT_TRUE(VerticalTickAt(f, o + 50 * k, m)) << "right " << k;
            // The cell's top left corner is the lowest pixel of the tick, at m + 2, so the tick
            // and the number share that pixel.
            labels.push_back({QString::number(k), {o + 50 * k, m + 2}});
        }
        for (int k = 1; k <= c.last[1]; ++k) {
            EXPECT_TRUE(VerticalTickAt(f, o - 50 * k, m)) << "left " << k;
            labels.push_back({QString::number(-k), {o - 50 * k, m + 2}});
        }
        for (int k = 1; k <= c.last[2]; ++k) {
            EXPECT_TRUE(tickAcrossYAxis(m - 50 * k)) << "up " << k;
            labels.push_back({QString::number(k), {o - 18, m - 50 * k}});
        }
        for (int k = 1; k <= c.last[3]; ++k) {
            EXPECT_TRUE(tickAcrossYAxis(m + 50 * k)) << "down " << k;
            labels.push_back({QString::number(-k), {o - 24, m + 50 * k}});
        }
        // The next tick to the right and the next one down still fall on the enlarged sheet, so
        // their absence can be seen. The next ones to the left and up would have negative
        // coordinates in these cases, so there is nothing to probe.
        EXPECT_FALSE(VerticalTickAt(f, o + 50 * (c.last[0] + 1), m)) << "right, one more";
        EXPECT_FALSE(HorizontalTickAt(f, m + 50 * (c.last[3] + 1), o)) << "down, one more";

        // All labels written by plain Qt on white, so that touching cells ("6" and "y" when the
        // last upward tick is at the top) are expected as the union of both.
        QImage plain(f.image().size(), QImage::Format_RGB32);
        plain.fill(clWhite);
        const QFont font = PlainFont(13);
        const QFontMetrics metrics(font);
        {
            // The block around the painter ends it before the pixels are read. drawText takes the
            // baseline, hence the ascent added to each cell's top.
            QPainter painter(&plain);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(clBlack));
            for (const Label& l : labels)
                painter.drawText(l.at + QPoint(0, metrics.ascent()), l.text);
        }
        // Pixels of the axes themselves that a label cell can share: the axis lines, the two
        // heads and the ticks, whose end pixel on the x axis is the top-left of the number.
        const auto onAxes = [&](int x, int y) {
            // The remainder is 0 for multiples of 50 on both sides of the origin, since a negative
            // multiple leaves no remainder either.
            const bool xTick = (x - o) % 50 == 0 && y >= m - 2 && y <= m + 2;
            const bool yTick = (y - m) % 50 == 0 && x >= o - 2 && x <= o + 2;
            // The tip is 20 pixels from the right edge and the base 14 further in, so the box runs
            // from width - 34 to width - 20.
            const bool rightHead =
                x >= c.width - 34 && x <= c.width - 20 && y >= m - 4 && y <= m + 4;
            const bool topHead = x >= o - 4 && x <= o + 4 && y >= 20 && y <= 34;
            return y == m || x == o || xTick || yTick || rightHead || topHead;
        };
        for (const Label& l : labels) {
            SCOPED_TRACE(l.text.toStdString() + " at " + std::to_string(l.at.x()) + ", " +
                         std::to_string(l.at.y()));
            // The cell is as wide as this label's own text and one line high; clipping it to the
            // sheet keeps the pixel reads in range.
            const QRect cell =
                QRect(l.at, QSize(metrics.horizontalAdvance(l.text), metrics.height()))
                    .intersected(f.image().rect());
            int differing = 0;
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    // The reference holds text alone, so pixels the axes may have painted cannot
                    // be compared with it.
                    if (onAxes(x, y)) continue;
                    ink += At(plain, x, y) == clBlack;
                    // A missing stroke and stray ink both count as a difference, because the two
                    // pixels are compared directly.
                    differing += f.at(x, y) != At(plain, x, y);
                }
            // A label hidden almost wholly by the axes, or a blank reference, would show no
            // difference, so some ink must remain to be compared.
            EXPECT_GT(ink, 3);
            EXPECT_EQ(differing, 0);
        }
    }
}

// ---- the picture ----

TEST(Picture, OffsetIsTheDistanceToTheMiddleTruncatedToFifties) {
    struct Case {
        int areaWidth, modelMid, offset;
    };
    // The distance is half the width minus modelMid, cut toward zero. 398 gives 199 - 100 = 99 and
    // so 50; 80 gives 40 - 100 = -60 and so -50, not -100. An odd width loses its half pixel
    // first: 827 gives 413 - 331 = 82 and so 50.
    const Case cases[] = {
        {298, 100, 0},   {300, 100, 50}, {398, 100, 50}, {400, 100, 100}, {198, 100, 0},
        {100, 100, -50}, {80, 100, -50}, {826, 331, 50}, {827, 331, 50},  {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetXFor(c.areaWidth, c.modelMid), c.offset)
            << c.areaWidth << " " << c.modelMid;
}

TEST(Picture, ClearsToWhiteFixesTheFrameAndDrawsTheGridLayersAsFlagged) {
    struct Case {
        bool grid, fine;
        QRgb at31x1, at31x5;
    };
    // Column 31 carries a line of both grids. At row 1 the coarse grid has a dot and the fine grid
    // a crossing pale line; at row 5 the coarse grid has a gap and the fine grid shows its light
    // line alone. The two probes therefore tell the layers apart.
    const Case cases[] = {
        {false, false, clWhite, clWhite},
        {true, false, clSilver, clWhite},
        {false, true, PaleCyan, LightCyan},
        {true, true, PaleCyan, LightCyan}, // the fine grid lies over the coarse one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << c.fine);
        AppletState s;
        SetUpFigure(s, 826, 661);
        s.ShowGrid = c.grid;
        s.ShowFineGrid = c.fine;
        // A stale value that drawing must replace: half of 826 less 331 is 82, cut to 50, and the
        // origin then lies at 331 + 50 = 381.
        s.OffsetX = 999;
        const QImage image = RenderPicture(s, {826, 661, 826, 661, 690}, false, false, Grey);
        const Frame frame = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
        EXPECT_EQ(frame.ModelMid, 331);
        EXPECT_EQ(s.OffsetX, 50);
        EXPECT_EQ(frame.OriginX, 381);
        // The four outermost pixels lie on no grid line, so they must be white in each case
        // although Grey is passed to RenderPicture.
        for (const QPoint p : {QPoint(0, 0), QPoint(825, 0), QPoint(0, 660), QPoint(825, 660)})
            EXPECT_EQ(At(image, p.x(), p.y()), clWhite);
        EXPECT_EQ(At(image, 31, 1), c.at31x1);
        EXPECT_EQ(At(image, 31, 5), c.at31x5);
    }
}

} // namespace
