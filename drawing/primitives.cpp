// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/primitives.h"

#include "drawing/drawlist.h"
#include "drawing/labels.h"

#include <algorithm>
#include <iterator>

namespace {

// The point number is the table index itself, with no shift to a zero base, and it is not checked
// here, so i must be a valid index.
Point At(const DrawContext& dc, int i) {
    return dc.Figure->Points[static_cast<std::size_t>(i)];
}

} // namespace

void SetPen(Recorder& canvas, const Pen& pen) {
    canvas.setPenColor(pen.color);
    canvas.setPenWidth(pen.width);
    canvas.setPenStyle(pen.style);
}

// The offsets differ by 6 to skip the characters between "Z" and "a": 26 gives 90 "Z", 27 gives 97
// "a". Numbers above 52 run on past "z".
char16_t PointLetter(int i) {
    return static_cast<char16_t>(i <= 26 ? 64 + i : 70 + i);
}

void DrawNumber(const DrawContext& dc, int x, int y, int n) {
    // Digits from the right, formed on the stack; the magnitude is unsigned so INT_MIN fits.
    char16_t text[12];
    // Starts one past the last element and moves left before each write, so the text ends flush
    // with the array and needs no terminator.
    char16_t* start = std::end(text);
    // Subtracting in unsigned arithmetic gives the magnitude without negating n itself, which
    // would overflow for INT_MIN: -2147483648 becomes 2147483648.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // The body runs once before the test, so 0 still yields the digit "0".
    do {
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) *--start = u'-';
    dc.Canvas->textOut(
        x, y, std::u16string_view(start, static_cast<std::size_t>(std::end(text) - start)));
}

// Only x goes through the frame; y is already the canvas row.
void DrawLabel(const DrawContext& dc, int x, int y, std::u16string_view text) {
    dc.Canvas->textOut(dc.frame.CanvasX(x), y, text);
}

void DrawDot(const DrawContext& dc, int x, int y) {
    const int r = dc.Style->markerRadius;
    // The box's right and bottom edges are exclusive, hence the + 1: radius 4 at x = 100 gives a
    // box from 96 to 105, which covers columns 96 to 104.
    dc.Canvas->ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.Canvas->moveTo(x1, y1);
    dc.Canvas->lineTo(x2, y2);
}

void DrawSquareLine(const DrawContext& dc, int x1, int y1, int x2, int y2) {
    DrawLine(dc, dc.frame.CanvasX(x1), y1, dc.frame.CanvasX(x2), y2);
}

void DrawPointLine(const DrawContext& dc, int i, int j) {
    const Point a = At(dc, i), b = At(dc, j);
    DrawSquareLine(dc, a.x, a.y, b.x, b.y);
}

void DrawPointLabel(const DrawContext& dc, int i, std::u16string_view text,
                    std::u16string_view subscript) {
    const Point at = At(dc, i);
    if (!dc.Labels) {
        DrawLabel(dc, at.x + 4, at.y + 4, text);
        if (!subscript.empty()) DrawLabel(dc, at.x + 12, at.y + 8, subscript);
        return;
    }
    Recorder& canvas = *dc.Canvas;
    const int points = canvas.fontSize();
    // Measured from the origin, so that x2 and y2 of the box are the text's width and height.
    const LabelBox main = EstimatedTextBox(0, 0, text, points);
    const int subX = ScaledPixels(*dc.Style, 8), subY = ScaledPixels(*dc.Style, 4);
    const LabelBox sub = EstimatedTextBox(subX, subY, subscript, points);
    // The space asked for holds the text and its subscript together, so that both find room on the
    // same side of the point.
    const int w = subscript.empty() ? main.x2 : std::max(main.x2, sub.x2);
    const int h = subscript.empty() ? main.y2 : std::max(main.y2, sub.y2);
    const std::optional<Point> place =
        dc.Labels->besidePoint(dc.frame.CanvasX(at.x), at.y, w, h, MarkerReach(*dc.Style));
    if (!place) return;
    // The label needs a solid white brush, while callers often arrive with a clear one, so the
    // brush is saved and put back afterwards.
    const Rgb brushColor = canvas.brushColor();
    const BrushStyle brushStyle = canvas.brushStyle();
    canvas.setBrushColor(colors::clWhite);
    canvas.textOut(place->x, place->y, text);
    if (!subscript.empty()) canvas.textOut(place->x + subX, place->y + subY, subscript);
    // The colour goes first because setting it makes the brush solid; a clear style restored
    // before it would be lost.
    canvas.setBrushColor(brushColor);
    canvas.setBrushStyle(brushStyle);
}

void DrawPointDot(const DrawContext& dc, int i) {
    dc.Canvas->setPenColor(colors::clBlack);
    // Replaces the black pen as a whole; without an outline in the style, width and line style
    // stay as the caller left them.
    if (dc.Style->markerOutline) SetPen(*dc.Canvas, *dc.Style->markerOutline);
    DrawDot(dc, dc.frame.CanvasX(At(dc, i).x), At(dc, i).y);
}

void DrawYellowPoint(const DrawContext& dc, int i) {
    dc.Canvas->setBrushColor(dc.Style->fixedFill);
    if (dc.Style->markerOutline) SetPen(*dc.Canvas, *dc.Style->markerOutline);
    DrawDot(dc, dc.frame.CanvasX(At(dc, i).x), At(dc, i).y);
}

void DrawLetteredPoint(const DrawContext& dc, int i, char16_t letter) {
    DrawYellowPoint(dc, i);
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    DrawPointLabel(dc, i, std::u16string_view(&letter, 1));
}

void DrawMovablePoints(const DrawContext& dc, int count) {
    // Only the table's entries can be drawn, whatever the count says.
    count = std::min(count, PointTableSize);
    for (int i = 1; i <= count; ++i) {
        // Set anew in each round, because the letter of the round before left the brush white.
        dc.Canvas->setBrushColor(dc.Style->movableFill);
        DrawPointDot(dc, i);
        dc.Canvas->setBrushColor(colors::clWhite);
        // The screen covers F1's letter with its name; where labels are placed, only the name.
        if (dc.Labels && i == PointF1) continue;
        const char16_t letter = PointLetter(i);
        DrawPointLabel(dc, i, std::u16string_view(&letter, 1));
    }
}
