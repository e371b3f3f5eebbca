#pragma once

#include "drawing/drawcontext.h"
#include "core/state.h"

// Horizontal offset of the model square: the multiple of 50 (truncated toward zero) of the
// distance from the model centre to the middle of the drawing area.
int OffsetXFor(int areaWidth, int modelMid);

// One whole picture on dc.Canvas from a blank start: clears to white, sets the default pen,
// brush and font, fixes ModelMid, OriginX and s.OffsetX, draws the grid layers and the scene.
// The caller fills Canvas, FormHeight, the four sizes and the two check-box states.
void DrawPicture(DrawContext& dc, AppletState& s);
