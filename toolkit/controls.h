#pragma once

#include <QObject>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace tk {

// Horizontal trackbar: clamps every position set to its range and reports each change.
// Page size 5, ticks below at the given frequency.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent);
    void setFrequency(int ticks) { setTickInterval(ticks); }
};

// Integer spin edit that changes only through its arrows (and arrow keys), within its range.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(QWidget* parent, int minimum, int maximum, int value);
};

// A millisecond timer that is always enabled: interval 0 means stopped, any other interval
// (re)starts it; setting the interval it already has changes nothing.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);
    void setInterval(int ms);
    int interval() const { return interval_; }
    bool isTicking() const { return timer_.isActive(); }

signals:
    void tick();

private:
    QTimer timer_;
    int interval_ = 0;
};

} // namespace tk
