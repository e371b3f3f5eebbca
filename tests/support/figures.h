#pragma once

#include "core/figure.h"
#include "core/state.h"

// The set-up figure at the design size (drawing area 826 x 661) as the last rendering left it:
// m = 331, OffsetX = 50, a = 224, b = 199, e = 116 pixels, anomaly 45 degrees.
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
