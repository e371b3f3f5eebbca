// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text chunks of PNG files, read and written without an image library, so that every
// edition carries the figure text in its pictures the same way.

// What a PNG holds under a keyword.
struct PngText {
    enum class Outcome {
        Found,
        Absent,     // a whole PNG without a text chunk of the keyword
        Unreadable, // no PNG signature, or the file ends inside a chunk or before its end chunk
    } outcome = Outcome::Absent;
    std::string text; // UTF-8
};

// The text of `keyword` from a tEXt (Latin-1), zTXt or iTXt chunk, compressed or not, wherever
// the chunk stands: before the image data as the applet writes it, or after it as other
// programs save it. A chunk whose checksum fails is passed over, as PNG readers do; a whole
// chunk before a cut in the file is still read. A compressed text longer than `limit` bytes
// reads as absent.
PngText PngTextOf(std::string_view png, std::string_view keyword, std::size_t limit);

// The PNG with an uncompressed iTXt chunk of `keyword` and the UTF-8 `text` right after its
// header chunk, before the image data; empty when `png` does not start with a PNG signature and
// a whole header chunk.
std::string PngWithText(std::string_view png, std::string_view keyword, std::string_view text);
