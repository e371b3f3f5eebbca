#pragma once

#include "core/figure_text.h"

#include <QString>

#include <cstddef>
#include <string>

// The figure in files: the figure file "*.quirinel" (the figure text, one key a line, after a
// comment line) and the pictures the applet exports, which carry the figure text beside the
// picture (a PNG in a text chunk, an SVG in its metadata).

// Largest file a figure is read from, in bytes: a picture holds its pixels beside the text.
inline constexpr std::size_t FigureFileLimit = 8 * 1024 * 1024;

// Why a file gave no bytes.
enum class FileFault { None, Missing, Denied, Unopenable, NotAFile, Unreadable };

// Reads at most `limit` bytes from the start of the regular file at `path` into `bytes`. The
// file is opened for reading only and without waiting (a named pipe would block).
FileFault ReadFileStart(const QString& path, std::size_t limit, std::string& bytes);

// The German sentence for a fault, without its full stop, naming the file.
QString FileFaultText(FileFault fault, const QString& path);

// What a file gives: the figure text, or one German sentence why there is none.
struct FigureSource {
    std::string text;
    QString error; // empty when the text was read
};

// The figure text of a figure file, of a PNG by its text chunk or of an SVG by its metadata
// element, told apart by their content or their extension. A file larger than
// FigureFileLimit, a picture without a figure and a PDF are refused.
FigureSource ReadFigureFile(const QString& path);

// The argument of "quirinel ARGUMENT": the path of an existing regular file is read as above,
// any other argument is the figure's text or a link.
FigureSource FigureArgument(const QString& argument);

// The content of a figure file: a comment line, then the canonical text one key a line.
std::string FigureFileText(const FigureValues& f);

// Writes the figure file whole or not at all (figure_file.cpp); false with one German sentence
// in `error`.
bool WriteFigureFile(const QString& path, const FigureValues& f, QString* error);
