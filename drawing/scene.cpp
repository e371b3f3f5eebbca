#include "drawing/scene.h"

#include "core/geometry.h"
#include "drawing/readouts.h"
#include "drawing/trace.h"
#include "drawing/grids.h"
#include "drawing/primitives.h"
#include "core/numbers.h"
#include "player/canvas.h"

#include <cstdlib>

void DrawConicScene(const DrawContext& dc, AppletState& s) {
    tk::Canvas& canvas = *dc.Canvas;
    const int m = dc.ModelMid;
    s.PointCount = 3;

    // Dotted lines of symmetry through O, the axes over them.
    canvas.setPenStyle(tk::PenStyle::Dot);
    DrawLine(dc, ToPixels(5, s.ViewScale), m, dc.AreaWidth, m);
    DrawSquareLine(dc, s, m, ToPixels(5, s.ViewScale), m, dc.AreaHeight - 5);
    canvas.setPenStyle(tk::PenStyle::Solid);
    if (s.ShowAxes) DrawAxes(dc);

    DrawMovablePoints(dc, s);
    TraceConic(dc, s);

    // "F" with subscript "1" over the letter "C" of the movable point, on white boxes.
    const Point f1 = s.F1();
    DrawLabel(dc, s, f1.x + 4, f1.y + 4, QStringLiteral("F"));
    DrawLabel(dc, s, f1.x + 12, f1.y + 8, QStringLiteral("1"));

    s.Points[PointF2] = SecondFocus(f1, m);
    DrawYellowPoint(dc, s, PointF2);
    canvas.setBrushStyle(tk::BrushStyle::Clear);
    const Point f2 = s.Points[PointF2];
    DrawLabel(dc, s, f2.x + 4, f2.y + 4, QStringLiteral("F"));
    DrawLabel(dc, s, f2.x + 12, f2.y + 8, QStringLiteral("2"));

    if (dc.Cb3Checked) DrawConicReadouts(dc, s);

    const ConicOffsets o = OffsetsOf(s, m);
    if (dc.Cb1Checked) {
        if (const auto d = DirectrixOffset(o.ax, o.fx)) {
            canvas.setPenColor(tk::colors::clRed);
            const int xd = RoundHalfEven(static_cast<long double>(dc.OriginX) + *d);
            canvas.moveTo(xd, 0);
            canvas.lineTo(xd, dc.AreaHeight + 1);
            canvas.setFontSize(8);
            canvas.textOut(xd + 6, 4, QStringLiteral("Leitlinie"));
            s.Points[PointHandle] = DirectrixHandle(*d, m);
            s.PointCount = 4;
            DrawYellowPoint(dc, s, PointHandle);
        }
    }
    canvas.setFontSize(9);

    // P at the anomaly; the focal distances use it unrounded.
    const RealPoint p =
        AnomalyPoint(KindOf(o.ax, o.fx), std::abs(o.ax), std::abs(o.by), s.Tb1Value, m);
    s.Points[PointP] = Rounded(p);
    canvas.setPenColor(tk::colors::clLime);
    DrawPointLine(dc, s, PointF2, PointP);
    DrawPointLine(dc, s, PointF1, PointP);
    canvas.setPenColor(tk::colors::clBlack);
    DrawYellowPoint(dc, s, PointP);

    s.Points[PointO] = {m, m};
    DrawLetteredPoint(dc, s, PointO, QLatin1Char('O'));
    canvas.setBrushStyle(tk::BrushStyle::Clear);
    DrawLabel(dc, s, s.Points[PointP].x + 4, s.Points[PointP].y + 4, QStringLiteral("P"));

    if (dc.Cb3Checked) DrawFocalDistances(dc, s, p.x, p.y);
}
