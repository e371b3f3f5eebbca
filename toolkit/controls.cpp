// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/controls.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace tk {

void DrawFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
}

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setPageStep(5);
    setSingleStep(1);
    setTickPosition(QSlider::TicksBelow);
}

void TrackBar::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (hasFocus()) DrawFocusFrame(this);
}

SpinEdit::SpinEdit(QWidget* parent, int minimum, int maximum, int value) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setValue(value);
    setFrame(false);
    // Only the arrows and the arrow keys change the value; the text cannot be typed over.
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
}

// The text field covers the spin edit but for its arrows, so the frame goes on top of it, after
// the field has painted itself.
bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit() || event->type() != QEvent::Paint || !hasFocus())
        return QSpinBox::eventFilter(watched, event);
    lineEdit()->event(event);
    DrawFocusFrame(lineEdit());
    return true;
}

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (ms > 0)
        timer_.start(ms);
    else
        timer_.stop();
}

} // namespace tk
