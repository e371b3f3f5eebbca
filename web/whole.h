// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>

// A number of the page made whole: NaN reads as 0, fractions are cut toward minus infinity, and
// values beyond +-1e9 take that bound, so no input of the page can overflow a coordinate.
inline int Whole(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::floor(std::fmin(std::fmax(v, -1e9), 1e9)));
}
