// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"
#include "drawing/drawlist.h"

#include <string>
#include <string_view>

// The directrix kept in sight in both forms of the figure: while it lies beyond an edge of the
// drawing, a mark at that edge, and with the check on, the perpendicular PL from P to it.

// The mark's text: "Leitlinie 10,35 rechts von O", the distance in axis units from `from`.
std::string DirectrixEdgeText(double distance, bool right, std::string_view from);

// An arrow in `color` at the left (or right) edge of a drawing `width` pixels wide, pointing out
// of it on the row `axisY`, and the text beside it, above the axis.
void DrawDirectrixEdgeMark(Recorder& canvas, int width, int axisY, bool right, Rgb color,
                           const std::string& text);

// The centre form's part, drawn only while both the directrix and the check are on: PL, dotted in
// the directrix's colour from P to the foot of its perpendicular on the directrix, and the mark
// while the directrix's column lies outside the drawing, with its distance from O.
void DrawCentreDirectrixInSight(const DrawContext& dc);
