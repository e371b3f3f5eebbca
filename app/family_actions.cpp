// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The form of the figure in the window: "Mittelpunkt" or "Leitlinie" in the submenu "Form" of the
// drawing's context menu, and the zoom of the form by focus and directrix ("−", "+",
// "Einpassen" and the wheel), which the centre form, bound to its pixel grid, does not have.
#include "app/finter.h"

#include <QActionGroup>
#include <QWheelEvent>

#include <cmath>

void TFInter::setUpFamilyActions() {
    formMenu_ = new QMenu(QStringLiteral("Form"), this);
    formMenu_->setObjectName(QStringLiteral("FormMenu"));
    auto* group = new QActionGroup(this);
    const auto choice = [&](const char* name, const QString& text, bool byFocusAndDirectrix) {
        auto* action = new QAction(text, group);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, byFocusAndDirectrix] {
            showChanges(session_.setForm(byFocusAndDirectrix));
        });
        formMenu_->addAction(action);
        return action;
    };
    centreFormAction_ = choice("CentreFormAction", QStringLiteral("Mittelpunkt"), false);
    directrixFormAction_ = choice("DirectrixFormAction", QStringLiteral("Leitlinie"), true);
    centreFormAction_->setChecked(true);
    formMenu_->addSeparator();
    const auto make = [&](const char* name, const QString& text, QList<QKeySequence> keys,
                          auto verb) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, verb] { showChanges(verb(session_)); });
        formMenu_->addAction(action);
        addAction(action);
        return action;
    };
    zoomOutAction_ =
        make("ZoomOutAction", QStringLiteral("−"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
             [](Session& s) { return s.zoomBy(1.0 / FamilyZoomStep); });
    zoomInAction_ =
        make("ZoomInAction", QStringLiteral("+"),
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
             [](Session& s) { return s.zoomBy(FamilyZoomStep); });
    fitViewAction_ =
        make("FitViewAction", QStringLiteral("Einpassen"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
             [](Session& s) { return s.fitView(); });
    showFamilyControls();
}

void TFInter::showFamilyControls() {
    if (formMenu_ == nullptr) return;
    const bool family = session_.familyForm();
    (family ? directrixFormAction_ : centreFormAction_)->setChecked(true);
    for (QAction* action : {zoomOutAction_, zoomInAction_, fitViewAction_})
        action->setEnabled(family);
}

// In the form by focus and directrix the wheel zooms about F, one notch by one step of "+";
// one notch is 120 eighths of a degree. In the centre form it does nothing.
bool TFInter::wheelOnDrawing(const QWheelEvent& event) {
    if (!session_.familyForm()) return false;
    const int eighths = event.angleDelta().y();
    if (eighths != 0) showChanges(session_.zoomBy(std::pow(FamilyZoomStep, eighths / 120.0)));
    return true;
}
