// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The picture as data: a list of drawing operations in canvas pixels (origin top-left, y down),
// drawn in order. Each operation carries the whole pen, brush and font it is drawn with, so a
// player needs no state of its own. The rules every player keeps are the canvas rules: a line
// leaves out its end pixel; the box of a rectangle or an ellipse has exclusive right and bottom
// edges; while the brush is solid, the gaps of a dotted line and the cell of a text are filled
// with the brush colour, and while it is clear they are left untouched.

// 0xAARRGGBB with an opaque alpha, as a packed 32-bit pixel.
using Rgb = std::uint32_t;

namespace colors {
inline constexpr Rgb clBlack = 0xFF000000;
inline constexpr Rgb clWhite = 0xFFFFFFFF;
inline constexpr Rgb clRed = 0xFFFF0000;
inline constexpr Rgb clBlue = 0xFF0000FF;
inline constexpr Rgb clYellow = 0xFFFFFF00;
inline constexpr Rgb clLime = 0xFF00FF00;
inline constexpr Rgb clSilver = 0xFFC0C0C0;
inline constexpr Rgb clNavy = 0xFF000080;
} // namespace colors

// A dotted pen has one pixel on and two off, counted from the start of each line; wider than 1,
// dots as long as the pen is wide and gaps of two widths. A dashed pen is for widths above 1:
// dashes of four widths and gaps of two, counted from the start of each line.
enum class PenStyle : std::uint8_t { Solid, Dot, Dash };
enum class BrushStyle : std::uint8_t { Solid, Clear };

struct Pen {
    Rgb color = colors::clBlack;
    int width = 1; // pixels; wider pens draw lines with round ends, dashed ones with flat ends
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    Rgb color = colors::clWhite;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Size in points at 96 dots per inch; the family names a string with static storage duration.
struct Font {
    const char* family = "Verdana";
    int points = 10;
    Rgb color = colors::clBlack;
};

enum class DrawOpKind : std::uint8_t {
    Polyline,  // points[first, first + count): a line from each point to the next
    Rectangle, // box (x1, y1)-(x2, y2), outline with the pen, inside with the brush
    Ellipse,   // the ellipse inscribed in the box (x1, y1)-(x2, y2)
    Polygon,   // points[first, first + count), closed
    Text,      // text[first, first + count) with the top-left of its cell at (x1, y1); see below
};

// A text's cell is as wide as the player's font lays the text out and as high as the font's
// line; a solid brush fills it. The cell reaches x2 pixels further left and right, and is at
// least y2 pixels high: a backdrop sized from the text as each player measures it (both 0 for
// the plain cell).

struct DrawOp {
    DrawOpKind kind = DrawOpKind::Polyline;
    Pen pen;
    Brush brush;
    Font font; // Text only
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Operations with their points and UTF-16 texts; clear() keeps the memory for the next picture.
struct DrawList {
    int width = 0; // the canvas the picture is made for, in pixels
    int height = 0;
    std::vector<DrawOp> ops;
    std::vector<Point> points;
    std::u16string text;
    // The figure the picture shows as its text (figure_text.h), which files carry as metadata;
    // empty for none. ASCII.
    std::string figureText;

    void clear();
    std::span<const Point> pointsOf(const DrawOp& op) const;
    std::u16string_view textOf(const DrawOp& op) const;
};

// Puts `right` beside `picture`, to its right: its records moved by the picture's width, their
// points and text appended; the picture grows by its width and to the taller of the two.
void AppendBeside(DrawList& picture, const DrawList& right);

// The first and the last segment of a polyline that have some length, as indices of their start
// points; none when every point is the same.
struct SegmentRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
std::optional<SegmentRange> SegmentsWithLength(std::span<const Point> p);

// Records drawing calls into a list the way a canvas with a current pen, brush, font and pen
// position would draw them: each call is stored with the state it would be drawn with, and
// runs of lineTo with one pen and brush become one polyline.
class Recorder {
public:
    explicit Recorder(DrawList& list) : list_(list) {}
    // What has been recorded so far.
    const DrawList& list() const { return list_; }

    void setPenColor(Rgb color) { pen_.color = color; }
    void setPenWidth(int width) { pen_.width = width; }
    void setPenStyle(PenStyle style) { pen_.style = style; }
    Rgb penColor() const { return pen_.color; }
    int penWidth() const { return pen_.width; }
    PenStyle penStyle() const { return pen_.style; }

    // Setting the brush colour also makes a clear brush solid again.
    void setBrushColor(Rgb color) { brush_ = {color, BrushStyle::Solid}; }
    void setBrushStyle(BrushStyle style) { brush_.style = style; }
    Rgb brushColor() const { return brush_.color; }
    BrushStyle brushStyle() const { return brush_.style; }

    void setFont(const char* family, int points, Rgb color) { font_ = {family, points, color}; }
    void setFontSize(int points) { font_.points = points; }
    int fontSize() const { return font_.points; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    Point penPos() const { return penPos_; }
    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void polygon(std::span<const Point> points);
    void textOut(int x, int y, std::u16string_view text);
    // UTF-8 text, stored as UTF-16.
    void textOutUtf8(int x, int y, std::string_view text);
    // UTF-8 text whose cell reaches `padding` pixels left and right of the text and is at least
    // `height` high.
    void textOutUtf8(int x, int y, std::string_view text, int padding, int height);

private:
    DrawOp& add(DrawOpKind kind);

    DrawList& list_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Point penPos_;
    bool polylineOpen_ = false; // the last operation is a polyline ending at penPos_
};
