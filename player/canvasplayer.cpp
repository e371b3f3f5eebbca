// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/canvasplayer.h"

#include "drawing/drawlist.h"
#include "player/canvas.h"

#include <QString>

#include <cstring>
#include <span>
#include <vector>

namespace {

void ApplyPenAndBrush(tk::Canvas& canvas, const DrawOp& op) {
    canvas.setPenColor(op.pen.color);
    canvas.setPenWidth(op.pen.width);
    canvas.setPenStyle(op.pen.style);
    // The colour is set only for a solid brush, because setBrushColor would turn a clear one
    // solid.
    if (op.brush.style == BrushStyle::Solid)
        canvas.setBrushColor(op.brush.color);
    else
        canvas.setBrushStyle(BrushStyle::Clear);
}

} // namespace

// Plays the ops in list order, so later ones paint over earlier ones; the canvas keeps the last
// pen, brush and font set.
void PlayOnCanvas(const DrawList& list, tk::Canvas& canvas) {
    // The family is converted once for every run of texts that share it.
    const char* family = nullptr;
    QString familyName;
    std::vector<QPoint> polygon;
    std::vector<QPoint> points;
    std::vector<std::span<const QPoint>> lines;
    const auto& ops = list.ops;
    for (std::size_t at = 0; at < ops.size(); ++at) {
        const DrawOp& op = ops[at];
        ApplyPenAndBrush(canvas, op);
        switch (op.kind) {
        case DrawOpKind::Polyline: {
            // A run of wide polylines of one pen is stroked at once; the brush plays no part in
            // wide lines.
            std::size_t end = at + 1;
            // With width 1 or less, end stays at + 1: a dotted line's gaps take the brush colour,
            // which may differ from op to op.
            if (op.pen.width > 1)
                while (end < ops.size() && ops[end].kind == DrawOpKind::Polyline &&
                       ops[end].pen == op.pen)
                    ++end;
            points.clear();
            for (std::size_t i = at; i < end; ++i)
                for (const Point& p : list.pointsOf(ops[i])) points.emplace_back(p.x, p.y);
            // Spans are taken only once points has stopped growing, since growth could move its
            // storage. Counts of 3 and 2 give spans starting at 0 and 3; each count must match
            // what pointsOf yielded.
            lines.clear();
            std::size_t first = 0;
            for (std::size_t i = at; i < end; ++i) {
                lines.emplace_back(points.data() + first, ops[i].count);
                first += ops[i].count;
            }
            canvas.polylines(lines);
            // The loop's ++at then lands on end: a run from 4 with end 7 sets at to 6 and goes on
            // at 7.
            at = end - 1;
            break;
        }
        case DrawOpKind::Rectangle: canvas.rectangle(op.x1, op.y1, op.x2, op.y2); break;
        case DrawOpKind::Ellipse: canvas.ellipse(op.x1, op.y1, op.x2, op.y2); break;
        case DrawOpKind::Polygon:
            polygon.clear();
            for (const Point& p : list.pointsOf(op)) polygon.emplace_back(p.x, p.y);
            canvas.polygon(polygon);
            break;
        case DrawOpKind::Text: {
            // Equal pointers skip strcmp. The pointer is kept between ops, so the name must stay
            // alive and unchanged during the call.
            if (op.font.family != family && (!family || std::strcmp(op.font.family, family) != 0)) {
                family = op.font.family;
                familyName = QString::fromUtf8(family);
            }
            canvas.setFont(familyName, op.font.points, op.font.color);
            const std::u16string_view text = list.textOf(op);
            // For a text, x2 and y2 are not a corner but the cell's side padding and least height.
            canvas.textOut(op.x1, op.y1,
                           QStringView(text.data(), static_cast<qsizetype>(text.size())), op.x2,
                           op.y2);
            break;
        }
        }
    }
}
