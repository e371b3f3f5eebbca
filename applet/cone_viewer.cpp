// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_viewer.h"

#include <algorithm>

// Keeps a recorded cone picture and its legend in step with a session. Keys, turns and drags go to
// the session first, and the view is recorded again only if the session reports a change, so that
// it shows what the session accepted and not what was asked for. The state of a drag lies in the
// ConeGesture, between press() and release(). Until record() has run once, the picture and the
// description hold nothing recorded. A negative area height counts as 0.
ViewBox ConeViewer::box(const Session& s) const {
    return {0, 0, Width, std::max(s.area().AreaHeight, 0)};
}

ConeViewInput ConeViewer::input(const Session& s) const {
    return ConeViewOf(s.figure(), s.state().Tb1Value, s.view(), s.switchOn(Switch::Leitlinie),
                      s.switchOn(Switch::Ergebnisse));
}

Changes ConeViewer::record(const Session& s) {
    direction_ = s.view();
    std::string text = RecordConeView(picture_, input(s), box(s));
    Changes c = Changed::Picture;
    // The picture is always reported, the description only when its text differs. A turn alone
    // does not change it, as ConeDescription() uses neither the direction nor the anomaly.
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
    const std::optional<ViewDirection> to = ConeGesture::key(s.view(), which, shift);
    if (!to) return {};
    const Changes c = s.setView(*to);
    // An arrow key returns true even if the session's direction did not change; other keys have
    // already left with the default result.
    return {c == Changed::None ? c : c | record(s), true};
}

Changes ConeViewer::press(const Session& s, int x, int y) {
    gesture_.press(input(s), box(s), x, y);
    return Changed::None;
}

Changes ConeViewer::move(Session& s, int x, int y) {
    const ConeWish wish = gesture_.move(input(s), box(s), x, y);
    if (wish.view) {
        const Changes c = s.setView(*wish.view);
        return c == Changed::None ? c : c | record(s);
    }
    if (!wish.anomaly) return Changed::None;
    const Changes c = s.setAnomaly(*wish.anomaly);
    // A change that does not touch the picture is passed on without recording the view again.
    return c & Changed::Picture ? c | record(s) : c;
}

Changes ConeViewer::release() {
    gesture_.release();
    return Changed::None;
}

void PutConeViewBeside(DrawList& picture, const Session& s) {
    if (!s.switchOn(Switch::Kegel)) return;
    // A viewer of its own is recorded here, so the export neither depends on nor alters one that
    // is on show.
    ConeViewer viewer;
    viewer.record(s);
    AppendBeside(picture, viewer.picture());
}
