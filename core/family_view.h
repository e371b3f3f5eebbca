// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/family.h"
#include "core/geometry.h"

#include <optional>
#include <string>
#include <vector>

// Where the figure by focus and directrix lies in the drawing: F fixed at a canvas point, the
// axis through F horizontal, `unit` canvas pixels per axis unit (50 at the zoom 1, as the
// centre form draws its lengths). The zoom is this form's own, since it is not bound to the
// centre form's pixel grid.
struct FamilyView {
    RealPoint focus; // canvas pixels
    double zoom = 1.0;
    bool mirrored = false; // the form's x runs to the left on screen: L right of F
    double unit() const { return 50.0 * zoom; }
};

inline constexpr double FamilyZoomMinimum = 0.05;
inline constexpr double FamilyZoomMaximum = 20.0;
// The factor of one step of "+" or "−".
inline constexpr double FamilyZoomStep = 1.25;

// F at three fifths of the paint box's width, on its middle row, leaving room for the
// directrix on the left.
FamilyView FamilyViewFor(int boxWidth, int boxHeight, double zoom = 1.0);

RealPoint ToCanvas(const FamilyView& v, FamilyPoint p);
FamilyPoint FromCanvas(const FamilyView& v, RealPoint c);

// The zoom kept within its range about the fixed F; NaN keeps the view.
FamilyView Zoomed(const FamilyView& v, double zoom);

// "Einpassen": the largest zoom (within its range) at which F, the near vertex and the
// directrix (where it exists) lie inside the paint box with a margin of 40 pixels, F at the
// place and on the side `placed` has; for the circle the whole circle.
FamilyView FittedView(const FocusDirectrix& f, const FamilyView& placed, int boxWidth,
                      int boxHeight);

// Everything the picture of the form shows, a pure function of ε, p, the anomaly (the polar
// angle φ in degrees) and the switches.
struct FamilyFigure {
    FocusDirectrix shape;
    int anomaly = 0;
    std::optional<FamilyPoint> p; // none where the angle has no point on the branch about F
    std::vector<std::string> readouts;
    std::vector<std::string> equations;
    std::optional<std::string> probe;
    // Where φ has no point on the branch about F, the sentence the picture shows instead of P.
    std::string noPoint;
};
FamilyFigure DeriveFamily(const FocusDirectrix& f, int anomalyDegrees);
