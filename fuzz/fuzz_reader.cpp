// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the script reader of the core on arbitrary scripts, without Qt: the input's lines, split
// at '\n', become the script. The first line also names an applet (its number, TextToInt) and
// the bytes of the last line are a program of reading steps. Every step checks what the reader
// promises and aborts when a promise is broken: the cursor stays within 0..line count, reading
// outside the script yields "[" and leaves the cursor alone, numbers are TextToInt of the line
// read, a block holds no line that starts with "[", every reading loop ends, the title list is
// sorted without regard to case and holds no two titles equal but for case, and the comparison
// is reflexive, antisymmetric and transitive.
#include "core/numbers.h"
#include "core/script.h"
#include "core/state.h"
#include "fuzz/checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The input's lines, each allocated once at its size. (Reusing the strings of the last input
// would save allocations, but libFuzzer takes a run that allocates more than it frees for a
// leak and repeats it under the leak checker.)
std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text, text + size, '\n')) + 1);
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\n') continue;
        lines.emplace_back(text + begin, i - begin);
        begin = i + 1;
    }
    return lines;
}

using fuzz::Check;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int LineCount(const AppletState& s) {
    return static_cast<int>(s.ScriptLines.size());
}

void CheckCursor(const AppletState& s) {
    Check(s.CursorIndex >= 0 && s.CursorIndex <= LineCount(s));
}

// What the next read must give, taken straight from the lines.
std::string_view Expected(const AppletState& s) {
    const bool inside = s.CursorIndex >= 0 && s.CursorIndex < LineCount(s);
    return inside ? std::string_view(s.ScriptLines[static_cast<std::size_t>(s.CursorIndex)]) : "[";
}

void CheckedLine(AppletState& s) {
    const int before = s.CursorIndex;
    const std::string_view expected = Expected(s);
    const bool inside = before < LineCount(s);
    Check(ReadScriptLine(s) == expected);
    Check(s.CursorIndex == (inside ? before + 1 : before));
    CheckCursor(s);
}

void CheckedNumber(AppletState& s) {
    const std::string_view expected = Expected(s);
    std::string line = "stale";
    const int number = ReadScriptNumber(s, line);
    Check(line == expected);
    Check(number == TextToInt(expected));
    CheckCursor(s);
}

// A block ends after the first line that starts with "[" or at the end of the script: it never
// holds more lines than are left after the cursor.
void CheckedBlock(AppletState& s) {
    const int before = s.CursorIndex;
    const std::vector<std::string> block = ReadScriptBlock(s);
    Check(static_cast<int>(block.size()) <= LineCount(s) - before);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::string& line = block[i];
        Check(!line.empty() && line.front() != '[');
        const std::string& source = s.ScriptLines[static_cast<std::size_t>(before) + i];
        Check(line == (source.empty() ? std::string_view(" ") : std::string_view(source)));
    }
    const int consumed = static_cast<int>(block.size());
    const bool closed = before + consumed < LineCount(s);
    Check(s.CursorIndex == before + consumed + (closed ? 1 : 0));
    CheckCursor(s);
}

// The command loop of the set-up: lines up to one that is exactly "[", then the description.
// Each pass reads one line and reading past the end gives "[", so the loop cannot outrun the
// script.
void CheckedSection(AppletState& s, int appletId) {
    const int start = SectionStart(s.ScriptLines, appletId);
    Check(start >= 0 && start <= LineCount(s));
    const std::string head = "[" + std::to_string(appletId);
    if (start < LineCount(s)) {
        Check(start >= 1 && s.ScriptLines[static_cast<std::size_t>(start) - 1] == head);
        for (int i = 0; i + 1 < start; ++i)
            Check(s.ScriptLines[static_cast<std::size_t>(i)] != head);
    }
    s.CursorIndex = start;
    CheckedLine(s); // the panel flags
    for (int passes = 0;; ++passes) {
        Check(passes <= LineCount(s));
        const int before = s.CursorIndex;
        const bool inside = before < LineCount(s);
        if (ReadScriptLine(s) == "[") break;
        Check(inside && s.CursorIndex == before + 1);
    }
    CheckCursor(s);
    CheckedBlock(s);
}

// The head runs from line 1 up to a line that starts with "[", which ends the reading.
void CheckedTitles(AppletState& s) {
    s.CursorIndex = 17; // the list is read from line 1 wherever the cursor stood
    const std::vector<std::string> titles = ReadTitleList(s);
    const std::vector<std::string>& lines = s.ScriptLines;
    std::size_t end = 1;
    while (end < lines.size() && (lines[end].empty() || lines[end].front() != '[')) ++end;
    Check(s.CursorIndex == static_cast<int>(end < lines.size() ? end + 1 : lines.size()));

    for (std::size_t i = 1; i < titles.size(); ++i)
        Check(CompareIgnoringCase(titles[i - 1], titles[i]) < 0);
    // Every line of the head has its title, which is the first line equal to it but for case;
    // no title comes from anywhere else.
    const auto less = [](std::string_view a, std::string_view b) {
        return CompareIgnoringCase(a, b) < 0;
    };
    std::vector<bool> seen(titles.size());
    std::size_t seenCount = 0;
    for (std::size_t i = 1; i < end; ++i) {
        const std::string_view line = lines[i].empty() ? " " : std::string_view(lines[i]);
        const auto at = std::lower_bound(titles.begin(), titles.end(), line, less);
        Check(at != titles.end() && CompareIgnoringCase(*at, line) == 0);
        const auto index = static_cast<std::size_t>(at - titles.begin());
        if (seen[index]) continue;
        Check(*at == line);
        seen[index] = true;
        ++seenCount;
    }
    Check(seenCount == titles.size());
}

// The case-blind order on neighbouring lines: reflexive, antisymmetric and transitive. Each
// pair of neighbours is compared once both ways and the result reused for the next triple.
void CheckedOrder(const std::vector<std::string>& lines) {
    int before = 0; // order of lines i - 1 and i
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Check(CompareIgnoringCase(lines[i], lines[i]) == 0);
        if (i + 1 == lines.size()) break;
        const int after = CompareIgnoringCase(lines[i], lines[i + 1]);
        Check(Sign(after) == -Sign(CompareIgnoringCase(lines[i + 1], lines[i])));
        if (i > 0 && Sign(before) * Sign(after) >= 0) {
            const int across = Sign(CompareIgnoringCase(lines[i - 1], lines[i + 1]));
            Check(across == Sign(before) || across == Sign(after));
        }
        before = after;
    }
}

// A number reads the same without a leading blank and from its own decimal text.
void CheckedNumberText(std::string_view line) {
    const int number = TextToInt(line);
    if (!line.empty() && line.front() == ' ') Check(TextToInt(line.substr(1)) == number);
    if (number != 0) Check(TextToInt(std::to_string(number)) == number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AppletState s;
    s.ScriptLines = SplitLines(data, size);
    const std::vector<std::string>& lines = s.ScriptLines;

    CheckedTitles(s);
    CheckedSection(s, 29);
    CheckedSection(s, TextToInt(lines.front()));

    for (const std::string& line : lines) CheckedNumberText(line);
    CheckedOrder(lines);

    // The last line's bytes as reading steps: two bits choose the step, the rest places the
    // cursor for the "jump" step, also onto the end of the script.
    s.CursorIndex = 0;
    for (const char code : lines.back()) {
        const auto byte = static_cast<unsigned char>(code);
        switch (byte & 3) {
        case 0: CheckedLine(s); break;
        case 1: CheckedNumber(s); break;
        case 2: CheckedBlock(s); break;
        default: s.CursorIndex = static_cast<int>((byte >> 2) % (lines.size() + 1)); break;
        }
    }
    return 0;
}
