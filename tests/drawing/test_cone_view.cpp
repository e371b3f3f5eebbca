// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/cone.h"
#include "drawing/cone_view.h"
#include "drawing/drawlist.h"
#include "tests/support/cone_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr ViewBox Box{826, 0, 420, 661};

// With the directrices too.
ConeViewInput Input(ConicKind kind, double a, double e, ViewDirection v = {}) {
    ConeViewInput in = ConeInput(kind, a, e, v);
    in.directrices = true;
    return in;
}

std::string Comma(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// The legend from the formulas: ε = e / a; the ellipse's cone keeps α = 30° and tilts the plane
// to cos β = ε cos α, the hyperbola's plane keeps β = 30° and the cone opens to
// cos α = cos 30° / ε. The plane meets the axis at h = a |sin²β - sin²α| / (sin β sin α cos α),
// and the spheres' centres lie at z = h sin β / (sin β ± sin α), with r = |z| sin α.
TEST(ConeView, LegendFromTheFormulas) {
    struct Case {
        ConicKind kind;
        double a, e;
    };
    for (const Case& c :
         {Case{ConicKind::Ellipse, 5, 3}, Case{ConicKind::Ellipse, 2.5, 0},
          Case{ConicKind::Hyperbola, 3, 5}, Case{ConicKind::Hyperbola, 1.32, 2.3}}) {
        SCOPED_TRACE(c.a);
        const double eps = c.e / c.a, base = Pi / 6;
        const double alpha = eps <= 1 ? base : std::acos(std::cos(base) / eps);
        const double beta = eps <= 1 ? std::acos(eps * std::cos(base)) : base;
        const double sa = std::sin(alpha), sb = std::sin(beta), ca = std::cos(alpha);
        const double h = c.a * std::abs(sb * sb - sa * sa) / (sb * sa * ca);
        const double r1 = h * sb / (sb + sa) * sa, r2 = std::abs(h * sb / (sb - sa)) * sa;
        const auto s = DandelinFor(c.kind, c.a, c.e, 1);
        ASSERT_TRUE(s);
        const std::vector<std::string> expected = {"α = " + Comma(alpha * 180 / Pi, 1) + "°",
                                                   "β = " + Comma(beta * 180 / Pi, 1) + "°",
                                                   "r₁ = " + Comma(r1, 2), "r₂ = " + Comma(r2, 2)};
        EXPECT_EQ(ConeLegend(*s), expected);
    }
    // The worked case a = 5, e = 3: β = arccos(0,6 cos 30°) = 58,7°.
    EXPECT_EQ(ConeLegend(*DandelinFor(ConicKind::Ellipse, 5, 3, 1))[1], "β = 58,7°");
}

// The view records its legend only with "Ergebnisse", keeps every operation inside its box,
// and says why there is no cone for A on O and for ε = 1.
TEST(ConeView, RecordsInsideItsBox) {
    for (const ConeViewInput& in :
         {Input(ConicKind::Ellipse, 5, 3), Input(ConicKind::Hyperbola, 3, 5, {200, -25}),
          Input(ConicKind::Hyperbola, 0.5, 8, {90, 60}), Input(ConicKind::Hyperbola, 3, 3),
          Input(ConicKind::Hyperbola, 0, 3)}) {
        for (bool legend : {false, true}) {
            DrawList list;
            Recorder rec(list);
            ConeViewInput shown = in;
            shown.legend = legend;
            shown.anomaly = 170; // far out on a hyperbola's branch
            DrawConeView(rec, Box, shown);
            for (const Point p : list.points) {
                EXPECT_GE(p.x, Box.left);
                EXPECT_LE(p.x, Box.left + Box.width);
                EXPECT_GE(p.y, Box.top);
                EXPECT_LE(p.y, Box.top + Box.height);
            }
            const std::u16string text = list.text;
            const bool cone = in.a > 0 && in.e != in.a;
            EXPECT_EQ(text.find(u"α = ") != std::u16string::npos, legend && cone);
            if (!cone) {
                EXPECT_NE(text.find(in.a > 0 ? u"Mantellinie" : u"A liegt auf O"),
                          std::u16string::npos);
            }
        }
    }
}

// Both spheres, the foci F1 and F2 where they touch the plane and the vertices lie inside the
// box with room for a marker's label, from every direction, for every conic up to the largest
// ε a drag gives (A one pixel from O, F1 at the coordinates' limit: 100000); and a hyperbola's
// fill the box: however unlike its spheres, the pupil sees both touch the plane.
TEST(ConeView, SpheresAndFociFillTheBox) {
    struct Case {
        ConicKind kind;
        double a, e;
    };
    const Case cases[] = {
        {ConicKind::Ellipse, 5, 0},         {ConicKind::Ellipse, 5, 2.5},
        {ConicKind::Ellipse, 5, 4.75},      {ConicKind::Hyperbola, 5, 5.25},
        {ConicKind::Hyperbola, 3, 5},       {ConicKind::Hyperbola, 1, 5},
        {ConicKind::Hyperbola, 0.02, 2000},
    };
    constexpr double Margin = 12;
    for (const Case& c : cases) {
        for (const ViewDirection v :
             {ViewDirection{30, 15}, ViewDirection{200, -25}, ViewDirection{90, 60},
              ViewDirection{0, 85}, ViewDirection{300, -85}, ViewDirection{135, 0}}) {
            SCOPED_TRACE(testing::Message()
                         << "e/a " << c.e / c.a << " view " << v.azimuth << ", " << v.elevation);
            const ConeViewInput in = Input(c.kind, c.a, c.e, v);
            const auto s = DandelinFor(c.kind, c.a, c.e, 1);
            ASSERT_TRUE(s);
            // A sphere is drawn as a disc: its outline lies its radius from its centre along the
            // view's horizontal, which is at right angles to the direction of view.
            const double f = v.azimuth * Pi / 180;
            const Vec3 right{-std::sin(f), std::cos(f), 0};
            double left = INFINITY, top = INFINITY, rightmost = -INFINITY, bottom = -INFINITY;
            const auto holds = [&](Vec3 p, double r, const char* what) {
                const auto at = ConeViewPoint(in, Box, p);
                const auto edge = ConeViewPoint(in, Box, p + r * right);
                ASSERT_TRUE(at && edge);
                const double px = std::hypot(edge->x - at->x, edge->y - at->y);
                left = std::min(left, at->x - px);
                rightmost = std::max(rightmost, at->x + px);
                top = std::min(top, at->y - px);
                bottom = std::max(bottom, at->y + px);
                EXPECT_GE(at->x - px, Box.left + Margin) << what;
                EXPECT_LE(at->x + px, Box.left + Box.width - Margin) << what;
                EXPECT_GE(at->y - px, Box.top + Margin) << what;
                EXPECT_LE(at->y + px, Box.top + Box.height - Margin) << what;
            };
            for (const DandelinSphere& sphere : s->spheres) {
                holds(sphere.centre, sphere.radius, "sphere");
                holds(sphere.focus, 0, "focus");
            }
            holds(OnPlane(*s, c.a, 0), 0, "vertex");
            holds(OnPlane(*s, -c.a, 0), 0, "vertex");
            if (c.kind == ConicKind::Hyperbola) {
                EXPECT_GT(std::max((rightmost - left) / Box.width, (bottom - top) / Box.height),
                          0.75);
            }
        }
    }
}

// Dragging P in the view: the anomaly whose P is drawn nearest to the pointer is the one drawn
// there, from every view.
TEST(ConeView, NearestAnomalyFindsTheDrawnP) {
    for (const ConeViewInput& in : {Input(ConicKind::Ellipse, 5, 3, {30, 15}),
                                    Input(ConicKind::Hyperbola, 3, 5, {200, -25})}) {
        for (int degrees : {0, 45, 90, 200, 300}) {
            const auto at = ConePointAt(in, Box, degrees);
            ASSERT_TRUE(at);
            const auto nearest = NearestAnomaly(in, Box, at->x, at->y);
            ASSERT_TRUE(nearest);
            EXPECT_EQ(nearest->degrees, degrees);
            EXPECT_EQ(nearest->distance, 0.0);
        }
    }
}

} // namespace
