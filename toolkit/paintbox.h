// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointingDevice>
#include <QWidget>

namespace tk {

// The drawing area: shows a bitmap rendered elsewhere with its top-left corner at (0, 0) and
// reports mouse events in its own pixels, a press with the kind of pointer (Qt hands the touches
// of a finger on to it as mouse events). While a button is held it keeps the mouse, so moves
// and the release arrive also from outside, with coordinates as they come.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);
    // The bitmap shown; it must outlive the paint box.
    void setBitmap(const QImage* bitmap) { bitmap_ = bitmap; }

    // The keyboard's frame, drawn over the bitmap and never into it: FrameWidth pixels along
    // the inner edge.
    static constexpr QRgb FrameColor = 0xFF0078D7; // blue
    static constexpr int FrameWidth = 2;
    void setKeyboardFrame(bool shown);

signals:
    void mouseDown(Qt::MouseButton button, int x, int y, QPointingDevice::PointerType pointer);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* bitmap_ = nullptr;
    bool frame_ = false;
};

} // namespace tk
