// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/geometry.h"

#include <optional>
#include <string>
#include <vector>

// The figure by its focus F and directrix L: every point P with PF : PL = ε, the ellipse
// (0 < ε < 1; ε = 0 the circle of radius p about F), the parabola (ε = 1) and the hyperbola
// (ε > 1) in one family. p is the semi-latus rectum. Lengths are axis units; points are taken
// from F with x to the right and y up as the learner reads them: the directrix is the line
// x = -d to the left of F, the near vertex S lies at (-q, 0) and the curve opens to the right,
// as the school's parabola y² = 2px does.

enum class FamilyKind { Circle, Ellipse, Parabola, Hyperbola };

struct FocusDirectrix {
    double eps = 0.5; // the numerical eccentricity ε
    double p = 2.0;   // the semi-latus rectum
    friend bool operator==(const FocusDirectrix&, const FocusDirectrix&) = default;
};

// Where the figure lies when a figure of the centre form came over: F at F1's place, this many
// axis units right of O (none: the form's own place for F), and whether L lies right of F with
// the curve opening to the left, as for the hyperbola, whose F1 has its directrix on O's side.
struct FamilyPlace {
    std::optional<double> focusFromCentre;
    bool mirrored = false;
    friend bool operator==(const FamilyPlace&, const FamilyPlace&) = default;
};

// The ranges of the form: ε from the circle to a wide hyperbola; p from a small but visible
// curve to the length a figure text takes.
inline constexpr double FamilyEpsMaximum = 3.0;
inline constexpr double FamilyPMinimum = 0.02;
inline constexpr double FamilyPMaximum = 2000.0;
// The top of the simulation's sweep of ε.
inline constexpr double FamilySweepTop = 1.8;

// Kept within the ranges; NaN reads as the start value.
FocusDirectrix Limited(FocusDirectrix f);

FamilyKind KindOf(const FocusDirectrix& f);

// "Kreis", "Ellipse", "Parabel" or "Hyperbel".
std::string KindText(FamilyKind kind);

// The distance q = p / (1 + ε) of the near vertex S from F.
double NearVertexDistance(const FocusDirectrix& f);

// The distance d = p / ε of the directrix from F; none for the circle.
std::optional<double> DirectrixDistance(const FocusDirectrix& f);

// A point of the figure, axis units from F, x right, y up.
struct FamilyPoint {
    double x = 0.0;
    double y = 0.0;
};

// The radius r(φ) = p / (1 + ε·cos φ) of the point at the polar angle φ (radians) about F, with
// φ = 0 towards S; none where 1 + ε·cos φ <= 1e-12, where no (finite) point of the branch
// about F lies.
std::optional<double> PolarRadius(const FocusDirectrix& f, double phi);

// That point: r(φ) in the direction φ, turning counter-clockwise on screen (φ = 90° below F).
std::optional<FamilyPoint> PolarPoint(const FocusDirectrix& f, double phi);

// The half-open interval of polar angles with a point, |φ| < limit (π for the ellipse; for the
// parabola and the hyperbola arccos(-1/ε), the direction of the asymptote).
double PolarAngleLimit(const FocusDirectrix& f);

// The distances of a point from F and from the directrix; PL is none for the circle.
double DistanceToFocus(FamilyPoint p);
std::optional<double> DistanceToDirectrix(const FocusDirectrix& f, FamilyPoint p);

// The semi-axes and the linear eccentricity, where the curve has a centre (not the parabola):
// a = p / |1 - ε²|, b = p / sqrt|1 - ε²|, e = ε·a.
struct FamilyAxes {
    double a = 0.0;
    double b = 0.0;
    double e = 0.0;
    double centreX = 0.0;    // the centre from F: +e for the ellipse, -e for the hyperbola
    double secondFocusX = 0; // 2·centreX
    // The second directrix, x from F; none for the circle.
    std::optional<double> secondDirectrixX;
};
std::optional<FamilyAxes> AxesOf(const FocusDirectrix& f);

// The x of the branch about F at height y, the root of PF = ε·PL nearest S, written so that it
// runs continuously through ε = 1: x = (y² - p²) / (ε·p + sqrt(p² + (ε² - 1)·y²)); none where
// the ellipse has no point at that height (|y| > b).
std::optional<double> NearBranchX(const FocusDirectrix& f, double y);

// The other half of the curve at height y: the ellipse's half beyond its centre, the
// hyperbola's second branch; none for the parabola and outside the ellipse.
std::optional<double> FarBranchX(const FocusDirectrix& f, double y);

// The height b of the ellipse (its largest |y|); none for the parabola and the hyperbola, whose
// branches go on for every y.
std::optional<double> LargestHeight(const FocusDirectrix& f);

// ε changed while S stays where it is: q is kept, p = q·(1 + ε). The new ε is kept within its
// range.
FocusDirectrix WithEpsKeepingVertex(const FocusDirectrix& f, double eps);

// S dragged to the distance q from F: ε = p / q - 1 at the same p, kept within its range (q
// from p / (1 + FamilyEpsMaximum) up to p, the circle).
FocusDirectrix WithVertexAt(const FocusDirectrix& f, double q);

// L dragged to the distance d from F: p = ε·d at the same ε; the circle has no directrix and
// stays as it is, and p is kept within its range.
FocusDirectrix WithDirectrixAt(const FocusDirectrix& f, double d);

// One step of the simulation's sweep of ε between 0 and FamilySweepTop, `step` at full speed,
// slowing near ε = 1 so that the parabola is seen; turns at either end. S stays where it is.
struct Sweep {
    FocusDirectrix figure;
    bool rising = true;
};
Sweep SweepStep(const Sweep& s, double step);

// The form of a figure of the centre form with semi-axis a, co-semi-axis b and linear
// eccentricity e (axis units, their magnitudes): F = F1, ε = e / a, p = b² / a; none for a = 0.
std::optional<FocusDirectrix> FromCentreForm(double a, double b, double e);

// The figure of the centre form back: the same curve, or for the parabola the ellipse of the
// same p and S whose a is `largestA`, the nearest the centre form can draw, with a German note.
struct CentreForm {
    ConicKind kind = ConicKind::Ellipse;
    double a = 0.0;
    double b = 0.0;
    double e = 0.0;
    std::string note; // empty when the curve is the same
};
CentreForm ToCentreForm(const FocusDirectrix& f, double largestA);

// The read-outs of the form, top to bottom: the kind, ε, p, a, b, e ("-" where a quantity does
// not exist), PF and PL of P ("-" without P or without directrix); UTF-8.
std::vector<std::string> FamilyReadouts(const FocusDirectrix& f, std::optional<FamilyPoint> p);

// The check of the focal property at P: "PF : PL = R = ε" as the centre form's check writes its
// ratios (three decimals, "≈" where only the rounding differs); none for the circle.
std::optional<std::string> FamilyProbeText(const FocusDirectrix& f, FamilyPoint p);

// The equations shown: the vertex form with the vertex at the origin for the parabola
// ("y² = 4x" for p = 2), the centre form otherwise ("x²/2,67² + y²/2,31² = 1"), and always the
// polar form with the numbers ("r = 2 / (1 + 0,5·cos φ)").
std::vector<std::string> FamilyEquations(const FocusDirectrix& f);

// ε as the texts show it: three decimals, trailing zeros stripped, decimal comma.
std::string EpsText(double eps);
