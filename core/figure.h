#pragma once

#include "core/frame.h"
#include "core/geometry.h"
#include "core/state.h"

#include <array>
#include <optional>
#include <string>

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
};

DerivedFigure DeriveFigure(const AppletState& s, const Frame& f, bool directrixShown);

// Every length shown: two decimals, trailing zeros stripped, decimal comma.
std::string LengthText(double x);

// The read-out lines of the quantities, top to bottom.
std::array<std::string, 8> ReadoutTexts(const ConicQuantities& q);

// The set-up figure for a paint box of the given size: ViewScale from its smaller side, O at the
// model centre, A at model x 65, B at model y 80, F1 at model x 130, three grab points; every
// other entry of Points cleared.
void SetUpFigure(AppletState& s, int boxWidth, int boxHeight);

// What the handlers need of a rendering: OffsetX, the derived entries Points[4..7] and
// PointCount, stored into the state.
void StoreForHandlers(AppletState& s, const Frame& f, const DerivedFigure& d);
