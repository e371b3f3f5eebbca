// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessibility.h"

#include "app/finter.h"
#include "applet/session.h"
#include "toolkit/paintbox.h"
#include "toolkit/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A panel as screen readers see it: only the children on view, named by its caption.
class PanelInterface : public QAccessibleWidget {
public:
    // The role Client makes a panel a plain container; its name comes from text() below.
    explicit PanelInterface(tk::Panel* panel) : QAccessibleWidget(panel, QAccessible::Client) {}

    // Count, child and index all go through onView(), so they agree on the same children in the
    // same order. Filtering in only one of them would let a screen reader ask for an index that
    // leads nowhere.
    int childCount() const override { return static_cast<int>(onView().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = onView();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    // Gives -1 for a missing child, for one whose object is gone, and for a widget that onView()
    // leaves out.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object()) return -1;
        return static_cast<int>(onView().indexOf(child->object()));
    }

    // The caption steps in only when the base class finds no name, so a name set on the panel
    // wins.
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<const tk::Panel*>(widget())->caption();
        return s;
    }

private:
    QList<QWidget*> onView() const {
        QList<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !IsOutOfSight(w)) children.append(w);
        }
        return children;
    }
};

// Panels, the paint box, and plain widgets that are windows, which Qt would take for fillers.
QAccessibleInterface* Interfaces(const QString& key, QObject* object) {
    // Qt passes the class name of the object or of one of its bases, so each cast is covered by
    // the comparison before it. A null result leaves the object to Qt's other factories.
    if (key == QLatin1String("tk::Panel"))
        return new PanelInterface(static_cast<tk::Panel*>(object));
    if (key == QLatin1String("tk::PaintBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Canvas);
    if (key == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

void Name(QWidget* widget, const QString& name, const QString& description = {}) {
    // An empty argument leaves the present value alone; NameControls() uses this for controls that
    // keep their caption as name.
    if (!name.isEmpty()) widget->setAccessibleName(name);
    if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

// Buttons and check boxes are named by their captions, which follow the applet script.
void NameControls(FInterUi& ui) {
    Name(ui.TB1, QStringLiteral("Anomalie"), QStringLiteral("Anomalie in Grad"));
    Name(ui.s13, QStringLiteral("Anomalie schrittweise"),
         QStringLiteral("Pfeile: Anomalie um 1 Grad erhöhen oder verringern"));
    Name(ui.Rx1, QStringLiteral("Verzögerung"), QStringLiteral("Verzögerung in Millisekunden"));
    Name(ui.rx2, QStringLiteral("Schrittweite"),
         QStringLiteral("Schrittweite der Simulation in Grad oder Bildpunkten"));
    Name(ui.D2, {}, QStringLiteral("Simulation starten oder anhalten"));
    Name(ui.CB1, {}, QStringLiteral("Leitlinie ein/aus"));
    Name(ui.CB2, {},
         QStringLiteral("Simulation bewegt den Punkt P auf der Kurve (sonst den Punkt A)"));
    Name(ui.CB3, {}, QStringLiteral("Ergebnisse im Bild ein/aus"));
    Name(ui.S14, QStringLiteral("Koordinatenachsen"), QStringLiteral("Koordinatenachsen ein/aus"));
    Name(ui.M2, QStringLiteral("Beschreibung"));
    Name(ui.PaintBox1, DrawingName(0));
}

} // namespace

void InstallAccessibleInterfaces() {
    // The static is initialised once, so a second call does not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    (void)installed;
}

bool IsOutOfSight(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    // The geometry is in the parent's coordinates and must lie wholly inside: in a panel 100 wide,
    // a child at x 90 with width 20 is out of sight. isHidden() tells only of the widget's own
    // state, so a window not yet shown does not make its children count as hidden.
    return widget->isHidden() ||
           (parent && !QRect(QPoint(), parent->size()).contains(widget->geometry()));
}

void SetUpAccessibility(TFInter& window) {
    FInterUi& ui = window.ui();
    NameControls(ui);
    // The caption-less check boxes below the edge of their panel and the like must not take
    // the focus; the hidden ones Qt leaves out of the Tab chain by itself.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Only direct children of a panel are looked at, once; nothing here gives the focus back
        // if such a widget comes into view later.
        if (qobject_cast<tk::Panel*>(w->parentWidget()) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->isHidden() && IsOutOfSight(w))
            w->setFocusPolicy(Qt::NoFocus);
    }
    QWidget* paintBox = ui.PaintBox1;
    // With paintBox as context object the connection ends when it is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(&window, &TFInter::handleSelected, paintBox,
                     [paintBox](int k) { paintBox->setAccessibleName(DrawingName(k)); });
}

QString HandleName(int k) {
    return QString::fromStdString(HandleNameText(k));
}

QString DrawingName(int k) {
    const QString handle = HandleName(k);
    return handle.isEmpty() ? QStringLiteral("Zeichenfläche")
                            : QStringLiteral("Zeichenfläche, %1 gewählt").arg(handle);
}

QString DrawingDescription(const DerivedFigure& figure, bool equationShown) {
    return QString::fromStdString(DescriptionText(figure, equationShown));
}
