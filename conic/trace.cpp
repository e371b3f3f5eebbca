/*
 * TraceConic draws nothing, and HyperbolaOffset returns a value-initialised pair for any t.
 */
#include "conic/trace.h"


void TraceConic(const DrawContext& dc, const AppletState& s) {}
HyperbolaXY HyperbolaOffset(double t, int ax, int by) { return {}; }
