// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/cone_gesture.h"
#include "applet/session.h"
#include "core/cone.h"
#include "drawing/cone_view.h"
#include "drawing/drawlist.h"

#include <optional>
#include <string>

// The view of the cone beside the figure of a session: its own picture, Width pixels wide and
// as high as the session's drawing area, with the direction it is seen from. A face that shows
// it records it anew whenever the session reports a new picture (record), so that the view
// follows every drag, key step, anomaly and simulation tick in the same frame; its legend
// follows "Ergebnisse", its directrices "Leitlinie". Dragging P in the view sets the session's
// anomaly. The direction is the session's (its figure text holds it); a turn sets it there.
// Positions are the view's own pixels.
class ConeViewer {
public:
    static constexpr int Width = 420;
    // An arrow key turns by KeyDegrees, with Shift three times that; a drag on anything but P
    // turns by DegreesPerPixel for each pixel from the press (to whole degrees); a press within
    // GrabRadius of P grabs it.
    static constexpr double KeyDegrees = ConeGesture::KeyDegrees;
    static constexpr double DegreesPerPixel = ConeGesture::DegreesPerPixel;
    static constexpr double GrabRadius = ConeGesture::GrabRadius;

    const DrawList& picture() const { return picture_; }
    ViewDirection direction() const { return direction_; }
    ViewBox box(const Session& s) const;
    // The legend's lines joined by line breaks, to follow the session's description; empty
    // without a cone.
    const std::string& description() const { return description_; }

    // Records the view of the session's figure from the session's direction.
    Changes record(const Session& s);
    Changes turn(Session& s, double azimuthBy, double elevationBy);
    // Left and right turn about the axis, up and down tilt; other keys are not taken.
    Session::KeyResult key(Session& s, Key which, bool shift);
    Changes press(const Session& s, int x, int y);
    Changes move(Session& s, int x, int y);
    Changes release();

private:
    ConeViewInput input(const Session& s) const;

    ViewDirection direction_;
    DrawList picture_;
    std::string description_;
    ConeGesture gesture_;
};

// The picture to export with the view of the cone beside it while "Kegel" is on: the view of
// the session's figure, from the session's direction, right of `picture`, which grows by its
// width. Without the switch the picture stays as it is.
void PutConeViewBeside(DrawList& picture, const Session& s);
