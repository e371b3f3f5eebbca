// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Number formatting and scaling shared by the script reader, the rendering and the handlers.
// Model units: the model is a 400 x 400 square; pixels = model units x view scale.

// Fixed-point text of x with `decimals` places (halves to even), padded with leading blanks
// to `minWidth`; when decimals > 0 trailing zeros and a bare point are stripped; "-0" becomes
// "0"; the decimal point becomes a comma.
std::string FormatNumber(double x, int minWidth, int decimals);

// v with exactly `decimals` places as the C library rounds it, with a decimal comma and without
// the sign of a value that shows as zero ("-0,0" is "0,0"): for the measures of tasks and the
// angles and radii of the cone's legend.
std::string FixedDecimals(double v, int decimals);

// 10^n in extended precision, by multiplication: exact for 0 <= n <= 27 (5^27 < 2^64), and for
// n < 0 the quotient 1 / 10^-n, rounded once. |n| is taken at most 5000, where 10^n is out of
// range.
long double PowerOfTen(int n);

// Script numbers: leading blanks, optional sign, decimal digits or "$" hexadecimal; anything
// else (also an empty text or a value outside 32 bits) reads as 0.
int TextToInt(std::string_view text);

// Square coordinates of the handles, dragged or computed, stay within
// -CoordinateLimit..CoordinateLimit pixels.
inline constexpr int CoordinateLimit = 100000;

// Rounding to a whole coordinate: the nearest integer, an exact half going to the even
// neighbour (the default rounding mode, which nothing changes), limited to -limit..limit
// before rounding; NaN gives 0 and infinities take the limits. RoundClamp and the drawing's
// RoundHalfEven (geometry.h) are this rounding with their own limits.
int RoundHalfEvenWithin(long double x, int limit);

// Nearest integer, halves to even, limited to -CoordinateLimit..CoordinateLimit; NaN gives 0.
int RoundClamp(long double x);

// Model units to whole pixels; the product is kept in extended precision up to the rounding.
int ToPixels(int v, double viewScale);

// Model units to pixels without rounding to an integer.
double ToPixelsReal(double v, double viewScale);

// Length of the vector (a, b), formed in extended precision.
double VectorLength(double a, double b);
