#include "core/value_form.h"

#include <map>
#include <sstream>

namespace {

// The pairs of a canonical figure text, key to value.
std::map<std::string, std::string> Pairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    std::istringstream in(text);
    for (std::string pair; std::getline(in, pair, '&');)
        if (const std::size_t is = pair.find('='); is != std::string::npos)
            pairs[pair.substr(0, is)] = pair.substr(is + 1);
    return pairs;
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
    const std::map<std::string, std::string> pairs = Pairs(current);
    const auto valueOf = [&](const char* key) {
        const auto found = pairs.find(key);
        return found == pairs.end() ? std::string() : found->second;
    };
    ValueFields fields;
    for (const auto& [key, value] : pairs)
        if (key != "a" && key != "b" && key != "e" && key != "art" && key != "t")
            fields.others += "&" + key + "=" + value;
    fields.a = valueOf("a");
    fields.withB = !pairs.count("e") && pairs.count("b");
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
