// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure_file.h"

#include "core/png_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace {

// Takes the figure text out of a file's bytes and puts it into files that are written.
// FigureOfFile picks a reader by the leading bytes or the extension: a PNG is asked for its text
// chunk, an SVG is walked tag by tag up to the matching metadata element, and other bytes pass
// through unchanged as the text. The SVG functions share one offset, `at`, which each of them
// moves past the piece it has read, so the next one starts right behind it. A refusal is a
// FigureSource with a German sentence and an empty text. Whether the text describes a valid figure
// is left to ReadFigure.
std::string Quoted(std::string_view name) {
    return "„" + std::string(name) + "“";
}

// substr shortens its count to what is there, so input shorter than `start` compares unequal
// instead of failing.
bool StartsWith(std::string_view bytes, std::string_view start) {
    return bytes.substr(0, start.size()) == start;
}

// "Figur.SVG" gives "svg"; a name without a dot gives an empty string.
std::string LowerExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of("/\\");
    // A dot before the last slash belongs to a directory: in "a.b/figur" the dot at 1 lies before
    // the slash at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string extension(name.substr(dot + 1));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a UTF-8 name can have as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

FigureSource Refused(std::string sentence) {
    return {{}, std::move(sentence)};
}

std::string Unreadable(std::string_view name, bool png) {
    return Quoted(name) + (png ? " ist kein lesbares PNG-Bild." : " ist keine lesbare SVG-Grafik.");
}

FigureSource FromPng(std::string_view bytes, std::string_view name) {
    // ReadFigure refuses a text longer than FigureTextLimit, so the number passed here is the
    // smallest size it refuses.
    PngText text = PngTextOf(bytes, FigureTextKey, FigureTextLimit + 1);
    switch (text.outcome) {
    case PngText::Outcome::Found: return {std::move(text.text), {}};
    case PngText::Outcome::Absent:
        return Refused("Das Bild " + Quoted(name) + " trägt keine Figur von Quirinel.");
    // Leaves the switch for the return below, which also serves an outcome without a case.
    case PngText::Outcome::Unreadable: break;
    }
    return Refused(Unreadable(name, true));
}

// The caller must have ruled out surrogates and values above 0x10FFFF, since the last branch takes
// whatever is left. Example: U+00FC gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// XML text with its references replaced; empty for a reference XML does not know.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    // The header has no step because each branch moves `at` itself, by one character or past a
    // whole reference.
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '&') {
            out += text[at++];
            continue;
        }
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        // Set before the name is decoded, so each branch below only has to append its character.
        at = end + 1;
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            // Six digits reach at most 0xFFFFFF, so c cannot overflow its 32 bits.
            if (digits.empty() || digits.size() > 6) return std::nullopt;
            std::uint32_t c = 0;
            for (const char d : digits) {
                // Letters count only after "x": "&#xFC;" gives 15 * 16 + 12 = 252, while "&#FC;"
                // ends in -1 and is refused.
                const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(d))
                                  ? std::tolower(static_cast<unsigned char>(d)) - 'a' + 10
                                  : -1;
                if (v < 0) return std::nullopt;
                c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
            }
            // Zero and the surrogates are not characters in XML, and AppendUtf8 relies on their
            // being kept out.
            if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
            AppendUtf8(out, c);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// An element's tag: its name without a prefix, its id, whether it closes itself.
struct Tag {
    // A view into the document, valid only as long as its bytes are.
    std::string_view name;
    // Owns its text, since references in it are replaced; without an id attribute it holds
    // nothing, which differs from an empty id.
    std::optional<std::string> id;
    bool empty = false;
    bool end = false;
};

// XML's four white-space characters; std::isspace would also take form feed and vertical tab.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The tag that starts at `at` (at its "<"), with `at` moved past it; empty when it is broken.
std::optional<Tag> ReadTag(std::string_view xml, std::size_t& at) {
    Tag tag;
    // Works on a copy of the position, so `at` keeps its old value when the tag turns out to be
    // broken.
    std::size_t i = at + 1;
    if (i < xml.size() && xml[i] == '/') {
        tag.end = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < xml.size() && !IsSpace(xml[i]) && xml[i] != '>' && xml[i] != '/') ++i;
    tag.name = xml.substr(nameStart, i - nameStart);
    if (const std::size_t colon = tag.name.rfind(':'); colon != std::string_view::npos)
        tag.name.remove_prefix(colon + 1);
    // Catches "<>" as well as a "<" followed by a blank.
    if (tag.name.empty()) return std::nullopt;
    // Each round reads one attribute or finds the end of the tag.
    for (;;) {
        while (i < xml.size() && IsSpace(xml[i])) ++i;
        if (i >= xml.size()) return std::nullopt;
        if (xml[i] == '>') break;
        if (xml[i] == '/' && i + 1 < xml.size() && xml[i + 1] == '>') {
            tag.empty = true;
            // Leaves i on the ">", as the plain end of a tag does, so that the step after the loop
            // fits both.
            ++i;
            break;
        }
        // After the name of an end tag nothing but blanks may come before its ">".
        if (tag.end) return std::nullopt;
        const std::size_t attrStart = i;
        while (i < xml.size() && !IsSpace(xml[i]) && xml[i] != '=' && xml[i] != '>') ++i;
        const std::string_view attribute = xml.substr(attrStart, i - attrStart);
        while (i < xml.size() && IsSpace(xml[i])) ++i;
        if (i >= xml.size() || xml[i] != '=') return std::nullopt;
        ++i;
        while (i < xml.size() && IsSpace(xml[i])) ++i;
        if (i >= xml.size() || (xml[i] != '"' && xml[i] != '\'')) return std::nullopt;
        // The value ends at the same quotation mark that opened it, so a ">" or the other mark
        // inside it does not end the tag.
        const std::size_t close = xml.find(xml[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (attribute == "id") {
            tag.id = Unescaped(xml.substr(i + 1, close - i - 1));
            if (!tag.id) return std::nullopt;
        }
        i = close + 1;
    }
    at = i + 1;
    return tag;
}

// Moves `at` past the comment, CDATA section, processing instruction or declaration there;
// false when it does not end. `cdata` takes a CDATA section's text.
bool SkipMarkup(std::string_view xml, std::size_t& at, std::string* cdata) {
    struct Kind {
        std::string_view start, end;
    };
    // The order matters: "<!" is also the start of the first two kinds and has to come last, or a
    // comment would end at its first ">".
    for (const Kind k :
         {Kind{"<!--", "-->"}, Kind{"<![CDATA[", "]]>"}, Kind{"<?", "?>"}, Kind{"<!", ">"}}) {
        if (!StartsWith(xml.substr(at), k.start)) continue;
        // The search begins behind the opening, so in "<!-->" the two dashes are not used twice
        // and the comment counts as open.
        const std::size_t end = xml.find(k.end, at + k.start.size());
        if (end == std::string_view::npos) return false;
        // The text goes in as it stands, without Unescaped, because references have no meaning in
        // a CDATA section.
        if (cdata && k.start == "<![CDATA[")
            cdata->append(xml.substr(at + k.start.size(), end - at - k.start.size()));
        at = end + k.end.size();
        return true;
    }
    return false;
}

// `at` must be at a "<". The answer decides between SkipMarkup and ReadTag, and where it is true
// one of SkipMarkup's kinds matches, so a false from there means an unfinished piece.
bool IsMarkup(std::string_view xml, std::size_t at) {
    return at + 1 < xml.size() && (xml[at + 1] == '!' || xml[at + 1] == '?');
}

// The text of the metadata element whose start tag ends at `at`, up to its end tag; child
// elements' tags are passed over. Empty when the document ends first.
std::optional<std::string> ElementText(std::string_view xml, std::size_t at) {
    std::string text;
    for (;;) {
        const std::size_t open = xml.find('<', at);
        if (open == std::string_view::npos) return std::nullopt;
        // The text is decoded piece by piece between tags and comments: "a=4<!-- x -->,5" gives
        // "a=4,5".
        const auto part = Unescaped(xml.substr(at, open - at));
        if (!part) return std::nullopt;
        text += *part;
        at = open;
        if (IsMarkup(xml, at)) {
            if (!SkipMarkup(xml, at, &text)) return std::nullopt;
            continue;
        }
        const auto tag = ReadTag(xml, at);
        if (!tag) return std::nullopt;
        // Any other tag adds nothing itself, but the text on both sides of it is kept.
        if (tag->end && tag->name == "metadata") return text;
    }
}

// The figure text of an SVG: the text of its element <metadata id="quirinel-figur">. No
// entity is read but XML's own, so nothing outside the file is ever reached.
FigureSource FromSvg(std::string_view xml, std::string_view name) {
    bool svg = false;
    for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
        if (IsMarkup(xml, at)) {
            if (!SkipMarkup(xml, at, nullptr)) return Refused(Unreadable(name, false));
            continue;
        }
        const auto tag = ReadTag(xml, at);
        if (!tag) return Refused(Unreadable(name, false));
        // Remembered over the whole walk, so that the end can tell a graphic without a figure from
        // a file that is no SVG.
        svg = svg || tag->name == "svg";
        // A self-closing element has no text to read, and an element without an id differs from
        // the wanted one, since an empty optional equals no value.
        if (tag->end || tag->empty || tag->name != "metadata" || tag->id != "quirinel-figur")
            continue;
        // ReadTag has moved `at` behind the start tag's ">", where the element's text begins.
        auto text = ElementText(xml, at);
        if (!text) return Refused(Unreadable(name, false));
        return {std::move(*text), {}};
    }
    if (!svg) return Refused(Unreadable(name, false));
    return Refused("Die Grafik " + Quoted(name) + " trägt keine Figur von Quirinel.");
}

} // namespace

FigureSource FigureOfFile(std::string_view bytes, std::string_view name) {
    // Checked before the content is looked at, so no reader walks through a larger file.
    if (bytes.size() > FigureFileLimit)
        return Refused("Die Datei " + Quoted(name) + " ist größer als " +
                       std::to_string(FigureFileLimit / (1024 * 1024)) +
                       " MB; so große Dateien öffnet Quirinel nicht.");
    const std::string extension = LowerExtension(name);
    // The signature comes before the extension: a PNG named "figur.svg" is still read as a PNG.
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return FromPng(bytes, name);
    // Without the signature a file named as a PNG cannot be one, and its bytes must not fall
    // through as figure text.
    if (extension == "png") return Refused(Unreadable(name, true));
    if (StartsWith(bytes, "%PDF") || extension == "pdf")
        return Refused("Aus einer PDF-Datei liest Quirinel keine Figur; öffnen Sie das Bild als "
                       "PNG oder SVG oder die Figurdatei (.quirinel).");
    // A graphic that starts with a blank or an XML comment is recognised by its extension alone.
    if (extension == "svg" || StartsWith(bytes, "<?xml") || StartsWith(bytes, "<svg"))
        return FromSvg(bytes, name);
    // Anything else counts as a figure file and is copied whole, comment line included; ReadFigure
    // passes over that line.
    return {std::string(bytes), {}};
}

std::string FigureFileText(const FigureValues& f) {
    // A figure equal to the start figure gives an empty text here, so the file holds no pair and
    // reads back as the start figure.
    return "# Quirinel-Figur\n" + WriteFigure(f, '\n') + "\n";
}

// Uses the keyword that FromPng asks for, so the two have to change together.
std::string PngWithFigure(std::string_view png, std::string_view figureText) {
    return PngWithText(png, FigureTextKey, figureText);
}
