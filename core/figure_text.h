#pragma once

#include "core/numbers.h"
#include "core/state.h"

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
//   t             the anomaly, 0..360 degrees.
//   leitlinie, ergebnisse, probe, achsen   0 or 1.
//   modus         punkt (the simulation moves A) or anomalie (it turns the anomaly).
//   schritt       0..20, pixels or degrees per tick; verzoegerung 1..50 milliseconds.
//   gleichung, asymptoten, tangente, scheitelkreise   the overlays, 0 or 1.
//
// A key that is missing keeps its start value. The reader also takes the form of a file, one
// pair a line (also several joined by "&") with comment lines that start with "#", and a whole
// link, whose part up to the first "#" is passed over.

enum class SimulationMode {
    Point,   // the simulation moves A to and fro
    Anomaly, // it turns the anomaly ("Punkt bewegen")
};

// Signed offsets from O in pixels of the axis unit, whatever the size of the drawing area:
// ax = A.x - m, by = B.y - m (y grows downward), fx = F1.x - m.
struct FigureOffsets {
    int ax = 0;
    int by = 0;
    int fx = 0;
    friend bool operator==(const FigureOffsets&, const FigureOffsets&) = default;
};

// Everything the text holds. Without offsets the points stay as the drawing area set them up.
struct FigureValues {
    std::optional<FigureOffsets> offsets;
    int anomaly = 0;
    bool directrix = false; // "Leitlinie"
    bool readouts = false;  // "Ergebnisse"
    bool probe = false;     // the check of the focal property
    bool axes = false;
    SimulationMode mode = SimulationMode::Point;
    int step = 0;  // "Schrittweite"
    int delay = 0; // "Verzögerung", milliseconds
    // The overlays, off at the start.
    bool equation = false;   // "Gleichung"
    bool asymptotes = false; // "Asymptoten"
    bool tangent = false;    // "Tangente"
    bool circles = false;    // "Scheitelkreise"
    friend bool operator==(const FigureValues&, const FigureValues&) = default;
};

// The controls' ranges.
inline constexpr int FigureAnomalyMinimum = 0;
inline constexpr int FigureAnomalyMaximum = 360;
inline constexpr int FigureStepMinimum = 0;
inline constexpr int FigureStepMaximum = 20;
inline constexpr int FigureDelayMinimum = 1;
inline constexpr int FigureDelayMaximum = 50;
// The start values of the two spin edits, which the applet script leaves alone.
inline constexpr int FigureStepStart = 1;
inline constexpr int FigureDelayStart = 1;
// Largest length a text may give, in pixels (2000 axis units): the limit of a dragged
// coordinate.
inline constexpr int FigureLengthLimit = CoordinateLimit;
// Longest text the reader takes, in bytes.
inline constexpr std::size_t FigureTextLimit = 4096;

// The start: the anomaly and the check boxes as the applet script sets them up, the spin edits'
// start values, the probe off, and no offsets.
FigureValues StartFigure();
// The same from any applet script (UTF-8 lines), reading the commands of its section "[29".
FigureValues StartFigureOf(const std::vector<std::string>& script);

// What the reader gives: the figure, or one German sentence that names the key at fault (and
// then no figure at all); besides a figure, a German notice for each key it does not know.
struct FigureReading {
    std::optional<FigureValues> figure;
    std::string error;
    std::vector<std::string> notices;
};

FigureReading ReadFigure(std::string_view text);

// The one canonical text: only what differs from StartFigure, in the fixed order a, b, e, art,
// t, leitlinie, ergebnisse, probe, achsen, modus, schritt, verzoegerung, gleichung, asymptoten,
// tangente, scheitelkreise, with `separator`
// between the pairs ('&', or '\n' for a file). The offsets are written as a with e where B lies
// as a drag of A or F1 puts it, else as a with b (and art=hyperbel) where F1 lies as a drag of
// B puts it, else as all three. ReadFigure gives back the identical figure whenever the offsets
// agree within the rounding to whole pixels, as every figure of the drags and the simulation
// does.
std::string WriteFigure(const FigureValues& f, char separator = '&');

// A length of pixels as the text writes it: axis units with a decimal comma, at most two
// decimals, trailing zeros stripped ("4,48", "-5", "0").
std::string FigureLengthText(int pixels);

// Sets the state from a figure whose centre O lies at (modelMid, modelMid): A, B and F1 at the
// offsets (when given, each coordinate kept within -CoordinateLimit..CoordinateLimit), the
// anomaly, the axes and the step. The other switches are the caller's.
void ApplyFigure(AppletState& s, const FigureValues& f, int modelMid);

// The switches the state does not hold.
struct FigureSwitches {
    bool directrix = false;
    bool readouts = false;
    bool probe = false;
    SimulationMode mode = SimulationMode::Point;
    int delay = FigureDelayStart;
    bool equation = false;
    bool asymptotes = false;
    bool tangent = false;
    bool circles = false;
};

// The switches a figure holds beside the state.
FigureSwitches SwitchesOf(const FigureValues& f);

// The figure of a state centred on (modelMid, modelMid), with the other switches; offsets
// beyond FigureLengthLimit are kept at it.
FigureValues FigureFromState(const AppletState& s, int modelMid, const FigureSwitches& switches);
