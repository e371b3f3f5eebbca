// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

#include <string_view>

// Point numbers are 1..60 and name entries of the figure's point table. Canvas coordinates are
// used as given; square coordinates go through the frame. Unless a routine says otherwise it
// keeps the pen, brush and font.

// Sets the whole pen.
void SetPen(Recorder& canvas, const Pen& pen);

// Letter of point i: 1..26 are "A".."Z", 27..52 are "a".."z".
char16_t PointLetter(int i);

void DrawNumber(const DrawContext& dc, int x, int y, int n);
void DrawLabel(const DrawContext& dc, int x, int y, std::u16string_view text);
// The point marker: a circle of the style's marker radius r covering x-r..x+r and y-r..y+r
// (9 pixels across on the screen).
void DrawDot(const DrawContext& dc, int x, int y);
// How far a marker reaches from its centre with its outline.
inline int MarkerReach(const SceneStyle& style) {
    return style.markerRadius + (style.markerOutline ? (style.markerOutline->width + 1) / 2 : 1);
}
void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2);
void DrawSquareLine(const DrawContext& dc, int x1, int y1, int x2, int y2);
void DrawPointLine(const DrawContext& dc, int i, int j);
// The label of point i with an optional subscript to the lower right of it: on the screen at 4
// pixels right of and below the point; where the style places labels, on a free side of it on
// a white box, or not at all when the point lies outside the picture.
void DrawPointLabel(const DrawContext& dc, int i, std::u16string_view text,
                    std::u16string_view subscript = {});
// Outlined with the style's marker outline, else with a black pen, which it leaves.
void DrawPointDot(const DrawContext& dc, int i);
// Filled with the style's colour for fixed points (yellow on the screen), outlined with the
// style's marker outline or else the pen as it is; leaves that brush solid.
void DrawYellowPoint(const DrawContext& dc, int i);
// Leaves the brush clear.
void DrawLetteredPoint(const DrawContext& dc, int i, char16_t letter);
// Markers filled with the style's colour for movable points (red on the screen) with letters on
// white boxes for points 1..count; leaves the pen as DrawPointDot does and the brush solid white.
void DrawMovablePoints(const DrawContext& dc, int count);
