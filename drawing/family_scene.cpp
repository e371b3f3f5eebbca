// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/family_scene.h"

#include "core/figure.h"
#include "drawing/directrix_sight.h"
#include "drawing/drawlist.h"
#include "drawing/primitives.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds the picture of a conic, given by its focus and directrix, as drawing calls recorded in a
// list. Figure coordinates have the focus at the origin and y upwards, and one helper converts and
// rounds them, so lines, markers and labels that share a figure point meet on the same pixel. The
// main function empties the list, then paints from back to front: background, axis, curve,
// directrices, lines from P, markers with labels, and last the text.
constexpr double Pi = 3.14159265358979323846;

Point At(const FamilyView& v, FamilyPoint p) {
    return Rounded(ToCanvas(v, p));
}

void Polyline(Recorder& canvas, const std::vector<Point>& points) {
    if (points.size() < 2) return;
    canvas.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) canvas.lineTo(points[i].x, points[i].y);
}

// A branch given by its x at each height, sampled at every canvas row (and one beyond).
void DrawBranchByRows(Recorder& canvas, const FamilyView& v, int height,
                      std::optional<double> (*xAt)(const FocusDirectrix&, double),
                      const FocusDirectrix& f) {
    std::vector<Point> run;
    for (int row = -1; row <= height + 1; ++row) {
        // Canvas rows grow downwards and y grows upwards. With the focus at row 200 and 50 pixels
        // to the unit, row 100 gives y = 2.
        const double y = (v.focus.y - row) / v.unit();
        if (const auto x = xAt(f, y)) {
            run.push_back(At(v, {*x, y}));
        } else {
            // A height the branch does not reach ends the run, so the parts on either side of a
            // gap are not joined by a straight line.
            Polyline(canvas, run);
            run.clear();
        }
    }
    Polyline(canvas, run);
}

void Marker(Recorder& canvas, Point c, Rgb fill, const SceneStyle& style) {
    SetPen(canvas, style.markerOutline.value_or(Pen{colors::clBlack, 1, PenStyle::Solid}));
    canvas.setBrushColor(fill);
    // Right and bottom are exclusive, so this box of 9 by 9 pixels is centred on c.
    canvas.ellipse(c.x - 4, c.y - 4, c.x + 5, c.y + 5);
}

void Label(Recorder& canvas, Point c, std::string_view text) {
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOutUtf8(c.x + 4, c.y + 4, text);
}

bool Inside(Point c, int width, int height) {
    return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height;
}

} // namespace

std::string DirectrixMarkText(double distance, bool right) {
    return DirectrixEdgeText(distance, right, "F");
}

void DrawFamilyPicture(DrawList& list, int width, int height, const FamilyFigure& figure,
                       const FamilyView& view, PictureSwitches switches, bool probeShown,
                       const SceneStyle& style) {
    list.clear();
    list.width = width;
    list.height = height;
    Recorder canvas(list);
    canvas.setBrushColor(colors::clWhite);
    canvas.setPenColor(colors::clBlack);
    // The border falls just outside the drawing area, so only the white fill shows.
    canvas.rectangle(-1, -1, width + 1, height + 1);
    canvas.setFont("Verdana", 10, colors::clBlack);

    const FocusDirectrix& f = figure.shape;
    const Point focus = At(view, {0, 0});
    // The axis through F.
    SetPen(canvas, style.symmetry);
    canvas.moveTo(0, focus.y);
    canvas.lineTo(width, focus.y);

    SetPen(canvas, style.curve);
    // From eps = 1 on the curve runs to infinity, so it is sampled over the canvas rows instead of
    // by angle.
    if (f.eps < 1.0) {
        // The closed ellipse by its polar form, which every angle reaches.
        std::vector<Point> ring;
        // The steps are a quarter of a degree; i = 1440 is included so that the last point repeats
        // the first and closes the ring.
        for (int i = 0; i <= 1440; ++i) {
            const double phi = -Pi + i * (2 * Pi / 1440);
            if (const auto p = PolarPoint(f, phi)) ring.push_back(At(view, *p));
        }
        Polyline(canvas, ring);
    } else {
        DrawBranchByRows(canvas, view, height, NearBranchX, f);
        DrawBranchByRows(canvas, view, height, FarBranchX, f);
    }

    const auto d = DirectrixDistance(f);
    const auto axes = AxesOf(f);
    if (switches.Cb1Checked && d) {
        // The directrix is at x = -d in the figure, but its canvas side depends on the view, so
        // the tests below use the converted x.
        const int x = At(view, {-*d, 0}).x;
        SetPen(canvas, style.directrix);
        if (x >= 0 && x < width) {
            canvas.moveTo(x, 0);
            canvas.lineTo(x, height);
            Label(canvas, {x, 4}, "L");
        } else {
            // Outside the drawing: a mark at the edge it lies beyond, with its distance.
            DrawDirectrixEdgeMark(canvas, width, focus.y, x >= width, style.directrix.color,
                                  DirectrixMarkText(*d, view.mirrored));
        }
        if (axes && axes->secondDirectrixX) {
            const int x2 = At(view, {*axes->secondDirectrixX, 0}).x;
            if (x2 >= 0 && x2 < width) {
                Pen dotted = style.directrix;
                dotted.style = PenStyle::Dot;
                SetPen(canvas, dotted);
                canvas.moveTo(x2, 0);
                canvas.lineTo(x2, height);
            }
        }
    }

    std::optional<Point> p;
    if (figure.p) p = At(view, *figure.p);
    if (p) {
        SetPen(canvas, style.focalLines);
        canvas.moveTo(p->x, p->y);
        canvas.lineTo(focus.x, focus.y);
        if (probeShown && switches.Cb1Checked && d) {
            // The perpendicular from P to the directrix.
            Pen pl = style.directrix;
            pl.style = PenStyle::Dot;
            SetPen(canvas, pl);
            canvas.moveTo(p->x, p->y);
            // P's own row serves for both ends, which keeps the line exactly horizontal; its far
            // end may lie outside the drawing.
            canvas.lineTo(At(view, {-*d, figure.p->y}).x, p->y);
        }
    }

    // In a circle both foci coincide, and F2 would land on F.
    if (axes && f.eps > 0) {
        const Point f2 = At(view, {axes->secondFocusX, 0});
        if (Inside(f2, width, height)) {
            Marker(canvas, f2, style.fixedFill, style);
            Label(canvas, f2, "F2");
        }
    }
    Marker(canvas, focus, style.fixedFill, style);
    Label(canvas, focus, "F");
    const Point s = At(view, {-NearVertexDistance(f), 0});
    Marker(canvas, s, style.movableFill, style);
    Label(canvas, s, "S");
    if (p) {
        Marker(canvas, *p, style.fixedFill, style);
        Label(canvas, *p, "P");
    }

    canvas.setPenColor(colors::clBlack);
    canvas.setBrushStyle(BrushStyle::Clear);
    int row = 10;
    // The blocks below share `row`, so one that is switched off leaves no gap: two read-outs and
    // one equation stand at 10, 26 and 42.
    const auto line = [&](const std::string& text) {
        canvas.textOutUtf8(10, row, text);
        row += 16;
    };
    if (switches.Cb3Checked)
        for (const std::string& text : figure.readouts) line(text);
    if (switches.Equation)
        for (const std::string& text : figure.equations) line(text);
    if (probeShown && figure.probe) line(*figure.probe);
    if (!figure.noPoint.empty()) line(figure.noPoint);
}
