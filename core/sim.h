// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <cstdint>

// One point-mode tick: A steps SimStep pixels in SimForward's direction, the direction turns
// once A's paint-box column lies beyond 0..boxWidth (so A may overshoot an edge by one step),
// and B is put above O with b^2 = |a^2 - e^2|, a measured from the unrounded centre. A stays
// within -CoordinateLimit..CoordinateLimit (numbers.h) like a dragged coordinate.
void PointModeStep(AppletState& s, int boxWidth);

// One anomaly-mode tick: the anomaly steps SimStep degrees and wraps to 0, not to the minimum,
// once it passes `maximum`; the trackbar then keeps the result within its range.
inline int NextAnomaly(int value, int step, int maximum) {
    const std::int64_t next = std::int64_t{value} + step;
    return next > maximum ? 0 : static_cast<int>(next);
}
