// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

ViewBox ConeViewer::box(const Session& s) const {
    return {0, 0, Width, std::max(s.area().AreaHeight, 0)};
}

ConeViewInput ConeViewer::input(const Session& s) const {
    return ConeViewOf(s.figure(), s.state().Tb1Value, s.view(), s.switchOn(Switch::Leitlinie),
                      s.switchOn(Switch::Ergebnisse));
}

Changes ConeViewer::record(const Session& s) {
    direction_ = s.view();
    const ConeViewInput in = input(s);
    const ViewBox b = box(s);
    picture_.clear();
    picture_.width = b.width;
    picture_.height = b.height;
    Recorder canvas(picture_);
    DrawConeView(canvas, b, in);
    std::string text;
    if (const auto scene = DandelinFor(in.kind, in.a, in.e, in.f1Side))
        for (const std::string& line : ConeLegend(*scene))
            text += (text.empty() ? "" : "\n") + line;
    Changes c = Changed::Picture;
    if (text != description_) {
        description_ = std::move(text);
        c |= Changed::Description;
    }
    return c;
}

Changes ConeViewer::turn(Session& s, double azimuthBy, double elevationBy) {
    const ViewDirection v = s.view();
    const Changes c = s.setView({v.azimuth + azimuthBy, v.elevation + elevationBy});
    return c == Changed::None ? c : c | record(s);
}

Session::KeyResult ConeViewer::key(Session& s, Key which, bool shift) {
    const double step = shift ? 3 * KeyDegrees : KeyDegrees;
    switch (which) {
    case Key::Left: return {turn(s, -step, 0), true};
    case Key::Right: return {turn(s, step, 0), true};
    case Key::Up: return {turn(s, 0, step), true};
    case Key::Down: return {turn(s, 0, -step), true};
    default: return {};
    }
}

Changes ConeViewer::press(const Session& s, int x, int y) {
    const auto p = ConePointAt(input(s), box(s), s.state().Tb1Value);
    holdsP_ = p && std::hypot(p->x - x, p->y - y) <= GrabRadius;
    pointer_ = {x, y};
    pressed_ = s.view();
    return Changed::None;
}

Changes ConeViewer::move(Session& s, int x, int y) {
    if (!holdsP_) return Changed::None;
    if (!*holdsP_) {
        const ViewDirection v = s.view();
        return turn(s, pressed_.azimuth - (x - pointer_.x) * DegreesPerPixel - v.azimuth,
                    pressed_.elevation + (y - pointer_.y) * DegreesPerPixel - v.elevation);
    }
    const auto nearest = NearestAnomaly(input(s), box(s), x, y);
    if (!nearest || nearest->degrees == s.state().Tb1Value) return Changed::None;
    const Changes c = s.setAnomaly(nearest->degrees);
    return c & Changed::Picture ? c | record(s) : c;
}

Changes ConeViewer::release() {
    holdsP_.reset();
    return Changed::None;
}

void PutConeViewBeside(DrawList& picture, const Session& s) {
    if (!s.switchOn(Switch::Kegel)) return;
    ConeViewer viewer;
    viewer.record(s);
    const DrawList& view = viewer.picture();
    const int dx = picture.width;
    const auto firstPoint = static_cast<std::uint32_t>(picture.points.size());
    const auto firstChar = static_cast<std::uint32_t>(picture.text.size());
    for (const Point& p : view.points) picture.points.push_back({p.x + dx, p.y});
    picture.text += view.text;
    for (DrawOp op : view.ops) {
        op.x1 += dx;
        op.x2 += dx;
        if (op.kind == DrawOpKind::Polyline || op.kind == DrawOpKind::Polygon)
            op.first += firstPoint;
        if (op.kind == DrawOpKind::Text) op.first += firstChar;
        picture.ops.push_back(op);
    }
    picture.width += view.width;
    picture.height = std::max(picture.height, view.height);
}
