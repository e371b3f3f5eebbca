// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

// Turns numbers into text with a decimal comma, script text into integers, and real values into
// bounded whole coordinates. FormatNumber scales by PowerOfTen and rounds in extended precision,
// while FixedDecimals leaves rounding to the C library. The pixel conversions pass through
// RoundClamp to RoundHalfEvenWithin, which alone decides ties, limits and NaN.
long double PowerOfTen(int n) {
    const int k = std::clamp(n, -5000, 5000);
    long double p = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
    // At n = -5000 the power has overflowed to infinity, so the quotient is 0.
    return k < 0 ? 1 / p : p;
}

std::string FormatNumber(double x, int minWidth, int decimals) {
    std::string text;
    const long double scaled = static_cast<long double>(x) * PowerOfTen(decimals);
    if (std::isfinite(scaled)) {
        // Rounding the scaled value in extended precision (default mode: ties to even), then
        // writing its exact integer digits and placing the point.
        const long double rounded = rintl(scaled);
        // The largest long double has 4933 digits before the point, so they fit.
        char buf[5200];
        std::snprintf(buf, sizeof buf, "%.0Lf", fabsl(rounded));
        std::string digits = buf;
        if (decimals > 0) {
            if (static_cast<int>(digits.size()) <= decimals)
                digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
            // Zeros put in front leave a digit before the point: 0.05 with two decimals goes from
            // "5" to "005" to "0.05".
            digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
        }
        text = (std::signbit(rounded) ? "-" : "") + digits;
    } else {
        char buf[5200];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        text = buf;
    }
    // Padding comes before the zeros are stripped, so 1.5 with width 6 and two decimals ends as
    // five characters.
    if (static_cast<int>(text.size()) < minWidth)
        text.insert(0, static_cast<std::size_t>(minWidth) - text.size(), ' ');

    // Without decimals the zeros belong to the number: 100 must not become 1.
    if (decimals != 0) {
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (text.size() > 1 && text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return text;
}

std::string FixedDecimals(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string out = buffer;
    std::replace(out.begin(), out.end(), '.', ',');
    // Text made only of these characters shows no digit but zero; "-inf" keeps its sign.
    if (out.find_first_not_of("-0,") == std::string::npos && out.front() == '-') out.erase(0, 1);
    return out;
}

int TextToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;

    std::int64_t value = 0;
    if (text[i] == '$') {
        // Hexadecimal: up to 32 bits, read as two's complement like the platform does.
        if (++i == text.size()) return 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return 0;
            value = value * 16 + digit;
            // Checked after each digit, so the 64-bit value cannot overflow however long the text
            // is.
            if (value > 0xFFFFFFFFLL) return 0;
        }
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        // "$FFFFFFFF" reads as -1. Negating as unsigned avoids signed overflow for "-$80000000",
        // which stays -2147483648.
        return negative ? static_cast<int>(0 - static_cast<std::uint32_t>(bits)) : bits;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // One above the maximum is let through for -2147483648; the range check after the sign
        // refuses it when positive.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

int RoundHalfEvenWithin(long double x, int limit) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(x)) return 0;
    if (x < -static_cast<long double>(limit)) return -limit;
    if (x > static_cast<long double>(limit)) return limit;
    return static_cast<int>(rintl(x));
}

int RoundClamp(long double x) {
    return RoundHalfEvenWithin(x, CoordinateLimit);
}

int ToPixels(int v, double viewScale) {
    // An exact half goes to the even neighbour: 5 at scale 0.5 gives 2.
    return RoundClamp(static_cast<long double>(v) * static_cast<long double>(viewScale));
}

double ToPixelsReal(double v, double viewScale) {
    return viewScale * v;
}

double VectorLength(double a, double b) {
    const long double la = a, lb = b;
    return static_cast<double>(sqrtl(la * la + lb * lb));
}
