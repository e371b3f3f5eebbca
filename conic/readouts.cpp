/*
 * The text functions return value-initialised results for any input, and the drawing functions
 * leave linePos unchanged.
 */
#include "conic/readouts.h"


std::string LengthText(double x) { return {}; }
ReadoutTexts ReadoutsOf(const AppletState& s, int modelMid, double xP, double yP) { return {}; }
void DrawConicReadouts(const DrawContext& dc, const AppletState& s) {}
void DrawSemiAxisLine(const DrawContext& dc, int x, int y, const QString& name, int& linePos) {}
