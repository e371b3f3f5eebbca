#include "drawing/primitives.h"

#include "drawing/drawlist.h"

#include <algorithm>
#include <iterator>

namespace {

Point At(const DrawContext& dc, int i) {
    return dc.Figure->Points[static_cast<std::size_t>(i)];
}

} // namespace

char16_t PointLetter(int i) {
    return static_cast<char16_t>(i <= 26 ? 64 + i : 70 + i);
}

void DrawNumber(const DrawContext& dc, int x, int y, int n) {
    // Digits from the right, formed on the stack; the magnitude is unsigned so INT_MIN fits.
    char16_t text[12];
    char16_t* start = std::end(text);
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) *--start = u'-';
    dc.Canvas->textOut(
        x, y, std::u16string_view(start, static_cast<std::size_t>(std::end(text) - start)));
}

void DrawLabel(const DrawContext& dc, int x, int y, std::u16string_view text) {
    dc.Canvas->textOut(dc.frame.CanvasX(x), y, text);
}

void DrawDot(const DrawContext& dc, int x, int y) {
    dc.Canvas->ellipse(x - 4, y - 4, x + 5, y + 5);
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

void DrawPointDot(const DrawContext& dc, int i) {
    dc.Canvas->setPenColor(colors::clBlack);
    DrawDot(dc, dc.frame.CanvasX(At(dc, i).x), At(dc, i).y);
}

void DrawYellowPoint(const DrawContext& dc, int i) {
    dc.Canvas->setBrushColor(colors::clYellow);
    DrawDot(dc, dc.frame.CanvasX(At(dc, i).x), At(dc, i).y);
}

void DrawLetteredPoint(const DrawContext& dc, int i, char16_t letter) {
    DrawYellowPoint(dc, i);
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    DrawLabel(dc, At(dc, i).x + 4, At(dc, i).y + 4, std::u16string_view(&letter, 1));
}

void DrawMovablePoints(const DrawContext& dc, int count) {
    // Only the table's entries can be drawn, whatever the count says.
    count = std::min(count, PointTableSize);
    for (int i = 1; i <= count; ++i) {
        dc.Canvas->setBrushColor(colors::clRed);
        DrawPointDot(dc, i);
        dc.Canvas->setBrushColor(colors::clWhite);
        const char16_t letter = PointLetter(i);
        DrawLabel(dc, At(dc, i).x + 4, At(dc, i).y + 4, std::u16string_view(&letter, 1));
    }
}
