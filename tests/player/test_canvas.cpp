// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/canvas.h"
#include "player/canvasplayer.h"
#include "tests/support/pixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

namespace {

using namespace tk::colors;

// Opaque mid grey, used as the background since no pen or brush in these tests has this colour: a
// pixel still equal to Grey was not painted. Qt reports the pixels of an RGB32 image with alpha
// 0xFF, so the constant carries it as well.
constexpr QRgb Grey = 0xFF808080;

// The fill is required, as a newly made QImage has uninitialised memory. Tests that compare with
// the platform's drawing or look at text pass clWhite instead of the default.
QImage Blank(int w, int h, QRgb color = Grey) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The platform's own aliased drawing with the pen the canvas uses for width 1.
QPen CosmeticPen(Qt::PenStyle style = Qt::SolidLine) {
    // Cosmetic keeps the pen one pixel wide under any transform. The flat cap matters for the
    // comparisons: with it the platform leaves out a line's end pixel, just as lineTo does, while
    // another cap would add that pixel and make the images differ.
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(style);
    return pen;
}

// Sized in pixels, so the result doesn't depend on the screen's dpi. Kerning and antialiasing are
// off because the canvas's text is expected to be so; with either on, widths or edge pixels would
// differ from the canvas's.
QFont PixelFont(int pixels) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setKerning(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The direction counts: (x1, y1) is painted and (x2, y2) is not, so a line and its reverse are two
// different cases.
struct Line {
    int x1, y1, x2, y2;
};

// The lines come in both directions, level, upright, diagonal, shallow and steep. Nearly every
// slope is listed with its reverse, because the pixel left out changes with the direction.
TEST(Canvas, LineRunsFromItsStartUpToButNotIncludingItsEnd) {
    const Line lines[] = {
        {1, 5, 1, 9},  {1, 9, 1, 5},  {2, 2, 9, 2},  {9, 2, 2, 2},  {1, 1, 5, 5},
        {5, 5, 1, 1},  {5, 1, 1, 5},  {1, 5, 5, 1},  {1, 1, 8, 4},  {8, 4, 1, 1},
        {2, 10, 5, 1}, {5, 1, 2, 10}, {0, 0, 11, 1}, {11, 1, 0, 0},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2);
        QImage image = Blank(12, 12);
        {
            // The inner block ends the canvas before the pixels are read, so whatever it does to
            // the image, up to its destruction, is done by then.
            tk::Canvas canvas(image);
            canvas.moveTo(l.x1, l.y1);
            canvas.lineTo(l.x2, l.y2);
            EXPECT_EQ(canvas.penPos(), QPoint(l.x2, l.y2));
        }
        EXPECT_EQ(At(image, l.x1, l.y1), clBlack);
        EXPECT_EQ(At(image, l.x2, l.y2), Grey);
        // One pixel on each step of the major axis from the start, short of the end.
        const bool xMajor = std::abs(l.x2 - l.x1) >= std::abs(l.y2 - l.y1);
        // The end coordinates along the major axis, in drawing order, so from may be the larger
        // one. For (8, 4) -> (1, 1) the width 7 exceeds the height 3, so x is major, from is 8 and
        // to is 1.
        const int from = xMajor ? l.x1 : l.y1;
        const int to = xMajor ? l.x2 : l.y2;
        // Counts black pixels per column for an x-major line and per row otherwise. The whole
        // image is scanned, so a stray pixel away from the line raises a count as well.
        std::vector<int> perStep(12, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if (At(image, x, y) == clBlack) ++perStep[xMajor ? x : y];
        for (int i = 0; i < 12; ++i) {
            // Half-open at the end in both directions. With from 8 and to 1 the steps 2 to 8 must
            // hold one pixel each, and 0, 1 and 9 to 11 none.
            const bool onLine = from < to ? i >= from && i < to : i <= from && i > to;
            EXPECT_EQ(perStep[i], onLine ? 1 : 0) << i;
        }
    }
}

TEST(Canvas, LineToItsOwnStartDrawsNothingButMovesThePen) {
    QImage image = Blank(8, 8);
    {
        tk::Canvas canvas(image);
        canvas.moveTo(3, 3);
        canvas.lineTo(3, 3);
        EXPECT_EQ(canvas.penPos(), QPoint(3, 3));
        // Starts where the empty line left the pen and paints x 3, 4 and 5, leaving out 6: the
        // three black pixels counted below.
        canvas.lineTo(6, 3);
    }
    EXPECT_EQ(Count(image, clBlack), 3);
}

// Drawn with the major coordinate rising, a line has exactly the platform's cosmetic pixels.
TEST(Canvas, RisingLinesMatchThePlatformsCosmeticLines) {
    // A fixed seed makes a failing run repeatable. The coordinates 0 to 59 are those of the 60 x
    // 60 images, so nothing is clipped here.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 59);
    int compared = 0;
    for (int n = 0; n < 3000; ++n) {
        int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
        const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
        // Swaps the two ends, not single coordinates, so the slope stays the same: (40, 10) -> (5,
        // 20) becomes (5, 20) -> (40, 10). Only the major coordinate has to rise; the other may
        // still fall.
        if ((xMajor && x1 > x2) || (!xMajor && y1 > y2)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // A line without length has no direction to compare. Two random points coincide about once
        // in 3600 draws, so few of the 3000 are lost.
        if (x1 == x2 && y1 == y2) continue;
        QImage ours = Blank(60, 60, clWhite);
        QImage theirs = Blank(60, 60, clWhite);
        {
            tk::Canvas canvas(ours);
            canvas.moveTo(x1, y1);
            canvas.lineTo(x2, y2);
        }
        {
            QPainter painter(&theirs);
            painter.setPen(CosmeticPen());
            painter.drawLine(x1, y1, x2, y2);
        }
        ASSERT_EQ(ours, theirs) << x1 << "," << y1 << " -> " << x2 << "," << y2;
        ++compared;
    }
    // Guards against the loop passing because it skipped nearly everything.
    EXPECT_GT(compared, 2900);
}

// Far ends cost nothing and change nothing: a line cut by the image edge has the pixels of the
// same line on a larger image.
TEST(Canvas, ClippedLinesKeepTheirPixels) {
    // With the shift of 300 the range -300 to 340 becomes 0 to 640, which fits the 700 x 700
    // image: there the line is drawn whole, while on the small image it may start, end or lie
    // wholly outside.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(-300, 340);
    constexpr int Shift = 300;
    for (int n = 0; n < 400; ++n) {
        // The braces fix the order of the four random draws from left to right, so a seed gives
        // the same lines whatever the compiler.
        const Line l{coord(random), coord(random), coord(random), coord(random)};
        SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2);
        QImage small = Blank(50, 40, clWhite);
        QImage large = Blank(700, 700, clWhite);
        // Both images get the same pen, brush and line; only the offset differs.
        for (auto [image, shift] : {std::pair{&small, 0}, std::pair{&large, Shift}}) {
            tk::Canvas canvas(*image);
            // Every second line is dotted. Its pattern counts from the start, even one far outside
            // the image, so clipping must carry the count along and not begin again at the edge.
            // The yellow gaps show up against the white as well.
            canvas.setPenStyle(n % 2 ? tk::PenStyle::Dot : tk::PenStyle::Solid);
            canvas.setBrushColor(clYellow);
            canvas.moveTo(l.x1 + shift, l.y1 + shift);
            canvas.lineTo(l.x2 + shift, l.y2 + shift);
        }
        // The small image's origin lies at (300, 300) of the large one, so this cuts out the same
        // 50 x 40 pixels.
        ASSERT_EQ(small, large.copy(Shift, Shift, 50, 40));
    }
}

TEST(Canvas, DottedLineGapsTakeTheBrushColourOnlyWhileTheBrushIsSolid) {
    struct Case {
        bool solidBrush;
        QRgb gap;
    };
    // With a solid brush the gaps are yellow; with a clear one they keep the background.
    for (const Case c : {Case{true, clYellow}, Case{false, Grey}}) {
        SCOPED_TRACE(c.solidBrush);
        QImage image = Blank(40, 6);
        {
            tk::Canvas canvas(image);
            canvas.setPenColor(clRed);
            canvas.setPenStyle(tk::PenStyle::Dot);
            canvas.setBrushColor(clYellow);
            // Must follow setBrushColor, which turns a clear brush solid again.
            if (!c.solidBrush) canvas.setBrushStyle(tk::BrushStyle::Clear);
            canvas.moveTo(2, 1);
            canvas.lineTo(32, 1);
            canvas.moveTo(32, 4); // the dots count from the start, whichever way the line runs
            canvas.lineTo(2, 4);
        }
        for (int i = 0; i < 30; ++i) {
            // One pixel on, two off: on the first line x 2, 5, 8 up to 29 are red, on the second
            // 32, 29, 26 down to 5. Each line has 30 pixels.
            EXPECT_EQ(At(image, 2 + i, 1), i % 3 == 0 ? clRed : c.gap) << i;
            EXPECT_EQ(At(image, 32 - i, 4), i % 3 == 0 ? clRed : c.gap) << i;
        }
        // The end pixels belong to neither line, not even as a gap, so the brush colour must not
        // reach them.
        EXPECT_EQ(At(image, 32, 1), Grey);
        EXPECT_EQ(At(image, 2, 4), Grey);
    }
}

TEST(Canvas, DotsFollowThePlatformsDottedPattern) {
    QImage ours = Blank(40, 4, clWhite);
    QImage theirs = Blank(40, 4, clWhite);
    {
        tk::Canvas canvas(ours);
        canvas.setPenStyle(tk::PenStyle::Dot);
        // The platform's dotted pen leaves its gaps unpainted; a clear brush makes the canvas do
        // the same.
        canvas.setBrushStyle(tk::BrushStyle::Clear);
        canvas.moveTo(1, 1);
        canvas.lineTo(37, 2);
    }
    {
        QPainter painter(&theirs);
        painter.setPen(CosmeticPen(Qt::DotLine));
        // The line drops one row over 36 columns, so the pattern must run on across the step from
        // one row to the next.
        painter.drawLine(1, 1, 37, 2);
    }
    EXPECT_EQ(ours, theirs);
}

TEST(Canvas, SettingTheBrushColourMakesAClearBrushSolid) {
    QImage image = Blank(10, 10);
    tk::Canvas canvas(image);
    canvas.setBrushStyle(tk::BrushStyle::Clear);
    canvas.setBrushColor(clBlue);
    EXPECT_EQ(canvas.brushStyle(), tk::BrushStyle::Solid);
    EXPECT_EQ(canvas.brushColor(), clBlue);
    // Drawing shows that the change reaches the painting and not just the value brushStyle
    // returns: (4, 4) lies inside the outline and takes the fill.
    canvas.rectangle(2, 2, 8, 8);
    EXPECT_EQ(At(canvas.image(), 4, 4), clBlue);
}

TEST(Canvas, RectangleAndEllipseLeaveOutTheirRightAndBottomEdges) {
    struct Case {
        bool isEllipse;
        bool solidBrush;
    };
    for (const Case c :
         {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << (c.isEllipse ? "ellipse" : "rectangle")
                                        << (c.solidBrush ? ", solid brush" : ", clear brush"));
        const bool isEllipse = c.isEllipse;
        QImage image = Blank(20, 20);
        {
            tk::Canvas canvas(image);
            canvas.setPenColor(clRed);
            canvas.setBrushColor(clYellow);
            if (!c.solidBrush) canvas.setBrushStyle(tk::BrushStyle::Clear);
            if (isEllipse)
                canvas.ellipse(6, 6, 15, 15);
            else
                canvas.rectangle(3, 4, 9, 12);
        }
        // Left, top, right and bottom of the painted pixels, all inclusive. The rectangle's box
        // (3, 4)-(9, 12) ends at column 8 and row 11, the ellipse's (6, 6)-(15, 15) at 14 and 14.
        const std::array<int, 4> expected =
            isEllipse ? std::array{6, 6, 14, 14} : std::array{3, 4, 8, 11};
        EXPECT_EQ(Bounds(image, Grey), expected);
        // Halfway along each side both shapes touch their bounds, so the same four probes find the
        // outline of either. For the ellipse, 9 pixels across, the centre is exactly (10, 10).
        const int cx = (expected[0] + expected[2]) / 2;
        const int cy = (expected[1] + expected[3]) / 2;
        EXPECT_EQ(At(image, cx, cy), c.solidBrush ? clYellow : Grey);
        EXPECT_EQ(At(image, expected[0], cy), clRed);
        EXPECT_EQ(At(image, expected[2], cy), clRed);
        EXPECT_EQ(At(image, cx, expected[1]), clRed);
        EXPECT_EQ(At(image, cx, expected[3]), clRed);
    }
}

TEST(Canvas, RectangleOneColumnWideIsAllOutline) {
    QImage image = Blank(10, 10);
    {
        tk::Canvas canvas(image);
        // The box holds column 4 and rows 2 to 6, so left and right edge fall together: five
        // pixels of pen and no room for the brush.
        canvas.rectangle(4, 2, 5, 7);
    }
    EXPECT_EQ(Bounds(image, Grey), (std::array{4, 2, 4, 6}));
    EXPECT_EQ(Count(image, clBlack), 5);
}

TEST(Canvas, PolygonHasEveryCornerAndIsFilledOnlyWhileTheBrushIsSolid) {
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        QImage image = Blank(30, 30);
        const QPoint triangle[] = {{26, 14}, {2, 26}, {2, 2}};
        {
            tk::Canvas canvas(image);
            canvas.setPenColor(clBlue);
            canvas.setBrushColor(clLime);
            if (!solid) canvas.setBrushStyle(tk::BrushStyle::Clear);
            // Puts the pen away from the triangle's corners, so that the check after polygon shows
            // it was not moved.
            canvas.moveTo(5, 6);
            canvas.polygon(triangle);
            EXPECT_EQ(canvas.penPos(), QPoint(5, 6));
        }
        EXPECT_EQ(Bounds(image, Grey), (std::array{2, 2, 26, 26}));
        // Unlike a lone lineTo, the closed outline paints every corner. The list doesn't repeat
        // its first point.
        for (const QPoint p : triangle) EXPECT_EQ(At(image, p.x(), p.y()), clBlue);
        // At x 10 the triangle spans y 6 to 22, so (10, 14) is inside. At x 20 it spans only 11 to
        // 17, so (20, 20) is outside although within the bounds.
        EXPECT_EQ(At(image, 10, 14), solid ? clLime : Grey);
        EXPECT_EQ(At(image, 20, 20), Grey);
    }
}

TEST(Canvas, TextCellIsFilledOnlyWhileTheBrushIsSolid) {
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        QImage image = Blank(120, 40);
        QSize cell;
        {
            tk::Canvas canvas(image);
            canvas.setFont(QStringLiteral("Verdana"), 10, clBlue);
            canvas.setBrushColor(clYellow);
            if (!solid) canvas.setBrushStyle(tk::BrushStyle::Clear);
            canvas.textOut(7, 5, QStringLiteral("Halbachse"));
            cell = canvas.textExtent(QStringLiteral("Halbachse"));
        }
        // 10 points are 13 pixels, and the cell is that font's ascent plus descent. From y 5 it
        // fills rows 5 to 19.
        EXPECT_EQ(cell.height(), 15);
        const QRgb background = solid ? clYellow : Grey;
        int glyphPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inCell =
                    x >= 7 && x < 7 + cell.width() && y >= 5 && y < 5 + cell.height();
                const QRgb p = At(image, x, y);
                if (!inCell) {
                    ASSERT_EQ(p, Grey) << x << "," << y;
                } else if (p != background) {
                    // A cell pixel is either background or exactly the font colour; a blended
                    // shade would fail here.
                    ASSERT_EQ(p, clBlue) << x << "," << y;
                    ++glyphPixels;
                }
            }
        // Only rules out a blank cell; the exact glyphs are compared in the next test.
        EXPECT_GT(glyphPixels, 50);
        if (solid) {
            EXPECT_EQ(Bounds(image, Grey), (std::array{7, 5, 6 + cell.width(), 19}));
        }
    }
}

// Point sizes become pixel sizes as at 96 dpi, and the text is the platform's own drawing of
// that font, unkerned, with the cell as wide as its advance.
TEST(Canvas, TextMatchesThePlatformsTextAtThePointSizesPixelSize) {
    struct Case {
        int points;
        int pixels;
        const char* text;
    };
    // Pixels are points * 96 / 72, rounded to the nearest: 10 gives 13.33, so 13, and 8 gives
    // 10.67, so 11. "AVWa" has letter pairs that kerning would pull together. The empty text must
    // paint nothing and measure zero wide, yet keep the full height.
    const Case cases[] = {
        {10, 13, "Halbparameter p/2 = 1,234"},
        {10, 13, "numer.Exzentrizität 0,5"},
        {9, 12, "PF1 = 3,12  PO = 2"},
        {8, 11, "Leitlinie"},
        {12, 16, "AVWa Tö ÄÖÜß 45°"},
        {10, 13, "∑ x → ∞"}, // beyond Latin-1
        {10, 13, ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const QFont font = PixelFont(c.pixels);
        const QFontMetrics metrics(font);
        QImage ours = Blank(260, 30, clWhite);
        QImage theirs = Blank(260, 30, clWhite);
        {
            tk::Canvas canvas(ours);
            canvas.setFont(QStringLiteral("Verdana"), c.points, clBlack);
            canvas.setBrushStyle(tk::BrushStyle::Clear);
            canvas.textOut(3, 4, text);
            EXPECT_EQ(canvas.textExtent(text),
                      QSize(metrics.horizontalAdvance(text), metrics.height()));
        }
        {
            QPainter painter(&theirs);
            painter.setFont(font);
            // drawText takes the baseline, textOut the top left corner of the cell, hence the
            // added ascent.
            painter.drawText(QPoint(3, 4 + metrics.ascent()), text);
        }
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(Count(ours, clWhite) + Count(ours, clBlack), 260 * 30); // no antialiasing
    }
}

TEST(Canvas, FontChangesTakeEffectAtTheNextText) {
    QImage image = Blank(100, 60, clWhite);
    tk::Canvas canvas(image);
    // Measured before any font is set, so the later comparison also requires the canvas to start
    // with the metrics of Verdana at 10 points.
    const QSize ten = canvas.textExtent(QStringLiteral("Wert"));
    canvas.setFontSize(8);
    EXPECT_EQ(canvas.textExtent(QStringLiteral("Wert")).height(),
              QFontMetrics(PixelFont(11)).height());
    canvas.setFont(QStringLiteral("Verdana"), 10, clRed);
    // Going back to 10 points must give the first extent again: metrics kept from the 8 point font
    // would show here.
    EXPECT_EQ(canvas.textExtent(QStringLiteral("Wert")), ten);
    canvas.textOut(0, 0, QStringLiteral("Wert"));
    EXPECT_GT(Count(canvas.image(), clRed), 20);
    canvas.setFontColor(clBlue);
    // Drawn 30 rows down, clear of the first text's cell.
    canvas.textOut(0, 30, QStringLiteral("Wert"));
    EXPECT_GT(Count(canvas.image(), clBlue), 20);
}

// A wide dotted pen draws square dots of its width, one width on and two off, from the line's
// start: the projector's wide dotted lines stay dotted.
TEST(Canvas, WideDottedPenDrawsDotsOfItsWidth) {
    QImage image = Blank(40, 20);
    {
        tk::Canvas canvas(image);
        canvas.setPenWidth(3);
        canvas.setPenStyle(tk::PenStyle::Dot);
        canvas.moveTo(5, 10);
        canvas.lineTo(30, 10);
    }
    for (int x = 5; x < 29; ++x) {
        // Three pixels on and six off repeat every 9: x 5 to 7, 14 to 16 and 23 to 25 are black.
        // Across the line, width 3 centred on y 10 covers rows 9 to 11.
        const bool on = (x - 5) % 9 < 3;
        EXPECT_EQ(At(image, x, 8), Grey) << x;
        for (int y = 9; y <= 11; ++y)
            EXPECT_EQ(At(image, x, y), on ? clBlack : Grey) << x << "," << y;
        EXPECT_EQ(At(image, x, 12), Grey) << x;
    }
}

// Wide lines as plain Qt draws them one by one: round ends for a solid pen, flat ends and the
// pattern from each line's start for a dashed or dotted one.
void PlatformWideLines(QImage& image, std::span<const std::vector<QPoint>> lines, int width,
                       tk::PenStyle style) {
    QPainter painter(&image);
    QPen pen(Qt::black, width,
             style == tk::PenStyle::Dash  ? Qt::DashLine
             : style == tk::PenStyle::Dot ? Qt::DotLine
                                          : Qt::SolidLine,
             style == tk::PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Each segment is its own drawLine, so the pattern restarts at every corner. Repeated points
    // are skipped, and a polyline of a single point therefore paints nothing.
    for (const std::vector<QPoint>& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            if (line[i] != line[i - 1]) painter.drawLine(line[i - 1], line[i]);
}

// Wide polylines stroked at once cover the pixels of their lines drawn one by one: at cusps,
// loops, crossings, repeated points, steps of a pixel or two, far beyond the canvas, alone and
// many in one call.
TEST(Canvas, WidePolylinesCoverThePixelsOfTheirLinesOneByOne) {
    std::vector<std::vector<QPoint>> lines = {
        {{20, 20}, {70, 50}, {30, 26}},                              // back along itself
        {{20, 20}, {80, 25}, {75, 70}, {15, 60}, {20, 20}},          // closed
        {{60, 5}, {72, 80}, {20, 30}, {100, 30}, {48, 80}, {60, 5}}, // a star, crossing itself
        {{10, 80}, {10, 80}, {40, 80}, {70, 80}, {70, 80}, {100, 60}},
        {{-100000, 45}, {60, 45}, {60, 100000}},
        {{-3000, -2000}, {3000, 2500}},
        {{50, 50}},
    };
    std::vector<QPoint> circle, walk;
    // Steps of 5 degrees, with i = 72 landing on the first point again, so the circle is closed.
    // Its sides are under 3 pixels long, shorter than a dash.
    for (int i = 0; i <= 72; ++i)
        circle.emplace_back(60 + std::lround(30 * std::cos(i * 3.14159265358979 / 36)),
                            45 + std::lround(30 * std::sin(i * 3.14159265358979 / 36)));
    // A random walk of 200 points, moving -3 to 3 in x and in y each time, so it doubles back,
    // crosses itself and can repeat a point. The cast comes before the subtraction because the
    // generator's values are unsigned and would wrap below zero.
    std::mt19937 random(5);
    QPoint at(60, 45);
    for (int i = 0; i < 200; ++i) {
        walk.push_back(at);
        at += QPoint(static_cast<int>(random() % 7) - 3, static_cast<int>(random() % 7) - 3);
    }
    lines.push_back(circle);
    lines.push_back(walk);
    for (int width : {2, 3, 4}) {
        for (tk::PenStyle style : {tk::PenStyle::Solid, tk::PenStyle::Dash, tk::PenStyle::Dot}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " style " << int(style));
            // Draws the given polylines with one polylines call and, on a second image, segment by
            // segment with plain Qt, then tells whether the two agree.
            const auto draw = [&](std::span<const std::vector<QPoint>> some) {
                QImage actual = Blank(120, 90), expected = actual;
                tk::Canvas canvas(actual);
                canvas.setPenWidth(width);
                canvas.setPenStyle(style);
                // A pen position no polyline uses: each must begin at its own first point, and a
                // stroke joined on from (1, 1) would make the images differ. Afterwards the pen
                // stands at the last point of the last polyline.
                canvas.moveTo(1, 1);
                std::vector<std::span<const QPoint>> spans(some.begin(), some.end());
                canvas.polylines(spans);
                EXPECT_EQ(canvas.penPos(), some.back().back());
                PlatformWideLines(expected, some, width, style);
                return actual == expected;
            };
            // Each shape alone first, so a failure names its index; then all in one call, where
            // shapes that overlap must not cancel or disturb one another.
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_TRUE(draw(std::span(lines).subspan(i, 1))) << "line " << i;
            EXPECT_TRUE(draw(lines)) << "all at once";
        }
    }
}

// The player strokes a run of wide polylines of one pen at once, and keeps the order of the
// list: a line of another pen between two of the same pen stays below the second.
TEST(Canvas, PlayerKeepsTheOrderOfWideLines) {
    DrawList list;
    list.width = 120;
    list.height = 90;
    Recorder rec(list);
    // Records one polyline as one operation: the pen is set before moveTo and stays the same for
    // the whole run of lineTo calls.
    const auto line = [&](Rgb colour, int width, std::vector<Point> points) {
        rec.setPenColor(colour);
        rec.setPenWidth(width);
        rec.moveTo(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) rec.lineTo(points[i].x, points[i].y);
    };
    // The first two share a pen and follow each other, so they can be stroked together. The blue
    // and the black line each split the red ones, which must not be gathered across them.
    line(clRed, 2, {{10, 10}, {110, 80}});
    line(clRed, 2, {{10, 80}, {60, 40}, {110, 10}});
    line(clBlue, 3, {{10, 45}, {110, 45}});
    line(clRed, 2, {{60, 5}, {60, 85}});
    line(clBlack, 1, {{5, 40}, {115, 50}});
    line(clRed, 2, {{20, 5}, {100, 85}});
    // Checked before playing, since the rest relies on one operation for each call of line.
    ASSERT_EQ(list.ops.size(), 6u);
    QImage played = Blank(120, 90), expected = played;
    {
        tk::Canvas canvas(played);
        PlayOnCanvas(list, canvas);
        // Stroking several polylines together must still leave the pen at the end of the last one.
        EXPECT_EQ(canvas.penPos(), QPoint(100, 85));
    }
    {
        // Line by line, as the canvas draws every lineTo.
        tk::Canvas canvas(expected);
        for (const DrawOp& op : list.ops) {
            // Only colour and width are copied from the recorded pen, as the helper above sets
            // nothing else.
            canvas.setPenColor(op.pen.color);
            canvas.setPenWidth(op.pen.width);
            const auto p = list.pointsOf(op);
            canvas.moveTo(p[0].x, p[0].y);
            for (std::size_t i = 1; i < p.size(); ++i) canvas.lineTo(p[i].x, p[i].y);
        }
    }
    EXPECT_TRUE(played == expected);
    // The first, blue, upright, black and last lines all pass through (60, 45); the black one, for
    // example, is at 40 + 10 * 55 / 110 = 45 there. The colour found is that of the last one
    // painted, (20, 5) to (100, 85).
    EXPECT_EQ(At(played, 60, 45), clRed); // the red line over the blue one
}

TEST(Canvas, DrawCopiesAnImage) {
    QImage tile = Blank(3, 2, clRed);
    QImage image = Blank(10, 10);
    {
        tk::Canvas canvas(image);
        canvas.draw(4, 5, tile);
    }
    // The position is the tile's top left corner, so 3 x 2 pixels at (4, 5) fill columns 4 to 6
    // and rows 5 to 6.
    EXPECT_EQ(Bounds(image, Grey), (std::array{4, 5, 6, 6}));
    EXPECT_EQ(Count(image, clRed), 6);
}

TEST(Canvas, EmptyImageTakesEveryOperation) {
    // A null image has no pixels to paint on, yet each call must return normally and the pen
    // position must still be kept: it ends at (4, 4), as neither the ellipse nor the text moves
    // it.
    QImage image;
    tk::Canvas canvas(image);
    canvas.rectangle(-1, -1, 5, 5);
    canvas.moveTo(0, 0);
    canvas.lineTo(4, 4);
    canvas.ellipse(0, 0, 3, 3);
    canvas.textOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(canvas.penPos(), QPoint(4, 4));
    EXPECT_TRUE(image.isNull());
}

} // namespace
