// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawlist.h"

#include <cstddef>

// The byte offsets the page reads a module's drawing records with, the same in every module that
// hands the page a list; all but the one-byte styles and the kind are 4-byte words.
inline const int* OpLayout() {
    static const int layout[] = {
        static_cast<int>(offsetof(DrawOp, kind)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, color)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, width)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, style)),
        static_cast<int>(offsetof(DrawOp, brush) + offsetof(Brush, color)),
        static_cast<int>(offsetof(DrawOp, brush) + offsetof(Brush, style)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, family)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, points)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, color)),
        static_cast<int>(offsetof(DrawOp, x1)),
        static_cast<int>(offsetof(DrawOp, y1)),
        static_cast<int>(offsetof(DrawOp, x2)),
        static_cast<int>(offsetof(DrawOp, y2)),
        static_cast<int>(offsetof(DrawOp, first)),
        static_cast<int>(offsetof(DrawOp, count)),
        static_cast<int>(sizeof(DrawOp)),
    };
    return layout;
}
