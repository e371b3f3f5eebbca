#include "toolkit/paintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setKeyboardMarks(bool frame, std::optional<QPoint> ring) {
    if (frame == frame_ && ring == ring_) return;
    frame_ = frame;
    ring_ = ring;
    update();
}

// In logical pixels, so that the marks are as sharp as the screen at any device pixel ratio.
void PaintBox::paintEvent(QPaintEvent*) {
    if (!bitmap_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *bitmap_);
    const int outside = RingRadius + RingWidth;
    if (ring_ && rect().adjusted(-outside, -outside, outside, outside).contains(*ring_)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgb(RingColor), RingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(ring_->x() + 0.5, ring_->y() + 0.5), RingRadius, RingRadius);
    }
    if (frame_) {
        const QColor color = QColor::fromRgb(FrameColor);
        const int w = width(), h = height(), d = FrameWidth;
        painter.fillRect(0, 0, w, d, color);
        painter.fillRect(0, h - d, w, d, color);
        painter.fillRect(0, 0, d, h, color);
        painter.fillRect(w - d, 0, d, h, color);
    }
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseDown(event->button(), p.x(), p.y());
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
