#pragma once

#include "core/state.h"

// The set-up figure at the design size (drawing area 826 x 661): m = 331, OffsetX = 50,
// a = 224, b = 199, e = 116 pixels, anomaly 45 degrees.
inline AppletState DesignFigure() {
    AppletState s;
    s.ViewScale = static_cast<double>(661.0L / 400.0L);
    s.OffsetX = 50;
    s.Centre = {331, 331};
    s.A() = {107, 331};
    s.B() = {331, 132};
    s.F1() = {215, 331};
    s.PointCount = 3;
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
