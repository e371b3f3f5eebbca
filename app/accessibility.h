// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure.h"

#include <QString>

class QWidget;
class TFInter;

// What screen readers get of the window: German names and descriptions of the controls, the
// drawing area as a canvas whose description reads the kind of the curve and the read-outs, and
// a tree without the controls the window hides or clips.

// Panels list only the children a user can see (shown and wholly inside the panel) and are named
// by their caption; the paint box is a canvas. Installed once, before the first widget is asked.
void InstallAccessibleInterfaces();

// Whether a child of a panel is hidden or lies partly outside its panel, so that nobody sees it.
bool IsOutOfSight(const QWidget* widget);

// Names the controls of the window, takes the clipped ones out of the Tab chain and announces the
// selected handle. Called once the applet script has set the window up.
void SetUpAccessibility(TFInter& window);

// The German name of handle k (PointA, PointB, PointF1, PointHandle); empty for any other k.
QString HandleName(int k);

// The accessible name of the drawing area while handle k is selected (0: none).
QString DrawingName(int k);

// The kind of the curve and the read-out lines, one a line, then the lines of the check while it
// is switched on and the equation while it is shown; the same whether or not the picture shows
// the read-outs.
QString DrawingDescription(const DerivedFigure& figure, bool equationShown = false);
