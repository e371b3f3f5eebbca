// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/cone.h"
#include "core/family.h"
#include "core/figure_keys.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/task.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A figure as one line of text, the same in a file, on the command line and in the fragment of a
// link: pairs key=value joined by "&", keys German and lower-case, e.g. "a=5&e=3&t=60".
//
//   a, b, e       semi-axis a, semi-axis b and linear eccentricity e in axis units of 50 pixels
//                 (decimal comma or point), rounded to whole pixels as a drag rounds; a positive
//                 value puts A, B and F1 where the set-up figure has them (A and F1 left of O,
//                 B above O), a negative one on the other side. Either a with e (b follows as
//                 after a drag of A), or a with b and art (e follows), or all three when they
//                 agree within the rounding to whole pixels.
//   art           ellipse (the default) or hyperbel: the kind of curve a with b describes.
//   t, schritt, verzoegerung   the anomaly in degrees, the step in pixels or degrees per tick,
//                 the delay in milliseconds: whole numbers within the settings' ranges.
//   the switches  their two words, "0" or "1" (modus: punkt or anomalie).
//   form          mitte (the default) or leitlinie: the figure by its focus F and directrix L,
//                 with eps, its numerical eccentricity ε from 0 to 3, and p, its semi-latus
//                 rectum in axis units (each with at most three decimals, decimal comma or
//                 point; 0,5 and 2 where missing), and zoom, the factor of its view from
//                 0,05 to 20 (1 where missing). eps, p and zoom need form=leitlinie.
//   aufgabe, ziel, toleranz, eingabe   a task (task.h): the prompt, the goal, the tolerance of
//                 its ":" conditions, and eingabe=0 where values may not be typed in. A goal
//                 needs a prompt and the other way round.
// The keys, their kinds and words are the rows of FigureKeys (figure_keys.h).
//
// A key that is missing keeps its start value. The reader also takes the form of a file, one
// pair a line (also several joined by "&") with comment lines that start with "#", and a whole
// link, whose part up to the first "#" is passed over.

// Signed offsets from O in pixels of the axis unit, whatever the size of the drawing area:
// ax = A.x - m, by = B.y - m (y grows downward), fx = F1.x - m.
struct FigureOffsets {
    int ax = 0;
    int by = 0;
    int fx = 0;
    friend bool operator==(const FigureOffsets&, const FigureOffsets&) = default;
};

// A task (task.h) the text holds: a prompt of at most TaskPromptLimit characters, the goal and
// the tolerance as written (the reader has checked them), and whether values may be typed in.
struct TaskText {
    std::string prompt;
    std::string goal;
    std::string tolerance;
    bool input = true;
    bool empty() const { return prompt.empty() && goal.empty(); }
    friend bool operator==(const TaskText&, const TaskText&) = default;
};
inline constexpr std::size_t TaskPromptLimit = 500;

// Everything the text holds (its keys: figure_keys.h). Without offsets the points stay as the
// drawing area set them up.
struct FigureValues {
    std::optional<FigureOffsets> offsets;
    int anomaly = 0;
    int step = 0;  // "Schrittweite"
    int delay = 0; // "Verzögerung", milliseconds
    SwitchSet switches;
    // The form by focus and directrix, when the text chooses it.
    std::optional<FocusDirectrix> family;
    double zoom = 1.0; // the zoom of its view
    TaskText task;     // a task's keys; none for a plain figure
    // The direction the cone is seen from, in whole degrees.
    ViewDirection view;
    friend bool operator==(const FigureValues&, const FigureValues&) = default;
};

// Largest length a text may give, in pixels (2000 axis units): the limit of a dragged
// coordinate.
inline constexpr int FigureLengthLimit = CoordinateLimit;
// Longest text the reader takes, in bytes.
inline constexpr std::size_t FigureTextLimit = 4096;

// The start of the carried settings: the anomaly and the switches as the applet script sets
// them up, the spin edits' start values, the probe off, and no offsets.
FigureValues StartFigure();
// The same from any settings.
FigureValues StartFigureOf(const AppletSettings& settings);

// What the reader gives: the figure, or one German sentence that names the key at fault (and
// then no figure at all); besides a figure, a German notice for each key it does not know.
struct FigureReading {
    std::optional<FigureValues> figure;
    std::string error;
    std::vector<std::string> notices;
};

FigureReading ReadFigure(std::string_view text);
// The same with another reader of a task's goal (ziel=) in place of ReadGoal: one that gives
// ReadGoal's reading from where a face keeps it (the page loads it with the first task).
using GoalReader = GoalReading (*)(std::string_view text);
FigureReading ReadFigure(std::string_view text, GoalReader readGoal);

// The one canonical text: only what differs from StartFigure, in the order of FigureKeys (a, b,
// e, art, t, leitlinie, ...), with `separator` between the pairs ('&', or '\n' for a file). The
// offsets are written as a with e where B lies as a drag of A or F1 puts it, else as a with b (and
// art=hyperbel) where F1 lies as a drag of B puts it, else as all three. ReadFigure gives back the
// identical figure whenever the offsets agree within the rounding to whole pixels, as every figure
// of the drags and the simulation does.
std::string WriteFigure(const FigureValues& f, char separator = '&');

// A length of pixels as the text writes it: axis units with a decimal comma, at most two
// decimals, trailing zeros stripped ("4,48", "-5", "0").
std::string FigureLengthText(int pixels);

// Sets the state from a figure whose centre O lies at (modelMid, modelMid): A, B and F1 at the
// offsets (when given, each coordinate kept within -CoordinateLimit..CoordinateLimit), the
// anomaly and the step. The switches are the caller's.
void ApplyFigure(AppletState& s, const FigureValues& f, int modelMid);

// The figure of a state centred on (modelMid, modelMid) with the switches the text holds and
// the delay; offsets beyond FigureLengthLimit are kept at it.
FigureValues FigureFromState(const AppletState& s, int modelMid, const SwitchSet& switches,
                             int delay);
