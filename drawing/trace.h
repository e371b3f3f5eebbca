// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

// The blue conic and the triangle A-B-F1; leaves the pen solid blue, width 1, at A.
void TraceConic(const DrawContext& dc);

// Offsets of the hyperbola point at parameter t from O, in units of 40 pixels.
struct HyperbolaXY {
    double X = 0.0;
    double Y = 0.0;
};
HyperbolaXY HyperbolaOffset(double t, int ax, int by);
