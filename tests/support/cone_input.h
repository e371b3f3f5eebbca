// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/cone_view.h"

// The view of the cone the tests look at: the conic with semi-axis a and linear eccentricity e,
// F1 right of O, P at 45 degrees, the legend on, seen from v.
inline ConeViewInput ConeInput(ConicKind kind, double a, double e, ViewDirection v = {}) {
    ConeViewInput in;
    in.kind = kind;
    in.a = a;
    in.e = e;
    in.anomaly = 45;
    in.view = v;
    in.legend = true;
    return in;
}
