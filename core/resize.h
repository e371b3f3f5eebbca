// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/frame.h"
#include "core/state.h"

// The figure at a new size of the drawing area. The set-up figure follows the size; any other
// figure is the learner's and keeps its offsets from O in axis units, so that its text stays the
// same.

// Whether A, B and F1 lie where the set-up figure for a paint box of this size puts them.
bool IsSetUpFigure(const AppletState& s, int boxWidth, int boxHeight);

// Keeps the figure for the area `now`: ViewScale and O as the set-up takes them from its paint
// box, A, B and F1 at their offsets from O as they were in `before` (the frame the figure was
// last drawn in). Then each of A, F1 and B, in this order, that lay on the old paint box but
// lies off the new one is dragged by the drag rule to the nearest pixel of the new one, so that
// the mouse reaches it again; what fits stays as it was.
void KeepFigure(AppletState& s, const Frame& before, const DrawArea& now);
