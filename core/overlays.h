// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/geometry.h"

#include <array>
#include <optional>
#include <string>

// What the optional overlays of the figure show, computed from the unrounded figure: the
// equation in normal form, the hyperbola's asymptotes, the tangent and normal at P and the
// vertex circles P is constructed from. Points are square coordinates (x right, y down); the
// semi-axes a and b are the magnitudes of the offsets of A and B from O in pixels.

// The equation in normal form with the semi-axes as the read-outs show them (axis units):
// "x²/a² + y²/b² = 1" for the ellipse, "x²/a² − y²/b² = 1" for the hyperbola, UTF-8; "-" where a
// or b reads 0, since no such equation exists.
std::string EquationText(ConicKind kind, double semiAxisA, double semiAxisB);

// A straight line through `at` along `direction` (not normalised).
struct RealLine {
    RealPoint at;
    RealPoint direction;
};

// The two asymptotes y = ±(b/a)·x of the hyperbola through O, with y up as the learner reads it:
// directions (a, -b) rising to the right on screen and (a, b) falling; none for an ellipse or
// where a or b is 0.
std::optional<std::array<RealLine, 2>> Asymptotes(ConicKind kind, int a, int b, int modelMid);

// The tangent and the normal at P with the angles between the tangent and the focal radii.
struct TangentAtP {
    RealPoint p;       // P unrounded, as AnomalyPoint gives it
    RealPoint tangent; // unit vector along the derivative of the parametric form at the anomaly
    RealPoint normal;  // unit vector, the tangent turned by 90 degrees towards O's side
    // Per focus F1, F2: the unit vector from P to the focus, the half of the tangent on its side
    // (the tangent or its opposite, whichever makes the smaller angle with it) and that angle in
    // radians, 0 to pi/2. Both angles are equal on a conic whose foci are those of a and b: the
    // ellipse's tangent bisects the angle outside F1 P F2, the hyperbola's the angle F1 P F2.
    std::array<RealPoint, 2> toFocus{};
    std::array<RealPoint, 2> tangentSide{};
    std::array<double, 2> angle{};
};

// The tangent at the point of the anomaly `degrees` (as AnomalyPoint), with the foci f1 and f2;
// none where a or b is 0. A focus on P itself gives the angle 0 and a zero vector towards it.
std::optional<TangentAtP> TangentAt(ConicKind kind, int a, int b, int degrees, int modelMid,
                                    RealPoint f1, RealPoint f2);

// How the ellipse's point at the anomaly T comes from the circles of radius a and b around O:
// the ray from O at T meets them at onA and onB; P has onA's x and onB's y.
struct VertexCircles {
    RealPoint centre;
    double radiusA = 0.0;
    double radiusB = 0.0;
    RealPoint onA;
    RealPoint onB;
    RealPoint p;
};

// The construction for the ellipse; none for the hyperbola, whose point P comes from the
// hyperbolic functions of its anomaly and not from a ray at it, and none where a or b is 0.
std::optional<VertexCircles> VertexCirclesAt(ConicKind kind, int a, int b, int degrees,
                                             int modelMid);

// The part of the line inside the rectangle [0, width] x [0, height], as its two ends; none
// where the line misses it or its direction is zero.
std::optional<std::array<RealPoint, 2>> ClipLine(const RealLine& line, double width, double height);
