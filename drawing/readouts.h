#pragma once

#include "drawing/drawcontext.h"
#include "core/state.h"

#include <QString>

#include <string>

// Every length shown: two decimals, trailing zeros stripped, decimal comma.
std::string LengthText(double x);

// The eight read-out lines, top to bottom, as they stand in the picture.
struct ReadoutTexts {
    QString lines[8];
};
ReadoutTexts ReadoutsOf(const AppletState& s, int modelMid, double xP, double yP);

// The first block at canvas x 10, rows 10 to 74, transparent, in the current font.
void DrawConicReadouts(const DrawContext& dc, const AppletState& s);
// One semi-axis line at (10, linePos) for the point (x, y); advances linePos by 16.
void DrawSemiAxisLine(const DrawContext& dc, int x, int y, const QString& name, int& linePos);
// The second block, PF1, PF2 and PO of the unrounded P, at canvas x 10, rows 90 to 122,
// transparent, in the current font.
void DrawFocalDistances(const DrawContext& dc, const AppletState& s, double xP, double yP);
