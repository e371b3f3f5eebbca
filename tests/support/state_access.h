// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/session.h"

// The one way for a test to write the applet state of a session, or of the session a window
// holds, where no verb reaches: a figure off every drag's rule, a hit candidate put back, a
// whole state to render. Everything else goes through the session's verbs.
struct SessionTestAccess {
    static AppletState& StateOf(Session& s) { return s.state_; }
    template <class Window> static AppletState& StateOf(Window& w) { return StateOf(w.session_); }
};

template <class Owner> AppletState& StateOf(Owner& owner) {
    return SessionTestAccess::StateOf(owner);
}
