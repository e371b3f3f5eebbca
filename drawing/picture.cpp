#include "drawing/picture.h"

#include "drawing/scene.h"
#include "drawing/grids.h"
#include "core/numbers.h"
#include "player/canvas.h"

int OffsetXFor(int areaWidth, int modelMid) {
    return (areaWidth / 2 - modelMid) / 50 * 50;
}

void DrawPicture(DrawContext& dc, AppletState& s) {
    using namespace tk::colors;
    tk::Canvas& canvas = *dc.Canvas;
    canvas.setBrushColor(clWhite);
    canvas.setPenColor(clBlack);
    canvas.setPenWidth(1);
    canvas.setPenStyle(tk::PenStyle::Solid);
    // The outline of this rectangle lies entirely outside the canvas.
    canvas.rectangle(-1, -1, dc.AreaWidth + 1, dc.AreaHeight + 1);
    canvas.setFont(QStringLiteral("Verdana"), 10, clBlack);

    dc.ModelMid = ToPixels(200, s.ViewScale);
    s.OffsetX = OffsetXFor(dc.AreaWidth, dc.ModelMid);
    dc.OriginX = dc.ModelMid + s.OffsetX;

    if (s.ShowGrid) DrawGrid(dc);
    if (s.ShowFineGrid) DrawFineGrid(dc);
    DrawConicScene(dc, s);
}
