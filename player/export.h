// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "player/painterplayer.h"

#include <QString>

struct DrawList;
class QIODevice;

#include <utility>
#include <vector>

enum class ExportFormat { Png, Svg, Pdf };

// Files carry the list's figure text: a PNG in a text chunk and an SVG in its metadata as
// core/figure_file.h writes them, a PDF in its XMP metadata (dc:description and pdf:Keywords).

// A worksheet page: the picture scaled without distortion into the page's margins, a title
// above it and the read-outs as a table of names and values below it, all as real text.
struct PrintPage {
    enum class Size { A4, A5 } size = Size::A4;
    QString title; // none when empty
    std::vector<std::pair<QString, QString>> rows;
};

// The sentence that refuses the page's title, as writing the page would: a title that would take
// more than a quarter of the page's height; empty where it fits.
QString TitleRefusal(const PrintPage& page);

// The PDF of `page` with `list` as its figure. False, with a German sentence in `error`, when
// the device takes not all of it.
bool WritePrintPage(const DrawList& list, const PrintPage& page, QIODevice& device, QString* error);

// The picture written to `device`: PNG at `scale` bitmap pixels per canvas pixel, SVG and PDF
// as vectors whose viewBox or page is the list's canvas. False, with a German sentence in
// `error`, when the device takes not all of it.
bool WritePicture(const DrawList& list, ExportFormat format, double scale, QIODevice& device,
                  QString* error);
