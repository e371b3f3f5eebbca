// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the reader of figure files on arbitrary bytes, without Qt: a figure file, a PNG with its
// text chunks (compressed ones through the core's decompressor) or an SVG with its metadata, as
// a file chosen, dropped or named on the command line brings them. It checks what the reader
// promises, aborting when a promise is broken: it gives a text or one message, never both; the
// message is UTF-8 without control characters; a PNG's text stops one byte past the figure
// text's limit, so that the figure text's reader refuses it whole. The text then goes through
// that reader.
#include "core/figure_file.h"
#include "core/figure_text.h"
#include "fuzz/checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fuzz::Check;
using fuzz::IsCleanText;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The name's extension decides only where the content does not.
    for (const std::string_view name : {"figur.png", "figur.svg", "figur.quirinel"}) {
        const FigureSource source = FigureOfFile(bytes, name);
        if (!source.error.empty()) {
            Check(source.text.empty() && IsCleanText(source.error));
            continue;
        }
        if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)))
            Check(source.text.size() <= FigureTextLimit + 1);
        const FigureReading reading = ReadFigure(source.text);
        Check(reading.figure.has_value() != !reading.error.empty());
    }
    return 0;
}
