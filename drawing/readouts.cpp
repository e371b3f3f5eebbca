// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/readouts.h"

#include "drawing/drawlist.h"
#include "drawing/labels.h"
#include "drawing/primitives.h"

#include <string>

namespace {

// Canvas x of every read-out line.
constexpr int ReadoutX = 10;

// The brush of the read-outs' cells: clear on the screen, white where the style gives them a
// backdrop.
void ReadoutBrush(const DrawContext& dc) {
    if (dc.Style->readoutBackdrop)
        dc.Canvas->setBrushColor(colors::clWhite);
    else
        dc.Canvas->setBrushStyle(BrushStyle::Clear);
}

// Rows first..last - 1 of the read-outs from their own rows down.
void DrawReadoutRows(const DrawContext& dc, std::size_t first, std::size_t last) {
    ReadoutBrush(dc);
    int top = ReadoutRow(*dc.Style, static_cast<int>(first));
    for (std::size_t row = first; row < last; ++row)
        DrawReadoutLine(dc, dc.Figure->readouts[row], top);
}

} // namespace

int ReadoutRow(const SceneStyle& style, int row) {
    return 10 + ReadoutRowHeight(style) * row;
}

void DrawConicReadouts(const DrawContext& dc) {
    DrawReadoutRows(dc, 0, 5);
}

void DrawReadoutLine(const DrawContext& dc, std::string_view text, int& linePos) {
    Recorder& canvas = *dc.Canvas;
    if (dc.Style->readoutBackdrop) {
        // A white box the whole row high and as wide as the text's estimate (trailing blanks
        // aside), so that no line shows between two rows or beside a text's cell.
        const std::size_t used = text.find_last_not_of(' ') + 1;
        const LabelBox box =
            EstimatedTextBox(ReadoutX, linePos, std::u16string(used, u'0'), canvas.fontSize());
        // Outlined as wide as the style's lines, half of it inside the box.
        const Pen pen{canvas.penColor(), canvas.penWidth(), canvas.penStyle()};
        const int w = dc.Style->axes.width, in = w / 2;
        SetPen(canvas, {colors::clWhite, w, PenStyle::Solid});
        canvas.setBrushColor(colors::clWhite);
        canvas.rectangle(ReadoutX - 3 + in, linePos + in, box.x2 + 2 - in,
                         linePos + ReadoutRowHeight(*dc.Style) - in);
        SetPen(canvas, pen);
    }
    canvas.textOutUtf8(ReadoutX, linePos, text);
    linePos += ReadoutRowHeight(*dc.Style);
}

void DrawFocalDistances(const DrawContext& dc) {
    DrawReadoutRows(dc, 5, 8);
}

void DrawProbeLines(const DrawContext& dc) {
    if (dc.Figure->probe.empty()) return;
    ReadoutBrush(dc);
    int top = ReadoutRow(*dc.Style, ProbeFirstRow);
    for (const std::string& line : dc.Figure->probe) DrawReadoutLine(dc, line, top);
}
