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
    return MedianMs([&](int i) {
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
}

double FloorMs() {
    const int w = Design.AreaWidth + ConeViewer::Width;
    QImage bitmap(w, Design.AreaHeight, QImage::Format_RGB32), target = bitmap;
    return MedianMs([&](int) {
        {
            QPainter p(&bitmap);
            p.fillRect(bitmap.rect(), Qt::white);
        }
        QPainter q(&target);
        q.drawImage(0, 0, bitmap);
    });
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
