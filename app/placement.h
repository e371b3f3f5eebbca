// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window whose frame has the size `frame` starts on a screen whose available area is
// `available`: centred along each direction in which it fits, else at the area's left or top
// edge, so that the title bar and the top-left corner are always on the screen.
QPoint StartPosition(QSize frame, const QRect& available);

// Moves a top-level window that nobody has placed yet to its start position on its screen,
// counting the frame where the platform already knows it.
void PlaceOnScreen(QWidget* window);
