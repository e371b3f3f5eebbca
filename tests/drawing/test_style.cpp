// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The styles of the picture from their own tables and from the drawing lists they give: the
// projector's colours, widths and sizes, and where the print and projector styles put their
// texts.

#include "core/figure.h"
#include "core/frame.h"
#include "drawing/drawlist.h"
#include "drawing/labels.h"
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

// The kinds of line a style draws, by name.
std::vector<std::pair<const char*, Pen>> LineRoles(const SceneStyle& s) {
    return {{"symmetry", s.symmetry},
            {"axes", s.axes},
            {"curve", s.curve},
            {"triangle", s.triangle},
            {"focal lines", s.focalLines},
            {"directrix", s.directrix}};
}

// Every colour of the projector's table against the white background at least 4,5 : 1; the
// markers' fills too, unless the fill is the background itself and the outline shows the marker.
// Two kinds of line with the same dashes differ in grey by at least 1,5 : 1, so that a greyscale
// copy of the picture tells them apart.
TEST(ProjectorStyle, ColoursStandOutAndStayApartInGreyscale) {
    const SceneStyle& s = ProjectorStyle;
    const auto roles = LineRoles(s);
    for (const auto& [name, pen] : roles) {
        SCOPED_TRACE(name);
        EXPECT_GE(Contrast(pen.color, colors::clWhite), 4.5);
        EXPECT_GE(pen.width, 3);
    }
    ASSERT_TRUE(s.markerOutline);
    EXPECT_GE(Contrast(s.markerOutline->color, colors::clWhite), 4.5);
    EXPECT_GE(s.markerOutline->width, 3);
    EXPECT_GE(Contrast(s.movableFill, colors::clWhite), 4.5);
    if (s.fixedFill != colors::clWhite) EXPECT_GE(Contrast(s.fixedFill, colors::clWhite), 4.5);
    // Movable and fixed points differ in grey as well.
    EXPECT_GE(Contrast(s.movableFill, s.fixedFill), 1.5);
    for (std::size_t i = 0; i < roles.size(); ++i)
        for (std::size_t j = i + 1; j < roles.size(); ++j) {
            SCOPED_TRACE(std::string(roles[i].first) + " / " + roles[j].first);
            const Pen &a = roles[i].second, &b = roles[j].second;
            if (a.style == b.style) EXPECT_GE(Contrast(a.color, b.color), 1.5);
        }
}

// The set-up figure at the design size with the directrix, the read-outs, the check and the
// axes, in a style.
struct Drawn {
    AppletState state;
    DerivedFigure figure;
    DrawList list;
};

Drawn DrawSetUp(const SceneStyle& style, int aOffset = -224) {
    Drawn d;
    SetUpFigure(d.state, 826, 661);
    d.state.Tb1Value = 45;
    d.state.ShowAxes = true;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, d.state.ViewScale);
    d.state.A().x = f.ModelMid + aOffset;
    d.figure = DeriveFigure(d.state, f, true, true);
    DrawPicture(d.list, d.state, f, d.figure, {true, true}, style);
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
