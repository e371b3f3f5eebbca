// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawcontext.h"

// The whole conic figure over the background, from the derived figure; axes while ShowAxes is
// set.
void DrawConicScene(const DrawContext& dc, bool showAxes);
