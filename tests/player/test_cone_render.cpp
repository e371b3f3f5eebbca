// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The view of the cone as the canvas player draws it at ratio 1. To write the reference bitmaps
// anew after an intended change, run
//     QUIRINEL_WRITE_GOLDEN=1 build/tests/test_cone_render
// look at them, and commit them with the change.

#include "core/cone.h"
#include "drawing/cone_view.h"
#include "tests/support/cone_input.h"
#include "tests/support/sheet.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int Width = 420;
constexpr int Height = 661;
constexpr ViewBox Box{0, 0, Width, Height};
constexpr Rgb ContactColour = 0xFFB07428;

QImage Render(const ConeViewInput& in) {
    Sheet sheet(Width, Height);
    DrawConeView(sheet.c(), Box, in);
    return sheet.image().convertToFormat(QImage::Format_RGB32);
}

bool WritingGolden() {
    return qgetenv("QUIRINEL_WRITE_GOLDEN") == "1";
}

// The set-up's ellipse (a = 5, e = 3) and a hyperbola (a = 3, e = 5), each from the start
// direction and from behind and below.
TEST(ConeRender, MatchesTheReferenceBitmaps) {
    struct Golden {
        const char* name;
        ConeViewInput in;
    };
    const Golden goldens[] = {
        {"cone_ellipse_front", ConeInput(ConicKind::Ellipse, 5, 3, {30, 15})},
        {"cone_ellipse_below", ConeInput(ConicKind::Ellipse, 5, 3, {200, -25})},
        {"cone_hyperbola_front", ConeInput(ConicKind::Hyperbola, 3, 5, {30, 15})},
        {"cone_hyperbola_below", ConeInput(ConicKind::Hyperbola, 3, 5, {200, -25})},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.name);
        const QImage actual = Render(g.in);
        const QString path = QStringLiteral(QUIRINEL_GOLDEN_DIR "/") + QLatin1String(g.name) +
                             QStringLiteral(".png");
        if (WritingGolden()) {
            EXPECT_TRUE(actual.save(path, "PNG"));
            continue;
        }
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << path.toStdString();
        EXPECT_TRUE(actual == expected);
    }
}

// The share of the points of a circle of contact, from t0 to t1 (radians around the axis), at
// whose drawn place the contact colour is.
double InkedShare(const QImage& image, const ConeViewInput& in, const DandelinSphere& sphere,
                  double t0, double t1) {
    int inked = 0, total = 0;
    for (int i = 0; i <= 200; ++i) {
        const double t = t0 + (t1 - t0) * i / 200;
        const Vec3 p{sphere.circleRadius * std::cos(t), sphere.circleRadius * std::sin(t),
                     sphere.circleZ};
        const auto at = ConeViewPoint(in, Box, p);
        const int x = static_cast<int>(std::lround(at->x)),
                  y = static_cast<int>(std::lround(at->y));
        inked += (image.pixel(x, y) | 0xFF000000u) == ContactColour;
        ++total;
    }
    return static_cast<double>(inked) / total;
}

// A sphere's circle of contact: its near half solid, its far half (behind the sphere) dashed,
// from two directions. The halves are taken away from the ends where they meet, by the
// direction of view around the axis.
TEST(ConeRender, FarContactCircleIsDashed) {
    const double Pi = 3.14159265358979323846;
    for (const ViewDirection v : {ViewDirection{30, 20}, ViewDirection{250, 10}}) {
        SCOPED_TRACE(v.azimuth);
        ConeViewInput in = ConeInput(ConicKind::Ellipse, 5, 3, v);
        in.anomaly = 250; // P and its lines away from the circles' near halves
        const QImage image = Render(in);
        const auto s = DandelinFor(in.kind, in.a, in.e, 1);
        const double facing = v.azimuth * Pi / 180;
        for (const DandelinSphere& sphere : s->spheres) {
            EXPECT_GT(InkedShare(image, in, sphere, facing - 1.0, facing + 1.0), 0.85);
            const double far = InkedShare(image, in, sphere, facing + Pi - 1.0, facing + Pi + 1.0);
            EXPECT_GT(far, 0.3);
            EXPECT_LT(far, 0.75);
        }
    }
}

} // namespace
