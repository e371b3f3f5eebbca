// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A box in canvas pixels, right and bottom exclusive.
struct LabelBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool overlaps(const LabelBox& b) const {
        return x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2;
    }
};

// The cell a text takes at (x, y) in a font of `points` at 96 dots per inch, estimated without
// the font: four fifths of the font's pixel size per character and a line of one and a quarter
// of it, more than the fonts the family falls back to take, so that a box kept clear stays so.
LabelBox EstimatedTextBox(int x, int y, std::u16string_view text, int points);

// Finds places for labels in a picture of width x height: each label takes the first of its
// candidate places that lies inside the picture and clear of every box taken so far, and is
// then taken itself.
class LabelPlacer {
public:
    LabelPlacer(int width, int height) : width_(width), height_(height) {}

    void take(const LabelBox& box) { taken_.push_back(box); }

    // The top-left corner for a label of w x h beside a marker centred at (cx, cy), on the
    // first free side (right below, right above, left below, left above, below, above, right,
    // left, then the same farther out); nothing for a point outside the picture. The marker
    // reaches `reach` pixels from its centre with its outline.
    std::optional<Point> besidePoint(int cx, int cy, int w, int h, int reach = 5);

    // The first free one of `corners` for a box of w x h; when none is free, the one inside
    // the picture that overlaps the fewest taken boxes, moved inside if none is.
    Point firstFree(std::span<const Point> corners, int w, int h);

private:
    bool inside(const LabelBox& b) const {
        return b.x1 >= 0 && b.y1 >= 0 && b.x2 <= width_ && b.y2 <= height_;
    }

    int width_, height_;
    std::vector<LabelBox> taken_;
};
