// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace tk {

// Horizontal trackbar: clamps every position set to its range and reports each change.
// Page size 5, ticks below at the given frequency. While it has the focus, a dotted frame in the
// highlight colour runs along its edge.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent);
    void setFrequency(int ticks) { setTickInterval(ticks); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Integer spin edit that changes only through its arrows (and arrow keys), within its range.
// It has no frame; while it has the focus, its text field carries the trackbar's focus frame.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(QWidget* parent, int minimum, int maximum, int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The focus frame of the toolkit's controls: a dotted line in the highlight colour along the
// inner edge of `widget`.
void DrawFocusFrame(QWidget* widget);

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
