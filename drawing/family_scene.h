// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/family_view.h"
#include "drawing/picture.h"
#include "drawing/style.h"

struct DrawList;

// The picture of the figure by focus and directrix for a drawing area of width x height canvas
// pixels, from a blank start: the axis through F, the curve (both halves of the ellipse, both
// branches of the hyperbola), F, the near vertex S, P with PF, and where they fit the second
// focus and directrix. With the directrix switched on, L is drawn, or while it lies outside the
// drawing a mark at the drawing's left edge with its distance from F; with the directrix and the
// check both on, the perpendicular PL beside PF. The read-outs, the equations and the check are
// lines at the top left like the centre form's.
void DrawFamilyPicture(DrawList& list, int width, int height, const FamilyFigure& figure,
                       const FamilyView& view, PictureSwitches switches, bool probeShown,
                       const SceneStyle& style = ScreenStyle);

// The text of the mark for a directrix outside the drawing: "Leitlinie 12,5 links von F", or
// "rechts von F" where the figure lies mirrored.
std::string DirectrixMarkText(double distance, bool right = false);
