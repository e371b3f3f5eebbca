// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The SVG writer's text: every operation's pen, brush and font as attributes, the texts as
// escaped XML text. Expected coordinates follow from the canvas rules by hand: a pixel (x, y) is
// the square from (x, y) to (x + 1, y + 1), outlines run through pixel centres, and a line is
// moved back by half a step along its major axis so that it leaves out its end pixel.

#include "core/figure.h"
#include "core/frame.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "drawing/svg.h"
#include "tests/support/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every element of the document whose tag is `tag`, from "<tag" up to its end.
std::vector<std::string> Elements(const std::string& svg, const std::string& tag) {
    std::vector<std::string> found;
    const std::string open = "<" + tag + " ";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::string close = tag == "text" ? "</text>" : "/>";
        const std::size_t end = svg.find(close, at);
        found.push_back(svg.substr(at, end + close.size() - at));
    }
    return found;
}

std::string Svg(void (*draw)(Recorder&)) {
    DrawList list;
    list.width = 100;
    list.height = 50;
    Recorder r(list);
    draw(r);
    return SvgDocument(list);
}

TEST(SvgWriter, DocumentIsTheCanvasInUserUnits) {
    const std::string svg = Svg([](Recorder&) {});
    EXPECT_EQ(svg.rfind(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0), 0u);
    EXPECT_NE(svg.find(R"(width="100" height="50" viewBox="0 0 100 50")"), std::string::npos);
    EXPECT_NE(svg.find("<title>Quirinel</title>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// One operation each and the elements it must become.
TEST(SvgWriter, PensBrushesAndFontsAreKept) {
    struct Case {
        const char* name;
        void (*draw)(Recorder&);
        const char* tag;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // (10, 20) to (30, 20): from the left edge of pixel 10 to the left edge of pixel 30.
        {"solid level line",
         [](Recorder& r) {
             r.setPenColor(colors::clRed);
             r.moveTo(10, 20);
             r.lineTo(30, 20);
         },
         "path",
         {R"(<path d="M10 20.5L30 20.5" fill="none" stroke="#ff0000" stroke-width="1"/>)"}},
        // Upwards: the half step is (0, -0.5), so the line runs from y 40 + 1 to 10 + 1.
        {"dotted vertical line on a yellow brush",
         [](Recorder& r) {
             r.setBrushColor(colors::clYellow);
             r.setPenStyle(PenStyle::Dot);
             r.moveTo(5, 40);
             r.lineTo(5, 10);
         },
         "path",
         {R"(<path d="M5.5 41L5.5 11" fill="none" stroke="#ffff00" stroke-width="1"/>)",
          R"(<path d="M5.5 41L5.5 11" fill="none" stroke="#000000" stroke-width="1" )"
          R"(stroke-dasharray="1 2"/>)"}},
        // A diagonal step is sqrt(2) long: one pixel on is 1.4142, two off 2.8284.
        {"dotted diagonal on a clear brush",
         [](Recorder& r) {
             r.setBrushStyle(BrushStyle::Clear);
             r.setPenStyle(PenStyle::Dot);
             r.setPenColor(colors::clNavy);
             r.moveTo(0, 0);
             r.lineTo(10, 10);
         },
         "path",
         {R"(<path d="M0 0L10 10" fill="none" stroke="#000080" stroke-width="1" )"
          R"(stroke-dasharray="1.4142 2.8284"/>)"}},
        // Each line of a dotted run starts its own count.
        {"dotted run",
         [](Recorder& r) {
             r.setPenStyle(PenStyle::Dot);
             r.setBrushStyle(BrushStyle::Clear);
             r.moveTo(0, 5);
             r.lineTo(9, 5);
             r.lineTo(9, 0);
         },
         "path",
         {R"(<path d="M0 5.5L9 5.5" fill="none" stroke="#000000" stroke-width="1" )"
          R"(stroke-dasharray="1 2"/>)",
          R"(<path d="M9.5 6L9.5 1" fill="none" stroke="#000000" stroke-width="1" )"
          R"(stroke-dasharray="1 2"/>)"}},
        {"wide pen through pixel centres",
         [](Recorder& r) {
             r.setPenWidth(3);
             r.setPenColor(colors::clLime);
             r.moveTo(1, 2);
             r.lineTo(20, 2);
             r.lineTo(20, 30);
         },
         "path",
         {R"(<path d="M1.5 2.5L20.5 2.5L20.5 30.5" fill="none" stroke="#00ff00" )"
          R"(stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>)"}},
        // The box (2, 3)-(12, 8) fills 10 x 5 pixels; its outline runs through the centres of
        // its outer pixels, 2.5 to 11.5 and 3.5 to 7.5.
        {"rectangle",
         [](Recorder& r) {
             r.setBrushColor(colors::clBlue);
             r.rectangle(2, 3, 12, 8);
         },
         "rect",
         {R"(<rect x="2" y="3" width="10" height="5" fill="#0000ff"/>)",
          R"(<rect x="2.5" y="3.5" width="9" height="4" fill="none" stroke="#000000" )"
          R"(stroke-width="1"/>)"}},
        // A dot of the figure: the box (x - 4, y - 4)-(x + 5, y + 5) at (40, 20), 9 pixels
        // across, centred on the centre of pixel (40, 20), the outline's outer edge on the box.
        {"dot",
         [](Recorder& r) {
             r.setBrushColor(colors::clYellow);
             r.ellipse(36, 16, 45, 25);
         },
         "ellipse",
         {R"(<ellipse cx="40.5" cy="20.5" rx="4" ry="4" fill="#ffff00" stroke="#000000" )"
          R"(stroke-width="1"/>)"}},
        {"polygon filled with the brush, outlined with the pen",
         [](Recorder& r) {
             r.setBrushColor(colors::clSilver);
             const Point head[] = {{0, 0}, {8, 4}, {0, 8}};
             r.polygon(head);
         },
         "polygon",
         {R"(<polygon points="0.5,0.5 8.5,4.5 0.5,8.5" fill="#c0c0c0"/>)",
          R"(<polygon points="0.5,0.5 8.5,4.5 0.5,8.5" fill="none" stroke="#000000" )"
          R"(stroke-width="1" stroke-linejoin="round"/>)"}},
        // 9 points at 96 dpi are 12 pixels; the baseline lies the ascent of the stand-in face,
        // round(12 * 1901 / 2048) = 11, below the cell's top.
        {"text on a clear brush",
         [](Recorder& r) {
             r.setBrushStyle(BrushStyle::Clear);
             r.setFont("Verdana", 9, colors::clBlue);
             r.textOutUtf8(10, 20, "PF1 = 6,17  ");
         },
         "text",
         {R"(<text x="10" y="31" font-family="'Verdana', 'DejaVu Sans', sans-serif" )"
          R"(font-size="12" fill="#0000ff" font-kerning="none" xml:space="preserve">)"
          R"(PF1 = 6,17  </text>)"}},
        // On a white brush the cell is filled first: "F" is 1178 / 2048 em wide, 7.48 of 13
        // pixels (10 points), a whole 7 as the hinted face advances; "1" 1303 / 2048 em, 8.27,
        // so 8. The cell is the ascent 12 and the descent round(13 * 483 / 2048) = 3 high.
        {"text on a solid brush",
         [](Recorder& r) {
             r.setFont("Verdana", 10, colors::clBlack);
             r.textOut(3, 4, u"F1");
         },
         "rect",
         {R"(<rect x="3" y="4" width="15" height="15" fill="#ffffff"/>)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Elements(Svg(c.draw), c.tag), c.expected);
    }
}

TEST(SvgWriter, TextsAreEscapedAndStayUtf8) {
    struct Case {
        std::u16string text;
        std::string escaped;
    };
    const Case cases[] = {
        {u"a<b & \"c\" 'd' >", "a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"},
        {u"</text><script>", "&lt;/text&gt;&lt;script&gt;"},
        {u"Exzentrizität ε ≈ ≠ −", "Exzentrizität ε ≈ ≠ −"},
        {u"\U0001D452", "\xF0\x9D\x91\x92"},                               // a surrogate pair
        {std::u16string(u"x\x01y\xD800z\xFFFE"), "x\uFFFDy\uFFFDz\uFFFD"}, // what XML cannot hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(XmlEscaped(c.text), c.escaped);
        DrawList list;
        list.width = list.height = 10;
        Recorder(list).textOut(0, 0, c.text);
        const std::string svg = SvgDocument(list);
        EXPECT_NE(svg.find(">" + c.escaped + "</text>"), std::string::npos) << svg;
        EXPECT_EQ(svg.find("<script"), std::string::npos);
    }
    // A family name cannot leave its quotes.
    DrawList list;
    list.width = list.height = 10;
    Recorder r(list);
    r.setFont("Ev'il\" <x>", 10, colors::clBlack);
    r.textOut(0, 0, u"x");
    const std::string svg = SvgDocument(list);
    EXPECT_NE(svg.find(R"(font-family="'Evil &lt;x&gt;', 'DejaVu Sans', sans-serif")"),
              std::string::npos)
        << svg;
}

// The set-up figure with the directrix and the read-outs: every text of the list is a text
// element, in order; the ellipse is one path (traced in steps of 0.025 while they stay within
// 2 pi: 252 points); the two lines of symmetry are dotted.
TEST(SvgWriter, SetUpPictureKeepsItsTextsAndItsCurve) {
    AppletState s = DesignFigure();
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, f, true);
    DrawList list;
    DrawPicture(list, s, f, figure, {true, true});
    const std::string svg = SvgDocument(list);

    std::vector<std::string> texts;
    for (const std::string& e : Elements(svg, "text")) {
        const std::size_t start = e.find("preserve\">") + 10;
        texts.push_back(e.substr(start, e.size() - 7 - start));
    }
    std::vector<std::string> expected;
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Text) expected.push_back(XmlEscaped(list.textOf(op)));
    EXPECT_EQ(texts, expected);
    for (const char* line : SetUpReadouts) {
        SCOPED_TRACE(line);
        bool found = false;
        for (const std::string& t : texts) found |= t.rfind(line, 0) == 0;
        EXPECT_TRUE(found);
    }
    for (const char* word : {"Leitlinie", "F", "O", "P"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << word;

    long longestBlue = 0; // corners of the longest blue outline
    int dotted = 0;
    for (const std::string& e : Elements(svg, "path")) {
        if (e.find(R"(stroke="#0000ff")") != std::string::npos)
            longestBlue = std::max<long>(longestBlue, std::count(e.begin(), e.end(), 'L') + 1);
        dotted += e.find(R"(stroke-dasharray="1 2")") != std::string::npos;
    }
    EXPECT_EQ(longestBlue, 252);
    EXPECT_EQ(dotted, 2);
}

} // namespace
