// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct DrawList;

namespace tk {
class Canvas;
}

// Draws a list of drawing operations on the pixel-exact canvas, one canvas call per operation
// with the pen, brush and font the operation carries.
void PlayOnCanvas(const DrawList& list, tk::Canvas& canvas);
