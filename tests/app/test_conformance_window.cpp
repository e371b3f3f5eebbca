// The table of scenarios every edition of the applet must show (conformance.txt), run through
// the shown window with real events: the mouse on the paint box, the keys the learner types, the
// controls clicked and the timer's ticks. The checks read the session the window shows.
#include "app/finter.h"
#include "core/drag.h"
#include "tests/support/conformance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The window's paint box outside the maximised state.
constexpr QSize DesignArea(826, 661);

std::string Shown(QSize size) {
    return " (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")";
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
            if (w->frameGeometry().height() != c)
                std::cout << "[   NOTE   ] the window's outer height is "
                          << w->frameGeometry().height() << ", the table's " << c << '\n';
        } else if (v.name == "resize") {
            return resize(QSize(a, b));
        } else if (v.name == "press") {
            if (v.number(3, 0) > 0) return "a mouse press has no touch radius";
            // Not the primary one; the right button would open the context menu besides.
            button = c != 0 ? Qt::LeftButton : Qt::MiddleButton;
            at = QPoint(a, b);
            QTest::mousePress(box, button, {}, at);
        } else if (v.name == "move") {
            at = QPoint(a, b);
            QTest::mouseMove(box, at);
        } else if (v.name == "release") {
            QTest::mouseRelease(box, button, {}, at);
        } else if (v.name == "cancel") {
            key(Qt::Key_Escape);
        } else if (v.name == "select") {
            return select(a);
        } else if (v.name == "keystep") {
            return keyStep(a, b);
        } else if (v.name == "endrun") {
            // Any key but an arrow ends a run; without the focus the run ended when it left.
            if (box->hasFocus()) key(Qt::Key_Home);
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
        }
        return std::nullopt;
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
    // Into the drawing area backwards from the control after it, then back through the handles;
    // none is selected when Tab leaves the area.
    std::optional<std::string> select(int k) {
        tk::PaintBox* box = w->ui().PaintBox1;
        if (k == 0) {
            for (int i = 0; i < 8 && box->hasFocus() && w->selectedHandle() != 0; ++i)
                key(Qt::Key_Tab);
            if (w->selectedHandle() != 0) return "Tab does not leave the handles";
            return std::nullopt;
        }
        if (!box->hasFocus() || w->selectedHandle() == 0) w->ui().TB1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 8 && w->selectedHandle() != k; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
        if (w->selectedHandle() != k || !box->hasFocus())
            return "Tab and Shift+Tab do not reach handle " + std::to_string(k);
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
    std::optional<std::string> keyStep(int dx, int dy) {
        const int by = dx != 0 ? dx : dy;
        const int length = by < 0 ? -by : by;
        if ((dx != 0) == (dy != 0) || (length != KeyStepPixels && length != ShiftKeyStepPixels))
            return "an arrow key moves by " + std::to_string(KeyStepPixels) + " or, with Shift, " +
                   std::to_string(ShiftKeyStepPixels) + " pixels along one axis";
        EXPECT_TRUE(w->ui().PaintBox1->hasFocus()) << "the arrow key does not reach the drawing";
        const Qt::Key arrow = dx < 0   ? Qt::Key_Left
                              : dx > 0 ? Qt::Key_Right
                              : dy < 0 ? Qt::Key_Up
                                       : Qt::Key_Down;
        key(arrow, length == ShiftKeyStepPixels ? Qt::ShiftModifier : Qt::NoModifier);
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
        default: return "no control of the window shows this switch";
        }
        if (control != nullptr) {
            if (!control->isVisibleTo(w.get())) return "the control of this switch is hidden";
            control->click();
        }
        EXPECT_EQ(w->session().switchOn(which), on) << "the control did not switch";
        return std::nullopt;
    }

    std::unique_ptr<TFInter> w;
    std::unique_ptr<QSignalSpy> ticks;
    int ticked = 0;
    bool started = false;
    Qt::MouseButton button = Qt::LeftButton;
    QPoint at;
};

TEST(ConformanceWindow, EveryScenarioOfTheTable) {
    WindowFace face;
    RunConformance(QUIRINEL_CONFORMANCE, face);
}

} // namespace
