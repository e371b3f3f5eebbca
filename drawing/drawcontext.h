#pragma once

namespace tk {
class Canvas;
}

// What one rendering hands to every drawing routine; filled before the first routine runs and
// never changed by them. Sizes are pixels as they were when the rendering started.
struct DrawContext {
    tk::Canvas* Canvas = nullptr;
    int FormHeight = 0; // outer height of the main window, the lower bound of the hyperbola
    int AreaWidth = 0;  // drawing panel P12, equal to the off-screen bitmap
    int AreaHeight = 0;
    int BoxWidth = 0; // paint box PaintBox1
    int BoxHeight = 0;
    int ModelMid = 0;        // 200 model units in pixels: canvas y of O and square x of O
    int OriginX = 0;         // canvas x of O: ModelMid + OffsetX
    bool Cb1Checked = false; // directrix shown
    bool Cb3Checked = false; // read-outs shown
};
