/*
 * Paints nothing through dc; GridPhase yields 0 for every modelMid.
 */
#include "render/grids.h"


int GridPhase(int modelMid) { return {}; }
void DrawArrow(int x1, int y1, int x2, int y2, const DrawContext& dc) {}
void DrawAxes(const DrawContext& dc) {}
void DrawAxisTicks(const DrawContext& dc) {}
