// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/spinbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace tk {

// Draws two stacked arrow buttons and turns a held left button into a run of clicks. A press
// stores its half in pressed_, starts repeat_ and fires once; each timeout fires again for the
// same half, until the release stops the timer and clears it. Painting reads pressed_ too, hence
// the update() after each change.
SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The first timeout comes after RepeatDelayMs, later ones at this shorter interval: a hold
        // clicks at about 0, 400, 500 and 600 ms.
        repeat_.setInterval(RepeatIntervalMs);
        fire();
    });
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    // The lower part takes the odd pixel: a height of 21 gives 10 and 11, split where
    // mousePressEvent splits.
    const QRect parts[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp,
                                               QStyle::PE_IndicatorArrowDown};
    const Part names[] = {Part::Up, Part::Down};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = parts[i];
        button.state |= names[i] == pressed_ ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = parts[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ != Part::None) return;
    pressed_ = event->position().y() < height() / 2 ? Part::Up : Part::Down;
    update();
    repeat_.start(RepeatDelayMs);
    fire();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    repeat_.stop();
    pressed_ = Part::None;
    update();
}

// With Part::None neither signal goes out.
void SpinButton::fire() {
    if (pressed_ == Part::Up)
        emit topClick();
    else if (pressed_ == Part::Down)
        emit bottomClick();
}

} // namespace tk
