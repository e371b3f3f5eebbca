#include "drawing/picture.h"

#include "drawing/drawcontext.h"
#include "drawing/drawlist.h"
#include "drawing/grids.h"
#include "drawing/labels.h"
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
    canvas.setFont("Verdana", 10, colors::clBlack);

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
    DrawConicScene(dc, s.ShowAxes);
}
