// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/canvasplayer.h"

#include "drawing/drawlist.h"
#include "player/canvas.h"

#include <QString>

#include <cstring>
#include <vector>

namespace {

void ApplyPenAndBrush(tk::Canvas& canvas, const DrawOp& op) {
    canvas.setPenColor(op.pen.color);
    canvas.setPenWidth(op.pen.width);
    canvas.setPenStyle(op.pen.style);
    if (op.brush.style == BrushStyle::Solid)
        canvas.setBrushColor(op.brush.color);
    else
        canvas.setBrushStyle(BrushStyle::Clear);
}

} // namespace

void PlayOnCanvas(const DrawList& list, tk::Canvas& canvas) {
    // The family is converted once for every run of texts that share it.
    const char* family = nullptr;
    QString familyName;
    std::vector<QPoint> polygon;
    for (const DrawOp& op : list.ops) {
        ApplyPenAndBrush(canvas, op);
        switch (op.kind) {
        case DrawOpKind::Polyline: {
            const auto points = list.pointsOf(op);
            if (points.empty()) break;
            canvas.moveTo(points[0].x, points[0].y);
            for (std::size_t i = 1; i < points.size(); ++i) canvas.lineTo(points[i].x, points[i].y);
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
            if (op.font.family != family && (!family || std::strcmp(op.font.family, family) != 0)) {
                family = op.font.family;
                familyName = QString::fromUtf8(family);
            }
            canvas.setFont(familyName, op.font.points, op.font.color);
            const std::u16string_view text = list.textOf(op);
            canvas.textOut(op.x1, op.y1,
                           QStringView(text.data(), static_cast<qsizetype>(text.size())), op.x2,
                           op.y2);
            break;
        }
        }
    }
}
