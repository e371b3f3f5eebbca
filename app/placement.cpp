// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/placement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Decides where a window goes on its screen, first when it starts and again after it has grown.
// The arithmetic works on plain sizes and rectangles, with one lambda serving both directions; the
// two functions that take a widget supply the screen's available area and carry out the result.
QPoint StartPosition(QSize frame, const QRect& available) {
    const auto along = [](int origin, int room, int extent) {
        return extent <= room ? origin + (room - extent) / 2 : origin;
    };
    return {along(available.x(), available.width(), frame.width()),
            along(available.y(), available.height(), frame.height())};
}

void PlaceOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    // Qt sets WA_Moved on a move, so a window that already has a position keeps it.
    if (!screen || window->testAttribute(Qt::WA_Moved)) return;
    QSize frame = window->size();
    // The handle exists only once the native window does; until then the size counts without a
    // frame.
    if (const QWindow* handle = window->windowHandle())
        frame = frame.grownBy(handle->frameMargins());
    window->move(StartPosition(frame, screen->availableGeometry()));
}

QPoint KeptPosition(const QRect& frame, const QRect& available) {
    const auto along = [](int start, int extent, int origin, int room) {
        // With room 1366 from 0, a start of 500 and an extent of 1000 give 366; an extent of 1400
        // gives 0, not -34.
        return start + extent > origin + room ? std::max(origin + room - extent, origin) : start;
    };
    return {along(frame.x(), frame.width(), available.x(), available.width()),
            along(frame.y(), frame.height(), available.y(), available.height())};
}

bool MaximiseGrown(QSize before, QSize frame, QSize available) {
    const auto fits = [&available](QSize s) {
        return s.width() <= available.width() && s.height() <= available.height();
    };
    return fits(before) && !fits(frame);
}

void KeepOnScreen(QWidget* window, QSize before) {
    const QScreen* screen = window->screen();
    if (!screen || !window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
    const QRect frame = window->frameGeometry();
    if (MaximiseGrown(before, frame.size(), screen->availableGeometry().size())) {
        window->showMaximized();
        return;
    }
    // Moves only on a real change, so a window that still fits is left alone.
    if (const QPoint kept = KeptPosition(frame, screen->availableGeometry());
        kept != frame.topLeft())
        window->move(kept);
}
