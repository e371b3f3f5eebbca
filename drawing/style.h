// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawlist.h"

#include <optional>

// Colours of the screen's overlays, none of them the curve's blue.
namespace colors {
inline constexpr Rgb clPurple = 0xFF800080;  // asymptotes
inline constexpr Rgb clTeal = 0xFF008080;    // tangent and normal
inline constexpr Rgb clFuchsia = 0xFFFF00FF; // the equal angles at P
inline constexpr Rgb clGray = 0xFF808080;    // vertex circles and their ray
inline constexpr Rgb clOlive = 0xFF808000;   // the construction lines to P
} // namespace colors

// A line drawn in pieces along its length from its start: `on` pixels drawn, `off` left out,
// `on2` drawn, `off2` left out, and again; all of them 0 draws it in one stroke. Each piece is
// a solid stroke of the pen, which for pens wider than 1 has round ends, so that a piece of 2
// pixels shows as a round dot.
struct Pieces {
    int on = 0, off = 0, on2 = 0, off2 = 0;
    constexpr bool whole() const { return on <= 0; }
    friend bool operator==(const Pieces&, const Pieces&) = default;
};

// The pen of one kind of overlay line and the pieces it is drawn in; where there are pieces the
// pen is solid.
struct LinePen {
    Pen pen;
    Pieces pieces;
};

// How the scene draws its lines and markers: the screen's look, or the look made for printed
// worksheets, where every colour stays apart from the others in greyscale (dark lines, dashes
// where only the colour told two lines apart, no pure yellow or green), lines are at least two
// pixels wide, markers have an outline and labels keep clear of the tick numbers and the edges.
struct SceneStyle {
    Pen symmetry{colors::clBlack, 1, PenStyle::Dot}; // the lines of symmetry through O
    Pen axes{colors::clBlack, 1, PenStyle::Solid};   // axes, arrow shafts and ticks
    Pen curve{colors::clBlue, 1, PenStyle::Solid};
    Pen triangle{colors::clBlue, 1, PenStyle::Solid}; // A-B-F1
    Pen focalLines{colors::clLime, 1, PenStyle::Solid};
    Pen directrix{colors::clRed, 1, PenStyle::Solid};
    Rgb movableFill = colors::clRed;  // A, B, F1
    Rgb fixedFill = colors::clYellow; // F2, P, O and the directrix handle
    // Every marker's outline; without it a marker keeps the pen of the line drawn before it.
    std::optional<Pen> markerOutline;
    // Labels go to a free side of their point inside the picture, clear of the tick numbers,
    // the read-outs, the markers and each other; a point outside the picture has none.
    bool placeLabels = false;
    // The texts' size in tenths of the screen's: every font, the read-outs' rows and the tick
    // numbers' distance from the axes grow by it.
    int textScale = 10;
    // How far a point's marker reaches from its centre, without its outline.
    int markerRadius = 4;
    // The read-outs, the check and the equation are drawn last, each line on a white cell, so
    // that no line of the figure crosses them.
    bool readoutBackdrop = false;
    // The overlays: the asymptotes; the tangent at P, the normal and the arcs with ticks that
    // mark the equal angles at P; the vertex circles, their ray and its points on them; the
    // construction lines from those points to P.
    LinePen asymptotes{{colors::clPurple, 1, PenStyle::Solid}, {9, 6, 9, 6}};
    LinePen tangent{{colors::clTeal, 1, PenStyle::Solid}, {}};
    LinePen normal{{colors::clTeal, 1, PenStyle::Dot}, {}};
    LinePen angleMarks{{colors::clFuchsia, 1, PenStyle::Solid}, {}};
    LinePen vertexCircles{{colors::clGray, 1, PenStyle::Solid}, {}};
    LinePen constructionLines{{colors::clOlive, 1, PenStyle::Solid}, {}};
};

inline constexpr SceneStyle ScreenStyle{};

inline constexpr SceneStyle PrintStyle{
    .symmetry = {0xFF808080, 2, PenStyle::Dash},
    .axes = {colors::clBlack, 2, PenStyle::Solid},
    .curve = {0xFF00008B, 3, PenStyle::Solid},
    .triangle = {0xFF505050, 2, PenStyle::Dash},
    .focalLines = {0xFF006400, 2, PenStyle::Solid},
    .directrix = {0xFF8B0000, 2, PenStyle::Dash},
    .movableFill = 0xFFE06060,
    .fixedFill = colors::clWhite,
    .markerOutline = Pen{colors::clBlack, 2, PenStyle::Solid},
    .placeLabels = true,
    .readoutBackdrop = true,
};

// The look for a projector seen from the back of a classroom: lines and the curve three pixels
// wide, markers larger, texts 1,6 times the screen's, every colour at least 4,5 : 1 against the
// white background, and every two kinds of line apart in greyscale by their grey or their dashes.
// The overlays are drawn in pieces of their own: long dashes for the lines through the whole
// picture (asymptotes, tangent), dash and dot for the normal and the construction lines, round
// dots for the vertex circles and short dashes for the marks of the angles.
inline constexpr SceneStyle ProjectorStyle{
    .symmetry = {0xFF404040, 3, PenStyle::Dot},
    .axes = {colors::clBlack, 3, PenStyle::Solid},
    .curve = {0xFF0000C8, 4, PenStyle::Solid},
    .triangle = {0xFF6E6E6E, 3, PenStyle::Dash},
    .focalLines = {0xFF007A00, 3, PenStyle::Solid},
    .directrix = {0xFF8B0000, 3, PenStyle::Dash},
    .movableFill = 0xFFC00000,
    .fixedFill = colors::clWhite,
    .markerOutline = Pen{colors::clBlack, 3, PenStyle::Solid},
    .placeLabels = true,
    .textScale = 16,
    .markerRadius = 7,
    .readoutBackdrop = true,
    .asymptotes = {{0xFF800080, 3, PenStyle::Solid}, {30, 10, 30, 10}},
    .tangent = {{0xFF008080, 3, PenStyle::Solid}, {30, 10, 30, 10}},
    .normal = {{0xFF008080, 3, PenStyle::Solid}, {16, 8, 2, 8}},
    .angleMarks = {{0xFFB000B0, 3, PenStyle::Solid}, {6, 6, 6, 6}},
    .vertexCircles = {{0xFF6E6E6E, 3, PenStyle::Solid}, {2, 8, 2, 8}},
    .constructionLines = {{0xFF555500, 3, PenStyle::Solid}, {16, 8, 2, 8}},
};

// A font size of the screen in the style's scale, rounded up.
constexpr int ScaledPoints(const SceneStyle& style, int points) {
    return (points * style.textScale + 9) / 10;
}
// A distance of the screen's texts in the style's scale, rounded to the nearest pixel.
constexpr int ScaledPixels(const SceneStyle& style, int pixels) {
    return (pixels * style.textScale + 5) / 10;
}
