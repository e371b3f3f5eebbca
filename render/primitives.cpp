/*
 * Paints nothing and reads neither dc nor the applet state, so these calls may come in any order
 * and with any index.
 */
#include "render/primitives.h"


// The empty braces give the null character U+0000 for every i, negative ones included, so i needs
// no range check here.
QChar PointLetter(int i) { return {}; }
void DrawNumber(const DrawContext& dc, int x, int y, int n) {}
void DrawLabel(const DrawContext& dc, const AppletState& s, int x, int y, const QString& text) {}
void DrawDot(const DrawContext& dc, int x, int y) {}
void DrawLine(const DrawContext& dc, int x1, int y1, int x2, int y2) {}
void DrawSquareLine(const DrawContext& dc, const AppletState& s, int x1, int y1, int x2, int y2) {}
void DrawPointLine(const DrawContext& dc, const AppletState& s, int i, int j) {}
void DrawPointDot(const DrawContext& dc, const AppletState& s, int i) {}
void DrawYellowPoint(const DrawContext& dc, const AppletState& s, int i) {}
void DrawLetteredPoint(const DrawContext& dc, const AppletState& s, int i, QChar letter) {}
void DrawMovablePoints(const DrawContext& dc, const AppletState& s) {}
