// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure_file.h"

#include <QString>

#include <cstddef>
#include <string>

// The figure files and pictures of the desktop's file system; what they hold is read and made
// by core/figure_file.h.

// Why a file gave no bytes.
enum class FileFault { None, Missing, Denied, Unopenable, NotAFile, Unreadable };

// Reads at most `limit` bytes from the start of the regular file at `path` into `bytes`. The
// file is opened for reading only and without waiting (a named pipe would block).
FileFault ReadFileStart(const QString& path, std::size_t limit, std::string& bytes);

// The German sentence for a fault, without its full stop, naming the file.
QString FileFaultText(FileFault fault, const QString& path);

// The figure text of the file at `path` (FigureOfFile), or why there is none.
FigureSource ReadFigureFile(const QString& path);

// The argument of "quirinel ARGUMENT": the path of an existing regular file is read as above,
// any other argument is the figure's text or a link.
FigureSource FigureArgument(const QString& argument);

// Writes the figure file whole or not at all (figure_file.cpp); false with one German sentence
// in `error`.
bool WriteFigureFile(const QString& path, const FigureValues& f, QString* error);
