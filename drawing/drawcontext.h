#pragma once

#include "core/figure.h"
#include "core/frame.h"

class Recorder;

// What one rendering hands to every drawing routine; filled before the first routine runs and
// never changed by them. Sizes are pixels as they were when the rendering started.
struct DrawContext {
    Recorder* Canvas = nullptr;
    Frame frame;
    const DerivedFigure* Figure = nullptr; // the points drawn by number
    bool Cb1Checked = false;               // directrix shown
    bool Cb3Checked = false;               // read-outs shown
};
