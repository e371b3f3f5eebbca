#pragma once

#include <string>
#include <vector>

// The ranges and start values of the applet's controls, read once from the applet script (the
// anomaly's range, start and the switches the script sets) and from the window's definition
// (the delay and step fields, which the script leaves alone). Every edition takes them from here.
struct AppletSettings {
    int AnomalyMinimum = 0; // degrees
    int AnomalyMaximum = 0;
    int AnomalyStart = 0;
    int StepMinimum = 0; // degrees or pixels per tick
    int StepMaximum = 20;
    int StepStart = 1;
    int DelayMinimum = 1; // milliseconds between ticks
    int DelayMaximum = 50;
    int DelayStart = 1;
    bool Directrix = false;    // "Leitlinie"
    bool PunktBewegen = false; // the simulation turns the anomaly instead of moving A
    bool Readouts = false;     // "Ergebnisse"
    bool Axes = false;
    bool Grid = false;
    bool FineGrid = false;
};

// The settings of applet `appletId` in `script` (UTF-8 lines). The anomaly bar "#1" takes its
// maximum, minimum, tick frequency and position from the four lines after it; the position
// lies within the range as the bar keeps it, and a minimum above the maximum leaves the range
// at the minimum. "#C1", "#C2", "#C3" switch the check boxes on, "#C1a", "#C2a" off; "#Sa",
// "#Sb" the axes on and off, "#G", "#U", "#M" the grids. A script without the section gives
// every range 0..0 but the fields' and every switch off.
AppletSettings ReadAppletSettings(const std::vector<std::string>& script, int appletId);
