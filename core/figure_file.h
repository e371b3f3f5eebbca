// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure_text.h"

#include <cstddef>
#include <string>
#include <string_view>

// The figure in files, whatever edition reads or writes them: the figure file "*.quirinel" (the
// figure text, one key a line, after a comment line) and the pictures the applet exports, which
// carry the figure text beside the picture (a PNG in a text chunk, an SVG in its metadata
// element, drawing/svg.h).

// Largest file a figure is read from, in bytes: a picture holds its pixels beside the text.
inline constexpr std::size_t FigureFileLimit = 8 * 1024 * 1024;

// The keyword of the PNG text chunk that holds the figure text.
inline constexpr std::string_view FigureTextKey = "Quirinel-Figur";

// What a file gives: the figure text, or one German sentence why there is none.
struct FigureSource {
    std::string text;
    std::string error; // empty when the text was read
};

// The figure text of a file's bytes: of a figure file, of a PNG by its text chunk or of an SVG by
// its metadata element, told apart by their content or the extension of `name`, which the
// messages name too (UTF-8). A file larger than FigureFileLimit, a picture without a figure
// and a PDF are refused.
FigureSource FigureOfFile(std::string_view bytes, std::string_view name);

// The content of a figure file: a comment line, then the canonical text one key a line.
std::string FigureFileText(const FigureValues& f);

// A PNG that carries the figure text in a text chunk before its image data.
std::string PngWithFigure(std::string_view png, std::string_view figureText);
