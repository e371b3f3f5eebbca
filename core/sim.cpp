// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/sim.h"

#include "core/frame.h"
#include "core/geometry.h"
#include "core/numbers.h"

#include <algorithm>
#include <cstdint>

void PointModeStep(AppletState& s, int boxWidth) {
    const Frame f = HandleFrame(s);
    std::int64_t x = f.CanvasX(s.A().x);
    x += s.SimForward ? s.SimStep : -std::int64_t{s.SimStep};
    if (x > boxWidth) s.SimForward = false;
    if (x < 0) s.SimForward = true;
    // A dragged to the coordinate limit stays there instead of stepping past it.
    s.A().x =
        static_cast<int>(std::clamp<std::int64_t>(f.SquareX(x), -CoordinateLimit, CoordinateLimit));

    // a is measured from the unrounded centre column, e from the rounded one.
    const int m = f.ModelMid;
    const long double a = static_cast<long double>(s.A().x) -
                          static_cast<long double>(ToPixelsReal(200, f.ViewScale));
    const long double e = static_cast<long double>(s.F1().x) - m;
    s.B().y = SemiAxisBeforeCentre(m, a, e);
}
