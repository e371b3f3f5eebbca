// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/drawlist.h"

#include <algorithm>

namespace {

// Appends UTF-8 text as UTF-16; a byte that starts no valid sequence stands for itself
// (as Latin-1), so nothing is ever dropped.
void AppendUtf16(std::u16string& out, std::string_view text) {
    // Plain char may be signed; without the cast, bytes above 0x7F could turn negative and break
    // the comparisons and shifts.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        // The sequence length follows from the lead byte's top bits: 0xCE >> 5 is 6, so two bytes.
        // A continuation byte such as 0xB1 matches no case and gets 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t c = lead;
        // Also keeps the loop below from reading past the end when the text stops in the middle of
        // a sequence.
        bool valid = length >= 1 && i + static_cast<std::size_t>(length) <= text.size();
        if (valid && length > 1) {
            // Keeps the lead's payload bits; each further byte adds six. For CE B1, 0xCE & 0x1F is
            // 0x0E, and (0x0E << 6) | 0x31 is 0x3B1, α.
            c = lead & (0x7F >> length);
            for (int k = 1; k < length && valid; ++k) {
                const unsigned char next = byte(i + static_cast<std::size_t>(k));
                valid = (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3F);
            }
        }
        if (!valid) {
            out.push_back(lead);
            // Moves on by one byte only, so the bytes after a broken lead are each tried as a new
            // start.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Above 0xFFFF a surrogate pair is needed: 0x1F600 becomes 0xF600, stored as 0xD83D
            // and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
}

} // namespace

// Width and height keep their values.
void DrawList::clear() {
    ops.clear();
    points.clear();
    text.clear();
    figureText.clear();
}

std::optional<SegmentRange> SegmentsWithLength(std::span<const Point> p) {
    const std::size_t n = p.size();
    std::size_t first = 0;
    while (first + 1 < n && p[first] == p[first + 1]) ++first;
    // Covers an empty list, a single point and points that are all equal; past it n is at least 2,
    // so n - 2 can't wrap.
    if (first + 1 >= n) return std::nullopt;
    std::size_t last = n - 2;
    while (p[last] == p[last + 1]) --last;
    // The backward scan needs no bound, since it stops at first at the latest. For A, A, B, B both
    // indices are 1.
    return SegmentRange{first, last};
}

// The view is good only until points grows or is cleared, and only for a polyline or polygon,
// whose range counts points.
std::span<const Point> DrawList::pointsOf(const DrawOp& op) const {
    return std::span<const Point>(points).subspan(op.first, op.count);
}

std::u16string_view DrawList::textOf(const DrawOp& op) const {
    return std::u16string_view(text).substr(op.first, op.count);
}

// Every operation is created here, which closes any open polyline, so its points stay contiguous.
// The returned reference holds only until the next operation is appended, as ops may reallocate.
DrawOp& Recorder::add(DrawOpKind kind) {
    polylineOpen_ = false;
    DrawOp& op = list_.ops.emplace_back();
    op.kind = kind;
    op.pen = pen_;
    op.brush = brush_;
    return op;
}

void Recorder::moveTo(int x, int y) {
    penPos_ = {x, y};
    polylineOpen_ = false;
}

void Recorder::lineTo(int x, int y) {
    // The flag is tested first, so back() isn't reached on an empty list. A changed pen or brush
    // starts a new polyline at penPos_.
    const bool extend =
        polylineOpen_ && list_.ops.back().pen == pen_ && list_.ops.back().brush == brush_;
    if (!extend) {
        DrawOp& op = add(DrawOpKind::Polyline);
        op.first = static_cast<std::uint32_t>(list_.points.size());
        list_.points.push_back(penPos_);
    }
    list_.points.push_back({x, y});
    ++list_.ops.back().count;
    // A new polyline counts its start point too: the first line gives a count of 2, the next one
    // 3.
    if (!extend) ++list_.ops.back().count;
    penPos_ = {x, y};
    // Set after add(), which clears it.
    polylineOpen_ = true;
}

void Recorder::rectangle(int x1, int y1, int x2, int y2) {
    DrawOp& op = add(DrawOpKind::Rectangle);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
}

void Recorder::ellipse(int x1, int y1, int x2, int y2) {
    DrawOp& op = add(DrawOpKind::Ellipse);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
}

void Recorder::polygon(std::span<const Point> points) {
    DrawOp& op = add(DrawOpKind::Polygon);
    op.first = static_cast<std::uint32_t>(list_.points.size());
    op.count = static_cast<std::uint32_t>(points.size());
    list_.points.insert(list_.points.end(), points.begin(), points.end());
}

void Recorder::textOut(int x, int y, std::u16string_view text) {
    DrawOp& op = add(DrawOpKind::Text);
    op.font = font_;
    op.x1 = x, op.y1 = y;
    op.first = static_cast<std::uint32_t>(list_.text.size());
    list_.text.append(text);
    op.count = static_cast<std::uint32_t>(list_.text.size() - op.first);
}

void Recorder::textOutUtf8(int x, int y, std::string_view text) {
    // Records an empty text first, then decodes straight into the shared buffer. The count is
    // therefore taken afterwards, in UTF-16 units: α is two bytes but counts 1.
    textOut(x, y, u"");
    AppendUtf16(list_.text, text);
    DrawOp& op = list_.ops.back();
    op.count = static_cast<std::uint32_t>(list_.text.size() - op.first);
}

void Recorder::textOutUtf8(int x, int y, std::string_view text, int padding, int height) {
    textOutUtf8(x, y, text);
    DrawOp& op = list_.ops.back();
    op.x2 = std::max(0, padding);
    op.y2 = std::max(0, height);
}

void AppendBeside(DrawList& picture, const DrawList& right) {
    // The three offsets are read before anything is appended, as they describe the picture's old
    // extent. Its figureText stays its own.
    const int dx = picture.width;
    const auto firstPoint = static_cast<std::uint32_t>(picture.points.size());
    const auto firstChar = static_cast<std::uint32_t>(picture.text.size());
    for (const Point& p : right.points) picture.points.push_back({p.x + dx, p.y});
    picture.text += right.text;
    // Works on a copy, so the right-hand list is unchanged.
    for (DrawOp op : right.ops) {
        op.x1 += dx;
        // A text's x2 is its cell's padding, no place.
        if (op.kind != DrawOpKind::Text) op.x2 += dx;
        // Indices shift by the buffer they point into: points here, characters for texts below.
        if (op.kind == DrawOpKind::Polyline || op.kind == DrawOpKind::Polygon)
            op.first += firstPoint;
        if (op.kind == DrawOpKind::Text) op.first += firstChar;
        picture.ops.push_back(op);
    }
    // Widened last, so a further call lands beside the result: 400 and 300 give 700, where the
    // next picture starts.
    picture.width += right.width;
    picture.height = std::max(picture.height, right.height);
}
