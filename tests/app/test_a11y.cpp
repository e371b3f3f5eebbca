// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window for learners without a mouse or with a screen reader: the Tab chain, the names and
// descriptions screen readers get, the drawing area's text, Qt's own texts in German.
#include "app/accessibility.h"
#include "app/cone_panel.h"
#include "app/finter.h"
#include "app/translations.h"
#include "tests/support/figures.h"
#include "tests/support/window_fixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The control a focus stop belongs to: a spin edit for its text field.
QWidget* ControlOf(QWidget* w) {
    if (w && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) return w->parentWidget();
    return w;
}

// Whether every pixel of w lies inside each of its ancestors and all of them are shown.
bool WhollyOnView(const QWidget* w) {
    QRect r = w->rect();
    for (const QWidget* c = w;; c = c->parentWidget()) {
        if (!c->isVisible() || !c->rect().contains(r)) return false;
        if (c->isWindow()) return true;
        r.translate(c->pos());
    }
}

QString AccessibleText(QObject* object, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(t) : QStringLiteral("<no interface>");
}

// The description of the drawing area as screen readers get it, a line each.
QStringList DrawingLines(TFInter& w) {
    return AccessibleText(w.ui().PaintBox1, QAccessible::Description).split(QLatin1Char('\n'));
}

// Every node of the accessibility tree below `iface`, depth first.
void Walk(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& nodes, int depth = 0) {
    ASSERT_LT(depth, 40);
    nodes.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i)) Walk(child, nodes, depth + 1);
}

class Accessible : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void drag(QPoint from, QPoint to) {
        QWidget* box = w->ui().PaintBox1;
        QTest::mousePress(box, Qt::LeftButton, {}, from);
        QTest::mouseMove(box, to);
        QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    }
};

// Tab from the anomaly slider runs through the controls on view and back to it, never through
// the check boxes that P19 clips (CB4 to CB6), the hidden panels or the hidden script list. The
// drawing area is a stop wherever it takes the focus by Tab; Tab inside it may stay on it.
TEST_F(Accessible, TabVisitsOnlyControlsOnView) {
    const FInterUi& u = w->ui();
    std::vector<QWidget*> expected = {u.TB1, u.Rx1, u.rx2, u.D2, u.CB1, u.CB2, u.CB3};
    if (u.PaintBox1->focusPolicy() & Qt::TabFocus) expected.push_back(u.PaintBox1);

    u.TB1->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops = {ControlOf(QApplication::focusWidget())};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* stop = ControlOf(QApplication::focusWidget());
        ASSERT_NE(stop, nullptr);
        if (stop == stops.back()) continue;
        if (stop == stops.front()) break;
        stops.push_back(stop);
    }
    EXPECT_EQ(stops, expected);
    for (QWidget* stop : stops) {
        SCOPED_TRACE(stop->metaObject()->className());
        EXPECT_TRUE(WhollyOnView(stop));
    }
}

// The anomaly slider and the spin edits show where the focus is: a dotted frame in the highlight
// colour along the edge of the slider and of the spin edit's text field, one pixel in three.
TEST_F(Accessible, FocusIsVisibleOnTheSliderAndTheSpinEdits) {
    const FInterUi& u = w->ui();
    const std::pair<QWidget*, QPoint> cases[] = {
        {u.TB1, {0, 0}},
        {u.Rx1, u.Rx1->findChild<QLineEdit*>()->pos()},
        {u.rx2, u.rx2->findChild<QLineEdit*>()->pos()},
    };
    // Pixels of the highlight colour among the first ten of the top edge.
    const auto marks = [](QWidget* control, QPoint corner) {
        const QImage image = control->grab().toImage();
        const QRgb highlight = control->palette().color(QPalette::Highlight).rgb();
        int n = 0;
        for (int x = corner.x(); x < corner.x() + 10; ++x)
            n += image.pixel(x, corner.y()) == highlight;
        return n;
    };
    for (const auto& [control, corner] : cases) {
        SCOPED_TRACE(control->accessibleName().toStdString());
        u.D2->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(marks(control, corner), 0);
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(marks(control, corner), 3);
    }
}

// Every focusable control on view has a German name, and those whose caption does not say enough
// a description.
TEST_F(Accessible, ControlsHaveGermanNames) {
    const FInterUi& u = w->ui();
    struct Case {
        QWidget* widget;
        const char* name;
        const char* description; // nullptr: none required
    };
    const Case cases[] = {
        {u.TB1, "Anomalie", "Anomalie in Grad"},
        {u.s13, "Anomalie schrittweise", "Pfeile: Anomalie um 1 Grad erhöhen oder verringern"},
        {u.Rx1, "Verzögerung", "Verzögerung in Millisekunden"},
        {u.rx2, "Schrittweite", "Schrittweite der Simulation in Grad oder Bildpunkten"},
        {u.D2, "Simulation", "Simulation starten oder anhalten"},
        {u.CB1, "Leitlinie", "Leitlinie ein/aus"},
        {u.CB2, "Punkt bewegen", "Simulation bewegt den Punkt P auf der Kurve (sonst den Punkt A)"},
        {u.CB3, "Ergebnisse", "Ergebnisse im Bild ein/aus"},
        {u.S14, "Koordinatenachsen", "Koordinatenachsen ein/aus"},
        {u.M2, "Beschreibung", nullptr},
        {u.PaintBox1, "Zeichenfläche", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessibleText(c.widget, QAccessible::Name), QString::fromUtf8(c.name));
        if (c.description) {
            EXPECT_EQ(AccessibleText(c.widget, QAccessible::Description),
                      QString::fromUtf8(c.description));
        }
    }
    // The button's name follows its caption.
    u.D2->click();
    EXPECT_EQ(AccessibleText(u.D2, QAccessible::Name), QStringLiteral("Stopp"));
    u.D2->click();

    for (QWidget* widget : w->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible() ||
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            continue;
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(AccessibleText(widget, QAccessible::Name).isEmpty());
    }
}

// The tree screen readers walk holds the drawing area and the controls on view, and nothing the
// window hides or clips: no script line of the hidden list, no caption-less check box.
TEST_F(Accessible, TreeHoldsOnlyWhatIsOnView) {
    const FInterUi& u = w->ui();
    std::vector<QAccessibleInterface*> nodes;
    Walk(QAccessible::queryAccessibleInterface(w.get()), nodes);
    QSet<QObject*> objects;
    for (QAccessibleInterface* node : nodes) {
        objects.insert(node->object());
        const QString name = node->text(QAccessible::Name);
        EXPECT_NE(name, QStringLiteral("#1"));
        EXPECT_NE(name, QStringLiteral("[29"));
        if (auto* widget = qobject_cast<QWidget*>(node->object());
            widget && qobject_cast<tk::Panel*>(widget->parentWidget())) {
            SCOPED_TRACE(widget->metaObject()->className());
            EXPECT_TRUE(WhollyOnView(widget));
        }
    }
    for (QWidget* shown :
         {static_cast<QWidget*>(u.PaintBox1), static_cast<QWidget*>(u.TB1),
          static_cast<QWidget*>(u.Rx1), static_cast<QWidget*>(u.CB3), static_cast<QWidget*>(u.M2)})
        EXPECT_TRUE(objects.contains(shown)) << shown->metaObject()->className();
    for (QWidget* out : {static_cast<QWidget*>(u.CB4), static_cast<QWidget*>(u.CB5),
                         static_cast<QWidget*>(u.CB6), static_cast<QWidget*>(u.ListBox1),
                         static_cast<QWidget*>(u.S14), static_cast<QWidget*>(u.TB2)})
        EXPECT_FALSE(objects.contains(out)) << out->metaObject()->className();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(u.PaintBox1)->role(), QAccessible::Canvas);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.get())->role(), QAccessible::Window);
}

// The curve's kind and the read-outs of the set-up figure, as the drawing area reads them.
const QStringList SetUpLines = [] {
    QStringList lines{"Ellipse"};
    for (const char* line : SetUpReadouts) lines << QString::fromUtf8(line);
    return lines;
}();

// The drawing area reads the kind of the curve and the eight read-outs, follows a drag and keeps
// them while the picture does not show them. (That screen readers hear of each change, only a
// real accessibility bus shows: tests/atspi.)
TEST_F(Accessible, DrawingAreaReadsTheCurveAndTheReadouts) {
    EXPECT_EQ(DrawingLines(*w), SetUpLines);

    // A to canvas x 481: a = 431 - 331 = 100 pixels, below e = 116, so a hyperbola.
    drag({157, 331}, {481, 331});
    const QStringList hyperbola = DrawingLines(*w);
    ASSERT_EQ(hyperbola.size(), 9);
    EXPECT_EQ(hyperbola[0], QStringLiteral("Hyperbel"));
    EXPECT_EQ(hyperbola[1], QStringLiteral("Halbachse a = 2"));
    EXPECT_EQ(hyperbola[3], QStringLiteral("Exzentrizität e = 2,32"));

    setCheck(w->ui().CB3, false);
    EXPECT_EQ(DrawingLines(*w), hyperbola);
    // Back at A's start with the read-outs still off: a = 224 again, b recomputed from e.
    drag({481, 331}, {157, 331});
    EXPECT_EQ(DrawingLines(*w).mid(0, 2), SetUpLines.mid(0, 2));
}

// The check of the focal property reaches screen readers too: with "Probe" on (Ctrl+K) the
// drawing area's description ends with its lines, and with it off they are gone. The figure is
// a = 5, e = 3, b = 4 exactly: A dragged to square x 331 - 250 = 81, then F1 to 331 - 150 =
// 181, which puts B at 331 - R(sqrt(250^2 - 150^2)) = 131. At 90 degrees P = B, so PF1 = PF2 =
// hypot(150, 200) / 50 = 5 and PF1 + PF2 = 10 = 2a; the directrix lies a^2 / e = 416.67 pixels
// right of O, PL = 416.67 pixels, PF2 : PL = 250 / 416.67 = 0,6 = e / a = ε.
TEST_F(Accessible, DrawingAreaReadsTheFocalCheck) {
    drag({157, 331}, {131, 331});
    drag({265, 331}, {231, 331});
    ASSERT_EQ(w->state().B(), (Point{331, 131}));
    w->ui().TB1->setValue(90);
    const QString sum = QStringLiteral("PF1 + PF2 = 10 = 2a");
    const QString ratio = QStringLiteral("PF2 : PL = 0,6 = ε");
    for (const bool directrix : {false, true}) {
        SCOPED_TRACE(directrix);
        setCheck(w->ui().CB1, directrix);
        const QStringList off = DrawingLines(*w);
        ASSERT_EQ(off.size(), 9);
        EXPECT_EQ(off[6], QStringLiteral("PF1 = 5"));
        EXPECT_EQ(off[7], QStringLiteral("PF2 = 5"));
        QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
        ASSERT_TRUE(w->probeShown());
        QStringList expected = off;
        expected << sum;
        if (directrix) expected << ratio;
        EXPECT_EQ(DrawingLines(*w).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        QTest::keyClick(w.get(), Qt::Key_K, Qt::ControlModifier);
        ASSERT_FALSE(w->probeShown());
        EXPECT_EQ(DrawingLines(*w).join(u'\n').toStdString(), off.join(u'\n').toStdString());
    }
}

// With "Gleichung" on, the drawing area reads the equation after the read-outs, with the shown
// semi-axes: the set-up figure's "Halbachse a = ..." and "... b = ..." values.
TEST_F(Accessible, DrawingAreaReadsTheEquationWhileItIsShown) {
    auto* equation = w->findChild<QAction*>(QStringLiteral("EquationAction"));
    ASSERT_NE(equation, nullptr);
    ASSERT_FALSE(equation->isChecked());
    EXPECT_EQ(DrawingLines(*w), SetUpLines);
    const auto shown = [](int row) { return SetUpLines[row].section(QStringLiteral(" = "), 1); };
    equation->setChecked(true);
    EXPECT_EQ(DrawingLines(*w),
              SetUpLines +
                  QStringList{QStringLiteral("x²/%1² + y²/%2² = 1").arg(shown(1), shown(2))});
    // Below the check when both are on.
    w->probeAction()->setChecked(true);
    const QStringList both = DrawingLines(*w);
    ASSERT_EQ(both.size(), SetUpLines.size() + 2);
    EXPECT_TRUE(both[SetUpLines.size()].startsWith(QStringLiteral("PF1 + PF2")));
    EXPECT_TRUE(both.last().startsWith(QStringLiteral("x²/")));
    w->probeAction()->setChecked(false);
    // A hyperbola after a drag of A to canvas x 481 (a = 100 pixels, 2 units).
    drag({157, 331}, {481, 331});
    EXPECT_TRUE(DrawingLines(*w).last().startsWith(QStringLiteral("x²/2² − y²/")));
    equation->setChecked(false);
    EXPECT_EQ(DrawingLines(*w).size(), SetUpLines.size());
}

// The four overlays and the cone sit in the submenu "Anzeigen" of the drawing's context menu,
// checkable, off at start; each overlay changes the picture (the tangent and the circles of the
// set-up ellipse, the equation's line), the cone shows its view beside it, and switched off
// again the picture is the one before.
TEST_F(Accessible, OverlaysInTheContextMenu) {
    QMenu* menu = w->overlayMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Anzeigen"));
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked());
    }
    EXPECT_EQ(texts, (QStringList{"Gleichung", "Asymptoten", "Tangente", "Scheitelkreise",
                                  "Projektor", "Kegel"}));
    const QImage before = w->offscreen().copy();
    for (QAction* a : menu->actions()) {
        if (a->text() == QLatin1String("Asymptoten")) continue; // the set-up figure is an ellipse
        SCOPED_TRACE(a->text().toStdString());
        a->setChecked(true);
        if (a->text() == QLatin1String("Kegel"))
            EXPECT_TRUE(w->conePanel()->isVisible());
        else
            EXPECT_NE(w->offscreen(), before);
        a->setChecked(false);
        EXPECT_EQ(w->offscreen(), before);
    }
}

// The selected handle is announced through the drawing area's name.
TEST_F(Accessible, SelectedHandleIsAnnounced) {
    const std::pair<int, const char*> cases[] = {
        {PointA, "Zeichenfläche, Hauptscheitel A gewählt"},
        {PointB, "Zeichenfläche, Nebenscheitel B gewählt"},
        {PointF1, "Zeichenfläche, Brennpunkt F1 gewählt"},
        {PointHandle, "Zeichenfläche, Griffpunkt der Leitlinie gewählt"},
        {0, "Zeichenfläche"},
    };
    for (const auto& [k, name] : cases) {
        SCOPED_TRACE(name);
        emit w->handleSelected(k);
        EXPECT_EQ(AccessibleText(w->ui().PaintBox1, QAccessible::Name), QString::fromUtf8(name));
    }
}

// While the simulation runs the description changes at every tick, but screen readers hear of
// it at most about twice a second (at most 5 in 2 s), and of the last state when it stops. (The
// offscreen platform has no accessibility bridge to count Qt's events on; the window tells each
// description it sets, and tests/atspi counts them on the real bus.)
TEST_F(Accessible, RunningSimulationIsDescribedAtMostTwiceASecond) {
    int descriptionChanges = 0;
    QString last;
    QObject::connect(w.get(), &TFInter::drawingDescribed, w.get(), [&](const QString& text) {
        ++descriptionChanges;
        last = text;
    });
    setCheck(w->ui().CB2, true); // the ticks turn P, so every read-out of P changes
    const int renders = w->renderCount();
    descriptionChanges = 0;
    w->ui().D2->click();
    ASSERT_TRUE(w->state().SimRunning);
    QTest::qWait(2000);
    const int during = descriptionChanges;
    EXPECT_GT(w->renderCount() - renders, 40) << "the timer ticked";
    EXPECT_GE(during, 2);
    EXPECT_LE(during, 5);
    w->ui().D2->click();
    ASSERT_FALSE(w->state().SimRunning);
    // The stop tells the standing state, unless the last tick's announcement already did.
    EXPECT_LE(descriptionChanges, during + 1);
    EXPECT_EQ(last, DrawingDescription(w->session().figure()));
    EXPECT_EQ(AccessibleText(w->ui().PaintBox1, QAccessible::Description), last);
    // Standing, each change is told at once: 45 degrees on, P and its distances differ.
    const int standing = descriptionChanges;
    const int anomaly = w->ui().TB1->value();
    w->ui().TB1->setValue(anomaly < 180 ? anomaly + 45 : anomaly - 45);
    EXPECT_EQ(descriptionChanges, standing + 1);
    EXPECT_EQ(last, DrawingDescription(w->session().figure()));
}

// Under an English locale (the test runs with LANG=en_US) Qt's texts come out German: the
// context menu of a spin edit.
TEST_F(Accessible, QtTextsAreGermanUnderAnEnglishLocale) {
    ASSERT_EQ(QLocale::system().language(), QLocale::English);
    EXPECT_FALSE(LoadQtTranslations(*qApp).isEmpty());

    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) texts << action->text();
            menu->close();
        }
    });
    tk::SpinEdit* edit = w->ui().Rx1;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, {5, 5}, edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    for (const char* text : {"&Kopieren", "&Alles auswählen", "&Inkrementieren"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << texts.join(" | ").toStdString();
    }
}

} // namespace

namespace {

// A screen reader ticks a box by its toggle action, which sets the box without a click: the
// session follows, and the next verb, which sets the boxes from the session, keeps the tick.
TEST_F(Accessible, CheckBoxesFollowTheToggleAction) {
    const FInterUi& u = w->ui();
    const std::pair<QCheckBox*, Switch> boxes[] = {
        {u.CB1, Switch::Leitlinie}, {u.CB2, Switch::PunktBewegen}, {u.CB3, Switch::Ergebnisse}};
    for (const auto& [box, which] : boxes) {
        SCOPED_TRACE(box->text().toStdString());
        for (int turn = 0; turn < 2; ++turn) {
            const bool wanted = !w->session().switchOn(which);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(iface, nullptr);
            ASSERT_NE(iface->actionInterface(), nullptr);
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            for (int i = 0; i < 50 && box->isChecked() != wanted; ++i) QTest::qWait(20);
            EXPECT_EQ(box->isChecked(), wanted);
            EXPECT_EQ(w->session().switchOn(which), wanted);
            w->ui().TB1->setValue(w->ui().TB1->value() == 10 ? 11 : 10);
            EXPECT_EQ(box->isChecked(), wanted) << "the next verb took the tick back";
        }
    }
}

} // namespace
