#pragma once

#include "drawing/drawcontext.h"

#include <string_view>

// Point numbers are 1..60 and name entries of the figure's point table. Canvas coordinates are
// used as given; square coordinates go through the frame. Unless a routine says otherwise it
// keeps the pen, brush and font.

// Letter of point i: 1..26 are "A".."Z", 27..52 are "a".."z".
char16_t PointLetter(int i);

void DrawNumber(const DrawContext& dc, int x, int y, int n);
void DrawLabel(const DrawContext& dc, int x, int y, std::u16string_view text);
// The point marker: a 9-pixel circle covering x-4..x+4 and y-4..y+4.
void DrawDot(const DrawContext& dc, int x, int y);
void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2);
void DrawSquareLine(const DrawContext& dc, int x1, int y1, int x2, int y2);
void DrawPointLine(const DrawContext& dc, int i, int j);
// Leaves the pen black.
void DrawPointDot(const DrawContext& dc, int i);
// Leaves the brush solid yellow.
void DrawYellowPoint(const DrawContext& dc, int i);
// Leaves the brush clear.
void DrawLetteredPoint(const DrawContext& dc, int i, char16_t letter);
// Red markers with letters on white boxes for points 1..count; leaves the pen black and the
// brush solid white.
void DrawMovablePoints(const DrawContext& dc, int count);
