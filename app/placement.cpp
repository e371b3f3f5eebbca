// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/placement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

QPoint StartPosition(QSize frame, const QRect& available) {
    const auto along = [](int origin, int room, int extent) {
        return extent <= room ? origin + (room - extent) / 2 : origin;
    };
    return {along(available.x(), available.width(), frame.width()),
            along(available.y(), available.height(), frame.height())};
}

void PlaceOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || window->testAttribute(Qt::WA_Moved)) return;
    QSize frame = window->size();
    if (const QWindow* handle = window->windowHandle())
        frame = frame.grownBy(handle->frameMargins());
    window->move(StartPosition(frame, screen->availableGeometry()));
}
