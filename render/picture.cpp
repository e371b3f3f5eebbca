/*
 * Leaves dc and s unchanged; OffsetXFor yields 0 for every input.
 */
#include "render/picture.h"


int OffsetXFor(int areaWidth, int modelMid) { return {}; }
void DrawPicture(DrawContext& dc, AppletState& s) {}
