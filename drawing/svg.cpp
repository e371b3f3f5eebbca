// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/svg.h"

#include "drawing/drawlist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The face that stands in for Verdana where it is missing, as on the desktop and in the page,
// and its metrics in font units of 2048 to the em: the ascent above the baseline, the descent
// below it, and the advances of U+0020..U+007E and U+00A0..U+00FF (kerning off).
constexpr std::string_view StandIn = "DejaVu Sans";
constexpr int UnitsPerEm = 2048;
constexpr int Ascent = 1901;
constexpr int Descent = 483;
constexpr std::uint16_t Advances[] = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087, 2048,
    1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612, 1235,
    1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024, 1024,
    1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253, 1300,
    1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
    // U+00A0..U+00FF
    651, 821, 1303, 1303, 1303, 1303, 690, 1024, 1024, 2048, 965, 1253, 1716, 739, 2048, 1024, 1024,
    1716, 821, 821, 1024, 1303, 1303, 651, 1024, 821, 965, 1253, 1985, 1985, 1985, 1087, 1401, 1401,
    1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604, 604, 604, 604, 1587, 1532,
    1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290, 1255, 1255,
    1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569, 569, 569, 569, 1253, 1298,
    1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212};
// U+0020..U+007E are 95 characters and U+00A0..U+00FF are 96. A lost or added entry would shift
// the widths of the characters after it, so it stops the build.
static_assert(std::size(Advances) == 95 + 96);
constexpr int OtherAdvance = 1716; // the operators and signs beyond Latin-1 (− ≈ ≠ ...)

// Points at 96 dots per inch to whole pixels, as the canvas takes them.
int PixelsForPoints(int points) {
    // The 36 is half the divisor and rounds to the nearest pixel: 10 points give 996 / 72 = 13, 9
    // points give 900 / 72 = 12. The lower bound keeps a tiny size from vanishing.
    return std::max(1, (points * 96 + 36) / 72);
}

// The two ranges lie back to back in the table: "A" (0x41) reads entry 33, U+00E4 reads entry 95 +
// 68 = 163. The gap between them, control characters and each half of a surrogate pair take the
// common width.
int AdvanceOf(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) return Advances[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return Advances[95 + (c - 0xA0)];
    return OtherAdvance;
}

// The first byte tells the length of the sequence and each further byte carries six bits: U+00E4
// becomes C3 A4, U+2212 becomes E2 88 92. Surrogates are not looked for here; XmlEscaped joins or
// replaces them before it calls this.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A number with at most four decimals and a point, whatever the C locale says.
void AppendNumber(std::string& out, double v) {
    // NaN and infinity have no notation in the document and no defined result from llround, so
    // they are written as 0.
    if (!std::isfinite(v)) v = 0;
    // Works in whole ten-thousandths from here on: 12.5 becomes 125000, written as "12" and then
    // the fraction 5000 as ".5".
    long long units = std::llround(v * 10000);
    // The sign is taken after rounding, so that -0.00001 comes out as "0" and not as "-0".
    if (units < 0) {
        out.push_back('-');
        units = -units;
    }
    out += std::to_string(units / 10000);
    long long fraction = units % 10000;
    if (fraction == 0) return;
    out.push_back('.');
    // Ends as soon as nothing is left, which drops trailing zeros but keeps leading ones: the
    // fraction 500 gives 0, then 5, so 0.05 is written as ".05" after its "0".
    for (long long digit = 1000; fraction != 0; digit /= 10) {
        out.push_back(static_cast<char>('0' + fraction / digit));
        fraction %= digit;
    }
}

void AppendColor(std::string& out, Rgb color) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('#');
    // Six hex digits from bit 23 down; the top byte is left out, so 0xFF008080 becomes #008080.
    for (int shift = 20; shift >= 0; shift -= 4) out.push_back(hex[(color >> shift) & 0xF]);
}

// A position in the document's units, where whole numbers are the edges between pixels.
struct XY {
    double x, y;
};

// Pixel 3 spans 3 to 4, so a stroke of width 1 has to run along 3.5 to cover it exactly.
XY Centre(Point p) {
    return {p.x + 0.5, p.y + 0.5};
}

// Half of one step of the canvas's walk from a to b: half a pixel along the major axis. A line
// moved back by it covers the pixel of a and leaves out the pixel of b with flat ends.
XY HalfStep(Point a, Point b) {
    // Converted before subtracting, so that far apart coordinates cannot overflow int.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // The points must differ, or the division below is by zero; callers leave out segments without
    // length. From (0, 0) to (10, 4) there are 10 steps and the half step is (0.5, 0.2).
    const double steps = std::max(std::abs(dx), std::abs(dy));
    return {0.5 * dx / steps, 0.5 * dy / steps};
}

// Turns one draw list into one document. The methods for the operations append their elements to
// the shared out_, so the order of calls is the order in the text. The list is held by reference
// and must outlive the writer, and document() gives the text away, so a writer serves for one
// call.
class SvgWriter {
public:
    explicit SvgWriter(const DrawList& list) : list_(list) {}

    std::string document() {
        out_ = R"(<?xml version="1.0" encoding="UTF-8"?>)"
               "\n";
        out_ += R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")";
        AppendNumber(out_, list_.width);
        out_ += R"(" height=")";
        AppendNumber(out_, list_.height);
        // The view box has the same numbers as width and height, so one unit of the document is
        // one canvas pixel.
        out_ += R"(" viewBox="0 0 )";
        AppendNumber(out_, list_.width);
        out_.push_back(' ');
        AppendNumber(out_, list_.height);
        out_ += "\">\n<title>Quirinel</title>\n<desc>Kegelschnitt mit Brennpunkten und "
                "Messwerten, gezeichnet mit Quirinel</desc>\n";
        if (!list_.figureText.empty()) {
            out_ += "<metadata id=\"quirinel-figur\">";
            // Each element of the text becomes one UTF-16 unit without decoding; the escaping
            // keeps characters of markup in it from ending the element early.
            out_ += XmlEscaped(std::u16string(list_.figureText.begin(), list_.figureText.end()));
            out_ += "</metadata>\n";
        }
        // SVG paints later elements over earlier ones, so keeping the list's order keeps what
        // covers what on the canvas.
        for (const DrawOp& op : list_.ops) {
            switch (op.kind) {
            case DrawOpKind::Polyline: polyline(op); break;
            case DrawOpKind::Rectangle: rectangle(op); break;
            case DrawOpKind::Ellipse: ellipse(op); break;
            case DrawOpKind::Polygon: polygon(op); break;
            case DrawOpKind::Text: text(op); break;
            }
        }
        out_ += "</svg>\n";
        // A member is not moved by a plain return, hence the explicit move; out_ is not to be used
        // after it.
        return std::move(out_);
    }

private:
    void number(double v) { AppendNumber(out_, v); }
    void point(XY p) {
        number(p.x);
        out_.push_back(' ');
        number(p.y);
    }
    void color(Rgb c) { AppendColor(out_, c); }

    // ` stroke="#rrggbb" stroke-width="w"` and for a wide pen round corners, round ends when it
    // is solid, else flat ones and its dashes or dots.
    void stroke(Rgb c, int width, PenStyle style = PenStyle::Solid) {
        out_ += " stroke=\"";
        color(c);
        out_ += "\" stroke-width=\"";
        number(width);
        out_ += '"';
        // Narrow pens get no dashes here; line() and ellipse() add their own dots for them.
        if (width <= 1) return;
        if (style == PenStyle::Solid) {
            out_ += R"( stroke-linecap="round" stroke-linejoin="round")";
            return;
        }
        out_ += R"( stroke-linejoin="round" stroke-dasharray=")";
        // Lengths grow with the pen: at width 3 a dash is 12 on and 6 off, a dot 3 on and 6 off.
        // The ends are flat because round ones would add half a width at each end and eat into the
        // gaps.
        number(style == PenStyle::Dash ? 4 * width : width);
        out_ += ' ';
        number(2 * width);
        out_ += '"';
    }

    // Takes pixel edges without the half-pixel shift of strokes: x = 3 with w = 2 fills exactly
    // the columns 3 and 4.
    void fillRect(double x, double y, double w, double h, Rgb c) {
        out_ += "<rect x=\"";
        number(x);
        out_ += "\" y=\"";
        number(y);
        out_ += "\" width=\"";
        number(w);
        out_ += "\" height=\"";
        number(h);
        out_ += "\" fill=\"";
        color(c);
        out_ += "\"/>\n";
    }

    // One line of width 1 from a up to b, b's pixel left out; a dotted line counts its pixels
    // from a and, under a solid brush, has its gaps in the brush colour.
    void line(Point a, Point b, const Pen& pen, const Brush& brush) {
        // Equal points cover no pixel, and HalfStep could not divide by their distance.
        if (a == b) return;
        const XY back = HalfStep(a, b);
        const XY ca = Centre(a), cb = Centre(b);
        // Both ends move back by the half step: from (2, 5) to (6, 5) the centres 2.5 and 6.5
        // become 2 and 6, which covers the pixels 2 to 5. The next line can then start at pixel 6
        // without painting it twice.
        const XY from{ca.x - back.x, ca.y - back.y}, to{cb.x - back.x, cb.y - back.y};
        // A dot length of 0 gives an unbroken stroke; otherwise it is the length drawn, followed
        // by a gap of twice that.
        const auto segment = [&](Rgb c, double dot) {
            out_ += "<path d=\"M";
            point(from);
            out_ += 'L';
            point(to);
            out_ += "\" fill=\"none\"";
            stroke(c, 1);
            if (dot > 0) {
                out_ += " stroke-dasharray=\"";
                number(dot);
                out_ += ' ';
                number(2 * dot);
                out_ += '"';
            }
            out_ += "/>\n";
        };
        if (pen.style == PenStyle::Dot) {
            // The unbroken line in the brush colour comes first and shows through the gaps of the
            // dots painted over it.
            if (brush.style == BrushStyle::Solid) segment(brush.color, 0);
            // Twice the half step is the length of one canvas step along the line: 1 when level,
            // about 1.414 on a diagonal. Dots thus follow steps of the pixel walk, one on and two
            // off, at every slope.
            segment(pen.color, 2 * std::hypot(back.x, back.y));
        } else {
            segment(pen.color, 0);
        }
    }

    // Solid lines of width 1 become one path, so that a curve stays one smooth outline; a
    // polyline that returns to its start is closed.
    void polyline(const DrawOp& op) {
        const auto p = list_.pointsOf(op);
        const std::size_t n = p.size();
        const std::optional<SegmentRange> drawn = SegmentsWithLength(p);
        // With no segment that has a length there is no direction to draw in, whatever the pen's
        // width.
        if (!drawn) return;
        const auto [first, last] = *drawn;

        // Dotted lines go segment by segment because each dot length depends on the slope, and a
        // single segment needs no joined path. Repeated points in between are skipped by line().
        if (op.pen.width <= 1 && (op.pen.style == PenStyle::Dot || first == last)) {
            for (std::size_t i = first; i <= last; ++i) line(p[i], p[i + 1], op.pen, op.brush);
            return;
        }
        out_ += "<path d=\"M";
        if (op.pen.width > 1) {
            // A wide pen runs from centre to centre with no half step, so the last point is
            // covered too.
            point(Centre(p[0]));
            for (std::size_t i = 1; i < n; ++i) {
                out_ += 'L';
                point(Centre(p[i]));
            }
        } else if (n >= 4 && p[0] == p[n - 1]) {
            // The repeated last point is left out and "Z" joins back to the start, so that the
            // seam is a proper corner instead of two loose ends. Four points are the least for
            // this, as a triangle has three corners and its return.
            point(Centre(p[0]));
            for (std::size_t i = 1; i + 1 < n; ++i) {
                out_ += 'L';
                point(Centre(p[i]));
            }
            out_ += 'Z';
        } else {
            // The direction at each end comes from the nearest segment that has a length, since
            // repeated points at the start or end have none. Shifting both ends covers the first
            // pixel and leaves out the last, as in line().
            const XY s = HalfStep(p[first], p[first + 1]), e = HalfStep(p[last], p[last + 1]);
            point({Centre(p[0]).x - s.x, Centre(p[0]).y - s.y});
            for (std::size_t i = 1; i + 1 < n; ++i) {
                out_ += 'L';
                point(Centre(p[i]));
            }
            out_ += 'L';
            point({Centre(p[n - 1]).x - e.x, Centre(p[n - 1]).y - e.y});
        }
        out_ += "\" fill=\"none\"";
        stroke(op.pen.color, op.pen.width, op.pen.style);
        // Cuts off the point of joins sharper than 60 degrees, where the miter would be more than
        // twice the stroke's width and stand out as a spike.
        if (op.pen.width <= 1) out_ += R"( stroke-miterlimit="2")";
        out_ += "/>\n";
    }

    void rectangle(const DrawOp& op) {
        // The corners may come in either order; from here on x1, y1 is the top left.
        const int x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        const int y1 = std::min(op.y1, op.y2), y2 = std::max(op.y1, op.y2);
        if (x1 == x2 || y1 == y2) return;
        // The fill takes the whole box, including the pixels that the outline then covers.
        if (op.brush.style == BrushStyle::Solid)
            fillRect(x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1,
                     op.brush.color);
        // The box's far edges are exclusive, so these are the last pixels inside: x1 = 2 and x2 =
        // 6 give right = 5.
        const int right = x2 - 1, bottom = y2 - 1;
        // An outline wholly beyond the canvas's edges (the background's) is not drawn at all.
        const int reach = op.pen.width / 2;
        // All four sides must be out of view. For the box from -1 to width + 1 with a pen of width
        // 1, the left side is column -1 and the right side is column width, the first beyond the
        // canvas. The fill above has been written by then and stays.
        if (x1 + reach < 0 && y1 + reach < 0 && right - reach >= list_.width &&
            bottom - reach >= list_.height)
            return;
        // SVG does not render a rect of zero width or height, which the outline's rect below would
        // have here, so such a box is filled or drawn as a line.
        if (op.pen.width <= 1 && (right == x1 || bottom == y1)) {
            // A box one pixel wide or high is all outline.
            if (op.pen.style == PenStyle::Solid)
                fillRect(x1, y1, static_cast<double>(x2) - x1, static_cast<double>(y2) - y1,
                         op.pen.color);
            else
                line({x1, y1}, {bottom == y1 ? x2 : x1, right == x1 ? y2 : y1}, op.pen, op.brush);
            return;
        }
        if (op.pen.width <= 1 && op.pen.style == PenStyle::Dot) {
            // Each side leaves out its last pixel and the next one starts there, so every corner
            // is drawn once; the dots count anew from each corner.
            line({x1, y1}, {right, y1}, op.pen, op.brush);
            line({right, y1}, {right, bottom}, op.pen, op.brush);
            line({right, bottom}, {x1, bottom}, op.pen, op.brush);
            line({x1, bottom}, {x1, y1}, op.pen, op.brush);
            return;
        }
        out_ += "<rect x=\"";
        // The rect runs through the centres of the outline's pixels, hence the half and the width
        // one less than the box: 2 to 6 gives x = 2.5 and width 3, and a stroke of width 1 then
        // covers 2 to 6.
        number(x1 + 0.5);
        out_ += "\" y=\"";
        number(y1 + 0.5);
        out_ += "\" width=\"";
        number(static_cast<double>(right) - x1);
        out_ += "\" height=\"";
        number(static_cast<double>(bottom) - y1);
        out_ += "\" fill=\"none\"";
        stroke(op.pen.color, op.pen.width);
        out_ += "/>\n";
    }

    // The outline's outer edge touches the box's edges: 9 pixels across for a dot.
    void ellipse(const DrawOp& op) {
        const int x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        const int y1 = std::min(op.y1, op.y2), y2 = std::max(op.y1, op.y2);
        if (x1 == x2 || y1 == y2) return;
        const auto shape = [&](bool fill, Rgb strokeColor, double dot) {
            out_ += "<ellipse cx=\"";
            // The middle between the centres of the outermost pixels. A box from 96 to 105 gives
            // 100.5, the centre of pixel 100, and a radius of 4, so a stroke of width 1 reaches
            // exactly from 96 to 105.
            number((x1 + 0.5 + x2 - 0.5) / 2);
            out_ += "\" cy=\"";
            number((y1 + 0.5 + y2 - 0.5) / 2);
            out_ += "\" rx=\"";
            number((x2 - x1 - 1) / 2.0);
            out_ += "\" ry=\"";
            number((y2 - y1 - 1) / 2.0);
            out_ += "\" fill=\"";
            if (fill)
                color(op.brush.color);
            else
                out_ += "none";
            out_ += '"';
            // A pen of width 0 still draws one pixel; as a stroke width of 0 it would not show.
            stroke(strokeColor, std::max(1, op.pen.width));
            if (dot > 0) out_ += R"( stroke-dasharray="1 2")";
            out_ += "/>\n";
        };
        const bool solid = op.brush.style == BrushStyle::Solid;
        if (op.pen.width <= 1 && op.pen.style == PenStyle::Dot) {
            // Fill and a full ring in the brush colour come first; the dots follow without a fill,
            // so the ring shows in their gaps.
            if (solid) shape(true, op.brush.color, 0);
            shape(false, op.pen.color, 1);
            return;
        }
        shape(solid, op.pen.color, 0);
    }

    void polygon(const DrawOp& op) {
        const auto p = list_.pointsOf(op);
        if (p.empty()) return;
        // Writes the element only up to its points and leaves the tag open, so that the fill and
        // the outline can each add their own attributes and close it.
        const auto corners = [&] {
            out_ += "<polygon points=\"";
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (i) out_ += ' ';
                const XY c = Centre(p[i]);
                number(c.x);
                out_ += ',';
                number(c.y);
            }
            out_ += '"';
        };
        // Fewer than three corners enclose no area, so there is nothing to fill.
        if (op.brush.style == BrushStyle::Solid && p.size() >= 3) {
            corners();
            out_ += " fill=\"";
            color(op.brush.color);
            out_ += "\"/>\n";
        }
        if (op.pen.width <= 1 && (op.pen.style == PenStyle::Dot || p.size() < 3)) {
            // Each side is a line of its own, including the one back to the start. With two points
            // this runs there and back, and with one line() returns at once.
            for (std::size_t i = 0; i < p.size(); ++i)
                line(p[i], p[(i + 1) % p.size()], op.pen, op.brush);
            return;
        }
        corners();
        out_ += " fill=\"none\"";
        stroke(op.pen.color, op.pen.width);
        // stroke() writes no join for narrow pens, so it is added here; the default miter would
        // let sharp corners stick out.
        if (op.pen.width <= 1) out_ += R"( stroke-linejoin="round")";
        out_ += "/>\n";
    }

    // The text cell's top-left at (x1, y1), so the baseline lies the font's ascent below it.
    void text(const DrawOp& op) {
        const std::u16string_view chars = list_.textOf(op);
        const int pixels = PixelsForPoints(op.font.points);
        // The ascent and descent are rounded to whole pixels one by one: 10 points are 13 pixels,
        // with 12 above the baseline and 3 below it, a cell of 15.
        const int ascent = static_cast<int>(std::lround(pixels * double(Ascent) / UnitsPerEm));
        const int descent = static_cast<int>(std::lround(pixels * double(Descent) / UnitsPerEm));
        if (op.brush.style == BrushStyle::Solid) {
            // Advances are whole pixels, as the hinted face gives them.
            long long width = 0;
            // Each advance is rounded before adding, not the sum: at 13 pixels a digit is 8.27 and
            // counts 8, so three digits take 24 and not 25.
            for (char16_t c : chars)
                width += std::lround(AdvanceOf(c) * double(pixels) / UnitsPerEm);
            // In a text operation x2 is the padding on both sides and y2 the least height of the
            // cell. A text 24 wide with padding 3 gets a box 30 wide that starts 3 to the left of
            // x1. Padding alone is enough for a box.
            if (width > 0 || op.x2 > 0)
                fillRect(op.x1 - op.x2, op.y1, static_cast<double>(width) + 2 * op.x2,
                         std::max(ascent + descent, op.y2), op.brush.color);
        }
        // Tested after the box is drawn, so an empty text with padding still gets its cell.
        if (chars.empty()) return;
        out_ += "<text x=\"";
        number(op.x1);
        out_ += "\" y=\"";
        // SVG places text by its baseline: a cell whose top is at 10 with an ascent of 12 gives y
        // = 22.
        number(static_cast<double>(op.y1) + ascent);
        out_ += "\" font-family=\"";
        // The view points into family_ and holds until Family is called again.
        const std::u16string_view family = Family(op.font.family);
        out_ += '\'';
        out_ += XmlEscaped(family);
        out_ += '\'';
        if (family != u"DejaVu Sans") {
            out_ += ", '";
            out_ += StandIn;
            out_ += '\'';
        }
        out_ += ", sans-serif\" font-size=\"";
        number(pixels);
        out_ += "\" fill=\"";
        color(op.font.color);
        // Kerning is off because the box's width is summed from plain advances, and the space
        // attribute keeps runs of blanks from being collapsed into one.
        out_ += R"(" font-kerning="none" xml:space="preserve">)";
        out_ += XmlEscaped(chars);
        out_ += "</text>\n";
    }

    // The family's name as UTF-16 without quotes and backslashes, which would end the name in
    // the font-family list.
    std::u16string_view Family(const char* name) {
        family_.clear();
        // A null name counts as an empty one. Going through unsigned char keeps bytes above 0x7F
        // from turning negative and widening to a wrong character.
        for (const char* c = name ? name : ""; *c; ++c)
            if (*c != '\'' && *c != '"' && *c != '\\')
                family_.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
        return family_;
    }

    const DrawList& list_;
    std::string out_;
    // Storage behind the view that Family returns.
    std::u16string family_;
};

} // namespace

// Walks the UTF-16 text, joins surrogate pairs, replaces what XML does not admit and writes UTF-8.
// Quotes are escaped as well, so the result fits both element content and attribute values such as
// the font family.
std::string XmlEscaped(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i then skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
                   (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            // XML 1.0 forbids these characters even as numeric references, and one of them would
            // make the whole document unreadable to a parser. The replacement character takes
            // their place, also for half of a pair standing alone.
            c = 0xFFFD;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: AppendUtf8(out, c);
        }
    }
    return out;
}

std::string SvgDocument(const DrawList& list) {
    return SvgWriter(list).document();
}
