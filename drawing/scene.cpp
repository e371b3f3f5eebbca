#include "drawing/scene.h"

#include "core/numbers.h"
#include "drawing/drawlist.h"
#include "drawing/grids.h"
#include "drawing/labels.h"
#include "drawing/primitives.h"
#include "drawing/readouts.h"
#include "drawing/trace.h"

namespace {

// Where labels are placed: the boxes they must keep clear of, taken before the first label. The
// markers of every point drawn, the texts recorded so far (the axes' letters and tick numbers)
// and the read-outs, estimated in the fonts they are drawn in.
void TakeLabelObstacles(const DrawContext& dc) {
    LabelPlacer& labels = *dc.Labels;
    const DerivedFigure& fig = *dc.Figure;
    std::vector<int> drawn = {PointA, PointB, PointF1, PointF2, PointP, PointO};
    if (fig.directrix) drawn.push_back(PointHandle);
    for (const int i : drawn) {
        const Point at = fig.Points[static_cast<std::size_t>(i)];
        const int x = dc.frame.CanvasX(at.x);
        labels.take({x - 6, at.y - 6, x + 7, at.y + 7});
    }
    const DrawList& list = dc.Canvas->list();
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Text)
            labels.take(EstimatedTextBox(op.x1, op.y1, list.textOf(op), op.font.points));
    if (dc.Cb3Checked)
        for (std::size_t row = 0; row < fig.readouts.size(); ++row) {
            // Rows 0..4 from y 10, rows 5..7 from y 90, 16 pixels apart; the UTF-8 length is
            // at least the number of characters.
            const int y =
                row < 5 ? 10 + 16 * static_cast<int>(row) : 90 + 16 * static_cast<int>(row - 5);
            const std::u16string wide(fig.readouts[row].size(), u'0');
            labels.take(EstimatedTextBox(10, y, wide, 10));
        }
}

// "Leitlinie" at the top right of the line, or where the style places labels, on the first
// free of its sides and heights.
void DrawDirectrixLabel(const DrawContext& dc, int x) {
    Recorder& canvas = *dc.Canvas;
    if (!dc.Labels) {
        canvas.textOut(x + 6, 4, u"Leitlinie");
        return;
    }
    const LabelBox box = EstimatedTextBox(0, 0, u"Leitlinie", canvas.fontSize());
    std::vector<Point> corners;
    for (int y = 4; y + box.y2 <= dc.frame.AreaHeight; y += box.y2 + 4)
        corners.insert(corners.end(), {{x + 6, y}, {x - 6 - box.x2, y}});
    const Point at = dc.Labels->firstFree(corners, box.x2, box.y2);
    canvas.textOut(at.x, at.y, u"Leitlinie");
}

} // namespace

void DrawConicScene(const DrawContext& dc, bool showAxes) {
    Recorder& canvas = *dc.Canvas;
    const DerivedFigure& fig = *dc.Figure;
    const SceneStyle& style = *dc.Style;
    const int m = dc.frame.ModelMid;
    const int five = ToPixels(5, dc.frame.ViewScale);

    // Dotted lines of symmetry through O, the axes over them.
    SetPen(canvas, style.symmetry);
    DrawLine(dc, five, m, dc.frame.AreaWidth, m);
    DrawSquareLine(dc, m, five, m, dc.frame.AreaHeight - 5);
    SetPen(canvas, {colors::clBlack, 1, PenStyle::Solid});
    if (showAxes) DrawAxes(dc);
    if (dc.Labels) TakeLabelObstacles(dc);

    DrawMovablePoints(dc, PointF1);
    TraceConic(dc);

    // "F" with subscript "1" over the letter "C" of the movable point, on white boxes.
    DrawPointLabel(dc, PointF1, u"F", u"1");

    DrawYellowPoint(dc, PointF2);
    canvas.setBrushStyle(BrushStyle::Clear);
    DrawPointLabel(dc, PointF2, u"F", u"2");

    if (dc.Cb3Checked) DrawConicReadouts(dc);

    if (fig.directrix) {
        SetPen(canvas, style.directrix);
        canvas.moveTo(fig.directrixX, 0);
        canvas.lineTo(fig.directrixX, dc.frame.AreaHeight + 1);
        canvas.setFontSize(8);
        DrawDirectrixLabel(dc, fig.directrixX);
        DrawYellowPoint(dc, PointHandle);
    }
    canvas.setFontSize(9);

    SetPen(canvas, style.focalLines);
    DrawPointLine(dc, PointF2, PointP);
    DrawPointLine(dc, PointF1, PointP);
    SetPen(canvas, {colors::clBlack, 1, PenStyle::Solid});
    DrawYellowPoint(dc, PointP);

    DrawLetteredPoint(dc, PointO, u'O');
    canvas.setBrushStyle(BrushStyle::Clear);
    DrawPointLabel(dc, PointP, u"P");

    if (dc.Cb3Checked) DrawFocalDistances(dc);
    // Still in the second block's font size 9, also while the read-outs are off.
    DrawProbeLines(dc);
}
