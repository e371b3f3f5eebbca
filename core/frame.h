// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <cstdint>

// Where the model square lies in the drawing area: a point in square coordinates (x, y) is
// drawn at canvas (x + OffsetX, y). Built once per rendering from the sizes of the drawing
// area and ViewScale; every conversion between the two goes through it.
struct Frame {
    double ViewScale = 0.0; // pixels per model unit
    int ModelMid = 0;  // 200 model units in pixels: square x of O, canvas y of O and the x axis
    int OffsetX = 0;   // canvas x of the square's left edge, a multiple of 50
    int OriginX = 0;   // canvas x of O and the y axis: ModelMid + OffsetX
    int AreaWidth = 0; // drawing panel, equal to the bitmap: the tick runs use it
    int AreaHeight = 0;
    int BoxWidth = 0; // paint box: the grids and the axis lines use it
    int BoxHeight = 0;
    int FormHeight = 0; // outer height of the window, the lower bound of the hyperbola

    // Drawn positions stay within +-1e9 pixels, so adding OffsetX never overflows.
    int CanvasX(int squareX) const { return squareX + OffsetX; }
    Point ToCanvas(Point p) const { return {p.x + OffsetX, p.y}; }
    std::int64_t SquareX(std::int64_t canvasX) const { return canvasX - OffsetX; }
};

// The sizes a frame is built from, in pixels.
struct DrawArea {
    int AreaWidth = 0;
    int AreaHeight = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int FormHeight = 0;
};

// 200 model units in pixels.
int ModelMidFor(double viewScale);

// The multiple of 50 (truncated toward zero) of the distance from the model centre to the
// middle of the drawing area.
int OffsetXFor(int areaWidth, int modelMid);

Frame MakeFrame(const DrawArea& area, double viewScale);

// The frame the handles were last drawn in, for the mouse and the simulation: the model centre
// of the state's ViewScale and the OffsetX the last rendering stored; no sizes.
Frame HandleFrame(const AppletState& s);
