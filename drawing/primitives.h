#pragma once

#include "drawing/drawcontext.h"
#include "core/state.h"

#include <QString>

// Point numbers are 1..60. Canvas coordinates are used as given; square coordinates get
// OffsetX added to x. Unless a routine says otherwise it keeps the pen, brush and font.

// Letter of point i: 1..26 are "A".."Z", 27..52 are "a".."z".
QChar PointLetter(int i);

void DrawNumber(const DrawContext& dc, int x, int y, int n);
void DrawLabel(const DrawContext& dc, const AppletState& s, int x, int y, const QString& text);
// The point marker: a 9-pixel circle covering x-4..x+4 and y-4..y+4.
void DrawDot(const DrawContext& dc, int x, int y);
void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2);
void DrawSquareLine(const DrawContext& dc, const AppletState& s, int x1, int y1, int x2, int y2);
void DrawPointLine(const DrawContext& dc, const AppletState& s, int i, int j);
// Leaves the pen black.
void DrawPointDot(const DrawContext& dc, const AppletState& s, int i);
// Leaves the brush solid yellow.
void DrawYellowPoint(const DrawContext& dc, const AppletState& s, int i);
// Leaves the brush clear.
void DrawLetteredPoint(const DrawContext& dc, const AppletState& s, int i, QChar letter);
// Red markers with letters on white boxes for points 1..PointCount; leaves the pen black and
// the brush solid white.
void DrawMovablePoints(const DrawContext& dc, const AppletState& s);
