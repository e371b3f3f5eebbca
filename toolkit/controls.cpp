#include "toolkit/controls.h"

#include <QLineEdit>

namespace tk {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setPageStep(5);
    setSingleStep(1);
    setTickPosition(QSlider::TicksBelow);
}

SpinEdit::SpinEdit(QWidget* parent, int minimum, int maximum, int value) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setValue(value);
    setFrame(false);
    // Only the arrows and the arrow keys change the value; the text cannot be typed over.
    lineEdit()->setReadOnly(true);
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
