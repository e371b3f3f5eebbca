#include "drawing/primitives.h"

#include "player/canvas.h"

#include <algorithm>

namespace {

// DrawLabel for any text, so that a single letter needs no string of its own.
void Label(const DrawContext& dc, const AppletState& s, int x, int y, QStringView text) {
    dc.Canvas->textOut(x + s.OffsetX, y, text);
}

} // namespace

QChar PointLetter(int i) {
    return QChar(i <= 26 ? 64 + i : 70 + i);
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
    dc.Canvas->textOut(x, y, QStringView(start, std::end(text)));
}

void DrawLabel(const DrawContext& dc, const AppletState& s, int x, int y, const QString& text) {
    Label(dc, s, x, y, text);
}

void DrawDot(const DrawContext& dc, int x, int y) {
    dc.Canvas->ellipse(x - 4, y - 4, x + 5, y + 5);
}

void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.Canvas->moveTo(x1, y1);
    dc.Canvas->lineTo(x2, y2);
}

void DrawSquareLine(const DrawContext& dc, const AppletState& s, int x1, int y1, int x2, int y2) {
    DrawLine(dc, x1 + s.OffsetX, y1, x2 + s.OffsetX, y2);
}

void DrawPointLine(const DrawContext& dc, const AppletState& s, int i, int j) {
    DrawSquareLine(dc, s, s.Points[i].x, s.Points[i].y, s.Points[j].x, s.Points[j].y);
}

void DrawPointDot(const DrawContext& dc, const AppletState& s, int i) {
    dc.Canvas->setPenColor(tk::colors::clBlack);
    DrawDot(dc, s.Points[i].x + s.OffsetX, s.Points[i].y);
}

void DrawYellowPoint(const DrawContext& dc, const AppletState& s, int i) {
    dc.Canvas->setBrushColor(tk::colors::clYellow);
    DrawDot(dc, s.Points[i].x + s.OffsetX, s.Points[i].y);
}

void DrawLetteredPoint(const DrawContext& dc, const AppletState& s, int i, QChar letter) {
    dc.Canvas->setBrushColor(tk::colors::clYellow);
    DrawDot(dc, s.Points[i].x + s.OffsetX, s.Points[i].y);
    dc.Canvas->setBrushStyle(tk::BrushStyle::Clear);
    Label(dc, s, s.Points[i].x + 4, s.Points[i].y + 4, QStringView(&letter, 1));
}

void DrawMovablePoints(const DrawContext& dc, const AppletState& s) {
    // Only the table's entries can be drawn, whatever the count says.
    const int count = std::min(s.PointCount, PointTableSize);
    for (int i = 1; i <= count; ++i) {
        dc.Canvas->setBrushColor(tk::colors::clRed);
        DrawPointDot(dc, s, i);
        dc.Canvas->setBrushColor(tk::colors::clWhite);
        const QChar letter = PointLetter(i);
        Label(dc, s, s.Points[i].x + 4, s.Points[i].y + 4, QStringView(&letter, 1));
    }
}
