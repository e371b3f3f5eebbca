// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/frame.h"
#include "core/geometry.h"
#include "core/state.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Everything the picture shows that follows from A, B, F1, the anomaly and the frame: a pure
// function of them, computed once per rendering and read by the drawing and the handlers.
struct DerivedFigure {
    // The state's point table with the derived entries: F2, P and O always, the directrix handle
    // while the directrix is shown; square coordinates.
    std::array<Point, PointTableSize + 1> Points{};
    int PointCount = 3; // grab points: 4 while the directrix handle is drawn
    ConicOffsets offsets;
    ConicKind kind = ConicKind::Ellipse;
    std::optional<double> directrix; // signed offset from O, while shown and defined
    int directrixX = 0;              // its canvas column
    RealPoint p;                     // P unrounded; Points[PointP] is it rounded
    ConicQuantities quantities;
    // The read-out lines, top to bottom: semi-axes a and b, e, numerical eccentricity, half
    // parameter, PF1, PF2, PO; UTF-8.
    std::array<std::string, 8> readouts;
    // The lines of the focal-property check (ProbeTexts) while it is switched on, else none.
    std::vector<std::string> probe;
};

DerivedFigure DeriveFigure(const AppletState& s, const Frame& f, bool directrixShown,
                           bool probeShown = false);

// Every length shown: two decimals, trailing zeros stripped, decimal comma.
std::string LengthText(double x);

// The read-out lines of the quantities, top to bottom.
std::array<std::string, 8> ReadoutTexts(const ConicQuantities& q);

// The check of the focal property for a derived figure, UTF-8, top to bottom:
//   ellipse    "PF1 + PF2 = S = 2a"
//   hyperbola  "|PF1 − PF2| = S = 2a"
// with S the sum or difference of PF1 and PF2 as the read-outs show them (two decimals), so
// that the learner can redo it, and 2a twice the shown a; and while the directrix is switched
// on, also
//   "PF2 : PL = R = ε"
// with PL the distance of P from the directrix, which lies on F2's side, and R = PF2 / PL
// unrounded; R and ε with three decimals like the numerical eccentricity. Where the two sides
// read differently, both are given, joined by "≈" when the difference comes from rounding (of
// the shown values, or of a figure whose whole pixels fit an exact conic within half a pixel
// each) and by "≠" when the figure really breaks the property. Without a directrix (F1 on O)
// the second line is left out; a value that does not exist reads "-": R with P on the
// directrix, ε for A on O.
std::vector<std::string> ProbeTexts(const DerivedFigure& d, int modelMid, bool directrixShown);

// The scale the set-up takes from a paint box: pixels per model unit of its smaller side.
double SetUpScale(int boxWidth, int boxHeight);

// The set-up figure for a paint box of the given size: ViewScale from its smaller side, O at the
// model centre, A at model x 65, F1 at model x 130 and B above O where A and F1 put it
// (b^2 = a^2 - e^2 in whole pixels, as after a drag of A), three grab points; every other entry
// of Points cleared.
void SetUpFigure(AppletState& s, int boxWidth, int boxHeight);

// What the handlers need of a rendering: OffsetX, the derived entries Points[4..7] and
// PointCount, stored into the state.
void StoreForHandlers(AppletState& s, const Frame& f, const DerivedFigure& d);
