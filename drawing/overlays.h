// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"
#include "drawing/drawlist.h"

#include <cstddef>

// The optional overlays of the figure, from the derived figure and the core's overlay
// geometry; each leaves the pen solid and width 1 and the brush clear.

// Radius of the arcs that mark the angles between the tangent and the focal radii, and half the
// length of the tick across the middle of each arc, on the screen; in the style's scale of
// texts elsewhere, so that the projector's larger marker leaves them room.
inline constexpr int AngleMarkRadius = 30;
inline constexpr int AngleTick = 4;

// The hyperbola's asymptotes through O, dashed, across the whole drawing area.
void DrawAsymptotes(const DrawContext& dc);
// The tangent at P of the anomaly `degrees` across the whole drawing area, the normal dotted,
// and an arc with a tick at P for the angle between the tangent and each focal radius PF1, PF2.
void DrawTangent(const DrawContext& dc, int degrees);
// The circles of radius a and b around O, the ray from O at the anomaly `degrees` to the outer one,
// and the lines from the ray's points on the circles to P: down or up from the circle of radius a,
// across from the circle of radius b.
void DrawVertexCircles(const DrawContext& dc, int degrees);
// The equation in normal form as one read-out line below the check of the focal property (or
// where its first line would be), in the second block's font.
void DrawEquation(const DrawContext& dc);
// Canvas row of the equation's line with `probeLines` lines of the check above it.
int EquationRow(std::size_t probeLines, const SceneStyle& style = ScreenStyle);
