// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

struct DrawList;

// The picture as an SVG document, UTF-8, without Qt: one user unit is one canvas pixel (96 dots
// per inch), the viewBox is the list's canvas. Each operation becomes elements that keep its
// pen (colour, width, dotted), brush and font, and draw what the canvas draws: outlines through
// pixel centres, fills on pixel edges, a line without its end pixel, dots counted from the start
// of each line, and under a solid brush the gaps of dots and the cell of a text in the brush
// colour. Texts are XML text, escaped, so that a viewer can select and read them.
std::string SvgDocument(const DrawList& list);

// Text escaped for XML content and attribute values: & < > " ' as entities, and what XML 1.0
// cannot hold (control characters, unpaired surrogates, U+FFFE and U+FFFF) as U+FFFD.
std::string XmlEscaped(std::u16string_view text);
