#include "drawing/readouts.h"

#include "drawing/drawlist.h"

namespace {

// Canvas x of every read-out line.
constexpr int ReadoutX = 10;

} // namespace

void DrawConicReadouts(const DrawContext& dc) {
    const auto& lines = dc.Figure->readouts;
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    int linePos = 10;
    for (int row = 0; row < 5; ++row)
        DrawReadoutLine(dc, lines[static_cast<std::size_t>(row)], linePos);
}

void DrawReadoutLine(const DrawContext& dc, std::string_view text, int& linePos) {
    dc.Canvas->textOutUtf8(ReadoutX, linePos, text);
    linePos += 16;
}

void DrawFocalDistances(const DrawContext& dc) {
    const auto& lines = dc.Figure->readouts;
    dc.Canvas->setBrushStyle(BrushStyle::Clear);
    int linePos = 90;
    for (int row = 5; row < 8; ++row)
        DrawReadoutLine(dc, lines[static_cast<std::size_t>(row)], linePos);
}
