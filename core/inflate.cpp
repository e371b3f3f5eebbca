// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/inflate.h"

#include <array>
#include <cstdint>

namespace {

// Reads the deflate stream bit by bit, least significant bit first; past the end it reads as
// damaged.
class Bits {
public:
    explicit Bits(std::string_view bytes) : bytes_(bytes) {}
    bool bad() const { return bad_; }
    // take() loads a byte only when it lacks bits, so fewer than 8 are left over and at_ already
    // names the next whole byte.
    std::size_t bytePosition() const { return at_; }

    // The first bit read becomes the lowest of the value. Callers ask for at most 13 bits and at
    // most 7 are left over, so the 32-bit buffer holds 20 at the most. A count of 0 gives 0
    // without reading.
    unsigned take(int count) {
        while (have_ < count) {
            if (at_ >= bytes_.size()) {
                // The flag stays set. The 0 returned is also a valid value, so callers must ask
                // bad() before they rely on it.
                bad_ = true;
                return 0;
            }
            buffer_ |= std::uint32_t{static_cast<unsigned char>(bytes_[at_++])} << have_;
            have_ += 8;
        }
        const unsigned value = buffer_ & ((1u << count) - 1u);
        buffer_ >>= count;
        have_ -= count;
        return value;
    }
    // Drops the bits left of the byte under way: stored blocks and the checksum start at a
    // whole byte.
    void toByte() {
        buffer_ = 0;
        have_ = 0;
    }
    void skipTo(std::size_t at) {
        toByte();
        at_ = at;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::uint32_t buffer_ = 0;
    int have_ = 0;
    bool bad_ = false;
};

constexpr int MaxBits = 15;

// A canonical Huffman code: how many codes each length has and the symbols in code order.
struct Huffman {
    // counts[0] collects the unused symbols; neither the check in Build nor Decode looks at it.
    std::array<short, MaxBits + 1> counts{};
    std::array<short, 288> symbols{};
};

// False for a code that claims more codes than its lengths allow.
bool Build(Huffman& h, const short* lengths, int n) {
    h.counts.fill(0);
    for (int s = 0; s < n; ++s) ++h.counts[static_cast<std::size_t>(lengths[s])];
    // `left` is the number of codes still free at each length: it doubles with every added bit and
    // loses the codes used. Three codes of length 1 give 2 - 3 = -1 and are refused. Codes left
    // over at the end are accepted, as the fixed distance code needs.
    int left = 1;
    for (int len = 1; len <= MaxBits; ++len) {
        left = 2 * left - h.counts[static_cast<std::size_t>(len)];
        if (left < 0) return false;
    }
    std::array<short, MaxBits + 1> offsets{};
    // Each length's symbols start where those of the shorter lengths end. Lengths {2, 1, 0, 2}
    // give offsets 0 for length 1 and 1 for length 2, hence the symbols 1, 0, 3 with the codes 0,
    // 10, 11.
    for (int len = 1; len < MaxBits; ++len)
        offsets[static_cast<std::size_t>(len + 1)] = static_cast<short>(
            offsets[static_cast<std::size_t>(len)] + h.counts[static_cast<std::size_t>(len)]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0)
            h.symbols[static_cast<std::size_t>(offsets[static_cast<std::size_t>(lengths[s])]++)] =
                static_cast<short>(s);
    return true;
}

// The next symbol, or -1 for a code the table does not hold.
int Decode(Bits& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= MaxBits; ++len) {
        // Huffman codes arrive with their highest bit first, unlike the number fields, so they are
        // built up one bit at a time.
        code |= static_cast<int>(in.take(1));
        if (in.bad()) return -1;
        const int count = h.counts[static_cast<std::size_t>(len)];
        // `first` is the lowest code of this length and `index` the place of its symbol. With the
        // codes 0, 10, 11 the bits 1, 0 fail at length 1, then give code 2, first 2, index 1: the
        // second symbol.
        if (code - count < first) return h.symbols[static_cast<std::size_t>(index + code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

constexpr std::array<short, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<short, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<short, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                 4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The symbols of one block up to its end code into `out`.
bool Codes(Bits& in, const Huffman& lengths, const Huffman& distances, std::string& out,
           std::size_t limit) {
    for (;;) {
        const int symbol = Decode(in, lengths);
        if (symbol < 0) return false;
        if (symbol == 256) return true;
        if (symbol < 256) {
            if (out.size() >= limit) return false;
            out += static_cast<char>(symbol);
            continue;
        }
        const int l = symbol - 257;
        // The fixed code also has symbols 286 and 287, which stand for no length and would index
        // past the tables.
        if (l >= 29) return false;
        // Symbol 266 gives l = 9: base 13 with one extra bit, so a length of 13 or 14.
        const std::size_t length = static_cast<std::size_t>(
            LengthBase[static_cast<std::size_t>(l)] +
            static_cast<int>(in.take(LengthExtra[static_cast<std::size_t>(l)])));
        const int d = Decode(in, distances);
        if (d < 0 || d >= 30) return false;
        const std::size_t distance = static_cast<std::size_t>(
            DistanceBase[static_cast<std::size_t>(d)] +
            static_cast<int>(in.take(DistanceExtra[static_cast<std::size_t>(d)])));
        // One check covers both reads of extra bits. The distance may reach into earlier blocks,
        // as `out` is shared by all of them, but not before its start.
        if (in.bad() || distance > out.size() || out.size() + length > limit) return false;
        // The copy goes byte by byte because source and target may overlap: distance 1 and length
        // 5 after "a" append five more, each read from the byte just written.
        for (std::size_t i = 0; i < length; ++i) out += out[out.size() - distance];
    }
}

bool Stored(Bits& in, std::string_view bytes, std::string& out, std::size_t limit) {
    in.toByte();
    // Positions count within `bytes`, which must therefore be the same view that `in` reads.
    const std::size_t at = in.bytePosition();
    if (at + 4 > bytes.size()) return false;
    const auto byte = [&](std::size_t i) -> unsigned {
        return static_cast<unsigned char>(bytes[at + i]);
    };
    const unsigned length = byte(0) | (byte(1) << 8);
    // The length is followed by its complement, both low byte first: 5 is stored as 05 00 FA FF.
    if ((length ^ 0xFFFFu) != (byte(2) | (byte(3) << 8))) return false;
    if (at + 4 + length > bytes.size() || out.size() + length > limit) return false;
    out.append(bytes.substr(at + 4, length));
    // The bytes were copied past the bit reader, which has to be moved behind them before the next
    // block header is read.
    in.skipTo(at + 4 + length);
    return true;
}

bool Fixed(Bits& in, std::string& out, std::size_t limit) {
    // Built once, at the first fixed block, and shared by later calls.
    static const auto codes = [] {
        std::pair<Huffman, Huffman> h;
        std::array<short, 288> lengths{};
        for (int s = 0; s < 288; ++s)
            lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        Build(h.first, lengths.data(), 288);
        lengths.fill(5);
        // 30 of the 32 five-bit codes are given out; for the other two Decode finds no symbol and
        // the block fails.
        Build(h.second, lengths.data(), 30);
        return h;
    }();
    return Codes(in, codes.first, codes.second, out, limit);
}

bool Dynamic(Bits& in, std::string& out, std::size_t limit) {
    const int nlen = static_cast<int>(in.take(5)) + 257;
    const int ndist = static_cast<int>(in.take(5)) + 1;
    const int ncode = static_cast<int>(in.take(4)) + 4;
    // The fields could give up to 288 and 32; the limits keep the sum at 316, within the 320
    // entries of `lengths`.
    if (in.bad() || nlen > 286 || ndist > 30) return false;
    static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<short, 320> lengths{};
    // The lengths come in the sequence of `order`; those not sent stay 0, which means unused.
    for (int i = 0; i < ncode; ++i)
        lengths[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
            static_cast<short>(in.take(3));
    Huffman code;
    // Build copies what it needs into `code`, so the loop below can overwrite the same array with
    // the real lengths.
    if (in.bad() || !Build(code, lengths.data(), 19)) return false;
    // Both tables are read as one sequence, so a repeat may run from the literal lengths into the
    // distance lengths.
    for (int i = 0; i < nlen + ndist;) {
        int symbol = Decode(in, code);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[static_cast<std::size_t>(i++)] = static_cast<short>(symbol);
            continue;
        }
        short repeated = 0;
        int times = 0;
        if (symbol == 16) {
            // Symbol 16 repeats the previous length, and at the start there is none. Symbols 17
            // and 18 repeat zero.
            if (i == 0) return false;
            repeated = lengths[static_cast<std::size_t>(i - 1)];
            times = 3 + static_cast<int>(in.take(2));
        } else {
            times =
                symbol == 17 ? 3 + static_cast<int>(in.take(3)) : 11 + static_cast<int>(in.take(7));
        }
        if (in.bad() || i + times > nlen + ndist) return false;
        while (times-- > 0) lengths[static_cast<std::size_t>(i++)] = repeated;
    }
    if (lengths[256] == 0) return false; // no end code
    Huffman literal, distance;
    // The distance lengths lie directly behind the literal ones. If all of them are 0 the table
    // still builds, and a block of literals alone decodes.
    if (!Build(literal, lengths.data(), nlen) || !Build(distance, lengths.data() + nlen, ndist))
        return false;
    return Codes(in, literal, distance, out, limit);
}

std::uint32_t Adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (const char c : bytes) {
        // Reducing at every byte keeps both sums far below 32 bits. The single byte 97 gives a =
        // 98 and b = 98.
        a = (a + static_cast<unsigned char>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

} // namespace

std::optional<std::string> Inflated(std::string_view zlib, std::size_t limit) {
    // The header: method 8 (deflate), a window of at most 32 KB, no preset dictionary, and
    // the two bytes a multiple of 31.
    if (zlib.size() < 6) return std::nullopt;
    const unsigned cmf = static_cast<unsigned char>(zlib[0]);
    const unsigned flg = static_cast<unsigned char>(zlib[1]);
    // The bytes 78 9C pass: method 8, window field 7, preset bit clear, and 0x789C = 30876 = 31 *
    // 996.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0 || (cmf * 256 + flg) % 31 != 0)
        return std::nullopt;
    const std::string_view deflate = zlib.substr(2);
    Bits in(deflate);
    std::string out;
    // The flag comes before the block it marks, so that block is still decoded before the loop
    // ends.
    for (bool last = false; !last;) {
        last = in.take(1) != 0;
        const unsigned type = in.take(2);
        if (in.bad()) return std::nullopt;
        const bool ok = type == 0   ? Stored(in, deflate, out, limit)
                        : type == 1 ? Fixed(in, out, limit)
                                    : type == 2 && Dynamic(in, out, limit);
        if (!ok) return std::nullopt;
    }
    in.toByte();
    const std::size_t at = in.bytePosition();
    if (at + 4 > deflate.size()) return std::nullopt;
    // The checksum is stored high byte first, unlike the lengths of stored blocks.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 4; ++i)
        sum = (sum << 8) | static_cast<unsigned char>(deflate[at + i]);
    if (sum != Adler32(out)) return std::nullopt;
    return out;
}
