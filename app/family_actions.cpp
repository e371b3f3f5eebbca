// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The form of the figure in the window: "Mittelpunkt" or "Leitlinie" in the submenu "Form" of the
// drawing's context menu, and the zoom of the form by focus and directrix ("−", "+",
// "Einpassen" and the wheel), which the centre form, bound to its pixel grid, does not have,
// and its slider "ε".
#include "app/finter.h"

#include "toolkit/panel.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <cmath>

namespace {

// Thousandths of ε on the slider.
constexpr double SliderUnit = 1000.0;

// The slider of ε, whose arrow keys take the fine step of 0,001 with Shift.
class EpsSlider : public QSlider {
public:
    explicit EpsSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool shift = event->modifiers() == Qt::ShiftModifier;
        const int key = event->key();
        if (shift && (key == Qt::Key_Left || key == Qt::Key_Down)) {
            setValue(value() - 1);
        } else if (shift && (key == Qt::Key_Right || key == Qt::Key_Up)) {
            setValue(value() + 1);
        } else {
            QSlider::keyPressEvent(event);
            return;
        }
        event->accept();
    }
};

QString EpsCaption(double eps) {
    return QStringLiteral("ε = ") + QString::fromStdString(EpsText(eps));
}

} // namespace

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

    // Hidden in the centre form, where it takes no room in the column.
    epsPanel_ = new tk::Panel(ui_.P17);
    epsPanel_->setObjectName(QStringLiteral("EpsPanel"));
    epsPanel_->resize(ui_.P17->width(), 48);
    epsPanel_->hide();
    epsLabel_ = new QLabel(epsPanel_);
    epsLabel_->setObjectName(QStringLiteral("EpsLabel"));
    epsLabel_->setGeometry(16, 2, 150, 14);
    epsSlider_ = new EpsSlider(epsPanel_);
    epsSlider_->setObjectName(QStringLiteral("EpsSlider"));
    epsSlider_->setAccessibleName(QStringLiteral("ε"));
    epsSlider_->setGeometry(12, 16, 150, 30);
    epsSlider_->setRange(0, static_cast<int>(std::lround(FamilyEpsMaximum * SliderUnit)));
    epsSlider_->setSingleStep(10);
    epsSlider_->setPageStep(100);
    epsSlider_->setFocusPolicy(Qt::StrongFocus);
    epsLabel_->setBuddy(epsSlider_);
    connect(epsSlider_, &QSlider::valueChanged, this,
            [this](int v) { showChanges(session_.setEps(v / SliderUnit)); });
    ui_.P17->addAligned(epsPanel_, tk::Align::Top);
    showFamilyControls();
}

void TFInter::showFamilyControls() {
    if (formMenu_ == nullptr) return;
    const bool family = session_.familyForm();
    (family ? directrixFormAction_ : centreFormAction_)->setChecked(true);
    for (QAction* action : {zoomOutAction_, zoomInAction_, fitViewAction_})
        action->setEnabled(family);
    if (epsPanel_ == nullptr) return;
    if (family) {
        // ε as the session keeps it: a drag, the simulation or undo moved it.
        const double eps = session_.family()->eps;
        const QSignalBlocker quiet(epsSlider_);
        epsSlider_->setValue(static_cast<int>(std::lround(eps * SliderUnit)));
        epsLabel_->setText(EpsCaption(eps));
        epsSlider_->setAccessibleDescription(EpsCaption(eps));
    }
    if (epsPanel_->isHidden() == family) epsPanel_->setVisible(family);
}

// In the form by focus and directrix the wheel zooms about F, one notch by one step of "+";
// one notch is 120 eighths of a degree. In the centre form it does nothing.
bool TFInter::wheelOnDrawing(const QWheelEvent& event) {
    if (!session_.familyForm()) return false;
    const int eighths = event.angleDelta().y();
    if (eighths != 0) showChanges(session_.zoomBy(std::pow(FamilyZoomStep, eighths / 120.0)));
    return true;
}
