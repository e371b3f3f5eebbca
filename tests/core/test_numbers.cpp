// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

// Pins down the number helpers at their edges: text formatting with a decimal comma, powers of
// ten, integer parsing, rounding to whole pixels and vector length. The larger tests walk a local
// table and put the case's input or expected text in a trace, so a failing row can be told from
// its neighbours. Expected values are written out as literals or worked from exact arithmetic. The
// tests share no state, so their order does not matter.
TEST(FormatNumber, TrimsZerosAndUsesDecimalComma) {
    struct Case {
        double x;
        int width;
        int decimals;
        const char* text;
    };
    // Ties go to the even digit: 12.5 gives 12 but 13.5 gives 14, and 0.125 gives 0,12 because it
    // is exact in binary. A negative value that rounds to zero loses its sign. The width cannot
    // apply to the trimmed text, since 0 at width 2 with three decimals expects no padding: 0,000
    // is already wider.
    const Case cases[] = {
        {3.14159, 1, 2, "3,14"},
        {2.5, 1, 2, "2,5"},
        {4, 1, 2, "4"},
        {100, 1, 2, "100"},
        {-0.4, 1, 2, "-0,4"},
        {0.75, 1, 3, "0,75"},
        {1.0, 1, 3, "1"},
        {-0.4, 1, 0, "0"},
        {12.5, 1, 0, "12"},
        {13.5, 1, 0, "14"},
        {10, 1, 2, "10"},
        {0, 2, 3, "0"},
        {0.518, 2, 3, "0,518"},
        {-0.001, 1, 2, "0"},
        {0.125, 1, 2, "0,12"},
        {0.375, 1, 2, "0,38"},
        {7, 4, 0, "   7"},
        {-12.25, 8, 1, "   -12,2"},
        {1.0675e6, 1, 3, "1067500"},
        // The double 7901234496790123 / 64 = 123456789012345.671875: 100 x = ...567.1875 is
        // beyond 2^53, where a double would hold ...568 instead.
        {123456789012345.67, 1, 2, "123456789012345,67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.x, c.width, c.decimals), c.text);
    }
}

TEST(FormatNumber, LargeAndNonFiniteValuesStayText) {
    EXPECT_EQ(FormatNumber(1e20, 1, 2), "100000000000000000000");
    // Only the leading characters are compared, because the double nearest to -2.5e300 does not
    // print as 25 followed by zeros alone.
    EXPECT_EQ(FormatNumber(-2.5e300, 1, 2).substr(0, 4), "-250");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 1, 2), "inf");
}

TEST(PowerOfTen, IsExactUpToTenToTheTwentySeventhAndItsReciprocalBelow) {
    // 10^n = 2^n 5^n holds 5^27 < 2^64 in the mantissa: printed in full, a one and n zeros.
    for (int n = 0; n <= 27; ++n) {
        SCOPED_TRACE(n);
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.0Lf", PowerOfTen(n));
        EXPECT_EQ(std::string(digits), "1" + std::string(static_cast<std::size_t>(n), '0'));
        // Exact equality demands a single rounded division; multiplying by an inexact 0.1
        // repeatedly would drift.
        EXPECT_EQ(PowerOfTen(-n), 1 / PowerOfTen(n));
    }
    EXPECT_EQ(PowerOfTen(6000), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(PowerOfTen(-6000), 0.0L);
}

TEST(TextToInt, AcceptsOnlyWholeIntegers) {
    struct Case {
        const char* text;
        int value;
    };
    // Rejected text yields 0, which a caller cannot tell from a real zero. Leading blanks pass,
    // trailing ones do not. Hexadecimal fills all 32 bits, so $FFFFFFFF wraps to -1, while decimal
    // 2147483648 is out of range and gives 0.
    const Case cases[] = {
        {"59", 59},
        {"45°", 0},
        {"", 0},
        {" 7", 7},
        {"-12", -12},
        {"+3", 3},
        {"7 ", 0},
        {"-", 0},
        {"$1F", 31},
        {"$ff", 255},  // lower-case digits: 15 * 16 + 15
        {"-$10", -16}, // the sign applies to a hexadecimal number too
        {"$", 0},
        {"$FFFFFFFF", -1},
        {"$1FFFFFFFF", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999999999999", 0},
        {"1.5", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInt(c.text), c.value);
    }
}

TEST(RoundClamp, HalvesToEvenWithinLimits) {
    struct Case {
        long double x;
        int value;
    };
    const Case cases[] = {
        {2.5L, 2},      {3.5L, 4},        {-2.5L, -2},
        {0.5L, 0},      {1.4999L, 1},     {100000.4L, 100000},
        {1e9L, 100000}, {-1e9L, -100000}, {-100000.0L, -100000},
        {214.66L, 215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(RoundClamp(c.x), c.value);
    }
    // Comparisons with NaN are false, so the limits alone would not catch it; it has to end as 0.
    EXPECT_EQ(RoundClamp(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundClamp(std::numeric_limits<long double>::infinity()), 100000);
}

TEST(ToPixels, KeepsTheExtendedProductUpToRounding) {
    const double scale = 661.0 / 400.0;
    // If the product were first rounded to the double 330.5, the tie would go to the even 330.
    EXPECT_EQ(ToPixels(200, scale), 331); // 330.5 plus the double's excess rounds up
    EXPECT_EQ(ToPixels(65, scale), 107);
    EXPECT_EQ(ToPixels(80, scale), 132);
    EXPECT_EQ(ToPixels(130, scale), 215);
    EXPECT_EQ(ToPixels(5, scale), 8);
    EXPECT_EQ(ToPixels(0, scale), 0);
    EXPECT_EQ(ToPixels(0, 1e300), 0);
    EXPECT_EQ(ToPixels(200, 1.0), 200);
    EXPECT_DOUBLE_EQ(ToPixelsReal(200, scale), 330.5);
}

TEST(VectorLength, IsTheEuclideanLength) {
    EXPECT_DOUBLE_EQ(VectorLength(3, 4), 5);
    EXPECT_DOUBLE_EQ(VectorLength(-4.48, 0), 4.48);
    EXPECT_EQ(VectorLength(0, 0), 0);
    // Squaring 1e200 directly would overflow a double, whose largest value is about 1.8e308, so a
    // plain double root of squares would return infinity here.
    EXPECT_DOUBLE_EQ(VectorLength(1e200, 1e200), 1e200 * std::sqrt(2.0));
}
