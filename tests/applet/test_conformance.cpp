// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of scenarios every edition of the applet must show (conformance.txt), run against
// the session; the same source runs natively and under node.
#include "applet/session.h"
#include "tests/support/conformance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The session itself: every verb is one call, and where a platform would move the focus on (a
// Tab the drawing does not take), the next.
class SessionFace : public ConformanceFace {
public:
    void fresh() override { s = Session(); }
    const Session& session() const override { return s; }
    std::optional<std::string> act(const Verb& v) override {
        const int a = v.number(0), b = v.number(1), c = v.number(2);
        if (v.name == "start") {
            s.start({a, b, a, b, c});
        } else if (v.name == "resize") {
            s.resize({a, b, a, b, c});
        } else if (v.name == "fullscreen") {
            // The drawing alone on the screen is a new size for the session, as is leaving it.
            const int d = v.number(3);
            s.resize({b, c, b, c, d});
        } else if (v.name == "press") {
            const Pointer kind = PointerOf(v);
            s.press(a, b, !v.has("secondary"), kind, kind == Pointer::Touch ? TableTouchRadius : 0);
        } else if (v.name == "move") {
            s.move(a, b);
        } else if (v.name == "release") {
            s.release();
        } else if (v.name == "key") {
            typed(KeyNamed(v.words.at(0)), v.has("shift"));
        } else if (v.name == "focusin") {
            s.focusIn(v.has("back") ? FocusIn::Backward : FocusIn::Forward);
        } else if (v.name == "focusout") {
            if (v.has("other")) {
                s.focusOut(FocusOut::Other);
            } else if (typed(Key::Tab, v.has("shift"))) {
                return "Tab stays in the drawing";
            }
        } else if (v.name == "undo") {
            s.undo();
        } else if (v.name == "redo") {
            s.redo();
        } else if (v.name == "reset") {
            s.reset();
        } else if (v.name == "step") {
            s.setStep(a);
        } else if (v.name == "running") {
            s.setRunning(a != 0);
        } else if (v.name == "tick") {
            s.tick();
        } else if (v.name == "switch") {
            s.setSwitch(v.which, a != 0);
        } else if (v.name == "setanomaly") {
            s.setAnomaly(a);
        } else if (v.name == "figure") {
            s.openFigure(v.text);
        } else if (v.name == "path") {
            s.openPathTask(a - 1);
        } else if (v.name == "restart") {
            s.restartTask();
        } else if (v.name == "form") {
            s.setForm(v.words.at(0) == "leitlinie");
        } else if (v.name == "turn") {
            // A drag on the view of the cone, as a face owns it beside the session.
            ConeViewer view;
            view.press(s, TurnPressX, TurnPressY);
            view.move(s, TurnPressX - 2 * a, TurnPressY + 2 * b);
            view.release();
        } else if (v.name == "eps") {
            std::string value = v.text;
            std::replace(value.begin(), value.end(), ',', '.');
            s.setEps(std::stod(value));
        }
        return std::nullopt;
    }

private:
    // A key to the drawing; a Tab it does not take moves the focus on. Whether it was taken.
    bool typed(Key key, bool shift) {
        const bool taken = s.key(key, shift).taken;
        if (key == Key::Tab && !taken) s.focusOut(FocusOut::Tab);
        return taken;
    }

    Session s;
};

TEST(Conformance, EveryScenarioOfTheTable) {
    SessionFace face;
    RunConformance(QUIRINEL_CONFORMANCE, face, std::getenv("QUIRINEL_CONFORMANCE_RECORD"));
}

} // namespace
