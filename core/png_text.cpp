// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/png_text.h"

#include "core/inflate.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Finds and inserts keyed text in PNG data held in memory, walking it as chunks of length, type,
// data and checksum with big-endian numbers. PngTextOf steps from chunk to chunk and hands each
// text chunk with a matching checksum to ChunkText, which strips the leading fields and gives
// UTF-8, inflating where needed. PngWithText goes the other way: it copies the header, lets
// AppendChunk add one iTXt chunk and copies the rest unchanged.
constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
// Length, type and checksum around a chunk's data.
constexpr std::size_t ChunkFrame = 12;

// The usual reflected CRC-32, one table lookup per byte; "123456789" gives 0xCBF43926. The table
// is built on the first call and shared by later ones.
std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The caller must make sure that four bytes exist at `at`; the indexing does not check.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Without the cast a byte such as 0x89 could widen as a negative char and set all the higher
    // bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void AppendWord(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // Latin-1 values equal their code points, so two bytes suffice: 0xE9 becomes 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// Splits `data` at its first NUL: the part before it, and `data` moved past it; empty when it
// has none.
std::optional<std::string_view> Field(std::string_view& data) {
    const std::size_t nul = data.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    const std::string_view field = data.substr(0, nul);
    data.remove_prefix(nul + 1);
    return field;
}

// The text of a text chunk's data when its keyword is `keyword`.
std::optional<std::string> ChunkText(std::string_view type, std::string_view data,
                                     std::string_view keyword, std::size_t limit) {
    const auto key = Field(data);
    if (!key || *key != keyword) return std::nullopt;
    if (type == "tEXt") return Latin1ToUtf8(data);
    if (type == "zTXt") {
        if (data.empty() || data[0] != 0) return std::nullopt; // method 0, zlib
        // The limit bears on the Latin-1 bytes; their UTF-8 form can take up to twice as many.
        const auto text = Inflated(data.substr(1), limit);
        if (!text) return std::nullopt;
        return Latin1ToUtf8(*text);
    }
    // iTXt: compression flag and method, language, translated keyword, then the UTF-8 text.
    if (data.size() < 2) return std::nullopt;
    const bool compressed = data[0] != 0;
    if (compressed && data[1] != 0) return std::nullopt;
    data.remove_prefix(2);
    // The first call skips the language, the second the translated keyword; both may be empty, but
    // each needs its NUL.
    if (!Field(data) || !Field(data)) return std::nullopt;
    if (!compressed) return std::string(data);
    return Inflated(data, limit);
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
    AppendWord(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is noted after the length
    // is written.
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    AppendWord(out, Crc32(std::string_view(out).substr(typeAt)));
}

} // namespace

PngText PngTextOf(std::string_view png, std::string_view keyword, std::size_t limit) {
    if (png.substr(0, Signature.size()) != Signature) return {PngText::Outcome::Unreadable, {}};
    std::size_t at = Signature.size();
    while (at + ChunkFrame <= png.size()) {
        const std::uint32_t length = Word(png, at);
        // Subtracting from the size avoids a sum that could overflow for a huge length; the loop
        // condition keeps the difference from going below zero.
        if (length > png.size() - at - ChunkFrame) break;
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view data = png.substr(at + 8, length);
        if (type == "IEND") return {PngText::Outcome::Absent, {}};
        // A chunk that ChunkText declines, for another keyword or broken data, does not end the
        // search; the first one that yields text wins.
        if ((type == "tEXt" || type == "zTXt" || type == "iTXt") &&
            Crc32(png.substr(at + 4, 4 + length)) == Word(png, at + 8 + length))
            if (auto text = ChunkText(type, data, keyword, limit))
                return {PngText::Outcome::Found, std::move(*text)};
        // A header chunk of 13 data bytes moves `at` from 8 to 33.
        at += ChunkFrame + length;
    }
    return {PngText::Outcome::Unreadable, {}};
}

std::string PngWithText(std::string_view png, std::string_view keyword, std::string_view text) {
    // The header chunk IHDR holds 13 bytes.
    const std::size_t headerEnd = Signature.size() + ChunkFrame + 13;
    // The size test comes first, so the later reads stay inside the data.
    if (png.size() < headerEnd || png.substr(0, Signature.size()) != Signature ||
        png.substr(Signature.size() + 4, 4) != "IHDR" || Word(png, Signature.size()) != 13)
        return {};
    // The keyword's end, the flag and method of no compression, no language and no translated
    // keyword: five zero bytes.
    std::string data(keyword);
    data.append(5, '\0');
    data += text;
    std::string out(png.substr(0, headerEnd));
    AppendChunk(out, "iTXt", data);
    // Older chunks of the same keyword stay in the file, but PngTextOf meets the new one first.
    out += png.substr(headerEnd);
    return out;
}
