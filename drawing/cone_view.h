// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/cone.h"
#include "core/figure.h"
#include "core/state.h"

#include <optional>
#include <string>
#include <vector>

class Recorder;

// What the view of the cone shows: the figure's conic in axis units, the side of F1 (+1 right of
// O, -1 left), the anomaly in degrees and the direction it is seen from.
struct ConeViewInput {
    ConicKind kind = ConicKind::Ellipse;
    double a = 0.0;
    double e = 0.0;
    int f1Side = 1;
    int anomaly = 0;
    ViewDirection view;
    bool directrices = false; // "Leitlinie": where the planes of the circles meet the plane
    bool legend = false;      // "Ergebnisse": α, β, r₁ and r₂
};
ConeViewInput ConeViewOf(const DerivedFigure& d, int anomaly, ViewDirection view, bool directrices,
                         bool legend);

// The canvas box the view is drawn in, in pixels.
struct ViewBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The legend's lines, UTF-8: "α = 30,0°", "β = 64,3°", "r₁ = 0,84", "r₂ = 3,21" (degrees to
// one decimal, lengths in axis units to two, decimal comma).
std::vector<std::string> ConeLegend(const DandelinScene& s);

// Where the view draws a space point, in canvas pixels; empty without a cone.
std::optional<RealPoint> ConeViewPoint(const ConeViewInput& in, ViewBox box, Vec3 p);

// Where the view draws P at the anomaly, in canvas pixels; empty without a cone.
std::optional<RealPoint> ConePointAt(const ConeViewInput& in, ViewBox box, int degrees);

// The whole degree of the anomaly whose P the view draws nearest to canvas (x, y), with its
// distance in pixels; empty without a cone.
struct NearestPoint {
    int degrees = 0;
    double distance = 0.0;
};
std::optional<NearestPoint> NearestAnomaly(const ConeViewInput& in, ViewBox box, double x,
                                           double y);

// Records the view into the box: a white ground with a grey line on its left edge, the cone
// (glass: its rims and outline), the plane (a tinted rectangle), the spheres (opaque, the one
// behind the plane tinted through it), the circles of contact, the conic, the generator through
// P with Q1 and Q2, PF1 = PQ1 and PF2 = PQ2 in two colours, the directrices while switched on,
// the markers with their labels and the legend on white cells. What a sphere or the plane hides is
// dashed; a hidden marker is hollow. Nothing is drawn outside the box. Without a cone (A on O, or
// ε = 1) a note says why.
void DrawConeView(Recorder& canvas, ViewBox box, const ConeViewInput& in);
