// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <optional>
#include <vector>

// The mouse rules of the handles. Mouse positions (x, y) are paint-box pixels of any size;
// a handle at square (px, py) lies at paint-box pixel (px + OffsetX, py).

// Number of the grab candidate O, tested before the entries of `Points`.
inline constexpr int CentreCandidate = 0;

// Both distances strictly below 5 pixels: a 9 x 9 box centred on the handle.
bool HitsHandle(const AppletState& s, Point handle, int x, int y);

// The last candidate hit by a press, in the order O (0), Points 1..PointCount, 10, 11, 12;
// empty when none is hit.
std::optional<int> PressedCandidate(const AppletState& s, int x, int y);

// Whether the pointer lies over O or one of Points 1..PointCount (the hand cursor).
bool HoversHandle(const AppletState& s, int x, int y);

// Moves candidate k to the mouse and recomputes the point that keeps the figure a conic centred
// on O: A or F1 put B above O with b^2 = |a^2 - e^2|; B keeps the kind of curve and puts F1 left
// of O, e^2 = a^2 - b^2 for an ellipse (b limited to a, and to where the rounded focus stays
// inside A) and e^2 = a^2 + b^2 for a hyperbola; the directrix handle puts A left of O with
// a^2 = |h| e and then B as a drag of A does. Other candidates move nothing. The
// dragged coordinate is limited to -CoordinateLimit..CoordinateLimit (numbers.h) like every
// computed one.
void ApplyDrag(AppletState& s, int k, int x, int y);

// The handles the keyboard selects, in Tab order: A, B, F1 and, while the directrix handle is a
// grab point (PointCount 4), the directrix handle.
std::vector<int> KeyboardHandles(const AppletState& s);
// Whether k is one of them; without building the list, since it is asked after every rendering.
bool IsKeyboardHandle(const AppletState& s, int k);

// Moves handle k by (dx, dy) square pixels from where it lies now, through exactly the rule of a
// drag to that place (ApplyDrag): A, F1 and the directrix handle follow x only, B y only.
void MoveHandleBy(AppletState& s, int k, int dx, int dy);

// Square pixels a handle moves per arrow key, without and with Shift.
inline constexpr int KeyStepPixels = 1;
inline constexpr int ShiftKeyStepPixels = 10;

// A run of key steps: arrow keys in a row on one handle with nothing else in between.
struct KeyRun {
    int handle = 0;
    std::optional<int> handlePointer; // square x the run has moved the directrix handle to
};

// One key step of handle k by (dx, dy) square pixels within the run; a step of another handle
// starts a new run. The directrix handle lies where A puts it, and A moves by about a quarter
// of the handle's step, so a step from the handle's place would often change nothing: within a
// run the keys move it as the pointer moves it in a drag, from where the run began by the sum
// of the run's steps. Gives whether A, B or F1 changed; when none did, the state is as before.
bool KeyStep(AppletState& s, KeyRun& run, int k, int dx, int dy);
