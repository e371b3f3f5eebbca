// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/keyboard_ring.h"

// The box of an ellipse reaches one pixel past its right and bottom edge, so a box of 2r + 1
// pixels from the centre pixel's left minus r is centred on that pixel's centre.
void DrawKeyboardRing(DrawList& list, Point at, int radius) {
    Recorder canvas(list);
    canvas.setPenColor(RingColor);
    canvas.setPenWidth(RingWidth);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.ellipse(at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}
