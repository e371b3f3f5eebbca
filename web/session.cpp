/*
 * Turns the page's events into changes of one WebSession. StartSession has to come first, since it
 * sets the defaults and lets Neuwert fit the figure to the canvas. After that, handlers change the
 * state or the switches and call Darstellung where the picture has to follow. A press leaves the
 * grabbed candidate in CursorIndex and its offset in GrabOffset, which moves use until the
 * release.
 */
#include "web/session.h"

#include "core/drag.h"
#include "core/sim.h"

#include <algorithm>
#include <cstdint>

namespace {

// Squared distance in 64 bits: positions lie within +-1e9 pixels.
std::int64_t DistanceSquared(std::int64_t dx, std::int64_t dy) {
    // Two differences of up to 2e9 give at most 8e18, below the 64-bit limit of about 9.2e18; 32
    // bits would overflow.
    return dx * dx + dy * dy;
}

// The nearest of O and Points 1..PointCount to (x, y) within `radius`, the later one on a tie
// like the press rule; empty when none lies that near.
std::optional<int> NearestCandidate(const AppletState& s, int x, int y, int radius) {
    const Frame f = HandleFrame(s);
    const std::int64_t limit = DistanceSquared(radius, 0);
    std::optional<int> best;
    std::int64_t bestDistance = 0;
    const auto consider = [&](int k, Point p) {
        const std::int64_t d = DistanceSquared(f.SquareX(x) - p.x, std::int64_t{y} - p.y);
        // The radius itself still counts: with 10 the limit is 100, so an offset of (6, 8) hits.
        // The centre is considered first and so loses every tie.
        if (d <= limit && (!best || d <= bestDistance)) {
            best = k;
            bestDistance = d;
        }
    };
    consider(CentreCandidate, s.Centre);
    const int count = std::clamp(s.PointCount, 0, PointTableSize);
    for (int i = 1; i <= count; ++i) consider(i, s.Points[i]);
    return best;
}

Point CandidatePoint(const AppletState& s, int k) {
    return k == CentreCandidate ? s.Centre : s.Points[k];
}

int Saturated(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

void StartSession(WebSession& w, int width, int height, int pageHeight) {
    w.State = AppletState{};
    w.State.AppletId = 29;
    w.State.SimStep = 1;
    w.State.Tb1Value = AnomalyStart;
    w.Switches = {false, true};
    w.Cb2Checked = false;
    Neuwert(w, width, height, pageHeight);
}

void Neuwert(WebSession& w, int width, int height, int pageHeight) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    w.Area = {width, height, width, height, std::max(pageHeight, 0)};
    w.State.SimRunning = false;
    w.State.Dragging = false;
    w.Run = {};
    SetUpFigure(w.State, width, height);
    Darstellung(w);
}

void Darstellung(WebSession& w) {
    // The order matters: the figure is derived from this frame, and storing and drawing take both.
    const Frame frame = MakeFrame(w.Area, w.State.ViewScale);
    w.Figure = DeriveFigure(w.State, frame, w.Switches.Cb1Checked);
    StoreForHandlers(w.State, frame, w.Figure);
    DrawPicture(w.Picture, w.State, frame, w.Figure, w.Switches);
}

int PB1MD(WebSession& w, int button, int x, int y, int grabRadius) {
    std::optional<int> hit = PressedCandidate(w.State, x, y);
    w.GrabOffset = {};
    w.Run = {};
    if (!hit && grabRadius > 0) {
        hit = NearestCandidate(w.State, x, y, grabRadius);
        if (hit) {
            const Point at = HandleFrame(w.State).ToCanvas(CandidatePoint(w.State, *hit));
            // Keeps the handle from jumping to the pointer: grabbed at x 100 with the handle at
            // 105, the offset is 5, and a move to 130 drags it to 135.
            w.GrabOffset = {at.x - x, at.y - y};
        }
    }
    if (hit) w.State.CursorIndex = *hit;
    // Another button still selects the candidate it hits, but starts no drag and redraws nothing.
    if (button != 0) return hit.value_or(-1);
    if (hit)
        w.State.Dragging = true;
    else
        Darstellung(w);
    return hit.value_or(-1);
}

int PB1MM(WebSession& w, int x, int y) {
    if (!w.State.Dragging) return HoversHandle(w.State, x, y) ? 1 : 0;
    // Added in 64 bits and then clamped, as the sum could overflow an int near its limits.
    ApplyDrag(w.State, w.State.CursorIndex, Saturated(std::int64_t{x} + w.GrabOffset.x),
              Saturated(std::int64_t{y} + w.GrabOffset.y));
    Darstellung(w);
    return 2;
}

void PB1MU(WebSession& w) {
    w.State.Dragging = false;
    w.GrabOffset = {};
}

void SimulationStep(WebSession& w) {
    w.Run = {};
    if (w.Cb2Checked)
        w.State.Tb1Value =
            std::clamp(NextAnomaly(w.State.Tb1Value, w.State.SimStep, AnomalyMaximum),
                       AnomalyMinimum, AnomalyMaximum);
    else
        PointModeStep(w.State, w.Area.BoxWidth);
}

void Timer1Timer(WebSession& w) {
    SimulationStep(w);
    Darstellung(w);
}

bool SetAnomaly(WebSession& w, int value) {
    value = std::clamp(value, AnomalyMinimum, AnomalyMaximum);
    // Compared after clamping, so a value beyond the maximum changes nothing when the maximum is
    // already set.
    if (value == w.State.Tb1Value) return false;
    w.State.Tb1Value = value;
    Darstellung(w);
    return true;
}

void SetStep(WebSession& w, int step) {
    // Needs no redraw; the next SimulationStep reads it.
    w.State.SimStep = std::clamp(step, StepMinimum, StepMaximum);
}

void SetSwitch(WebSession& w, WebSwitch which, bool on) {
    w.Run = {};
    switch (which) {
    case WebSwitch::Leitlinie: w.Switches.Cb1Checked = on; break;
    case WebSwitch::PunktBewegen: w.Cb2Checked = on; break;
    case WebSwitch::Ergebnisse: w.Switches.Cb3Checked = on; break;
    }
    Darstellung(w);
}

void ToggleAxes(WebSession& w) {
    w.State.ShowAxes = !w.State.ShowAxes;
    Darstellung(w);
}

void KeyMove(WebSession& w, int k, int dx, int dy) {
    // Run carries over from key to key until a press, a simulation step, a switch or Neuwert
    // clears it.
    if (KeyStep(w.State, w.Run, k, dx, dy)) Darstellung(w);
}
