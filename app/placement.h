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

// Where a window's frame goes once the window has grown: moved left (up) by as much as it now
// reaches past the available area's right (bottom) edge, but never past the area's left (top)
// edge, so that what grew comes onto the screen as far as it fits and the title bar stays on it.
// A frame that reaches past no such edge stays where it is.
QPoint KeptPosition(const QRect& frame, const QRect& available);

// Whether a window that has grown is maximised rather than moved: its grown frame (`frame`, a
// size) no longer fits the available area while the frame it had before (`before`) did, as the
// view of the cone and a task's panel beside it outgrow a 1366-pixel screen. Maximised it shows
// all of it, the drawing area given the rest. A window too large for the screen before keeps its
// size and is only moved.
bool MaximiseGrown(QSize before, QSize frame, QSize available);

// Moves a shown top-level window that has grown from a frame of the size `before` to its kept
// position on its screen, or maximises it (MaximiseGrown); a maximised or full-screen window is
// the platform's to place.
void KeepOnScreen(QWidget* window, QSize before);
