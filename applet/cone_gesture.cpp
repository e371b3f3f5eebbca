// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_gesture.h"

#include "drawing/drawlist.h"

#include <cmath>

// Records the cone view as a picture with its legend, and turns keys and drags into wishes without
// changing a session. A drag runs through press(), any number of move() calls and release().
// press() keeps the pointer, the direction and whether P was grabbed, and move() measures from
// these rather than from the previous move, so rounding of a granted direction does not add up.
// One move() asks for a direction or an anomaly, not both.
std::string RecordConeView(DrawList& picture, const ConeViewInput& in, ViewBox box) {
    picture.clear();
    picture.width = box.width;
    picture.height = box.height;
    Recorder canvas(picture);
    DrawConeView(canvas, box, in);
    return ConeDescription(in);
}

std::string ConeDescription(const ConeViewInput& in) {
    std::string text;
    // Without a scene the text stays empty. The line break goes before every line but the first,
    // so none trails at the end.
    if (const auto scene = DandelinFor(in.kind, in.a, in.e, in.f1Side))
        for (const std::string& line : ConeLegend(*scene))
            text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::optional<ViewDirection> ConeGesture::key(ViewDirection from, Key which, bool shift) {
    // From azimuth 2, Left gives -3, or -13 with Shift: the result is neither wrapped nor limited
    // here.
    const double step = shift ? 3 * KeyDegrees : KeyDegrees;
    switch (which) {
    case Key::Left: return ViewDirection{from.azimuth - step, from.elevation};
    case Key::Right: return ViewDirection{from.azimuth + step, from.elevation};
    case Key::Up: return ViewDirection{from.azimuth, from.elevation + step};
    case Key::Down: return ViewDirection{from.azimuth, from.elevation - step};
    default: return std::nullopt;
    }
}

void ConeGesture::press(const ConeViewInput& in, ViewBox box, int x, int y) {
    const auto p = ConePointAt(in, box, in.anomaly);
    // If there is no P, holdsP_ becomes false rather than empty, so the press still starts a turn.
    // A distance of exactly GrabRadius grabs P.
    holdsP_ = p && std::hypot(p->x - x, p->y - y) <= GrabRadius;
    pointer_ = {x, y};
    pressed_ = in.view;
}

ConeWish ConeGesture::move(const ConeViewInput& in, ViewBox box, int x, int y) const {
    if (!holdsP_) return {};
    // Empty means no drag, false a turn, true a drag of P. When turning, x larger by 20 than at
    // the press lowers the azimuth by 10 degrees, and y larger by 20 raises the elevation by 10.
    if (!*holdsP_)
        return {ViewDirection{pressed_.azimuth - (x - pointer_.x) * DegreesPerPixel,
                              pressed_.elevation + (y - pointer_.y) * DegreesPerPixel},
                std::nullopt};
    const auto nearest = NearestAnomaly(in, box, x, y);
    // No wish while the nearest anomaly is the present one, so small pointer movements do not set
    // the same value again.
    if (!nearest || nearest->degrees == in.anomaly) return {};
    return {std::nullopt, nearest->degrees};
}
