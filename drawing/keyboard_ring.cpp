#include "drawing/keyboard_ring.h"

// The box of an ellipse reaches one pixel past its right and bottom edge, so a box of 2r + 1
// pixels from the centre pixel's left minus r is centred on that pixel's centre.
void DrawKeyboardRing(DrawList& list, Point at) {
    Recorder canvas(list);
    canvas.setPenColor(RingColor);
    canvas.setPenWidth(RingWidth);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.ellipse(at.x - RingRadius, at.y - RingRadius, at.x + RingRadius + 1,
                   at.y + RingRadius + 1);
}
