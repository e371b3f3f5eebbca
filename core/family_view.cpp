// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/family_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

FamilyView FamilyViewFor(int boxWidth, int boxHeight, double zoom) {
    FamilyView v;
    v.focus = {std::round(boxWidth * 0.6), std::round(boxHeight * 0.5)};
    v.zoom = std::clamp(zoom, FamilyZoomMinimum, FamilyZoomMaximum);
    return v;
}

RealPoint ToCanvas(const FamilyView& v, FamilyPoint p) {
    const double x = v.mirrored ? -p.x : p.x;
    return {v.focus.x + x * v.unit(), v.focus.y - p.y * v.unit()};
}

FamilyPoint FromCanvas(const FamilyView& v, RealPoint c) {
    const double x = (c.x - v.focus.x) / v.unit();
    return {v.mirrored ? -x : x, (v.focus.y - c.y) / v.unit()};
}

FamilyView Zoomed(const FamilyView& v, double zoom) {
    if (std::isnan(zoom)) return v;
    FamilyView z = v;
    z.zoom = std::clamp(zoom, FamilyZoomMinimum, FamilyZoomMaximum);
    return z;
}

FamilyView FittedView(const FocusDirectrix& f, const FamilyView& placed, int boxWidth,
                      int boxHeight) {
    constexpr double Margin = 40.0;
    FamilyView v = placed;
    // The lengths in axis units that must fit left of F, right of F and above and below it.
    double left = NearVertexDistance(f);
    if (const auto d = DirectrixDistance(f)) left = std::max(left, *d);
    double right = 0.0;
    double half = 0.0;
    if (f.eps == 0.0) right = half = f.p;
    // Behind F (towards L) and before it, on screen left and right unless mirrored.
    double roomLeft = v.focus.x - Margin;
    double roomRight = boxWidth - Margin - v.focus.x;
    if (v.mirrored) std::swap(roomLeft, roomRight);
    const double roomHalf = boxHeight * 0.5 - Margin;
    // F placed too near an edge leaves no room to fit into: the view stays.
    if (!(roomLeft > 0) || !(roomHalf > 0)) return v;
    double unit = roomLeft / std::max(left, 1e-9);
    if (right > 0) unit = std::min(unit, roomRight / right);
    if (half > 0) unit = std::min(unit, roomHalf / half);
    return Zoomed(v, unit / 50.0);
}

FamilyFigure DeriveFamily(const FocusDirectrix& f, int anomalyDegrees) {
    constexpr double Degree = 3.14159265358979323846 / 180.0;
    FamilyFigure d;
    d.shape = f;
    d.anomaly = anomalyDegrees;
    // The anomaly runs 0..360; φ is taken within -180..180 so that φ = 0 is S.
    const int turned = anomalyDegrees > 180 ? anomalyDegrees - 360 : anomalyDegrees;
    d.p = PolarPoint(f, turned * Degree);
    d.readouts = FamilyReadouts(f, d.p);
    d.equations = FamilyEquations(f);
    if (d.p) {
        d.probe = FamilyProbeText(f, *d.p);
    } else {
        d.noPoint = "Bei φ = " + std::to_string(turned) + "° liegt kein Punkt auf dem Ast um F.";
    }
    return d;
}
