// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The styles of the picture from their own tables and from the drawing lists they give: the
// projector's colours, widths and sizes, and where the print and projector styles put their
// texts.

#include "core/figure.h"
#include "core/frame.h"
#include "core/overlays.h"
#include "drawing/drawlist.h"
#include "drawing/labels.h"
#include "drawing/overlays.h"
#include "drawing/picture.h"
#include "drawing/style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two colours, as the web's
// accessibility guidelines define them.
double Luminance(Rgb c) {
    const auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel(c & 0xFF);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The kinds of line a style draws, by name: the figure's and the overlays'.
std::vector<std::pair<const char*, LinePen>> LineRoles(const SceneStyle& s) {
    return {{"symmetry", {s.symmetry, {}}},
            {"axes", {s.axes, {}}},
            {"curve", {s.curve, {}}},
            {"triangle", {s.triangle, {}}},
            {"focal lines", {s.focalLines, {}}},
            {"directrix", {s.directrix, {}}},
            {"asymptotes", s.asymptotes},
            {"tangent", s.tangent},
            {"normal", s.normal},
            {"angle marks", s.angleMarks},
            {"vertex circles", s.vertexCircles},
            {"construction lines", s.constructionLines}};
}

// Two lines look alike in greyscale when they are drawn in the same pieces, or in one stroke
// with the same dashes.
bool SameDashes(const LinePen& a, const LinePen& b) {
    return a.pieces == b.pieces && (!a.pieces.whole() || a.pen.style == b.pen.style);
}

// Every colour of the projector's table against the white background at least 4,5 : 1; the
// markers' fills too, unless the fill is the background itself and the outline shows the marker.
// Two kinds of line with the same dashes differ in grey by at least 1,5 : 1, so that a greyscale
// copy of the picture tells them apart. Every line is at least 3 pixels wide and drawn in pieces
// only with a solid pen, whose pieces are whole strokes.
TEST(ProjectorStyle, ColoursStandOutAndStayApartInGreyscale) {
    const SceneStyle& s = ProjectorStyle;
    const auto roles = LineRoles(s);
    for (const auto& [name, line] : roles) {
        SCOPED_TRACE(name);
        EXPECT_GE(Contrast(line.pen.color, colors::clWhite), 4.5);
        EXPECT_GE(line.pen.width, 3);
        if (!line.pieces.whole()) {
            EXPECT_EQ(line.pen.style, PenStyle::Solid);
            EXPECT_GT(line.pieces.off, 0);
        }
    }
    ASSERT_TRUE(s.markerOutline);
    EXPECT_GE(Contrast(s.markerOutline->color, colors::clWhite), 4.5);
    EXPECT_GE(s.markerOutline->width, 3);
    EXPECT_GE(Contrast(s.movableFill, colors::clWhite), 4.5);
    if (s.fixedFill != colors::clWhite) {
        EXPECT_GE(Contrast(s.fixedFill, colors::clWhite), 4.5);
    }
    // Movable and fixed points differ in grey as well.
    EXPECT_GE(Contrast(s.movableFill, s.fixedFill), 1.5);
    for (std::size_t i = 0; i < roles.size(); ++i)
        for (std::size_t j = i + 1; j < roles.size(); ++j) {
            SCOPED_TRACE(std::string(roles[i].first) + " / " + roles[j].first);
            const LinePen &a = roles[i].second, &b = roles[j].second;
            if (SameDashes(a, b)) {
                EXPECT_GE(Contrast(a.pen.color, b.pen.color), 1.5);
            }
        }
}

// The set-up figure at the design size with the directrix, the read-outs, the check and the
// axes, in a style.
struct Drawn {
    AppletState state;
    DerivedFigure figure;
    DrawList list;
};

Drawn DrawSetUp(const SceneStyle& style, int aOffset = -224, bool overlays = false) {
    Drawn d;
    SetUpFigure(d.state, 826, 661);
    d.state.Tb1Value = 45;
    d.state.ShowAxes = true;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, d.state.ViewScale);
    d.state.A().x = f.ModelMid + aOffset;
    d.figure = DeriveFigure(d.state, f, true, true);
    PictureSwitches switches{true, true};
    switches.Asymptotes = switches.Tangent = switches.Circles = overlays;
    DrawPicture(d.list, d.state, f, d.figure, switches, style);
    return d;
}

std::vector<const DrawOp*> Texts(const DrawList& list) {
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Text) texts.push_back(&op);
    return texts;
}

// Every text of the screen's picture is in the projector's at least 1,6 times its size; every
// line at least 3 pixels wide; the markers larger.
TEST(ProjectorStyle, TextsLinesAndMarkersGrow) {
    const Drawn screen = DrawSetUp(ScreenStyle);
    const Drawn projector = DrawSetUp(ProjectorStyle);
    std::map<std::u16string, int> largestOnScreen, smallestOnProjector;
    for (const DrawOp* op : Texts(screen.list)) {
        int& p = largestOnScreen[std::u16string(screen.list.textOf(*op))];
        p = std::max(p, op->font.points);
    }
    for (const DrawOp* op : Texts(projector.list)) {
        auto [at, fresh] = smallestOnProjector.try_emplace(
            std::u16string(projector.list.textOf(*op)), op->font.points);
        if (!fresh) at->second = std::min(at->second, op->font.points);
    }
    // The screen's letter of F1, which its name covers, is left out where labels are placed.
    largestOnScreen.erase(u"C");
    for (const auto& [text, points] : largestOnScreen) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        ASSERT_TRUE(smallestOnProjector.contains(text));
        EXPECT_GE(smallestOnProjector[text] * 10, points * 16);
    }
    int lines = 0;
    std::set<std::array<int, 4>> markers;
    for (const DrawOp& op : projector.list.ops) {
        if (op.kind == DrawOpKind::Polyline) {
            ++lines;
            EXPECT_GE(op.pen.width, 3) << "a line of colour " << std::hex << op.pen.color;
        }
        if (op.kind == DrawOpKind::Ellipse) {
            markers.insert({op.x1, op.y1, op.x2, op.y2});
            EXPECT_GE(op.x2 - op.x1, 15);
            EXPECT_GE(op.pen.width, 3);
        }
    }
    EXPECT_GT(lines, 10);
    EXPECT_EQ(markers.size(), 7u); // A, B, F1, F2, P, O and the directrix's handle
}

// The overlays in the projector's style: every line and ring at least 3 pixels wide; each kind
// of line in its own pieces, measured along the polylines the list holds: the asymptotes' and
// the tangent's dashes 30 pixels long and 10 apart, the normal's and the construction lines'
// dashes and dots, the vertex circles' dots, as many as their length in the circles (from the
// core's geometry, 2 pi r) and the ray takes, every 10 pixels; the angles' marks in short
// dashes with their whole ticks, both 1,6 times the screen's size.
TEST(ProjectorStyle, OverlaysDrawnWideInTheirPieces) {
    const SceneStyle& s = ProjectorStyle;
    // Length of a polyline and the distance from its end to the next one's start.
    const auto length = [](const DrawList& list, const DrawOp& op) {
        double sum = 0;
        const auto p = list.pointsOf(op);
        for (std::size_t i = 1; i < p.size(); ++i)
            sum += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        return sum;
    };
    const auto gap = [](const DrawList& list, const DrawOp& a, const DrawOp& b) {
        const Point e = list.pointsOf(a).back(), f = list.pointsOf(b).front();
        return std::hypot(f.x - e.x, f.y - e.y);
    };
    for (const int aOffset : {-224, 100}) {
        SCOPED_TRACE(aOffset);
        const Drawn d = DrawSetUp(s, aOffset, true);
        const DrawList& list = d.list;
        const bool hyperbola = d.figure.kind == ConicKind::Hyperbola;
        EXPECT_EQ(hyperbola, aOffset > 0);
        std::map<Rgb, std::vector<const DrawOp*>> byColour;
        for (const DrawOp& op : list.ops) {
            if (op.kind == DrawOpKind::Polyline || op.kind == DrawOpKind::Ellipse) {
                EXPECT_GE(op.pen.width, 3) << std::hex << op.pen.color;
            }
            // The overlays' pieces are solid strokes (the triangle shares the circles' grey,
            // dashed by its pen).
            if (op.kind == DrawOpKind::Polyline && op.pen.style == PenStyle::Solid)
                byColour[op.pen.color].push_back(&op);
        }
        // The asymptotes: two lines of full dashes, each line's last one maybe cut short.
        const auto& asymptotes = byColour[s.asymptotes.pen.color];
        EXPECT_EQ(asymptotes.size() > 20, hyperbola);
        for (std::size_t i = 0; i < asymptotes.size(); ++i) {
            const double l = length(list, *asymptotes[i]);
            EXPECT_LE(l, 30 + 1.5);
            const bool lastOfLine =
                i + 1 == asymptotes.size() || gap(list, *asymptotes[i], *asymptotes[i + 1]) > 50;
            if (!lastOfLine) {
                EXPECT_NEAR(l, 30, 1.5) << i;
                EXPECT_NEAR(gap(list, *asymptotes[i], *asymptotes[i + 1]), 10, 1.5) << i;
            }
        }
        if (hyperbola) continue; // the tangent and the circles are the ellipse's here
        // The tangent (long dashes) and the normal (dashes of 16 and dots of 2) share teal.
        int longDashes = 0, dashes = 0, dots = 0;
        for (const DrawOp* op : byColour[s.tangent.pen.color]) {
            const double l = length(list, *op);
            EXPECT_LE(l, 30 + 1.5);
            longDashes += std::abs(l - 30) <= 1.5;
            dashes += std::abs(l - 16) <= 1.5;
            dots += l > 0 && l <= 2 + 1.5;
        }
        EXPECT_GT(longDashes, 10);
        EXPECT_GT(dashes, 5);
        EXPECT_GE(dots, dashes - 1);
        // Dots of the vertex circles and their ray, one every 10 pixels of their length.
        const Frame f = MakeFrame({826, 661, 826, 661, 690}, d.state.ViewScale);
        const auto v = VertexCirclesAt(d.figure.kind, std::abs(d.figure.offsets.ax),
                                       std::abs(d.figure.offsets.by), 45, f.ModelMid);
        ASSERT_TRUE(v);
        const RealPoint end = v->radiusA >= v->radiusB ? v->onA : v->onB;
        const double along = 2 * PiExtended * (v->radiusA + v->radiusB) +
                             std::hypot(end.x - v->centre.x, end.y - v->centre.y);
        const auto& circles = byColour[s.vertexCircles.pen.color];
        for (const DrawOp* op : circles) EXPECT_LE(length(list, *op), 2 + 1.5);
        EXPECT_NEAR(static_cast<double>(circles.size()), along / 10, 4);
        // The construction lines: dashes of 16 and dots between them.
        int constructionDashes = 0;
        for (const DrawOp* op : byColour[s.constructionLines.pen.color]) {
            const double l = length(list, *op);
            EXPECT_TRUE(l <= 2 + 1.5 || std::abs(l - 16) <= 1.5 || l < 16) << l;
            constructionDashes += std::abs(l - 16) <= 1.5;
        }
        EXPECT_GT(constructionDashes, 0);
        // The angles' marks: short dashes along the arcs of radius 30, and two ticks of 8.
        int ticks = 0, marks = 0;
        for (const DrawOp* op : byColour[s.angleMarks.pen.color]) {
            const double l = length(list, *op);
            if (std::abs(l - 2 * ScaledPixels(s, AngleTick)) <= 1.5 &&
                list.pointsOf(*op).size() == 2) {
                ++ticks;
            } else {
                EXPECT_LE(l, s.angleMarks.pieces.on + 1.5);
                ++marks;
            }
        }
        EXPECT_EQ(ticks, 2);
        EXPECT_GT(marks, 4);
    }
}

// Where the print and projector styles put texts: the read-outs and the check come after every
// line on white cells (nothing crosses them), the markers over them; the points' labels and the
// directrix's lie inside the picture, clear of each other, of the tick numbers and of the
// read-outs, estimated in the fonts they are drawn in. Also with A on the tick of -4 and on the
// tick of 2, where its label would run into the number.
TEST(PlacedStyles, TextsClearOfEachOtherAndOfTheEdge) {
    for (const auto& [name, style] :
         {std::pair{"print", &PrintStyle}, {"projector", &ProjectorStyle}})
        for (const int a : {-224, -200, 100}) {
            SCOPED_TRACE(std::string(name) + " a " + std::to_string(a));
            const Drawn d = DrawSetUp(*style, a);
            const DrawList& list = d.list;
            std::size_t lastLine = 0;
            for (std::size_t i = 0; i < list.ops.size(); ++i)
                if (list.ops[i].kind == DrawOpKind::Polyline) lastLine = i;
            // The points' labels on their white boxes (a subscript joins the letter before it)
            // and the directrix's; the read-outs; the tick numbers and the axes' letters.
            std::vector<LabelBox> placed, others;
            int readouts = 0;
            std::u16string_view before;
            for (std::size_t i = 0; i < list.ops.size(); ++i) {
                const DrawOp& op = list.ops[i];
                if (op.kind != DrawOpKind::Text) continue;
                const std::u16string_view text = list.textOf(op);
                const LabelBox box = EstimatedTextBox(op.x1, op.y1, text, op.font.points);
                const bool white = op.brush == Brush{colors::clWhite, BrushStyle::Solid};
                if (op.x1 == 10 && text.size() > 3) {
                    ++readouts;
                    EXPECT_GT(i, lastLine);
                    EXPECT_TRUE(white);
                    others.push_back(box);
                } else if (white || text == u"Leitlinie") {
                    EXPECT_TRUE(box.x1 >= 0 && box.y1 >= 0 && box.x2 <= list.width &&
                                box.y2 <= list.height)
                        << std::string(text.begin(), text.end()) << " at " << op.x1 << "," << op.y1;
                    if (before == u"F" && (text == u"1" || text == u"2")) {
                        LabelBox& letter = placed.back();
                        letter = {std::min(letter.x1, box.x1), std::min(letter.y1, box.y1),
                                  std::max(letter.x2, box.x2), std::max(letter.y2, box.y2)};
                    } else {
                        placed.push_back(box);
                    }
                } else {
                    others.push_back(box);
                }
                before = text;
            }
            EXPECT_GE(readouts, 8 + 2);
            EXPECT_GE(placed.size(), 7u); // A, B, F1, F2, P, O, "Leitlinie"
            // Every marker is drawn (last) after the read-outs' backdrop.
            std::size_t lastReadout = 0;
            std::map<std::array<int, 4>, std::size_t> markerDrawn;
            for (std::size_t i = 0; i < list.ops.size(); ++i) {
                const DrawOp& op = list.ops[i];
                if (op.kind == DrawOpKind::Text && op.x1 == 10) lastReadout = i;
                if (op.kind == DrawOpKind::Ellipse) markerDrawn[{op.x1, op.y1, op.x2, op.y2}] = i;
            }
            EXPECT_EQ(markerDrawn.size(), 7u);
            for (const auto& [box, at] : markerDrawn) EXPECT_GT(at, lastReadout) << box[0];
            for (std::size_t i = 0; i < placed.size(); ++i) {
                for (std::size_t j = i + 1; j < placed.size(); ++j)
                    EXPECT_FALSE(placed[i].overlaps(placed[j]))
                        << placed[i].x1 << "," << placed[i].y1 << " / " << placed[j].x1 << ","
                        << placed[j].y1;
                for (const LabelBox& o : others)
                    EXPECT_FALSE(placed[i].overlaps(o))
                        << i << ": " << placed[i].x1 << "," << placed[i].y1 << "-" << placed[i].x2
                        << "," << placed[i].y2 << " / " << o.x1 << "," << o.y1 << "-" << o.x2 << ","
                        << o.y2;
            }
        }
}

// A directrix outside the picture takes its label with it where labels are placed; the screen
// keeps its picture as it is. A = 150 left of O, F1 116: the directrix lies 150² / 116 = 194
// right of O, inside; A = 300 left: 300² / 116 = 776 right of O, outside.
TEST(PlacedStyles, NoDirectrixLabelWithoutItsLine) {
    const auto labelled = [](const DrawList& list) {
        for (const DrawOp* op : Texts(list))
            if (list.textOf(*op) == u"Leitlinie") return true;
        return false;
    };
    for (const auto& [name, style] : {std::pair{"screen", &ScreenStyle},
                                      {"print", &PrintStyle},
                                      {"projector", &ProjectorStyle}})
        for (const int a : {-150, -300}) {
            SCOPED_TRACE(std::string(name) + " a " + std::to_string(a));
            const Drawn d = DrawSetUp(*style, a);
            const int x = d.figure.directrixX;
            const bool inside = x >= 0 && x < d.list.width;
            EXPECT_EQ(inside, a == -150) << x;
            EXPECT_EQ(labelled(d.list), inside || style == &ScreenStyle);
        }
}

} // namespace
