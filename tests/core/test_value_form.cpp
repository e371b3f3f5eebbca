// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The form "Werte eingeben" both editions show: filled from a figure text, the fields back to a
// text that keeps the figure's other keys, and the reader's verdict, with the characters that
// would add keys of their own refused before the reader sees them.
#include "core/value_form.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueForm, FilledFromTheFigureAndBackToItsText) {
    const ValueFields e = FieldsOf("a=5&e=3&t=60&leitlinie=1&schritt=7");
    EXPECT_EQ(e.a, "5");
    EXPECT_FALSE(e.withB);
    EXPECT_EQ(e.length, "3");
    EXPECT_EQ(e.anomaly, "60");
    EXPECT_EQ(TextOf(e), "a=5&e=3&t=60&leitlinie=1&schritt=7");

    const ValueFields b = FieldsOf("a=-2,5&b=1&art=hyperbel");
    EXPECT_TRUE(b.withB);
    EXPECT_TRUE(b.hyperbola);
    EXPECT_EQ(b.length, "1");
    // Without t the anomaly of the start figure.
    EXPECT_EQ(b.anomaly, std::to_string(StartFigure().anomaly));
    EXPECT_EQ(TextOf(b), "a=-2,5&b=1&art=hyperbel&t=" + b.anomaly);
}

TEST(ValueForm, TheReaderDecidesAndOneNumberAField) {
    const std::string oneNumber = "Bitte in jedes Feld nur eine Zahl eingeben.";
    struct Case {
        const char* a;
        const char* length;
        const char* anomaly;
        bool withB;
        std::string message; // empty: the reader takes the fields
    };
    const Case cases[] = {
        {"5", "3", "60", false, ""},
        {"5,0", "4", "0", true, ""},
        {"5", "6", "60", true, ReadFigure("a=5&b=6&art=ellipse&t=60").error},
        {"5", "zwei", "60", false, ReadFigure("a=5&e=zwei&t=60").error},
        {"5", "3", "400", false, ReadFigure("a=5&e=3&t=400").error},
        {"", "3", "60", false, ReadFigure("a=&e=3&t=60").error},
        {"5&t=3", "3", "60", false, oneNumber},
        {"5", "3%26", "60", false, oneNumber},
        {"5", "3", "6#0", false, oneNumber},
        {"5?", "3", "60", false, oneNumber},
        {"5", "=3", "60", false, oneNumber},
        {"5\t", "3", "60", false, oneNumber},
        {"5", "3\x7f", "60", false, oneNumber},
        {"5\xc2\x85", "3", "60", false, oneNumber}, // NEL, a C1 control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.length + " " + c.anomaly);
        ValueFields f = FieldsOf("a=1&e=0&leitlinie=1");
        f.a = c.a;
        f.length = c.length;
        f.anomaly = c.anomaly;
        f.withB = c.withB;
        const ValueCheck check = CheckFields(f);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.figure.has_value(), c.message.empty());
        if (check.figure) {
            EXPECT_TRUE(check.figure->switches[Switch::Leitlinie]);
        }
    }
    ASSERT_FALSE(ReadFigure("a=5&b=6&art=ellipse&t=60").error.empty());
}

} // namespace
