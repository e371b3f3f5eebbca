// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/applet29.h"
#include "core/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Builds a state with nothing set but the script and the cursor. The cursor is stored unchecked,
// so rows with -1 or 7 hand the reader a position outside the lines.
AppletState ScriptAt(Lines lines, int cursor) {
    AppletState s;
    s.ScriptLines = std::move(lines);
    s.CursorIndex = cursor;
    return s;
}

} // namespace

TEST(ScriptReader, ReadingOutsideTheScriptGivesTheEndMarkerAndKeepsTheCursor) {
    struct Case {
        Lines lines;
        int cursor;
        std::string text;
        int cursorAfter;
    };
    // The end marker is "[", the same text as a real first line, so only the cursor tells them
    // apart: it stays put for the marker. With no lines at all, cursor 0 is already outside.
    const Case cases[] = {
        {{"[", "12", "x"}, 1, "12", 2}, // inside: the line, and the cursor moves on
        {{"[", "12", "x"}, 2, "x", 3},  // the last line
        {{"[", "12", "x"}, 3, "[", 3},  // one past the end
        {{"[", "12", "x"}, 7, "[", 7},  // far past the end
        {{"[", "12", "x"}, -1, "[", -1}, {{}, 0, "[", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " of " << c.lines.size());
        AppletState s = ScriptAt(c.lines, c.cursor);
        EXPECT_EQ(ReadScriptLine(s), c.text);
        EXPECT_EQ(s.CursorIndex, c.cursorAfter);

        // A number read there is the same line's number, and the line becomes the current one.
        s.CursorIndex = c.cursor;
        // Seeded with a text that no row expects, so a reader that left the line untouched outside
        // the script would fail here.
        std::string line = "stale";
        // Text that is no number, "x" as well as the end marker, reads as 0, so a caller needs the
        // line to tell it from a written 0.
        EXPECT_EQ(ReadScriptNumber(s, line), c.text == "12" ? 12 : 0);
        EXPECT_EQ(line, c.text);
        EXPECT_EQ(s.CursorIndex, c.cursorAfter);
    }
}

// The result is the index after the head: "[29" at index 1 gives 2. A missing head and a head on
// the last line both give the line count.
TEST(ScriptReader, SectionStartsAfterTheFirstExactHead) {
    struct Case {
        const char* name;
        Lines lines;
        int appletId;
        int start;
    };
    const Case cases[] = {
        {"applet 29", Applet29Script(), 29, 3},
        {"no head: the line count", {"[", "T", "[30", "1", "[#]"}, 29, 5},
        {"first of two heads", {"[", "[29", "a", "[29", "b"}, 29, 2},
        {"head with a trailing blank", {"[", "[29 ", "a"}, 29, 3},
        {"head with a leading zero", {"[", "[029", "a"}, 29, 3},
        {"head as the last line", {"[", "T", "[7"}, 7, 3},
        {"negative number", {"[", "[-5", "a", "b"}, -5, 2},
        {"applet 0", {"[0", "a"}, 0, 1},
        {"empty script", {}, 29, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are passed without a state, so the search neither depends on a cursor nor
        // moves one.
        EXPECT_EQ(SectionStart(c.lines, c.appletId), c.start);
    }
}

TEST(ScriptReader, BlockReadsEmptyLinesAsOneBlankUpToABracket) {
    struct Case {
        const char* name;
        Lines lines;
        int cursor;
        Lines block;
        // The closing bracket line is consumed but left out of the block: from 1, with "[#]" at
        // index 4, the cursor ends at 5. Without one it stops at the line count, or stays where it
        // was if it began beyond that.
        int cursorAfter;
    };
    const Case cases[] = {
        {"empty lines", {"[", "", "Text", "", "[#]", "x"}, 1, {" ", "Text", " "}, 5},
        {"any bracket line ends it", {"a", "[nicht", "b"}, 0, {"a"}, 2},
        {"a blank before the bracket does not", {" [", "", "["}, 0, {" [", " "}, 3},
        {"on the bracket line", {"[", "a"}, 0, {}, 1},
        {"unclosed: up to the end", {"a", "", "b"}, 0, {"a", " ", "b"}, 3},
        {"past the end", {"a"}, 4, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppletState s = ScriptAt(c.lines, c.cursor);
        EXPECT_EQ(ReadScriptBlock(s), c.block);
        EXPECT_EQ(s.CursorIndex, c.cursorAfter);
    }
}

// Latin-1 letters fold to lower case by code point: "Ä" (U+00C4) to "ä" (U+00E4), which sorts
// after "z" (U+007A). U+00D7 and U+00F7 are signs, not a pair of letters.
TEST(ScriptReader, TitlesSortIgnoringCaseAndDropLaterCaseDuplicates) {
    struct Case {
        const char* name;
        Lines lines;
        Lines titles;
        int cursorAfter;
    };
    // Index 0 is skipped whatever it holds, as the row starting with "x" shows. Among spellings
    // that differ in case alone, the earlier line survives the sort: "ärger" at index 1 beats
    // "Ärger" at index 3.
    const Case cases[] = {
        {"umlaut after z", {"[", "Zebra", "Ärger", "apfel", "[29"}, {"apfel", "Zebra", "Ärger"}, 5},
        {"first spelling stays",
         {"[", "ärger", "APFEL", "Ärger", "apfel", "[29"},
         {"APFEL", "ärger"},
         6},
        {"ä equals Ä", {"[", "Ä", "ä", "["}, {"Ä"}, 4},
        {"O before Ö", {"[", "Öl", "öl", "Ol", "[29"}, {"Ol", "Öl"}, 5},
        {"signs stay apart", {"[", "÷", "×", "["}, {"×", "÷"}, 4},
        {"empty lines: one blank", {"[", "", "b", "", "[29"}, {" ", "b"}, 5},
        {"unclosed head", {"x", "b", "A"}, {"A", "b"}, 3},
        {"no titles", {"["}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cursor 17 lies beyond every script here, so titles can be found only if the reader sets
        // the cursor itself.
        AppletState s = ScriptAt(c.lines, 17);
        EXPECT_EQ(ReadTitleList(s), c.titles);
        EXPECT_EQ(s.CursorIndex, c.cursorAfter);
    }
}

TEST(ScriptReader, CaseBlindComparisonIsAntisymmetric) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // "ß" is not expanded to "ss": its code point U+00DF is compared with "s" (U+0073) and sorts
    // after it. The lone bytes C4 and E4 fold together like "Ä" and "ä".
    const Case cases[] = {
        {"ä", "Ä", 0},
        {"Ärger", "ärger", 0},
        {"Ärger", "apfel", 1},
        {"apfel", "Zebra", -1},
        {"Zebra", "Ärger", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"×", "÷", -1},
        {"ß", "SS", 1},
        {"\xC4", "\xE4", 0},
        {"\xC3", "\xC3\xA4", -1}, // bytes outside UTF-8 stand for themselves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        // Only the sign of the result is pinned, so the size of the difference may vary.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(CompareIgnoringCase(c.a, c.b)), c.sign);
        // Swapping the arguments must flip the sign, since sorting needs an order that does not
        // depend on which title comes first.
        EXPECT_EQ(sign(CompareIgnoringCase(c.b, c.a)), -c.sign);
        EXPECT_EQ(CompareIgnoringCase(c.a, c.a), 0);
    }
}
