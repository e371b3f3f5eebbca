// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

struct DrawList;
class QPainter;

// Draws the list with a painter whose coordinates are canvas pixels (the caller scales the
// painter for other device ratios): lines one canvas pixel wide, the dots 9 canvas pixels, text
// at its font's pixel size, the curve smooth. For vector devices (SVG, PDF) and bitmaps above
// ratio 1; the pixel-exact canvas stays the player at ratio 1.
void PlayOnPainter(const DrawList& list, QPainter& painter);

// The picture as a bitmap of `ratio` device pixels per canvas pixel, its device pixel ratio
// set: at ratio 1 the pixel-exact canvas's picture, above 1 the painter player's. A null image
// when the ratio is not positive or the bitmap cannot be made.
QImage RenderBitmap(const DrawList& list, double ratio);

// The painter player's picture in a bitmap the caller keeps for the next picture: `image` is
// cleared to white and drawn on in canvas pixels, its device pixel ratio giving the scale.
void RenderInto(const DrawList& list, QImage& image);
