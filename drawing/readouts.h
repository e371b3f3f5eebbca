// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

#include <string_view>

// The read-outs of the figure's quantities in the current font at canvas x 10, transparent or on
// white cells where the style gives them a backdrop; the figure's offset is not added.

// The first block: semi-axes, eccentricities and half parameter at rows 10 to 74.
void DrawConicReadouts(const DrawContext& dc);
// One line of text at (10, linePos); advances linePos by the style's row height.
void DrawReadoutLine(const DrawContext& dc, std::string_view text, int& linePos);
// The second block: PF1, PF2 and PO of the unrounded P at rows 90 to 122.
void DrawFocalDistances(const DrawContext& dc);
// Canvas row of the first line of the check of the focal property on the screen; each line takes
// 16 rows.
inline constexpr int ProbeRow = 138;
inline constexpr int ReadoutLineHeight = 16;
// How far the white box behind a read-out line reaches left and right of its text where the
// style gives the read-outs a backdrop.
inline constexpr int BackdropPadding = 3;
// The read-outs' lines in the style: the first block is rows 0 to 4, the second 5 to 7, the
// check from row 8 on.
inline constexpr int ProbeFirstRow = 8;
inline int ReadoutRowHeight(const SceneStyle& style) {
    return ScaledPixels(style, ReadoutLineHeight);
}
// Canvas y of the top of line `row`: 10, then a row height each.
int ReadoutRow(const SceneStyle& style, int row);

// The check of the focal property below the second block, from ProbeFirstRow on, in the font the
// second block is drawn in; nothing while the figure carries no check lines.
void DrawProbeLines(const DrawContext& dc);
