// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure.h"
#include "core/state.h"

#include <array>

// The set-up figure at the design size (drawing area 826 x 661) as the last rendering left it:
// m = 331, OffsetX = 50, a = 224, b = 192, e = 116 pixels, anomaly 45 degrees.
inline AppletState DesignFigure() {
    AppletState s;
    SetUpFigure(s, 826, 661);
    s.OffsetX = 50;
    s.Tb1Value = 45;
    return s;
}

// A figure centred on (m, m) from the signed offsets of A, B and F1.
inline AppletState Figure(int m, int ax, int by, int fx) {
    AppletState s;
    s.A() = {m + ax, m};
    s.B() = {m, m + by};
    s.F1() = {m + fx, m};
    s.PointCount = 3;
    return s;
}

// The read-out lines of the set-up figure at the design size, trailing blanks aside: a = 224,
// e = 116, b = R(sqrt(224^2 - 116^2)) = 192 pixels of 50 a unit; P at 45 degrees lies at
// (331 + 224 cos 45, 331 - 192 sin 45) = (489.392, 195.235), so PF1 = |P - (215, 331)| = 306.14,
// PF2 = |P - (447, 331)| = 142.23, PO = 208.61 pixels; e / a = 0.5179, b^2 / 2a = 82.29 pixels
// = 1.6457 units (three decimals like e / a).
inline constexpr std::array<const char*, 8> SetUpReadouts = {"Halbachse a = 4,48",
                                                             "Halbachse b = 3,84",
                                                             "Exzentrizität e = 2,32",
                                                             "numer.Exzentrizität 0,518",
                                                             "Halbparameter p/2 = 1,646",
                                                             "PF1 = 6,12",
                                                             "PF2 = 2,84",
                                                             "PO = 4,17"};
