// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/readouts.h"

#include "drawing/drawlist.h"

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
    // With a backdrop the text's white cell reaches BackdropPadding pixels left and right of the
    // text as the player lays it out and the whole row down, so that no line shows between two
    // rows or beside a text.
    if (dc.Style->readoutBackdrop)
        canvas.textOutUtf8(ReadoutX, linePos, text, BackdropPadding, ReadoutRowHeight(*dc.Style));
    else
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
