// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure_keys.h"

#include "core/figure_text.h"
#include "core/settings.h"

#include <algorithm>
#include <array>

namespace {

// Builds the one table that ties each key of the figure text and each switch to its value, its
// words and its controls, and finds rows in it. Length, Number and Flag start a row; the other
// builders take a row by value, set a few fields and return it, so they nest freely within one
// constant expression. ReadFigure looks keys up by name, while WriteFigure and StartFigureOf walk
// the table from front to back, which makes the order of the rows the order of the written text.
// The rows are constant and last as long as the program, so references and pointers to them stay
// valid and can be compared.
constexpr FigureKey Length(std::string_view key) {
    return {.key = key, .kind = KeyKind::Length};
}

// Takes pointers to members instead of numbers, so the table can be built at compile time while
// ReadPair looks up the range in the settings at run time.
constexpr FigureKey Number(std::string_view key, int FigureValues::*value,
                           int AppletSettings::*least, int AppletSettings::*most,
                           int AppletSettings::*start, std::string_view name) {
    return {.key = key,
            .kind = KeyKind::Number,
            .value = value,
            .least = least,
            .most = most,
            .start = start,
            .name = name};
}

// A switch the text holds as 0 or 1; a row with other words or faces sets them after.
constexpr FigureKey Flag(std::string_view key, Switch which, std::string_view name) {
    // The words stay at the "0" and "1" that FigureKey starts with.
    return {.key = key, .kind = KeyKind::Flag, .which = which, .name = name};
}

// An empty page id means that the page has no element for the switch, as with the two grids.
constexpr FigureKey Shown(FigureKey k, std::string_view window, std::string_view page) {
    k.window = window;
    k.page = page;
    return k;
}

// Needs Shown on the same row, whose `window` names the action that goes into the menu.
constexpr FigureKey InMenu(FigureKey k) {
    k.inMenu = true;
    return k;
}

constexpr FigureKey Keyed(FigureKey k, std::string_view keys) {
    k.keys = keys;
    return k;
}

// With `sets` false the option turns its switch off, as "--no-readouts" does with Ergebnisse.
constexpr FigureKey Option(FigureKey k, std::string_view flag, std::string_view help,
                           bool sets = true) {
    k.flag = flag;
    k.flagHelp = help;
    k.flagSets = sets;
    return k;
}

// Both words must be lower case, because ReadPair lowers the input before it compares. The first
// word stands for off: "modus=punkt" clears PunktBewegen and "modus=anomalie" sets it.
constexpr FigureKey Words(FigureKey k, std::string_view off, std::string_view on) {
    k.off = off;
    k.on = on;
    return k;
}

// Works in one direction only, so two switches that exclude each other need it on both rows.
constexpr FigureKey Excluding(FigureKey k, Switch other) {
    k.excludes = other;
    return k;
}

using S = AppletSettings;
using F = FigureValues;

// A new row goes where its key should stand in the text, with its key in lower case, since
// ReadFigure lowers keys before the lookup. The number of rows follows from the list.
constexpr std::array Keys = {
    Length("a"),
    Length("b"),
    Length("e"),
    FigureKey{.key = "art", .kind = KeyKind::Shape},
    Number("t", &F::anomaly, &S::AnomalyMinimum, &S::AnomalyMaximum, &S::AnomalyStart, "Anomalie"),
    Option(Shown(Flag("leitlinie", Switch::Leitlinie, "Leitlinie"), "CB1", "cb1"), "--directrix",
           "Die Leitlinie zeigen (Kästchen „Leitlinie“)."),
    Option(Shown(Flag("ergebnisse", Switch::Ergebnisse, "Ergebnisse"), "CB3", "cb3"),
           "--no-readouts", "Die Ergebnisse (Halbachsen, Exzentrizität, Abstände) nicht zeigen.",
           false),
    Keyed(Shown(Flag("probe", Switch::Probe, "Probe"), "ProbeAction", "probe"), "Ctrl+K"),
    Option(Shown(Flag("achsen", Switch::Achsen, "Achsen"), "S14", "axes"), "--axes",
           "Die Koordinatenachsen zeigen."),
    Words(Shown(Flag("modus", Switch::PunktBewegen, "Punkt bewegen"), "CB2", "cb2"), "punkt",
          "anomalie"),
    Number("schritt", &F::step, &S::StepMinimum, &S::StepMaximum, &S::StepStart, "Schrittweite"),
    Number("verzoegerung", &F::delay, &S::DelayMinimum, &S::DelayMaximum, &S::DelayStart,
           "Verzögerung"),
    Option(
        InMenu(Shown(Flag("gleichung", Switch::Gleichung, "Gleichung"), "EquationAction", "ov1")),
        "--equation", "Die Gleichung der Kurve unter den Ergebnissen zeigen."),
    Option(InMenu(Shown(Flag("asymptoten", Switch::Asymptoten, "Asymptoten"), "AsymptotesAction",
                        "ov2")),
           "--asymptotes", "Die Asymptoten der Hyperbel zeigen."),
    Option(InMenu(Shown(Flag("tangente", Switch::Tangente, "Tangente"), "TangentAction", "ov3")),
           "--tangent",
           "Tangente und Normale in P mit den gleichen Winkeln zu den Brennstrahlen zeigen."),
    Option(InMenu(Shown(Flag("scheitelkreise", Switch::Scheitelkreise, "Scheitelkreise"),
                        "CirclesAction", "ov4")),
           "--circles",
           "Die Scheitelkreise der Ellipse und die Konstruktion von P aus der Anomalie zeigen."),
    // The form by focus and directrix with its two values.
    FigureKey{.key = "form", .kind = KeyKind::Form, .name = "Form"},
    FigureKey{.key = "eps", .kind = KeyKind::Ratio, .name = "ε"},
    FigureKey{.key = "p", .kind = KeyKind::Parameter, .name = "p"},
    FigureKey{.key = "zoom", .kind = KeyKind::Zoom, .name = "Zoom"},
    Option(Keyed(InMenu(Shown(Flag("projektor", Switch::Projektor, "Projektor"), "ProjectorAction",
                              "projektor")),
                 "Ctrl+Shift+B"),
           "--projector",
           "Die Fassung für den Projektor: breite Linien, große Punkte und Schrift, kräftige "
           "Farben."),
    Option(Keyed(InMenu(Shown(Flag("kegel", Switch::Kegel, "Kegel"), "ConeAction", "kegel")),
                 "Ctrl+Shift+K"),
           "--cone",
           "Den Kegel mit der Schnittebene und den Dandelin-Kugeln neben der Figur zeigen."),
    FigureKey{.key = "blick", .kind = KeyKind::View, .name = "Blick"},
    // The grids, which the text does not hold, each switching the other off.
    Excluding(Shown(Flag("", Switch::Gitter, "Gitter"), "S10", ""), Switch::FeinGitter),
    Excluding(Shown(Flag("", Switch::FeinGitter, "Feines Gitter"), "S16", ""), Switch::Gitter),
    // A task's prompt, goal, tolerance and whether values may be typed in.
    FigureKey{.key = "aufgabe", .kind = KeyKind::Prompt, .name = "Aufgabe"},
    FigureKey{.key = "ziel", .kind = KeyKind::Goal, .name = "Ziel"},
    FigureKey{.key = "toleranz", .kind = KeyKind::Tolerance, .name = "Toleranz"},
    FigureKey{.key = "eingabe", .kind = KeyKind::Input, .name = "Werte eingeben"},
};

// One row for each switch.
static_assert(std::count_if(Keys.begin(), Keys.end(), [](const FigureKey& k) {
                  // Raising SwitchCount for a new switch without adding its row stops the build
                  // here; KeyOf depends on that row.
                  return k.kind == KeyKind::Flag;
              }) == SwitchCount);

} // namespace

std::span<const FigureKey> FigureKeys() {
    return Keys;
}

const FigureKey& KeyOf(Switch which) {
    // The result is used without a test for the end, so the switch must have a row. The test of
    // the kind is needed because `which` starts as Leitlinie in rows of other kinds: without it
    // KeyOf(Switch::Leitlinie) would give the row "a".
    return *std::find_if(Keys.begin(), Keys.end(), [which](const FigureKey& k) {
        return k.kind == KeyKind::Flag && k.which == which;
    });
}

const FigureKey* KeyNamed(std::string_view key) {
    // The grids have an empty key, so an empty name would otherwise find the row of Gitter.
    if (key.empty()) return nullptr;
    const auto at =
        std::find_if(Keys.begin(), Keys.end(), [key](const FigureKey& k) { return k.key == key; });
    // An unknown name gives null, which ReadFigure turns into a notice instead of a failure.
    return at == Keys.end() ? nullptr : &*at;
}
