// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Picture of the axes button S14, 20 x 20 pixels: two black axes with arrow heads and a blue
// curve through their crossing.
QPixmap AxesPicture();

// Picture of a grid button, 20 x 20 pixels, with grid lines of the given colour.
QPixmap GridPicture(QColor lines);

// The program's icon: a blue ellipse with its two axes and its foci, at several sizes.
QIcon ProgramIcon();
