// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/resize.h"

#include "core/drag.h"
#include "core/figure.h"
#include "core/history.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Whether square point p lies on a pixel of the frame's paint box, where the mouse reaches it.
bool OnPaintBox(const Frame& f, Point p) {
    const int x = f.CanvasX(p.x);
    return x >= 0 && x < f.BoxWidth && p.y >= 0 && p.y < f.BoxHeight;
}

} // namespace

bool IsSetUpFigure(const AppletState& s, int boxWidth, int boxHeight) {
    AppletState setUp;
    SetUpFigure(setUp, boxWidth, boxHeight);
    return !HandlesDiffer(s.Points, setUp.Points);
}

void KeepFigure(AppletState& s, const Frame& before, const DrawArea& now) {
    constexpr std::array handles{PointA, PointF1, PointB};
    std::array<bool, handles.size()> fitted{};
    for (std::size_t i = 0; i < handles.size(); ++i)
        fitted[i] = OnPaintBox(before, s.Points[handles[i]]);

    s.ViewScale = SetUpScale(now.BoxWidth, now.BoxHeight);
    const Frame f = MakeFrame(now, s.ViewScale);
    const int shift = f.ModelMid - before.ModelMid;
    s.Points = Shifted(s.Points, shift, shift);
    s.Centre = {f.ModelMid, f.ModelMid};
    // The drag rule measures from the frame the handles are drawn in.
    s.OffsetX = f.OffsetX;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const Point p = s.Points[handles[i]];
        if (!fitted[i] || OnPaintBox(f, p) || f.BoxWidth <= 0 || f.BoxHeight <= 0) continue;
        ApplyDrag(s, handles[i], std::clamp(f.CanvasX(p.x), 0, f.BoxWidth - 1),
                  std::clamp(p.y, 0, f.BoxHeight - 1));
    }
}
