// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure_keys.h"

#include <string>
#include <vector>

// The applet the window carries, whose section of the script every edition reads.
inline constexpr int CarriedAppletId = 29;

// The ranges and start values of the applet's controls, read once from the applet script (the
// anomaly's range, start and the switches the script sets) and from the window's definition
// (the delay and step fields, which the script leaves alone). Every edition takes them from here.
struct AppletSettings {
    int AppletId = CarriedAppletId;
    int AnomalyMinimum = 0; // degrees
    int AnomalyMaximum = 0;
    int AnomalyStart = 0;
    int StepMinimum = 0; // degrees or pixels per tick
    int StepMaximum = 20;
    int StepStart = 1;
    int DelayMinimum = 1; // milliseconds between ticks
    int DelayMaximum = 50;
    int DelayStart = 1;
    // The switches the script sets: Leitlinie, Punkt bewegen, Ergebnisse, the axes and grids.
    SwitchSet Switches;
};

// The settings of applet `appletId` in `script` (UTF-8 lines), the one reader of the script's
// values. The commands of the section run up to a line "["; the lines a command reads (a
// caption, a height, a trackbar's numbers and name) are no commands even where they read like
// one. The anomaly bar "#1" takes its maximum, minimum, tick frequency and position from the
// four lines after it; the position lies within the range as the bar keeps it, and a minimum
// above the maximum leaves the range at the minimum. "#C1", "#C2", "#C3" switch the check boxes
// on, "#C1a", "#C2a" off; "#Sa", "#Sb" the axes on and off, "#G", "#U", "#M", "#D10", "#D16" the
// grids. A script without the section gives every range 0..0 but the fields' and every switch off.
AppletSettings ReadAppletSettings(const std::vector<std::string>& script, int appletId);

// The settings of the carried applet in the carried script, read once.
const AppletSettings& CarriedSettings();
