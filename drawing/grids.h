// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

// The grids and axes share one frame: origin at canvas (OriginX, ModelMid), one axis unit is
// 50 pixels whatever the scale. Every run of lines or ticks draws its first one and tests its
// bound after drawing.

// Start of both grid phases: ModelMid lowered by 50 while it is positive.
int GridPhase(int modelMid);

void DrawGrid(const DrawContext& dc);     // dotted silver, every 50 pixels
void DrawFineGrid(const DrawContext& dc); // pale cyan every 10, light cyan every 50 pixels
// Line with a filled head at (x2, y2) in the pen colour; leaves the brush clear unless the two
// ends coincide, when nothing but the (empty) line is drawn.
void DrawArrow(int x1, int y1, int x2, int y2, const DrawContext& dc);
void DrawAxes(const DrawContext& dc);
void DrawAxisTicks(const DrawContext& dc);
