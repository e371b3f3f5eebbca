// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawlist.h"
#include "web/task_wire.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

// A picture to export as the bytes that the page copies from the applet's module into the files
// module, which writes its SVG (drawing/svg.h): the canvas, every record with its font's family
// by name, the points, the text and the figure text.
namespace wire {

inline std::string PictureBytes(const DrawList& list) {
    Writer w;
    w.number(list.width);
    w.number(list.height);
    w.number(static_cast<double>(list.ops.size()));
    for (const DrawOp& op : list.ops) {
        for (const double v :
             {double(op.kind), double(op.pen.color), double(op.pen.width), double(op.pen.style),
              double(op.brush.color), double(op.brush.style), double(op.font.points),
              double(op.font.color), double(op.x1), double(op.y1), double(op.x2), double(op.y2),
              double(op.first), double(op.count)})
            w.number(v);
        w.text(op.font.family ? op.font.family : "");
    }
    w.number(static_cast<double>(list.points.size()));
    for (const Point& p : list.points) {
        w.number(p.x);
        w.number(p.y);
    }
    w.number(static_cast<double>(list.text.size()));
    for (const char16_t c : list.text) w.number(c);
    w.text(list.figureText);
    return w.bytes();
}

// The picture back, its fonts' family names kept in `families`; nothing for bytes that are no
// picture of PictureBytes, or whose records reach beyond its points or text.
inline std::optional<DrawList> PictureOfBytes(std::string_view bytes,
                                              std::deque<std::string>& families) {
    Reader r(bytes);
    DrawList list;
    const auto whole = [&r] { return static_cast<long long>(r.number()); };
    list.width = static_cast<int>(whole());
    list.height = static_cast<int>(whole());
    for (long long i = 0, n = whole(); r.ok() && i < n; ++i) {
        DrawOp op;
        op.kind = static_cast<DrawOpKind>(whole());
        op.pen.color = static_cast<Rgb>(whole());
        op.pen.width = static_cast<int>(whole());
        op.pen.style = static_cast<PenStyle>(whole());
        op.brush.color = static_cast<Rgb>(whole());
        op.brush.style = static_cast<BrushStyle>(whole());
        op.font.points = static_cast<int>(whole());
        op.font.color = static_cast<Rgb>(whole());
        op.x1 = static_cast<int>(whole());
        op.y1 = static_cast<int>(whole());
        op.x2 = static_cast<int>(whole());
        op.y2 = static_cast<int>(whole());
        op.first = static_cast<std::uint32_t>(whole());
        op.count = static_cast<std::uint32_t>(whole());
        op.font.family = families.emplace_back(r.text()).c_str();
        list.ops.push_back(op);
    }
    for (long long i = 0, n = whole(); r.ok() && i < n; ++i) {
        const int x = static_cast<int>(whole());
        list.points.push_back({x, static_cast<int>(whole())});
    }
    for (long long i = 0, n = whole(); r.ok() && i < n; ++i)
        list.text.push_back(static_cast<char16_t>(whole()));
    list.figureText = std::string(r.text());
    if (!r.ok()) return std::nullopt;
    for (const DrawOp& op : list.ops) {
        const std::size_t size =
            op.kind == DrawOpKind::Text ? list.text.size() : list.points.size();
        const bool ranged = op.kind == DrawOpKind::Polyline || op.kind == DrawOpKind::Polygon ||
                            op.kind == DrawOpKind::Text;
        if (ranged && (op.first > size || op.count > size - op.first)) return std::nullopt;
    }
    return list;
}

} // namespace wire
