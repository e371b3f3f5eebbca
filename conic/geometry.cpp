/*
 * Every function returns a value-initialised result whatever its arguments: the plain numbers come
 * out as 0 and the optional directrix offset as empty. No function calls another or keeps any
 * state.
 */
#include "conic/geometry.h"


ConicOffsets OffsetsOf(const AppletState& s, int modelMid) { return {}; }
ConicKind KindOf(int ax, int fx) { return {}; }
Point SecondFocus(Point f1, int modelMid) { return {}; }
std::optional<double> DirectrixOffset(int ax, int fx) { return {}; }
Point DirectrixHandle(double d, int modelMid) { return {}; }
double SinDeg(double x) { return {}; }
double CosDeg(double x) { return {}; }
RealPoint AnomalyPoint(ConicKind kind, int a, int b, int degrees, int modelMid) { return {}; }
int RoundHalfEven(double v) { return {}; }
Point Rounded(RealPoint p) { return {}; }
ConicQuantities QuantitiesOf(const AppletState& s, int modelMid, RealPoint p) { return {}; }
