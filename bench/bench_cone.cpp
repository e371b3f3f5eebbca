// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_viewer.h"
#include "applet/session.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A rendering of the figure with the view of the cone beside it against one without it and
// against the floor of clearing and copying a bitmap of the larger picture (the figure's area
// and the view side by side), in one run. Each rendering is a step of A, as a drag makes it,
// then the session's recording and the canvas player's drawing of every picture shown.
// Prints the medians in milliseconds and the ratios, then the view's recording and drawing
// apart.

namespace {

using Clock = std::chrono::steady_clock;
constexpr DrawArea Design{826, 661, 826, 661, 690};
constexpr int Rounds = 400;

// Stops the run when a rendering did not do its work, so that no figure is printed for it.
void Require(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "bench_cone: %s\n", what);
    std::exit(1);
}

int CountOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour;
    return n;
}

constexpr QRgb Unpainted = 0xFF808080;
constexpr QRgb SphereEdge = 0xFFB07428;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Step> double MedianMs(Step step) {
    std::vector<double> samples;
    for (int i = 0; i < Rounds; ++i) {
        const auto start = Clock::now();
        step(i);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(samples);
}

double RenderMs(bool cone) {
    Session s;
    s.start(Design);
    s.openFigure("a=5&e=3&leitlinie=1&t=45");
    ConeViewer viewer;
    QImage figure(Design.AreaWidth, Design.AreaHeight, QImage::Format_RGB32);
    QImage view(ConeViewer::Width, Design.AreaHeight, QImage::Format_RGB32);
    figure.fill(Unpainted);
    view.fill(Unpainted);
    const double ms = MedianMs([&](int i) {
        // A moves back and forth by one pixel, changing the figure and the cone each time.
        s.drag(PointA, 150 + (i % 2), 331);
        tk::Canvas canvas(figure);
        PlayOnCanvas(s.picture(), canvas);
        if (cone) {
            viewer.record(s);
            tk::Canvas side(view);
            PlayOnCanvas(viewer.picture(), side);
        }
    });
    // Every pixel painted, and the cone with its spheres only where it is switched on.
    Require(CountOf(figure, Unpainted) == 0, "the figure left pixels unpainted");
    Require(cone ? CountOf(view, Unpainted) == 0 && CountOf(view, SphereEdge) > 500
                 : CountOf(view, Unpainted) == view.width() * view.height(),
            "the view of the cone is not as switched");
    return ms;
}

double FloorMs() {
    const int w = Design.AreaWidth + ConeViewer::Width;
    QImage bitmap(w, Design.AreaHeight, QImage::Format_RGB32), target = bitmap;
    target.fill(Unpainted);
    const double ms = MedianMs([&](int) {
        {
            QPainter p(&bitmap);
            p.fillRect(bitmap.rect(), Qt::white);
        }
        QPainter q(&target);
        q.drawImage(0, 0, bitmap);
    });
    Require(CountOf(target, Unpainted) == 0, "the floor's copy left pixels unpainted");
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const double floor = FloorMs();
    const double without = RenderMs(false);
    const double with = RenderMs(true);
    std::printf("floor (clear and copy %d x %d): %.3f ms\n", Design.AreaWidth + ConeViewer::Width,
                Design.AreaHeight, floor);
    std::printf("figure alone: %.3f ms\nfigure and cone: %.3f ms\n", without, with);
    std::printf("cone on / off: %.2f\ncone on / floor: %.2f\n", with / without, with / floor);
    {
        // Where the view's time goes: the session's recording, and the player's drawing.
        Session s;
        s.start(Design);
        s.openFigure("a=5&e=3&leitlinie=1&t=45");
        ConeViewer viewer;
        QImage view(ConeViewer::Width, Design.AreaHeight, QImage::Format_RGB32);
        std::printf("record: %.3f ms\n", MedianMs([&](int) { viewer.record(s); }));
        std::printf("play: %.3f ms\n", MedianMs([&](int) {
                        tk::Canvas side(view);
                        PlayOnCanvas(viewer.picture(), side);
                    }));
        Require(!viewer.picture().ops.empty(), "the view recorded nothing");
        std::printf("ops %zu points %zu\n", viewer.picture().ops.size(),
                    viewer.picture().points.size());
        // The lines' time by their width.
        for (int width : {1, 2}) {
            DrawList part = viewer.picture();
            part.ops.clear();
            std::size_t points = 0;
            for (const DrawOp& op : viewer.picture().ops)
                if (op.kind == DrawOpKind::Polyline && op.pen.width == width) {
                    part.ops.push_back(op);
                    points += op.count;
                }
            std::printf("  lines %d px wide (%zu, %zu points): %.3f ms\n", width, part.ops.size(),
                        points, MedianMs([&](int) {
                            tk::Canvas side(view);
                            PlayOnCanvas(part, side);
                        }));
        }
        // The player's time by the kind of operation.
        const char* names[] = {"lines", "rectangles", "ellipses", "polygons", "texts"};
        for (int kind = 0; kind < 5; ++kind) {
            DrawList part = viewer.picture();
            part.ops.clear();
            for (const DrawOp& op : viewer.picture().ops)
                if (static_cast<int>(op.kind) == kind) part.ops.push_back(op);
            std::printf("  %s (%zu): %.3f ms\n", names[kind], part.ops.size(), MedianMs([&](int) {
                            tk::Canvas side(view);
                            PlayOnCanvas(part, side);
                        }));
        }
    }
    return 0;
}
