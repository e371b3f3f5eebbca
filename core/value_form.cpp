// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/value_form.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The pairs of a canonical figure text, key and value, in their order.
using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;
Pairs PairsOf(std::string_view text) {
    Pairs pairs;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        if (const std::size_t is = pair.find('='); is != std::string_view::npos)
            pairs.emplace_back(pair.substr(0, is), pair.substr(is + 1));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pairs;
}

const std::string_view* Find(const Pairs& pairs, std::string_view key) {
    for (const auto& [k, value] : pairs)
        if (k == key) return &value;
    return nullptr;
}

// A field holds one number: the characters that join or start pairs or escape them would add
// keys of their own to the text, and control characters (C0, DEL and, in UTF-8, C1) have no
// place in a number.
bool OneValue(const std::string& field) {
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c == '&' || c == '=' || c == '#' || c == '%' || c == '?' || c < 0x20 || c == 0x7F)
            return false;
        if (c == 0xC2 && i + 1 < field.size() && static_cast<unsigned char>(field[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(field[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

} // namespace

ValueFields FieldsOf(const std::string& current) {
    const Pairs pairs = PairsOf(current);
    const auto valueOf = [&](std::string_view key) {
        const std::string_view* value = Find(pairs, key);
        return value ? std::string(*value) : std::string();
    };
    ValueFields fields;
    for (const auto& [key, value] : pairs)
        if (key != "a" && key != "b" && key != "e" && key != "art" && key != "t")
            fields.others += "&" + std::string(key) + "=" + std::string(value);
    fields.a = valueOf("a");
    fields.withB = !Find(pairs, "e") && Find(pairs, "b");
    fields.length = valueOf(fields.withB ? "b" : "e");
    fields.hyperbola = valueOf("art") == "hyperbel";
    const FigureReading reading = ReadFigure(current);
    fields.anomaly =
        std::to_string(reading.figure ? reading.figure->anomaly : StartFigure().anomaly);
    return fields;
}

std::string TextOf(const ValueFields& fields) {
    std::string text = "a=" + fields.a;
    text += (fields.withB ? "&b=" : "&e=") + fields.length;
    if (fields.withB) text += fields.hyperbola ? "&art=hyperbel" : "&art=ellipse";
    text += "&t=" + fields.anomaly;
    return text + fields.others;
}

ValueCheck CheckFields(const ValueFields& fields) {
    if (!OneValue(fields.a) || !OneValue(fields.length) || !OneValue(fields.anomaly))
        return {std::nullopt, "Bitte in jedes Feld nur eine Zahl eingeben."};
    FigureReading reading = ReadFigure(TextOf(fields));
    return {std::move(reading.figure), std::move(reading.error)};
}
