// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings.h"

#include "core/applet29.h"
#include "core/numbers.h"
#include "core/script.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Lines each command of the applet script reads after it, as the window's interpreter reads
// them; every other line reads none.
int ArgumentLines(std::string_view command) {
    struct Entry {
        std::string_view command;
        int lines;
    };
    // A wrong count here would make ReadAppletSettings take an argument for a command or skip a
    // command.
    static constexpr Entry entries[] = {
        {"#H", 1},  {"#1", 5},   {"#2", 5},  {"#3", 5},  {"#4", 6},   {"#RX", 6},
        {"#R6", 1}, {"#13", 7},  {"#14", 2}, {"#10", 5}, {"#12", 5},  {"#15", 5},
        {"#5", 2},  {"#12S", 1}, {"#1S", 1}, {"#6", 1},  {"#7", 1},   {"#8", 1},
        {"#8b", 1}, {"#8c", 1},  {"#9", 1},  {"#11", 2}, {"#L5", 1},  {"#L6", 1},
        {"#L4", 1}, {"#L3", 1},  {"#L2", 1}, {"#L1", 1}, {"#L22", 9}, {"#R", 5},
    };
    for (const Entry& e : entries)
        if (e.command == command) return e.lines;
    return 0;
}

// The switch a command without arguments sets, and to what.
struct SwitchCommand {
    std::string_view command;
    Switch which;
    bool on;
};
// "#U" has two rows because it clears both grids, so a lookup must not stop at the first match.
constexpr SwitchCommand SwitchCommands[] = {
    {"#C1", Switch::Leitlinie, true},    {"#C1a", Switch::Leitlinie, false},
    {"#C2", Switch::PunktBewegen, true}, {"#C2a", Switch::PunktBewegen, false},
    {"#C3", Switch::Ergebnisse, true},   {"#Sa", Switch::Achsen, true},
    {"#Sb", Switch::Achsen, false},      {"#G", Switch::Gitter, true},
    {"#U", Switch::Gitter, false},       {"#U", Switch::FeinGitter, false},
    {"#M", Switch::FeinGitter, true},    {"#D10", Switch::Gitter, false},
    {"#D16", Switch::FeinGitter, false},
};

} // namespace

AppletSettings ReadAppletSettings(const std::vector<std::string>& script, int appletId) {
    AppletSettings s;
    s.AppletId = appletId;
    const std::size_t count = script.size();
    // A script that ends in the middle of a command gives 0 for the lines it lacks.
    const auto number = [&](std::size_t i) { return i < count ? TextToInt(script[i]) : 0; };
    // The first line of the section holds the panel flags.
    std::size_t i = static_cast<std::size_t>(SectionStart(script, appletId)) + 1;
    // Without the section the index is already past the end, so the loop does not run and the
    // defaults stay.
    while (i < count && script[i] != "[") {
        const std::string& command = script[i];
        if (command == "#1") {
            const int maximum = number(i + 1);
            s.AnomalyMinimum = number(i + 2);
            s.AnomalyMaximum = std::max(maximum, s.AnomalyMinimum);
            s.AnomalyStart = std::clamp(number(i + 4), s.AnomalyMinimum, s.AnomalyMaximum);
        }
        for (const SwitchCommand& c : SwitchCommands)
            if (c.command == command) {
                s.Switches.set(c.which, c.on);
                // Only switching on clears the excluded partner, so of two exclusive switches the
                // one set on last wins.
                if (c.on && KeyOf(c.which).excludes)
                    s.Switches.set(*KeyOf(c.which).excludes, false);
            }
        // Steps over the command and its arguments: "#1" moves six lines, an unknown command one.
        i += 1 + static_cast<std::size_t>(ArgumentLines(command));
    }
    return s;
}

const AppletSettings& CarriedSettings() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const AppletSettings settings = ReadAppletSettings(Applet29Script(), CarriedAppletId);
    return settings;
}
