// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <optional>

// The conic is centred on O = (modelMid, modelMid) in square coordinates; its vertex A and
// focus F1 lie on the horizontal axis and its co-vertex B on the vertical axis. Lengths shown
// to the learner are in axis units of 50 pixels.

enum class ConicKind { Ellipse, Hyperbola };

// Extended-precision pi and its degree factor.
inline constexpr long double PiExtended = 3.1415926535897932385L;
inline constexpr long double DegreeExtended = 0.017453292519943295L;

// Signed offsets from O: ax = A.x - m, by = B.y - m, fx = F1.x - m.
struct ConicOffsets {
    int ax = 0;
    int by = 0;
    int fx = 0;
};
ConicOffsets OffsetsOf(const AppletState& s, int modelMid);

// Ellipse while the linear eccentricity |fx| is below the semi-axis |ax|; equality and a = 0
// are a hyperbola.
ConicKind KindOf(int ax, int fx);

// Reflection of F1 through O.
Point SecondFocus(Point f1, int modelMid);

// Signed horizontal offset of the directrix from O in pixels, -ax^2 / fx unrounded: on the side
// of O away from F1. No directrix when F1 lies on O.
std::optional<double> DirectrixOffset(int ax, int fx);

// Grab point of the directrix: on the directrix, 20 pixels below the top edge.
Point DirectrixHandle(double d, int modelMid);

// Sine and cosine of x degrees with the extended-precision pi.
double SinDeg(double x);
double CosDeg(double x);

// Hyperbolic cosine and sine in extended precision: coshl and sinhl where long double has the
// 64-bit mantissa of x86-64; where it is wider (WebAssembly's 128-bit type, whose C library
// computes these two in double precision only) a series in long double, accurate beyond the
// 64-bit mantissa, so that the doubles and integers made from them are the desktop's.
long double CoshExtended(long double x);
long double SinhExtended(long double x);

// Unrounded point of the conic at the anomaly `degrees` (0..360), square coordinates; P turns
// counter-clockwise on screen and always lies on the branch right of O for a hyperbola.
struct RealPoint {
    double x = 0.0;
    double y = 0.0;
};
RealPoint AnomalyPoint(ConicKind kind, int a, int b, int degrees, int modelMid);

// Nearest integer, halves to even, for drawing positions; saturates at +-1e9 pixels (far
// outside any canvas, yet safe to offset) and reads NaN as 0. The rounding of RoundClamp with
// a wider limit (RoundHalfEvenWithin).
int RoundHalfEven(long double v);
Point Rounded(RealPoint p);

// The square coordinate sqrt|w| before the centre m, rounded with RoundClamp: above O for a y,
// left of O for an x.
int BeforeCentre(int m, long double w);

// The rule that keeps the figure a conic centred on O: b^2 = |a^2 - e^2| for the co-vertex B,
// and likewise e^2 = |a^2 - b^2| for the focus F1. Gives BeforeCentre(m, u^2 - v^2) for the
// signed offsets u and v of the two known points from O. The offsets are extended-precision
// reals so that the caller chooses the centre they are measured from: dragging measures both
// from the rounded m, the simulation measures A from the unrounded 200 x ViewScale.
int SemiAxisBeforeCentre(int m, long double u, long double v);

// The smallest b for which an ellipse with semi-axis a and a focus rounded to whole pixels,
// R(sqrt(a^2 - b^2)), stays an ellipse (focus strictly inside the vertex); 0 for a <= 0.
int SmallestEllipseSemiAxis(int a);

// Whether whole-pixel semi-axes a, b and linear eccentricity e are those of an exact conic moved
// by at most half a pixel each: b*^2 = |a*^2 - e*^2| for some a*, b*, e* within 1/2 of them,
// with the kind that a and e give (ellipse a*^2 = b*^2 + e*^2, hyperbola e*^2 = a*^2 + b*^2).
bool ConicWithinRounding(int a, int b, int e);

// Every quantity the read-outs show, in axis units; undefined quotients are empty.
struct ConicQuantities {
    double semiAxisA = 0.0;                      // |OA| / 50
    double semiAxisB = 0.0;                      // |OB| / 50
    double eccentricity = 0.0;                   // |OF1| / 50
    std::optional<double> numericalEccentricity; // |fx / ax|, empty when ax = 0
    std::optional<double> halfParameter;         // b^2 / (2a), empty when |OA| = 0
    double pf1 = 0.0;
    double pf2 = 0.0;
    double po = 0.0;
};
ConicQuantities QuantitiesOf(const AppletState& s, int modelMid, RealPoint p);
