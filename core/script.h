// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <string>
#include <string_view>
#include <vector>

// Reading the applet script: `ScriptLines` are UTF-8 lines numbered from 0, read one at a time
// from `CursorIndex`. Reading outside the script yields the end marker "[" and leaves the
// cursor where it is, so every reading loop ends at the last line.

std::string ReadScriptLine(AppletState& s);

// Reads one line into `line` (the interpreter's current line) and gives its number.
int ReadScriptNumber(AppletState& s, std::string& line);

// Index of the line after the section head "[<appletId>"; the line count when there is none.
int SectionStart(const std::vector<std::string>& lines, int appletId);

// Lines from the cursor up to the next line that starts with "[", which is read too; an empty
// line reads as one blank.
std::vector<std::string> ReadScriptBlock(AppletState& s);

// The applet titles of the script's head (the block from line 1), sorted without regard to
// case; a title equal to an earlier one but for case is dropped.
std::vector<std::string> ReadTitleList(AppletState& s);

// Negative, zero or positive as a sorts before, with or after b, letters of Latin-1 folded to
// lower case; other characters compare by code point.
int CompareIgnoringCase(std::string_view a, std::string_view b);
