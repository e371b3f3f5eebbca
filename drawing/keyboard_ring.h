// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"
#include "drawing/drawlist.h"

// The ring about the handle the keyboard moves: RingWidth pixels wide and RingRadius pixels
// about the centre of the handle's pixel, drawn over the whole picture.
inline constexpr Rgb RingColor = 0xFFC000C0; // magenta, none of the figure's colours
inline constexpr int RingRadius = 8;
inline constexpr int RingWidth = 2;

// Adds the ring about canvas pixel `at` to the end of the list, `radius` pixels about it.
void DrawKeyboardRing(DrawList& list, Point at, int radius = RingRadius);
