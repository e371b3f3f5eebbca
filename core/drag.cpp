// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drag.h"

#include "core/frame.h"
#include "core/geometry.h"
#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Takes 64 bits so that callers can add offsets before the limit applies, without overflowing int.
int ClampCoordinate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -CoordinateLimit, CoordinateLimit));
}

// Signed distance of a square coordinate from the centre m, exact in extended precision.
long double FromCentre(int v, int m) {
    // Converts before subtracting, so the difference cannot overflow int.
    return static_cast<long double>(v) - m;
}

} // namespace

bool HitsHandle(const AppletState& s, Point handle, int x, int y) {
    // Strictly less than 5, so a handle catches 4 units to each side. Only x goes through the
    // frame; y is compared as it comes.
    return std::llabs(HandleFrame(s).SquareX(x) - handle.x) < 5 &&
           std::llabs(std::int64_t{y} - handle.y) < 5;
}

// A later hit replaces an earlier one, so where handles overlap the centre yields to the points, a
// higher index wins among these, and 10 to 12 win over the rest. Clamping the count keeps the loop
// inside the table.
std::optional<int> PressedCandidate(const AppletState& s, int x, int y) {
    std::optional<int> hit;
    if (HitsHandle(s, s.Centre, x, y)) hit = CentreCandidate;
    const int count = std::clamp(s.PointCount, 0, PointTableSize);
    for (int i = 1; i <= count; ++i)
        if (HitsHandle(s, s.Points[i], x, y)) hit = i;
    for (const int i : {10, 11, 12})
        if (HitsHandle(s, s.Points[i], x, y)) hit = i;
    return hit;
}

// Unlike PressedCandidate, it tests 10, 11 and 12 only when PointCount reaches them.
bool HoversHandle(const AppletState& s, int x, int y) {
    if (HitsHandle(s, s.Centre, x, y)) return true;
    const int count = std::clamp(s.PointCount, 0, PointTableSize);
    for (int i = 1; i <= count; ++i)
        if (HitsHandle(s, s.Points[i], x, y)) return true;
    return false;
}

// Each case moves the dragged point first and then derives the dependent ones from the new
// position, so the order of the assignments matters. An index without a case changes nothing.
void ApplyDrag(AppletState& s, int k, int x, int y) {
    const Frame f = HandleFrame(s);
    const int m = f.ModelMid;
    const int sx = ClampCoordinate(f.SquareX(x));
    const int sy = ClampCoordinate(y);
    switch (k) {
    case PointA:
        s.A().x = sx;
        s.B().y = SemiAxisBeforeCentre(m, FromCentre(s.A().x, m), FromCentre(s.F1().x, m));
        break;
    case PointB: {
        // B keeps the kind of curve: an ellipse's b stays within the range where the rounded
        // focus still lies inside A (up to the circle, b = a), a hyperbola's b is free.
        const long double ax = FromCentre(s.A().x, m);
        if (KindOf(s.A().x - m, s.F1().x - m) == ConicKind::Ellipse) {
            const int a = std::abs(s.A().x - m);
            // At the height of the centre the pointer gives no side, so B keeps the one it had.
            // With m = 200, a = 100 and sy = 50, the distance 150 is limited to 100 and B goes to
            // y = 100.
            const bool above = sy < m || (sy == m && s.B().y <= m);
            const int b = std::clamp(std::abs(sy - m), SmallestEllipseSemiAxis(a), a);
            s.B().y = ClampCoordinate(std::int64_t{m} + (above ? -b : b));
            s.F1().x = SemiAxisBeforeCentre(m, ax, FromCentre(s.B().y, m));
        } else {
            s.B().y = sy;
            const long double by = FromCentre(s.B().y, m);
            // Passes a² + b², the square of a hyperbola's linear eccentricity.
            s.F1().x = BeforeCentre(m, ax * ax + by * by);
        }
        break;
    }
    case PointF1:
        s.F1().x = sx;
        s.B().y = SemiAxisBeforeCentre(m, FromCentre(s.A().x, m), FromCentre(s.F1().x, m));
        break;
    case PointHandle: {
        Point& handle = s.Points[PointHandle];
        handle.x = sx;
        // The product of the two distances serves as a², as in the directrix relation d · e = a²:
        // 200 · 50 = 100². B follows on the next line because it needs the new A.
        s.A().x = BeforeCentre(m, FromCentre(handle.x, m) * FromCentre(s.F1().x, m));
        s.B().y = SemiAxisBeforeCentre(m, FromCentre(s.A().x, m), FromCentre(s.F1().x, m));
        break;
    }
    default: break;
    }
}

std::vector<int> KeyboardHandles(const AppletState& s) {
    if (s.PointCount >= PointHandle) return {PointA, PointB, PointF1, PointHandle};
    return {PointA, PointB, PointF1};
}

bool IsKeyboardHandle(const AppletState& s, int k) {
    // A range test, which agrees with KeyboardHandles only while the handle indices are
    // consecutive in that order.
    return k >= PointA && k <= (s.PointCount >= PointHandle ? PointHandle : PointF1);
}

void MoveHandleBy(AppletState& s, int k, int dx, int dy) {
    if (k < 1 || k > PointTableSize) return;
    const Point at = s.Points[k];
    // In 64 bits, so that a step from a handle at the coordinate limit cannot overflow; the
    // drag rule then limits the result.
    const auto to = [](int v, std::int64_t d, std::int64_t offset) {
        return static_cast<int>(std::clamp<std::int64_t>(v + d + offset, INT32_MIN, INT32_MAX));
    };
    // ApplyDrag expects a pointer position and takes x through the frame, so OffsetX is added to x
    // only.
    ApplyDrag(s, k, to(at.x, dx, s.OffsetX), to(at.y, dy, 0));
}

bool KeyStep(AppletState& s, KeyRun& run, int k, int dx, int dy) {
    // Another handle starts a new run and drops the remembered pointer place.
    if (run.handle != k) run = KeyRun{k, std::nullopt};
    const std::array<Point, PointTableSize + 1> before = s.Points;
    if (k == PointHandle && dx != 0) {
        const int place = s.Points[PointHandle].x;
        const std::int64_t to = std::int64_t{run.handlePointer.value_or(place)} + dx;
        run.handlePointer =
            static_cast<int>(std::clamp<std::int64_t>(to, -CoordinateLimit, CoordinateLimit));
        // Measures the step from the remembered place, so that small steps add up. With the handle
        // at 300, a first step of 1 that changes nothing leaves it at 300 but remembers 301; the
        // second then moves it by 2, to 302.
        dx = *run.handlePointer - place;
    }
    MoveHandleBy(s, k, dx, dy);
    const bool changed =
        s.A() != before[PointA] || s.B() != before[PointB] || s.F1() != before[PointF1];
    // ApplyDrag writes the handle even when A, B and F1 stay put, so the whole table is restored.
    // The run is kept, which lets the next step go on from it.
    if (!changed) s.Points = before;
    return changed;
}
