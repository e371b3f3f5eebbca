#pragma once

#include "drawing/drawcontext.h"
#include "core/state.h"

// The whole conic figure over the background; writes Points[4..7] and PointCount.
void DrawConicScene(const DrawContext& dc, AppletState& s);
