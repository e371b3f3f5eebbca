// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure_text.h"

#include <optional>
#include <string>

// The form "Werte eingeben" of every edition: the semi-axis a, then e or b with the kind of the
// curve, and the anomaly in degrees. The fields become a figure text that the reader of figure
// texts checks; the text keeps every other key of the figure the form was filled from.
struct ValueFields {
    std::string a;
    bool withB = false; // the second length is b (with the kind), else e
    std::string length;
    bool hyperbola = false; // the kind, with b only
    std::string anomaly;
    std::string others; // the figure's keys beside a, b, e, art and t, each after "&"
};

// The fields filled from a figure's canonical text.
ValueFields FieldsOf(const std::string& current);

// The figure text the fields give.
std::string TextOf(const ValueFields& fields);

// The reader's verdict on the fields: the figure while it takes them, else one German sentence.
struct ValueCheck {
    std::optional<FigureValues> figure;
    std::string message;
};
ValueCheck CheckFields(const ValueFields& fields);
