/*
 * The drawing function has an empty body, so the state stays unchanged.
 */
#include "conic/scene.h"


void DrawConicScene(const DrawContext& dc, AppletState& s) {}
