// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "player/export.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

struct DrawList;

// The format a file name asks for by its extension: .png, .svg or .pdf in any case.
std::optional<ExportFormat> ExportFormatFor(const QString& path);

// Writes the picture to `path` in the format of its extension, a PNG at `scale` bitmap pixels
// per canvas pixel. The file appears whole or not at all: the picture goes into a temporary file
// in the same folder, which replaces `path` only once all of it is written, and is removed on
// any failure. False, with one German sentence in `error` naming the problem (unknown
// extension, missing folder, folder or file not writable, disk full, a write that failed).
// With `page`, the file is that worksheet page as PDF (the extension must be .pdf).
bool ExportToFile(const DrawList& list, const QString& path, double scale, QString* error,
                  const PrintPage* page = nullptr);

// Writes what `encode` puts into a buffer to `path`, whole or not at all as above, with the same
// German sentences for the folder and the disk; a failure of `encode` gives its own sentence.
bool WriteFileWhole(const QString& path,
                    const std::function<bool(QIODevice& device, QString* error)>& encode,
                    QString* error);
