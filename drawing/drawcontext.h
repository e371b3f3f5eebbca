// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure.h"
#include "core/frame.h"
#include "drawing/style.h"

class LabelPlacer;
class Recorder;

// What one rendering hands to every drawing routine; filled before the first routine runs and
// never changed by them. Sizes are pixels as they were when the rendering started.
struct DrawContext {
    Recorder* Canvas = nullptr;
    Frame frame;
    const DerivedFigure* Figure = nullptr; // the points drawn by number
    bool Cb1Checked = false;               // directrix shown
    bool Cb3Checked = false;               // read-outs shown
    const SceneStyle* Style = &ScreenStyle;
    LabelPlacer* Labels = nullptr; // while the style places labels: the places taken so far
};
