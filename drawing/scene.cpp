#include "drawing/scene.h"

#include "core/numbers.h"
#include "drawing/drawlist.h"
#include "drawing/grids.h"
#include "drawing/primitives.h"
#include "drawing/readouts.h"
#include "drawing/trace.h"

void DrawConicScene(const DrawContext& dc, bool showAxes) {
    Recorder& canvas = *dc.Canvas;
    const DerivedFigure& fig = *dc.Figure;
    const int m = dc.frame.ModelMid;
    const int five = ToPixels(5, dc.frame.ViewScale);

    // Dotted lines of symmetry through O, the axes over them.
    canvas.setPenStyle(PenStyle::Dot);
    DrawLine(dc, five, m, dc.frame.AreaWidth, m);
    DrawSquareLine(dc, m, five, m, dc.frame.AreaHeight - 5);
    canvas.setPenStyle(PenStyle::Solid);
    if (showAxes) DrawAxes(dc);

    DrawMovablePoints(dc, PointF1);
    TraceConic(dc);

    // "F" with subscript "1" over the letter "C" of the movable point, on white boxes.
    const Point f1 = fig.Points[PointF1];
    DrawLabel(dc, f1.x + 4, f1.y + 4, u"F");
    DrawLabel(dc, f1.x + 12, f1.y + 8, u"1");

    DrawYellowPoint(dc, PointF2);
    canvas.setBrushStyle(BrushStyle::Clear);
    const Point f2 = fig.Points[PointF2];
    DrawLabel(dc, f2.x + 4, f2.y + 4, u"F");
    DrawLabel(dc, f2.x + 12, f2.y + 8, u"2");

    if (dc.Cb3Checked) DrawConicReadouts(dc);

    if (fig.directrix) {
        canvas.setPenColor(colors::clRed);
        canvas.moveTo(fig.directrixX, 0);
        canvas.lineTo(fig.directrixX, dc.frame.AreaHeight + 1);
        canvas.setFontSize(8);
        canvas.textOut(fig.directrixX + 6, 4, u"Leitlinie");
        DrawYellowPoint(dc, PointHandle);
    }
    canvas.setFontSize(9);

    canvas.setPenColor(colors::clLime);
    DrawPointLine(dc, PointF2, PointP);
    DrawPointLine(dc, PointF1, PointP);
    canvas.setPenColor(colors::clBlack);
    DrawYellowPoint(dc, PointP);

    DrawLetteredPoint(dc, PointO, u'O');
    canvas.setBrushStyle(BrushStyle::Clear);
    const Point p = fig.Points[PointP];
    DrawLabel(dc, p.x + 4, p.y + 4, u"P");

    if (dc.Cb3Checked) DrawFocalDistances(dc);
    // Still in the second block's font size 9, also while the read-outs are off.
    DrawProbeLines(dc);
}
