// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/scene.h"

#include "core/numbers.h"
#include "drawing/directrix_sight.h"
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
    const SceneStyle& style = *dc.Style;
    std::vector<int> drawn = {PointA, PointB, PointF1, PointF2, PointP, PointO};
    if (fig.directrix) drawn.push_back(PointHandle);
    const int reach = MarkerReach(style) + 1;
    for (const int i : drawn) {
        const Point at = fig.Points[static_cast<std::size_t>(i)];
        const int x = dc.frame.CanvasX(at.x);
        labels.take({x - reach, at.y - reach, x + reach + 1, at.y + reach + 1});
    }
    const DrawList& list = dc.Canvas->list();
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Text)
            labels.take(EstimatedTextBox(op.x1, op.y1, list.textOf(op), op.font.points));
    // The read-outs' rows (the first block in the font of 10 points, the rest in 9) and the
    // check's; the UTF-8 length is at least the number of characters.
    std::vector<std::string_view> rows;
    if (dc.Cb3Checked) rows.assign(fig.readouts.begin(), fig.readouts.end());
    if (!fig.probe.empty()) {
        rows.resize(ProbeFirstRow);
        rows.insert(rows.end(), fig.probe.begin(), fig.probe.end());
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::u16string wide(rows[row].size(), u'0');
        const int points = ScaledPoints(style, row < 5 ? 10 : 9);
        labels.take(EstimatedTextBox(10, ReadoutRow(style, static_cast<int>(row)), wide, points));
    }
}

// "Leitlinie" at the top right of the line, or where the style places labels, on the first
// free of its sides and heights inside the picture, and not at all while the line lies outside.
void DrawDirectrixLabel(const DrawContext& dc, int x) {
    Recorder& canvas = *dc.Canvas;
    if (!dc.Labels) {
        canvas.textOut(x + 6, 4, u"Leitlinie");
        return;
    }
    if (x < 0 || x >= dc.frame.AreaWidth) return;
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

    // With a backdrop the read-outs come last, over every line.
    const bool readoutsLast = style.readoutBackdrop;
    if (dc.Cb3Checked && !readoutsLast) DrawConicReadouts(dc);

    if (fig.directrix) {
        SetPen(canvas, style.directrix);
        canvas.moveTo(fig.directrixX, 0);
        canvas.lineTo(fig.directrixX, dc.frame.AreaHeight + 1);
        canvas.setFontSize(ScaledPoints(style, 8));
        DrawDirectrixLabel(dc, fig.directrixX);
        DrawYellowPoint(dc, PointHandle);
    }
    canvas.setFontSize(ScaledPoints(style, 9));

    SetPen(canvas, style.focalLines);
    DrawPointLine(dc, PointF2, PointP);
    DrawPointLine(dc, PointF1, PointP);
    DrawCentreDirectrixInSight(dc);
    SetPen(canvas, {colors::clBlack, 1, PenStyle::Solid});
    DrawYellowPoint(dc, PointP);

    DrawLetteredPoint(dc, PointO, u'O');
    canvas.setBrushStyle(BrushStyle::Clear);
    DrawPointLabel(dc, PointP, u"P");

    if (dc.Cb3Checked && readoutsLast) {
        canvas.setFontSize(ScaledPoints(style, 10));
        DrawConicReadouts(dc);
        canvas.setFontSize(ScaledPoints(style, 9));
    }
    if (dc.Cb3Checked) DrawFocalDistances(dc);
    // Still in the second block's font size 9, also while the read-outs are off.
    DrawProbeLines(dc);
    // The markers stay over the read-outs' backdrop, which the labels keep clear of.
    if (readoutsLast && (dc.Cb3Checked || !fig.probe.empty())) {
        for (const int i : {PointA, PointB, PointF1}) {
            canvas.setBrushColor(style.movableFill);
            DrawPointDot(dc, i);
        }
        DrawYellowPoint(dc, PointF2);
        DrawYellowPoint(dc, PointP);
        DrawYellowPoint(dc, PointO);
        if (fig.directrix) DrawYellowPoint(dc, PointHandle);
    }
}
