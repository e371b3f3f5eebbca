// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/session.h"
#include "core/cone.h"
#include "drawing/cone_view.h"
#include "drawing/drawlist.h"

#include <optional>
#include <string>

// The view of the cone without the session: what it shows comes as a ConeViewInput, and what a
// key or a drag on it asks for (a new direction, or P at a new anomaly) goes back as a wish for
// the owner of the figure to grant. ConeViewer applies the wishes to its session; the page's
// cone module hands them to the applet's module.
struct ConeWish {
    std::optional<ViewDirection> view;
    std::optional<int> anomaly;
};

// The picture of the view of `in` in `box` into `picture` (cleared first), and the legend's
// lines joined by line breaks, empty without a cone.
std::string RecordConeView(DrawList& picture, const ConeViewInput& in, ViewBox box);
// The legend's lines of `in` joined by line breaks, as RecordConeView gives them, without a
// picture.
std::string ConeDescription(const ConeViewInput& in);

class ConeGesture {
public:
    // An arrow key turns by KeyDegrees, with Shift three times that; a drag on anything but P
    // turns by DegreesPerPixel for each pixel from the press (to whole degrees); a press within
    // GrabRadius of P grabs it.
    static constexpr double KeyDegrees = 5.0;
    static constexpr double DegreesPerPixel = 0.5;
    static constexpr double GrabRadius = 8.0;

    // Left and right turn about the axis, up and down tilt; other keys are not taken.
    static std::optional<ViewDirection> key(ViewDirection from, Key which, bool shift);
    void press(const ConeViewInput& in, ViewBox box, int x, int y);
    ConeWish move(const ConeViewInput& in, ViewBox box, int x, int y) const;
    void release() { holdsP_.reset(); }
    bool pressed() const { return holdsP_.has_value(); }

private:
    std::optional<bool> holdsP_; // during a drag: whether it carries P
    Point pointer_;              // of the press
    ViewDirection pressed_;      // the direction at the press
};
