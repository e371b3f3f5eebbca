// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/picture.h"

#include "drawing/drawcontext.h"
#include "drawing/drawlist.h"
#include "drawing/grids.h"
#include "drawing/labels.h"
#include "drawing/overlays.h"
#include "drawing/scene.h"

void DrawPicture(DrawList& list, const AppletState& s, const Frame& f, const DerivedFigure& figure,
                 PictureSwitches switches, const SceneStyle& style) {
    list.clear();
    list.width = f.AreaWidth;
    list.height = f.AreaHeight;
    Recorder canvas(list);
    canvas.setBrushColor(colors::clWhite);
    canvas.setPenColor(colors::clBlack);
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    // The outline of this rectangle lies entirely outside the canvas.
    canvas.rectangle(-1, -1, f.AreaWidth + 1, f.AreaHeight + 1);
    canvas.setFont("Verdana", ScaledPoints(style, 10), colors::clBlack);

    LabelPlacer labels(f.AreaWidth, f.AreaHeight);
    const DrawContext dc{&canvas,
                         f,
                         &figure,
                         switches.Cb1Checked,
                         switches.Cb3Checked,
                         &style,
                         style.placeLabels ? &labels : nullptr};
    if (s.ShowGrid) DrawGrid(dc);
    if (s.ShowFineGrid) DrawFineGrid(dc);
    // The overlays' lines lie under the figure, the equation is a read-out line over it.
    if (switches.Circles) DrawVertexCircles(dc, s.Tb1Value);
    if (switches.Asymptotes) DrawAsymptotes(dc);
    if (switches.Tangent) DrawTangent(dc, s.Tb1Value);
    if (switches.Circles || switches.Asymptotes || switches.Tangent) {
        // The scene starts from the default pen and brush.
        canvas.setBrushColor(colors::clWhite);
        canvas.setPenColor(colors::clBlack);
    }
    DrawConicScene(dc, s.ShowAxes);
    if (switches.Equation) DrawEquation(dc);
}
