// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's choice of the form and the zoom of the form by focus and directrix, driven by
// real events: the context menu, the shortcuts and the wheel.
#include "app/finter.h"
#include "tests/support/pixels.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr QRgb CurveBlue = qRgb(0, 0, 255);

class FamilyWindow : public ActiveWindow {
protected:
    // Opens the drawing's context menu and triggers the entry `text` of its submenu "Form".
    void chooseInFormMenu(const QString& text) {
        QTimer poll;
        bool found = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            poll.stop();
            for (QAction* action : menu->actions())
                if (action->menu() && action->text() == QStringLiteral("Form"))
                    for (QAction* choice : action->menu()->actions())
                        if (choice->text() == text) {
                            found = true;
                            choice->trigger();
                        }
            menu->close();
        });
        poll.start(10);
        const QPoint at(600, 500);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->ui().PaintBox1->mapToGlobal(at));
        QApplication::sendEvent(w->ui().PaintBox1, &event);
        w->activateWindow(); // shortcuts need the window active again
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(found) << text.toStdString();
    }
    void wheel(int eighths) {
        const QPointF at(400, 300);
        QWheelEvent event(at, w->ui().PaintBox1->mapToGlobal(at), {}, {0, eighths}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->ui().PaintBox1, &event);
    }
    QAction* action(const char* name) const { return w->findChild<QAction*>(QLatin1String(name)); }
    // Whether the curve's blue lies within a pixel of (x, y).
    bool curveNear(double x, double y) const {
        const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(w->offscreen(), cx + dx, cy + dy) == CurveBlue) return true;
        return false;
    }
};

// The choice switches the form; the zoom acts only in the form by focus and directrix; undo
// takes the switch back to the very picture of the start.
TEST_F(FamilyWindow, FormChoiceFromTheContextMenuAndUndo) {
    const QImage start = w->offscreen().copy();
    EXPECT_TRUE(action("CentreFormAction")->isChecked());
    for (const char* name : {"ZoomOutAction", "ZoomInAction", "FitViewAction"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // In the centre form the zoom's keys and the wheel change nothing.
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_0, Qt::ControlModifier);
    wheel(120);
    EXPECT_TRUE(w->offscreen() == start);

    // From the centre form: F = F1, ε = e / a, p = b² / a of the same curve.
    const ConicQuantities q = w->session().figure().quantities;
    chooseInFormMenu(QStringLiteral("Leitlinie"));
    ASSERT_TRUE(w->session().familyForm());
    EXPECT_TRUE(action("DirectrixFormAction")->isChecked());
    for (const char* name : {"ZoomOutAction", "ZoomInAction", "FitViewAction"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    const double b2 = q.semiAxisA * q.semiAxisA - q.eccentricity * q.eccentricity;
    EXPECT_NEAR(w->session().family()->eps, q.eccentricity / q.semiAxisA, 1e-9);
    EXPECT_NEAR(w->session().family()->p, b2 / q.semiAxisA, 1e-9);
    EXPECT_FALSE(w->offscreen() == start);

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(w->session().familyForm());
    EXPECT_TRUE(action("CentreFormAction")->isChecked());
    EXPECT_FALSE(action("FitViewAction")->isEnabled());
    EXPECT_TRUE(w->offscreen() == start);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->session().familyForm());
    chooseInFormMenu(QStringLiteral("Mittelpunkt"));
    EXPECT_FALSE(w->session().familyForm());
}

// The parabola ε = 1, p = 2: the end (0, p) of its latus rectum lies p·50·zoom pixels above F.
// "+", "−", the wheel and "Einpassen" move it there, each by its factor about the fixed F.
TEST_F(FamilyWindow, ZoomByKeysWheelAndFit) {
    ASSERT_TRUE(w->takeFigureText("form=leitlinie&eps=1&p=2").error.empty());
    ASSERT_TRUE(w->session().familyForm());
    EXPECT_TRUE(action("DirectrixFormAction")->isChecked());
    const RealPoint f = w->session().familyView().focus;
    const auto latusEndAt = [&](double zoom) { return curveNear(f.x, f.y - 2.0 * 50.0 * zoom); };
    ASSERT_TRUE(latusEndAt(1.0));

    struct Case {
        const char* what;
        std::function<void()> act;
        double zoom;
    };
    const Case cases[] = {
        {"Ctrl++", [&] { key(Qt::Key_Plus, Qt::ControlModifier); }, 1.25},
        {"Ctrl+-", [&] { key(Qt::Key_Minus, Qt::ControlModifier); }, 1.0},
        {"wheel down", [&] { wheel(-120); }, 0.8},
        {"wheel up twice", [&] { wheel(240); }, 1.25},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_NEAR(w->session().familyView().zoom, c.zoom, 1e-9) << c.what;
        EXPECT_TRUE(latusEndAt(c.zoom)) << c.what;
        EXPECT_FALSE(latusEndAt(c.zoom * 1.25)) << c.what;
        EXPECT_EQ(w->session().familyView().focus.x, f.x) << c.what;
    }

    // "Einpassen": F, S (q = p / 2 = 1 from F) and L (d = p = 2 from F) inside the drawing with
    // the margin, and no smaller zoom than needed: at 1,25 times it L would leave the margin or
    // the zoom reaches its top.
    key(Qt::Key_0, Qt::ControlModifier);
    const double zoom = w->session().familyView().zoom;
    // The parabola's point at y = 0,5: x = (y² - p²) / (2p) = -0,9375.
    EXPECT_TRUE(curveNear(f.x - 0.9375 * 50.0 * zoom, f.y - 0.5 * 50.0 * zoom));
    EXPECT_GE(f.x - 2.0 * 50.0 * zoom, 40.0 - 1e-6);
    EXPECT_LT(f.x - 2.0 * 50.0 * zoom * 1.25, 40.0);
}

// The slider "ε": hidden in the centre form, where the column stays as it was; in this form it
// shows ε and sets it by its keys keeping S (q = p / (1 + ε) from F), L following at p / ε; it
// follows a drag of S and undo.
TEST_F(FamilyWindow, EpsSliderSetsEpsKeepingTheVertexAndFollowsTheFigure) {
    QSlider* slider = w->epsSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->isHidden() || !slider->isVisibleTo(w.get()));
    const auto descriptionTop = [&] { return w->ui().M2->mapTo(w.get(), QPoint()).y(); };
    const int top = descriptionTop();
    ASSERT_TRUE(w->takeFigureText("form=leitlinie&eps=1&p=2&leitlinie=1").error.empty());
    ASSERT_TRUE(slider->isVisibleTo(w.get()));
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("ε"));
    EXPECT_EQ(slider->value(), 1000);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EpsLabel"))->text(), QStringLiteral("ε = 1"));
    // The description gives the slider its room.
    EXPECT_EQ(descriptionTop(), top + 48);

    slider->setFocus(Qt::TabFocusReason);
    const RealPoint f = w->session().familyView().focus;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double eps;
        const char* label;
    };
    for (const Step st : {Step{Qt::Key_Right, Qt::NoModifier, 1.01, "ε = 1,01"},
                          Step{Qt::Key_Right, Qt::ShiftModifier, 1.011, "ε = 1,011"},
                          Step{Qt::Key_PageDown, Qt::NoModifier, 0.911, "ε = 0,911"},
                          Step{Qt::Key_Left, Qt::ShiftModifier, 0.91, "ε = 0,91"}}) {
        SCOPED_TRACE(st.label);
        QTest::keyClick(slider, st.key, st.modifiers);
        EXPECT_NEAR(w->session().family()->eps, st.eps, 1e-12);
        // S stays at q = 1 unit left of F; p = q·(1 + ε).
        EXPECT_NEAR(w->session().family()->p, 1.0 + st.eps, 1e-12);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EpsLabel"))->text(),
                  QString::fromUtf8(st.label));
        // The ends of the latus rectum, p above and below F.
        EXPECT_TRUE(curveNear(f.x, f.y - (1.0 + st.eps) * 50.0));
        EXPECT_TRUE(curveNear(f.x, f.y + (1.0 + st.eps) * 50.0));
        // L at d = p / ε: the red column of the directrix.
        const int lx = static_cast<int>(std::lround(f.x - (1.0 + st.eps) / st.eps * 50.0));
        EXPECT_EQ(At(w->offscreen(), lx, 20), qRgb(255, 0, 0));
    }
    // The keys' steps in a row are one step of the history.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->session().family()->eps, 1.0);
    EXPECT_EQ(slider->value(), 1000);

    // A drag of S to 0,8 units left of F: ε = p / q - 1 = 1,5, and the slider shows it.
    drag(QPoint(static_cast<int>(f.x) - 50, static_cast<int>(f.y)),
         QPoint(static_cast<int>(f.x) - 40, static_cast<int>(f.y)));
    EXPECT_NEAR(w->session().family()->eps, 1.5, 1e-9);
    EXPECT_EQ(slider->value(), 1500);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(slider->value(), 1000);

    // Back in the centre form the slider is gone again.
    ASSERT_TRUE(w->takeFigureText("a=5&e=3").error.empty());
    EXPECT_FALSE(slider->isVisibleTo(w.get()));
    EXPECT_EQ(descriptionTop(), top);
}

} // namespace
