#include "drawing/readouts.h"

#include "drawing/drawlist.h"

#include <string>

namespace {

// Canvas x of every read-out line.
constexpr int ReadoutX = 10;

// Rows first..last - 1 of the read-outs from canvas y `top` down, transparent.
void DrawReadoutRows(const DrawContext& dc, std::size_t first, std::size_t last, int top) {
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    for (std::size_t row = first; row < last; ++row)
        DrawReadoutLine(dc, dc.Figure->readouts[row], top);
}

} // namespace

void DrawConicReadouts(const DrawContext& dc) {
    DrawReadoutRows(dc, 0, 5, 10);
}

void DrawReadoutLine(const DrawContext& dc, std::string_view text, int& linePos) {
    dc.Canvas->textOutUtf8(ReadoutX, linePos, text);
    linePos += ReadoutLineHeight;
}

void DrawFocalDistances(const DrawContext& dc) {
    DrawReadoutRows(dc, 5, 8, 90);
}

void DrawProbeLines(const DrawContext& dc) {
    if (dc.Figure->probe.empty()) return;
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    int top = ProbeRow;
    for (const std::string& line : dc.Figure->probe) DrawReadoutLine(dc, line, top);
}
