// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/script.h"

#include "core/numbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The next code point of UTF-8 text at `i`, advancing `i`; a byte that starts no valid sequence
// stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length <= 1 || i + static_cast<std::size_t>(length) > text.size()) {
        // At least one byte is consumed on every path, so a loop over a text ends.
        ++i;
        return lead;
    }
    // Keeps the lead byte's payload bits. For C3 84 the mask is 0x1F, leaving 3, and the next byte
    // adds 4: 0xC4.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        // Only the lead byte is given up; C3 41 reads as 0xC3 and then as A.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, which has no lower case; 0xC4 folds to 0xE4.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return c;
}

} // namespace

std::string ReadScriptLine(AppletState& s) {
    const int index = s.CursorIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= s.ScriptLines.size()) return "[";
    ++s.CursorIndex;
    return s.ScriptLines[static_cast<std::size_t>(index)];
}

int ReadScriptNumber(AppletState& s, std::string& line) {
    line = ReadScriptLine(s);
    return TextToInt(line);
}

int SectionStart(const std::vector<std::string>& lines, int appletId) {
    // The head has no closing bracket and must equal the whole line, so applet 2 does not match
    // "[29".
    const std::string head = "[" + std::to_string(appletId);
    const auto found = std::find(lines.begin(), lines.end(), head);
    const auto count = static_cast<int>(std::min<std::size_t>(lines.size(), INT_MAX));
    // A head on the last line also gives the line count, the same as no head.
    return found == lines.end() ? count : static_cast<int>(found - lines.begin()) + 1;
}

std::vector<std::string> ReadScriptBlock(AppletState& s) {
    std::vector<std::string> block;
    for (;;) {
        std::string line = ReadScriptLine(s);
        // The blank keeps front() valid below and stops an empty line from ending the block.
        if (line.empty()) line = " ";
        if (line.front() == '[') return block;
        block.push_back(std::move(line));
    }
}

std::vector<std::string> ReadTitleList(AppletState& s) {
    std::vector<std::string> titles;
    // Moves the shared cursor; afterwards it stands behind the line that closed the block, or at
    // the script's end.
    s.CursorIndex = 1;
    for (std::string& line : ReadScriptBlock(s)) {
        const auto less = [](const std::string& a, const std::string& b) {
            return CompareIgnoringCase(a, b) < 0;
        };
        // The list is sorted after every insertion, so this is either the equal title or the place
        // for the new one. After "Kreis", "kreis" is dropped and the first spelling stays.
        const auto at = std::lower_bound(titles.begin(), titles.end(), line, less);
        if (at == titles.end() || CompareIgnoringCase(*at, line) != 0)
            titles.insert(at, std::move(line));
    }
    return titles;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(NextCodePoint(a, i));
        const char32_t cb = FoldCase(NextCodePoint(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With equal beginnings the shorter text sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}
