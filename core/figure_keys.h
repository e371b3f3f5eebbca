// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

struct AppletSettings;
struct FigureValues;

// The switches of the applet.
enum class Switch {
    Leitlinie,
    PunktBewegen, // the simulation turns the anomaly instead of moving A
    Ergebnisse,
    Achsen,
    Gitter,
    FeinGitter,
    Probe,
    // The overlays.
    Gleichung,
    Asymptoten,
    Tangente,
    Scheitelkreise,
    // The projector's look of the picture.
    Projektor,
    Kegel, // the view of the cone beside the figure
};
inline constexpr std::size_t SwitchCount = 13;

// Which switches are on.
class SwitchSet {
public:
    bool operator[](Switch which) const { return bits_[Index(which)]; }
    void set(Switch which, bool on) { bits_[Index(which)] = on; }
    friend bool operator==(const SwitchSet&, const SwitchSet&) = default;

private:
    static std::size_t Index(Switch which) { return static_cast<std::size_t>(which); }
    std::bitset<SwitchCount> bits_;
};

// What the value of a key is.
enum class KeyKind {
    Length,    // a, b, e: axis units with a decimal comma
    Shape,     // art: ellipse or hyperbel
    Number,    // a whole number within the settings' range
    Flag,      // a switch: its `off` or `on` word
    Form,      // form: mitte (by the centre O) or leitlinie (by focus and directrix)
    Ratio,     // eps: the numerical eccentricity of the form by focus and directrix
    Parameter, // p: its semi-latus rectum in axis units
    // A task's keys (task.h):
    Prompt,    // aufgabe: the prompt, percent-encoded UTF-8
    Goal,      // ziel: the conditions
    Tolerance, // toleranz: the tolerance of the ":" conditions
    Input,     // eingabe: whether "Werte eingeben" stays available, 0 or 1
    View,      // blick: the direction the cone is seen from, whole degrees AZIMUT,HÖHE
    Zoom,      // zoom: the zoom of the form by focus and directrix, a factor with a decimal comma
};

// One key of the figure text or one switch; a switch with every name the faces know it by, empty
// where a face does not offer it.
struct FigureKey {
    std::string_view key = {}; // in the figure text; empty for a switch the text does not hold
    KeyKind kind = KeyKind::Flag;
    Switch which = Switch::Leitlinie;     // Flag
    int FigureValues::*value = nullptr;   // Number: the member of the figure
    int AppletSettings::*least = nullptr; // Number: its range and start in the settings
    int AppletSettings::*most = nullptr;
    int AppletSettings::*start = nullptr;
    std::string_view off = "0"; // Flag: the words of the text
    std::string_view on = "1";
    std::string_view name = {}; // German, as the controls show it
    // Flag: the switch it turns off when it goes on.
    std::optional<Switch> excludes = std::nullopt;
    // Flag: the window's control, the object name of its check box, tool button or action; an
    // action of the "Anzeigen" menu when `inMenu`.
    std::string_view window = {};
    bool inMenu = false;
    // Flag: the key that toggles the switch in every face, in Qt's portable form ("Ctrl+Shift+B");
    // empty where only the control does.
    std::string_view keys = {};
    std::string_view page = {}; // Flag: the id of the page's element
    // Flag: the command-line option that sets the switch to `flagSets`, and its help text.
    std::string_view flag = {};
    bool flagSets = true;
    std::string_view flagHelp = {};
};

// Every key in the order of the canonical text, then the switches the text does not hold.
std::span<const FigureKey> FigureKeys();

// The row of a switch.
const FigureKey& KeyOf(Switch which);

// The row of a key of the text, by its name.
const FigureKey* KeyNamed(std::string_view key);
