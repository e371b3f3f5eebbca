// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <QWidget>

namespace tk {

// An up and a down arrow in one small control. A press on either part reports a click at
// once and repeats it while the button is held; the pressed part can be read during a click.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    enum class Part { None, Up, Down };

    explicit SpinButton(QWidget* parent);
    Part pressedPart() const { return pressed_; }

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

signals:
    void topClick();
    void bottomClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fire();

    Part pressed_ = Part::None;
    QTimer repeat_;
};

} // namespace tk
