// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of scenarios every edition of the applet must show (conformance.txt), run through
// the shown window with real events: the mouse on the paint box, the keys the learner types, the
// controls clicked and the timer's ticks. The checks read the session the window shows.
#include "app/cone_panel.h"
#include "app/finter.h"
#include "app/task_panel.h"
#include "tests/support/conformance.h"

#include <QAction>
#include <QPushButton>
#include <QSlider>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The window's paint box outside the maximised state.
constexpr QSize DesignArea(826, 661);

std::string Shown(QSize size) {
    return " (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")";
}

// The key a learner types for a name of the table.
Qt::Key QtKey(const std::string& name) {
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},     {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},   {"Tab", Qt::Key_Tab},         {"Escape", Qt::Key_Escape},
        {"Shift", Qt::Key_Shift}, {"Control", Qt::Key_Control}, {"Alt", Qt::Key_Alt},
        {"Meta", Qt::Key_Meta},   {"Enter", Qt::Key_Return},    {"Home", Qt::Key_Home}};
    for (const auto& [n, k] : keys)
        if (name == n) return k;
    ADD_FAILURE() << "no key named " << name;
    return Qt::Key_unknown;
}

class WindowFace : public ConformanceFace {
public:
    ~WindowFace() override { close(); }
    void fresh() override {
        close();
        w = std::make_unique<TFInter>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ticks = std::make_unique<QSignalSpy>(w->ui().Timer1, &tk::Timer::tick);
        ticked = 0;
        started = false;
    }
    const Session& session() const override { return w->session(); }
    std::vector<DeclaredSkip> skips() const override {
        return {{"a finger grabs within its radius, a mouse and a pen only the box",
                 "press 169 331 pen", "Qt's tests have no pen to press with"}};
    }

    std::optional<std::string> act(const Verb& v) override {
        tk::PaintBox* box = w->ui().PaintBox1;
        const int a = v.number(0), b = v.number(1), c = v.number(2);
        const std::string size = std::to_string(a) + " x " + std::to_string(b);
        if (v.name == "start") {
            // The window sets the figure up once, at its design size, when it is first shown.
            if (started) return "the window sets the figure up only when it is first shown";
            started = true;
            if (box->size() != QSize(a, b) || w->ui().P12->size() != QSize(a, b))
                return "the window shows its paint box only at its design size" +
                       Shown(box->size()) + ", not at " + size;
            // The outer height comes with the platform's frame; it bounds only the hyperbola's
            // trace, so a figure that differs by it fails a digest rather than passing unseen.
            // Without the menu bar, which the window's figure leaves out of its outer height.
            const int outer = w->frameGeometry().height() - w->menuBar()->height();
            if (outer != c)
                std::cout << "[   NOTE   ] the window's outer height is " << outer
                          << ", the table's " << c << '\n';
        } else if (v.name == "resize") {
            return resize(QSize(a, b));
        } else if (v.name == "fullscreen") {
            // F11 takes the screen, whatever size it has, or leaves it for the size it had.
            key(Qt::Key_F11);
            const bool on = a == 1;
            QWidget* panel = w->ui().P12;
            if (!QTest::qWaitFor(
                    [&] {
                        return bool(w->windowState() & Qt::WindowFullScreen) == on &&
                               (panel->size() == DesignArea) == !on;
                    },
                    5000))
                return std::string("F11 did not ") + (on ? "take" : "leave") + " the screen" +
                       Shown(panel->size());
        } else if (v.name == "press") {
            if (PointerOf(v) == Pointer::Pen) return "no pen to press with";
            finger = PointerOf(v) == Pointer::Touch;
            // Not the primary one; the right button would open the context menu besides.
            button = v.has("secondary") ? Qt::MiddleButton : Qt::LeftButton;
            at = QPoint(a, b);
            if (finger)
                QTest::touchEvent(box, touchScreen()).press(0, at, box);
            else
                QTest::mousePress(box, button, {}, at);
        } else if (v.name == "move") {
            at = QPoint(a, b);
            if (finger)
                QTest::touchEvent(box, touchScreen()).move(0, at, box);
            else
                QTest::mouseMove(box, at);
        } else if (v.name == "release") {
            if (finger)
                QTest::touchEvent(box, touchScreen()).release(0, at, box);
            else
                QTest::mouseRelease(box, button, {}, at);
        } else if (v.name == "key") {
            key(QtKey(v.words.at(0)), v.has("shift") ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (v.name == "focusin") {
            return focusIn(v.has("back"));
        } else if (v.name == "focusout") {
            return focusOut(v);
        } else if (v.name == "undo") {
            key(Qt::Key_Z, Qt::ControlModifier);
        } else if (v.name == "redo") {
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (v.name == "reset") {
            key(Qt::Key_R, Qt::ControlModifier);
        } else if (v.name == "step") {
            w->ui().rx2->setValue(a);
        } else if (v.name == "running") {
            if (w->state().SimRunning != (a != 0)) w->ui().D2->click();
            EXPECT_EQ(w->state().SimRunning, a != 0) << "the button Simulation did not switch";
        } else if (v.name == "tick") {
            // The timer ticks only here: a tick of its own would make the figures differ.
            EXPECT_EQ(ticks->count(), ticked) << "the timer ticked by itself";
            emit w->ui().Timer1->tick();
            ticked = ticks->count();
        } else if (v.name == "switch") {
            return setSwitch(v.which, a != 0);
        } else if (v.name == "setanomaly") {
            w->ui().TB1->setValue(a);
        } else if (v.name == "figure") {
            return paste(v.text);
        } else if (v.name == "path") {
            return path(a);
        } else if (v.name == "restart") {
            if (!w->taskPanel()->isVisible()) return "no task panel shows";
            QTest::mouseClick(w->taskPanel()->restartButton(), Qt::LeftButton);
        } else if (v.name == "form") {
            // The choice in the submenu "Form" of the drawing's context menu.
            const bool directrix = v.words.at(0) == "leitlinie";
            for (QAction* choice : w->formMenu()->actions())
                if (choice->text() == (directrix ? "Leitlinie" : "Mittelpunkt")) choice->trigger();
            EXPECT_EQ(w->session().familyForm(), directrix) << "the form did not switch";
        } else if (v.name == "turn") {
            ConePanel* panel = w->conePanel();
            if (panel == nullptr || !panel->isVisible()) return "no view of the cone shows";
            const QPoint from(TurnPressX, TurnPressY), to(TurnPressX - 2 * a, TurnPressY + 2 * b);
            QTest::mousePress(panel, Qt::LeftButton, {}, from);
            QTest::mouseMove(panel, to);
            QTest::mouseRelease(panel, Qt::LeftButton, {}, to);
        } else if (v.name == "eps") {
            // The slider "ε" moved to the value, in thousandths.
            std::string value = v.text;
            std::replace(value.begin(), value.end(), ',', '.');
            if (!w->epsSlider()->isVisible()) return "no slider of ε shows";
            w->epsSlider()->setValue(static_cast<int>(std::lround(std::stod(value) * 1000)));
        }
        return std::nullopt;
    }
    // What the window's view of the cone shows, empty while it shows none.
    std::string coneLegend() const override {
        const ConePanel* panel = w->conePanel();
        return panel && panel->isVisible() ? JoinedLines(panel->viewer().description()) : "";
    }

private:
    void close() {
        if (!w) return;
        w->ui().Timer1->setInterval(0);
        ticks.reset();
        w.reset();
    }
    // A key as typed: to the widget with the focus; shortcuts act only in the active window.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w.get(), k, modifiers);
    }
    // The text on the clipboard, pasted by Ctrl+V on the drawing area; the message of a text
    // the reader refuses is closed, and the window is active again for the next shortcut.
    std::optional<std::string> paste(const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        w->ui().PaintBox1->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_V, Qt::ControlModifier);
        if (auto* box = w->findChild<QMessageBox*>(QStringLiteral("FigureMessage"))) {
            delete box;
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w.get())) return "the window stays inactive";
        }
        return std::nullopt;
    }
    // Task n of the learning path: "Lernpfad" opens the first one not yet solved, and the
    // panel's "Zurück" and "Weiter" go to the n-th.
    std::optional<std::string> path(int n) {
        w->learningPathAction()->trigger();
        TaskPanel* panel = w->taskPanel();
        if (!panel->isVisible()) return "no task panel shows";
        while (w->session().pathIndex() > 0 && panel->backButton()->isEnabled())
            QTest::mouseClick(panel->backButton(), Qt::LeftButton);
        while (w->session().pathIndex() + 1 < n && panel->nextButton()->isEnabled())
            QTest::mouseClick(panel->nextButton(), Qt::LeftButton);
        if (w->session().pathIndex() != n - 1) return "the path has no task " + std::to_string(n);
        return std::nullopt;
    }
    // The control before (after) the drawing area in the order of Tab.
    QWidget* neighbour(bool after) const {
        QWidget* box = w->ui().PaintBox1;
        for (QWidget* next = after ? box->nextInFocusChain() : box->previousInFocusChain();
             next != box; next = after ? next->nextInFocusChain() : next->previousInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w.get()) &&
                next->isEnabled())
                return next;
        return nullptr;
    }
    // Into the drawing area by Tab from the control before it, or by Shift+Tab from the one after.
    std::optional<std::string> focusIn(bool back) {
        QWidget* from = neighbour(back);
        if (from == nullptr) return "no control next to the drawing area takes the focus";
        from->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        if (!w->ui().PaintBox1->hasFocus()) return "Tab does not reach the drawing area";
        return std::nullopt;
    }
    // Out of the drawing area by Tab (Shift+Tab), or by a click on the step's field.
    std::optional<std::string> focusOut(const Verb& v) {
        if (v.has("other")) {
            QWidget* field = w->ui().rx2;
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        } else {
            key(Qt::Key_Tab, v.has("shift") ? Qt::ShiftModifier : Qt::NoModifier);
        }
        if (w->ui().PaintBox1->hasFocus()) return "the focus stays in the drawing area";
        return std::nullopt;
    }
    // The window's size changes only by maximising and restoring: the start's size restores it,
    // any other maximises it to whatever size the screen gives, so that the table checks after
    // a new size only what holds at every size.
    std::optional<std::string> resize(QSize area) {
        const bool restore = area == DesignArea;
        w->setWindowState(restore ? Qt::WindowNoState : Qt::WindowMaximized);
        QWidget* panel = w->ui().P12;
        if (!QTest::qWaitFor([&] { return (panel->size() == DesignArea) == restore; }, 5000))
            return "the window's paint box stays" + Shown(panel->size());
        if (!QTest::qWaitForWindowActive(w.get())) return "the window stays inactive";
        return std::nullopt;
    }
    std::optional<std::string> setSwitch(Switch which, bool on) {
        if (w->session().switchOn(which) == on) return std::nullopt;
        const FInterUi& u = w->ui();
        QAbstractButton* control = nullptr;
        switch (which) {
        case Switch::Leitlinie: control = u.CB1; break;
        case Switch::PunktBewegen: control = u.CB2; break;
        case Switch::Ergebnisse: control = u.CB3; break;
        case Switch::Achsen: control = u.S14; break;
        case Switch::Gitter: control = u.S10; break;
        case Switch::FeinGitter: control = u.S16; break;
        case Switch::Probe: key(Qt::Key_K, Qt::ControlModifier); break;
        case Switch::Projektor: key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier); break;
        case Switch::Kegel: key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier); break;
        default: return "no control of the window shows this switch";
        }
        if (control != nullptr) {
            if (!control->isVisibleTo(w.get())) return "the control of this switch is hidden";
            control->click();
        }
        EXPECT_EQ(w->session().switchOn(which), on) << "the control did not switch";
        return std::nullopt;
    }

    // A touch screen for the finger's presses, which Qt hands on to the paint box as mouse events.
    static QPointingDevice* touchScreen() {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }

    std::unique_ptr<TFInter> w;
    std::unique_ptr<QSignalSpy> ticks;
    int ticked = 0;
    bool started = false;
    Qt::MouseButton button = Qt::LeftButton;
    bool finger = false;
    QPoint at;
};

TEST(ConformanceWindow, EveryScenarioOfTheTable) {
    WindowFace face;
    RunConformance(QUIRINEL_CONFORMANCE, face);
}

} // namespace
