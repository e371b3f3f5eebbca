// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/labels.h"

#include <algorithm>
#include <climits>

// Estimates how much room a text needs and picks label places that avoid the boxes already taken.
// A marker's candidate corners are listed from near to far and handed to the search, which records
// the box it chooses, so the order in which labels are placed decides who gets the better spots.
LabelBox EstimatedTextBox(int x, int y, std::u16string_view text, int points) {
    // Pixel size = points * 96 / 72; the estimates in whole pixels, rounded up.
    const int chars = static_cast<int>(text.size());
    // Ten points and five characters give 814 / 15 = 54, plus one spare pixel: 55.
    const int width = (points * 4 * 4 * chars + 14) / 15 + 1;
    const int height = (points * 4 * 5 + 11) / 12;
    return {x, y, x + width, y + height};
}

std::optional<Point> LabelPlacer::besidePoint(int cx, int cy, int w, int h, int reach) {
    if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return std::nullopt;
    // d keeps a gap beyond the marker.
    std::vector<Point> corners;
    for (const int d : {reach + 2, reach + 9, reach + 19, reach + 35}) {
        corners.insert(corners.end(), {{cx + d, cy + 2},
                                       {cx + d, cy - 2 - h},
                                       {cx - d - w, cy + 2},
                                       {cx - d - w, cy - 2 - h},
                                       {cx - w / 2, cy + d},
                                       {cx - w / 2, cy - d - h},
                                       {cx + d, cy - h / 2},
                                       {cx - d - w, cy - h / 2}});
    }
    return firstFree(corners, w, h);
}

Point LabelPlacer::firstFree(std::span<const Point> corners, int w, int h) {
    Point best{};
    int fewest = INT_MAX;
    for (const Point& c : corners) {
        const LabelBox box{c.x, c.y, c.x + w, c.y + h};
        if (!inside(box)) continue;
        const int overlaps = static_cast<int>(std::count_if(
            taken_.begin(), taken_.end(), [&](const LabelBox& t) { return t.overlaps(box); }));
        // The strict comparison lets the earlier candidate win a tie.
        if (overlaps < fewest) {
            fewest = overlaps;
            best = c;
            if (overlaps == 0) break;
        }
    }
    // No candidate fits inside, so the first is shifted in, whatever it overlaps. A label larger
    // than the picture is pinned to 0, since the inner max keeps the clamp's bounds in order.
    if (fewest == INT_MAX && !corners.empty()) {
        best = corners.front();
        best.x = std::clamp(best.x, 0, std::max(0, width_ - w));
        best.y = std::clamp(best.y, 0, std::max(0, height_ - h));
    }
    take({best.x, best.y, best.x + w, best.y + h});
    return best;
}
