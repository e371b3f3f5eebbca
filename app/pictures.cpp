// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace {

// Paints the program's pictures with QPainter, so that no image files have to be loaded. Each
// picture starts from a transparent square made by BlankPicture. The two button pictures use fixed
// coordinates on a 20 pixel square, while the icon is drawn anew for each size from one 64-unit
// design.
constexpr int PictureSize = 20;

QPixmap BlankPicture(int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it has to be filled before anything is painted on
    // it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The icon on a square of `size` pixels; all measures scale with the size.
QPixmap IconPicture(int size) {
    QPixmap pixmap = BlankPicture(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16, s is 0.25: the centre falls on (8, 8) and the ellipse's half axes are 6.5 and 4.
    // The lower bounds on pens and dots keep small icons legible; the grey pen would otherwise be
    // 0.375 pixels wide.
    const qreal s = size / 64.0;
    const QPointF centre(32 * s, 32 * s);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, 1.5 * s)));
    p.drawLine(QPointF(4 * s, 32 * s), QPointF(60 * s, 32 * s));
    p.drawLine(QPointF(32 * s, 14 * s), QPointF(32 * s, 50 * s));
    p.setPen(QPen(QColor(0, 0, 255), std::max(1.0, 4 * s)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 26 * s, 16 * s);
    // Foci at distance sqrt(26^2 - 16^2), about 20.5.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    const qreal e = 20.5 * s;
    const qreal r = std::max(1.5, 3.5 * s);
    p.drawEllipse(QPointF(centre.x() - e, centre.y()), r, r);
    p.drawEllipse(QPointF(centre.x() + e, centre.y()), r, r);
    return pixmap;
}

} // namespace

QPixmap AxesPicture() {
    QPixmap pixmap = BlankPicture(PictureSize);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawLine(1, 10, 16, 10);
    p.drawLine(10, 3, 10, 18);
    p.drawPolygon(QPolygon({QPoint(19, 10), QPoint(15, 8), QPoint(15, 12)}));
    p.drawPolygon(QPolygon({QPoint(10, 0), QPoint(8, 4), QPoint(12, 4)}));
    // Switched on only now, so that the axes and arrow heads stay sharp and the curve alone is
    // smoothed.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve(QPointF(2, 17));
    // The control points lie symmetrically about (10, 10), so the curve passes exactly through the
    // axes' crossing.
    curve.cubicTo(QPointF(9, 17), QPointF(11, 3), QPointF(18, 3));
    p.setPen(QPen(QColor(0, 0, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return pixmap;
}

QPixmap GridPicture(QColor lines) {
    QPixmap pixmap = BlankPicture(PictureSize);
    QPainter p(&pixmap);
    p.setPen(lines);
    // Lines fall at 1, 7, 13 and 19, so the outer ones close the grid at its border.
    for (int at = 1; at < PictureSize; at += 6) {
        p.drawLine(at, 1, at, 19);
        p.drawLine(1, at, 19, at);
    }
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(IconPicture(size));
    return icon;
}
