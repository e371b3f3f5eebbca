// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure.h"
#include "core/frame.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Draws into a DrawList and compares the recorded operations with what was asked for. Three tests
// drive a Recorder by hand, to see where polylines are split, which pen, brush and font each
// operation keeps, and how text is decoded. The last one runs the whole path: state, frame,
// derived figure, picture. Operations hold no points or text directly; these are read back through
// pointsOf and textOf of the same list.
TEST(Recorder, RunsOfLinesWithOnePenAndBrushBecomeOnePolyline) {
    DrawList list;
    Recorder r(list);
    r.moveTo(1, 2);
    r.lineTo(3, 4);
    r.lineTo(5, 6);
    r.setPenColor(colors::clRed); // a new pen starts a new line at the pen position
    r.lineTo(7, 8);
    r.setBrushStyle(BrushStyle::Clear); // so does a new brush: it fills the gaps of dots
    r.lineTo(9, 9);
    r.moveTo(0, 0);
    r.lineTo(1, 1);

    // Fatal, because the loop indexes four operations; the colour change, the brush change and the
    // moveTo each end a run, which makes 3 + 1 = 4.
    ASSERT_EQ(list.ops.size(), 4u);
    const std::vector<std::vector<Point>> expected = {
        {{1, 2}, {3, 4}, {5, 6}}, {{5, 6}, {7, 8}}, {{7, 8}, {9, 9}}, {{0, 0}, {1, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.ops[i].kind, DrawOpKind::Polyline);
        const auto points = list.pointsOf(list.ops[i]);
        // Given both ends of both ranges, std::equal also compares the lengths, so a repeated or
        // missing point fails.
        EXPECT_TRUE(
            std::equal(points.begin(), points.end(), expected[i].begin(), expected[i].end()));
    }
    EXPECT_EQ(list.ops[0].pen.color, colors::clBlack);
    EXPECT_EQ(list.ops[1].pen.color, colors::clRed);
    // Still solid although the brush was cleared later: an operation keeps the state it was
    // recorded with.
    EXPECT_EQ(list.ops[1].brush.style, BrushStyle::Solid);
    EXPECT_EQ(list.ops[2].brush.style, BrushStyle::Clear);
    EXPECT_EQ(r.penPos(), (Point{1, 1}));
}

TEST(Recorder, EveryOperationCarriesTheStateItIsDrawnWith) {
    DrawList list;
    Recorder r(list);
    r.setBrushStyle(BrushStyle::Clear);
    r.setBrushColor(colors::clYellow); // a colour makes the brush solid again
    r.setPenStyle(PenStyle::Dot);
    r.ellipse(1, 2, 10, 11);
    r.setFont("Verdana", 9, colors::clBlue);
    r.setBrushStyle(BrushStyle::Clear);
    r.textOutUtf8(4, 5, "Exzentrizität e = 2,32");
    r.textOut(6, 7, u"P");
    r.moveTo(0, 0);
    r.lineTo(5, 0);
    r.textOut(0, 0, u"x"); // ends the polyline
    r.lineTo(6, 0);

    // The ellipse, two texts, the polyline to (5, 0), the text that ends it, and the polyline to
    // (6, 0).
    ASSERT_EQ(list.ops.size(), 6u);
    const DrawOp& dot = list.ops[0];
    EXPECT_EQ(dot.kind, DrawOpKind::Ellipse);
    EXPECT_EQ((std::array{dot.x1, dot.y1, dot.x2, dot.y2}), (std::array{1, 2, 10, 11}));
    EXPECT_EQ(dot.brush, (Brush{colors::clYellow, BrushStyle::Solid}));
    EXPECT_EQ(dot.pen.style, PenStyle::Dot);

    const DrawOp& text = list.ops[1];
    EXPECT_EQ(text.kind, DrawOpKind::Text);
    EXPECT_EQ(list.textOf(text), u"Exzentrizität e = 2,32"); // UTF-8 stored as UTF-16
    // Compared as std::string to test the characters rather than the pointers.
    EXPECT_EQ(std::string(text.font.family), "Verdana");
    EXPECT_EQ(text.font.points, 9);
    EXPECT_EQ(text.font.color, colors::clBlue);
    EXPECT_EQ(text.brush.style, BrushStyle::Clear);
    EXPECT_EQ(list.textOf(list.ops[2]), u"P");
    EXPECT_EQ(list.ops[5].kind, DrawOpKind::Polyline);
    // The text at (0, 0) did not move the pen, so the new line starts where the last one ended.
    EXPECT_EQ(list.pointsOf(list.ops[5]).front(), (Point{5, 0}));
}

TEST(Recorder, MalformedUtf8IsKeptAsLatin1) {
    DrawList list;
    Recorder r(list);
    // C3 announces a second byte but '(' cannot be one, and FF never occurs in UTF-8, so each
    // becomes the character of its own value; the last three bytes are a valid sequence and become
    // one character.
    r.textOutUtf8(0, 0, "a\xC3(\xFF\xE2\x82\xAC");
    EXPECT_EQ(list.textOf(list.ops[0]), u"a\u00C3(\u00FF\u20AC");
}

// The set-up figure at the design size: O at canvas (381, 331), the directrix column at
// 381 - 224^2 / -116 = 381 + 432.55 = 813.55 -> 814, with its label 6 pixels right of it.
TEST(Picture, SetUpFigureAsOperations) {
    AppletState s;
    // Has to run before MakeFrame, which takes the view scale from the state.
    SetUpFigure(s, 826, 661);
    s.Tb1Value = 45;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, f, true);
    DrawList list;
    DrawPicture(list, s, f, figure, {true, true});

    EXPECT_EQ(list.width, 826);
    EXPECT_EQ(list.height, 661);
    const DrawOp& clear = list.ops.front();
    EXPECT_EQ(clear.kind, DrawOpKind::Rectangle);
    // One pixel beyond the picture on each side: 826 + 1 = 827 and 661 + 1 = 662.
    EXPECT_EQ((std::array{clear.x1, clear.y1, clear.x2, clear.y2}), (std::array{-1, -1, 827, 662}));
    EXPECT_EQ(clear.brush, (Brush{colors::clWhite, BrushStyle::Solid}));

    // The views refer to text held by the list, which must outlive them unchanged.
    std::vector<std::u16string_view> texts;
    const DrawOp* directrix = nullptr;
    for (const DrawOp& op : list.ops) {
        if (op.kind == DrawOpKind::Text) texts.push_back(list.textOf(op));
        // The directrix is recognised by its red pen alone; with several red polylines the last
        // would be taken.
        if (op.kind == DrawOpKind::Polyline && op.pen.color == colors::clRed) directrix = &op;
    }
    // Fatal, since the pointer is dereferenced next.
    ASSERT_NE(directrix, nullptr);
    const auto line = list.pointsOf(*directrix);
    EXPECT_EQ(line.front(), (Point{814, 0}));
    EXPECT_EQ(line.back(), (Point{814, 662}));
    // Whole texts are compared, trailing blanks included, but not their order. A lies 224 pixels
    // from O at 50 pixels to the unit, and 224 / 50 = 4,48.
    for (const std::u16string_view t : {u"Leitlinie", u"Halbachse a = 4,48      ", u"PO = 4,17"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end());
}

} // namespace
