// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure_text.h"
#include "core/geometry.h"
#include "core/task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Goal, ReadsEveryNameRelationAndNumberForm) {
    const GoalReading r = ReadGoal(" a:5 ; b>1,5;e<2.25;eps:0,5;p:3,2;pf1:6,5;pf2>1;po<9;t:90;"
                                   "ART:Ellipse;ε>0,1;");
    ASSERT_TRUE(r.goal) << r.error;
    const auto& c = r.goal->conditions;
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].quantity, Quantity::A);
    EXPECT_EQ(c[0].relation, Relation::Equal);
    EXPECT_DOUBLE_EQ(c[0].value, 5.0);
    EXPECT_EQ(c[1].relation, Relation::Greater);
    EXPECT_DOUBLE_EQ(c[1].value, 1.5);
    EXPECT_EQ(c[2].relation, Relation::Less);
    EXPECT_DOUBLE_EQ(c[2].value, 2.25);
    EXPECT_EQ(c[3].quantity, Quantity::Eps);
    EXPECT_EQ(c[4].quantity, Quantity::P);
    EXPECT_EQ(c[8].quantity, Quantity::T);
    EXPECT_EQ(c[9].quantity, Quantity::Art);
    EXPECT_EQ(c[9].kind, GoalKind::Ellipse);
    EXPECT_EQ(c[10].quantity, Quantity::Eps);
    EXPECT_EQ(GoalWords(*ReadGoal("eps:0,5").goal), "Ziel: ε = 0,5");
    EXPECT_EQ(GoalWords(*ReadGoal("art:hyperbel;b>2;t:45").goal),
              "Ziel: Hyperbel und b > 2 und T = 45°");
}

// Each refusal names the condition at fault, and for a goal no figure reaches, why.
TEST(Goal, RefusesMalformedAndUnreachableGoalsNamingTheCondition) {
    struct Case {
        const char* goal;
        const char* message;
    } cases[] = {
        {"", "Das Ziel ist leer: Es braucht mindestens eine Bedingung wie eps:0,5."},
        {" ; ", "Das Ziel ist leer: Es braucht mindestens eine Bedingung wie eps:0,5."},
        {"a5", "Die Bedingung „a5“ im Ziel braucht die Form NAME:WERT, NAME<WERT oder "
               "NAME>WERT, etwa eps:0,5."},
        {"a:5;q:1", "Die Bedingung „q:1“ im Ziel nennt „q“, bekannt sind a, b, e, eps, p, pf1, "
                    "pf2, po, t und art."},
        {"a:fünf", "Die Bedingung „a:fünf“ im Ziel braucht eine Zahl wie 4,5, nicht „fünf“."},
        {"a:1,2,3", "Die Bedingung „a:1,2,3“ im Ziel braucht eine Zahl wie 4,5, nicht „1,2,3“."},
        {"art<kreis", "Die Bedingung „art<kreis“ im Ziel braucht art:ellipse, art:hyperbel oder "
                      "art:kreis."},
        {"art:parabel", "Die Bedingung „art:parabel“ im Ziel braucht art:ellipse, art:hyperbel "
                        "oder art:kreis."},
        {"art:kreis;e:2", "Die Bedingung „e:2“ im Ziel kann keine Figur erfüllen, zusammen mit "
                          "„art:kreis“: ein Kreis hat e = 0."},
        {"eps:0,5;art:kreis", "Die Bedingung „eps:0,5“ im Ziel kann keine Figur erfüllen, "
                              "zusammen mit „art:kreis“: ein Kreis hat ε = 0."},
        {"art:ellipse;eps>1", "Die Bedingung „eps>1“ im Ziel kann keine Figur erfüllen, zusammen "
                              "mit „art:ellipse“: eine Ellipse hat ε < 1."},
        {"eps:0,5;art:hyperbel", "Die Bedingung „eps:0,5“ im Ziel kann keine Figur erfüllen, "
                                 "zusammen mit „art:hyperbel“: eine Hyperbel hat ε ≥ 1."},
        {"art:ellipse;art:hyperbel", "Die Bedingung „art:hyperbel“ im Ziel kann keine Figur "
                                     "erfüllen, zusammen mit „art:ellipse“: eine Figur hat nur "
                                     "eine Art."},
        {"a>5;a<3", "Die Bedingung „a<3“ im Ziel kann keine Figur erfüllen, zusammen mit „a>5“: "
                    "die beiden schließen sich aus."},
        {"a:4;a:5", "Die Bedingung „a:5“ im Ziel kann keine Figur erfüllen, zusammen mit „a:4“: "
                    "die beiden schließen sich aus."},
        {"a<0", "Die Bedingung „a<0“ im Ziel kann keine Figur erfüllen: a liegt zwischen 0 und "
                "2000."},
        {"pf1<0", "Die Bedingung „pf1<0“ im Ziel kann keine Figur erfüllen: PF1 liegt nicht "
                  "unter 0."},
        {"b:-1", "Die Bedingung „b:-1“ im Ziel kann keine Figur erfüllen: b liegt zwischen 0 und "
                 "2000."},
        {"t:400", "Die Bedingung „t:400“ im Ziel kann keine Figur erfüllen: T liegt zwischen 0° "
                  "und 360°."},
    };
    for (const Case& c : cases) {
        const GoalReading r = ReadGoal(c.goal);
        EXPECT_FALSE(r.goal) << c.goal;
        EXPECT_EQ(r.error, c.message) << c.goal;
    }
}

// The task's keys go through the reader and the writer of the figure text; the reader's refusal
// of a goal is the goal reader's sentence.
TEST(TaskText, ReadsWritesAndRefusesTheTaskKeys) {
    const FigureReading r =
        ReadFigure("a=5&e=3&aufgabe=Ziehe%20F1%20so,%20dass%20%CE%B5%20%3D%200,5%20wird.&"
                   "ziel=eps:0,5&toleranz=0,01&eingabe=0");
    ASSERT_TRUE(r.figure) << r.error;
    EXPECT_EQ(r.figure->task.prompt, "Ziehe F1 so, dass ε = 0,5 wird.");
    EXPECT_EQ(r.figure->task.goal, "eps:0,5");
    EXPECT_EQ(r.figure->task.tolerance, "0,01");
    EXPECT_FALSE(r.figure->task.input);
    const std::string text = WriteFigure(*r.figure);
    EXPECT_EQ(text, "a=5&e=3&aufgabe=Ziehe%20F1%20so,%20dass%20ε%20%3D%200,5%20wird.&"
                    "ziel=eps:0,5&toleranz=0,01&eingabe=0");
    EXPECT_EQ(ReadFigure(text).figure, r.figure);
    // In a file, one key a line; a "<" and "&" of the text survive the writing.
    FigureValues f = *r.figure;
    f.task.prompt = "Mache b < 2 & a > 3.";
    f.task.goal = "b<2;a>3";
    EXPECT_EQ(ReadFigure(WriteFigure(f, '\n')).figure, f);

    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"aufgabe=x&ziel=art:kreis;e:2", "Die Bedingung „e:2“ im Ziel kann keine Figur erfüllen, "
                                         "zusammen mit „art:kreis“: ein Kreis hat e = 0."},
        {"aufgabe=x", "Zu aufgabe fehlt ziel: eine Aufgabe braucht ein Ziel wie ziel=eps:0,5."},
        {"ziel=a:5", "Zu ziel fehlt aufgabe: eine Aufgabe braucht ihren Text."},
        {"toleranz=0,1", "Zu toleranz fehlt aufgabe: eine Aufgabe braucht ihren Text."},
        {"aufgabe=x&ziel=a:5&toleranz=0", "toleranz braucht eine Zahl über 0 wie 0,05, nicht „0“."},
        {"aufgabe=x&ziel=a:5&eingabe=ja", "eingabe braucht 0 oder 1, nicht „ja“."},
        {"aufgabe=%0Aa&ziel=a:5", "aufgabe braucht einen Text in UTF-8 ohne Steuerzeichen, nicht "
                                  "„?a“."},
        {"aufgabe=%FF&ziel=a:5", "aufgabe braucht einen Text in UTF-8 ohne Steuerzeichen, nicht "
                                 "„?“."},
        {"aufgabe=" + std::string(501, 'x') + "&ziel=a:5", "aufgabe ist länger als 500 Zeichen."},
    };
    for (const Case& c : cases) {
        const FigureReading bad = ReadFigure(c.text);
        EXPECT_FALSE(bad.figure) << c.text;
        EXPECT_EQ(bad.error, c.message) << c.text;
    }
    // 500 characters of two bytes each are within the limit.
    std::string umlauts;
    for (int i = 0; i < 500; ++i) umlauts += "ä";
    EXPECT_TRUE(ReadFigure("aufgabe=" + umlauts + "&ziel=a:5").figure);
}

// The longest prompt of the widest characters and a goal that fills the text up to its limit
// are read, and written again within the limit as the same task.
TEST(TaskText, LongestPromptAndGoalAtTheLimitRoundTrip) {
    std::string wide;
    for (std::size_t i = 1; i < TaskPromptLimit; ++i) wide += "\xF0\x9F\x98\x80";
    std::string goal = "a:5;";
    for (int i = 0; i < 18; ++i) goal += "b>1; ";
    goal += "t<359";
    std::string text = "a=4&e=2&aufgabe=x%20y&ziel=" + goal;
    text.insert(text.find("ziel=") + 5, FigureTextLimit - text.size(), ' ');
    ASSERT_EQ(text.size(), FigureTextLimit);
    for (const std::string& source : {text, "a=4&e=2&aufgabe=" + wide + "x&ziel=a:5"}) {
        const FigureReading r = ReadFigure(source);
        ASSERT_TRUE(r.figure) << r.error;
        for (const char separator : {'&', '\n'}) {
            const std::string written = WriteFigure(*r.figure, separator);
            EXPECT_LE(written.size(), FigureTextLimit);
            EXPECT_EQ(ReadFigure(written).figure, r.figure);
        }
    }
    EXPECT_EQ(
        ReadFigure(text).figure->task.goal, "a:5;" + [] {
            std::string b;
            for (int i = 0; i < 18; ++i) b += "b>1;";
            return b;
        }() + "t<359");
    EXPECT_EQ(ReadGoal("a:1;" + std::string(20, 'x')).error.substr(0, 40),
              std::string("Die Bedingung „xxxxxxxxxxxxxxxxxxxx“ im").substr(0, 40));
}

// A state about O at (m, m) with whole-pixel offsets.
AppletState StateOf(int ax, int by, int fx, int t) {
    constexpr int m = 331;
    AppletState s;
    s.ViewScale = m / 200.0; // the drag rules measure from O at ModelMidFor(ViewScale) = m
    s.Centre = {m, m};
    s.PointCount = 3;
    s.A() = {m + ax, m};
    s.B() = {m, m + by};
    s.F1() = {m + fx, m};
    s.Tb1Value = t;
    return s;
}

// The measures are the unrounded ones of the formulas; the default tolerance is the change of
// one step of one pixel or one degree, computed here from the formulas.
TEST(Measures, UnroundedValuesAndThePixelTolerance) {
    constexpr int m = 331;
    // a = 5, e = 3, b = 4, T = 60°: P = (5 cos 60°, 4 sin 60°), PF1 = a + e cos T = 6,5.
    const AppletState s = StateOf(-250, -200, -150, 60);
    const Measures q = Measure(s, m);
    EXPECT_DOUBLE_EQ(q.a, 5.0);
    EXPECT_DOUBLE_EQ(q.b, 4.0);
    EXPECT_DOUBLE_EQ(q.e, 3.0);
    EXPECT_DOUBLE_EQ(*q.eps, 0.6);
    EXPECT_NEAR(*q.p, 16.0 / 5, 1e-12);
    EXPECT_NEAR(q.pf1, 6.5, 1e-9);
    EXPECT_NEAR(q.pf2, 3.5, 1e-9);
    EXPECT_NEAR(q.po, std::hypot(2.5, 4 * std::sqrt(3.0) / 2), 1e-9);
    EXPECT_EQ(q.kind, GoalKind::Ellipse);
    EXPECT_EQ(Measure(StateOf(-250, -250, 0, 0), m).kind, GoalKind::Circle);
    EXPECT_EQ(Measure(StateOf(-150, -200, -250, 0), m).kind, GoalKind::Hyperbola);

    // a: A moves by one pixel, 0,02. e: F1 by one pixel, 0,02. ε = e/a: the larger of F1's step
    // 1/250 and A's step 150/249 - 150/250.
    EXPECT_NEAR(PixelTolerance(s, m, Quantity::A), 0.02, 1e-12);
    EXPECT_NEAR(PixelTolerance(s, m, Quantity::E), 0.02, 1e-12);
    EXPECT_NEAR(PixelTolerance(s, m, Quantity::Eps), 1.0 / 250, 1e-12);
    EXPECT_NEAR(PixelTolerance(s, m, Quantity::T), 1.0, 1e-12);
    // PF1 = a + e cos T: one degree changes it by up to 3 (cos 59° - cos 60°).
    const double degree = 3 * (std::cos(59 * PiExtended / 180) - 0.5);
    EXPECT_GE(PixelTolerance(s, m, Quantity::PF1), degree - 1e-12);
    EXPECT_EQ(ReachedWords(*ReadGoal("eps:0,6;a>1;t:60;art:ellipse").goal, q),
              "ε = 0,600 und a = 5,00 und T = 60° und Ellipse");

    const auto condition = [](Quantity q, Relation r, double v) {
        return Condition{
            .quantity = q, .relation = r, .value = v, .kind = GoalKind::Ellipse, .text = {}};
    };
    const Condition equal = condition(Quantity::A, Relation::Equal, 5.01);
    EXPECT_TRUE(Holds(equal, q, 0.02));
    EXPECT_FALSE(Holds(equal, q, 0.005));
    EXPECT_FALSE(
        Holds(condition(Quantity::A, Relation::Less, 5.0), q, 1.0)); // strict, no tolerance
    EXPECT_TRUE(Holds(condition(Quantity::A, Relation::Greater, 4.99), q, 0.0));
}

} // namespace
