// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/paintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

// Shows a picture it does not own and turns mouse events into signals: paintEvent reads the bitmap
// through the stored pointer at each paint, and the mouse handlers round positions to whole pixels
// before emitting them.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would arrive only while a button is held, and mouseMove could not
    // report a hovering pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setKeyboardFrame(bool shown) {
    if (shown == frame_) return;
    frame_ = shown;
    update();
}

// In logical pixels, so that the frame is as sharp as the screen at any device pixel ratio.
void PaintBox::paintEvent(QPaintEvent*) {
    if (!bitmap_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *bitmap_);
    if (frame_) {
        const QColor color = QColor::fromRgb(FrameColor);
        const int w = width(), h = height(), d = FrameWidth;
        painter.fillRect(0, 0, w, d, color);
        // At a height of 100 the strip starts at 98 and fills rows 98 and 99.
        painter.fillRect(0, h - d, w, d, color);
        painter.fillRect(0, 0, d, h, color);
        painter.fillRect(w - d, 0, d, h, color);
    }
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseDown(event->button(), p.x(), p.y(), event->pointerType());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMove(p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseUp(event->button(), p.x(), p.y());
}

} // namespace tk
