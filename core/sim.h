#pragma once

#include "core/state.h"

// One point-mode tick: A steps SimStep pixels in SimForward's direction, the direction turns
// once A's paint-box column lies beyond 0..boxWidth (so A may overshoot an edge by one step),
// and B is put above O with b^2 = |a^2 - e^2|, a measured from the unrounded centre. A stays
// within -CoordinateLimit..CoordinateLimit (numbers.h) like a dragged coordinate.
void PointModeStep(AppletState& s, int boxWidth);
