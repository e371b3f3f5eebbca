// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The figure as text: the reader on a table of texts, the one canonical writer, the figure on a
// state at any size, and random figures through text and back.
#include "core/drag.h"
#include "core/figure.h"
#include "core/figure_text.h"
#include "core/frame.h"
#include "core/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

void PrintTo(const FigureValues& f, std::ostream* os) {
    if (f.offsets)
        *os << "{ax " << f.offsets->ax << ", by " << f.offsets->by << ", fx " << f.offsets->fx;
    else
        *os << "{no offsets";
    *os << ", t " << f.anomaly << ", leitlinie " << f.switches[Switch::Leitlinie] << ", ergebnisse "
        << f.switches[Switch::Ergebnisse] << ", probe " << f.switches[Switch::Probe] << ", achsen "
        << f.switches[Switch::Achsen] << ", modus "
        << (f.switches[Switch::PunktBewegen] ? "anomalie" : "punkt") << ", schritt " << f.step
        << ", verzoegerung " << f.delay << ", gleichung " << f.switches[Switch::Gleichung]
        << ", asymptoten " << f.switches[Switch::Asymptoten] << ", tangente "
        << f.switches[Switch::Tangente] << ", scheitelkreise " << f.switches[Switch::Scheitelkreise]
        << "}";
}

namespace {

// The start, read by hand from the applet script: "#1" sets the anomaly trackbar to 45, "#C3"
// checks "Ergebnisse", "Leitlinie" and "Punkt bewegen" are never checked, "#Sb" hides the axes;
// both spin edits start at 1 and the probe is off.
FigureValues Start() {
    FigureValues f;
    f.anomaly = 45;
    f.switches.set(Switch::Ergebnisse, true);
    f.step = 1;
    f.delay = 1;
    return f;
}

FigureValues WithOffsets(int ax, int by, int fx) {
    FigureValues f = Start();
    f.offsets = FigureOffsets{ax, by, fx};
    return f;
}

TEST(FigureStart, IsWhatTheAppletScriptSetsUp) {
    EXPECT_EQ(StartFigure(), Start());
    // Another script: commands checked and unchecked in turn, the last one counting, and the
    // lines a command reads (a caption and a height, a trackbar's numbers and name) are no
    // commands even where they read like one.
    const std::vector<std::string> script = {
        "[",   "x",  "[29", "1", "#C1", "#C1a", "#C2",  "#Sa", "#5", "Leitlinie",
        "#C1", "#1", "360", "0", "30",  "400",  "#C2a", "[",   "d",  "[#]",
    };
    FigureValues f;
    f.anomaly = 360; // the trackbar keeps 400 within 0..360
    f.switches.set(Switch::Achsen, true);
    f.switches.set(Switch::PunktBewegen, true);
    f.step = 1;
    f.delay = 1;
    EXPECT_EQ(StartFigureOf(ReadAppletSettings(script, 29)), f);
}

// Lengths by hand, 50 pixels an axis unit, positive values on the set-up side (offsets
// negative): a = 5, e = 3 is a = 250, e = 150 pixels and b = sqrt(250^2 - 150^2) = 200;
// a = 5, b = 4 on an ellipse gives e = sqrt(250^2 - 200^2) = 150, on a hyperbola
// e = sqrt(250^2 + 200^2) = 320.16 -> 320.
struct ReadCase {
    const char* text;
    std::optional<FigureValues> figure; // empty: an error
    const char* message;                // the error, or the one notice, or ""
};

FigureValues Teachers() {
    return WithOffsets(-250, -200, -150);
}

FigureValues With(FigureValues f, void (*change)(FigureValues&)) {
    change(f);
    return f;
}

void CheckReading(const ReadCase& c) {
    SCOPED_TRACE(c.text);
    const FigureReading r = ReadFigure(c.text);
    if (c.figure) {
        EXPECT_EQ(r.error, "");
        ASSERT_TRUE(r.figure.has_value());
        EXPECT_EQ(*r.figure, *c.figure);
        if (*c.message) {
            ASSERT_EQ(r.notices.size(), 1u);
            EXPECT_EQ(r.notices[0], c.message);
        } else {
            EXPECT_TRUE(r.notices.empty());
        }
    } else {
        EXPECT_FALSE(r.figure.has_value());
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(FigureReader, TeachersFormsAndTheLengths) {
    const ReadCase cases[] = {
        {"a=5&e=3", Teachers(), ""},
        {"a=5,0&b=4", Teachers(), ""},
        {"a=5&b=4&art=ellipse", Teachers(), ""},
        {"a=5&b=4&art=hyperbel", WithOffsets(-250, -200, -320), ""},
        {"a=5.0&e=3.00", Teachers(), ""},
        {"  a = 5 &  e=3\t& t = 45 ", Teachers(), ""},
        {"A=5&E=3", Teachers(), ""},
        {"a=+5&e=3", Teachers(), ""},
        {"a=5&b=4&e=3", Teachers(), ""},
        {"e=3&a=5", Teachers(), ""},
        {"a=,5&e=0", WithOffsets(-25, -25, 0), ""},
        // A negative length puts its point on the other side of O.
        {"a=-5&e=3", WithOffsets(250, -200, -150), ""},
        {"a=\xE2\x88\x92"
         "5&e=3",
         WithOffsets(250, -200, -150), ""},
        {"a=5&e=-3", WithOffsets(-250, -200, 150), ""},
        {"a=5&b=-4", WithOffsets(-250, 200, -150), ""},
        {"a=5&b=-4&e=3", WithOffsets(-250, 200, -150), ""},
        // The set-up figure's a and e at the design size: 224 and 116 pixels, so
        // b = sqrt(224^2 - 116^2) = 191.62 -> 192.
        {"a=4,48&e=2,32", WithOffsets(-224, -192, -116), ""},
        // e beyond a: a hyperbola, b = sqrt(300^2 - 250^2) = 165.83 -> 166.
        {"a=5&e=6", WithOffsets(-250, -166, -300), ""},
        {"a=5&e=6&art=hyperbel", WithOffsets(-250, -166, -300), ""},
        // b = 0 on an ellipse puts F1 at a; b = a on O.
        {"a=5&b=0", WithOffsets(-250, 0, -250), ""},
        {"a=5&b=5", WithOffsets(-250, -250, 0), ""},
        {"a=0&e=0", WithOffsets(0, 0, 0), ""},
        // Whole pixels as a drag rounds them, halves to even: 0,01 is half a pixel -> 0,
        // 0,03 is 1.5 -> 2, 0,05 is 2.5 -> 2, 0,07 is 3.5 -> 4, and anything above a half
        // goes up: 0,0500001 -> 3; b = sqrt(2^2 - 0) = 2 etc.
        {"a=0,01&e=0", WithOffsets(0, 0, 0), ""},
        {"a=0,03&e=0", WithOffsets(-2, -2, 0), ""},
        {"a=0,05&e=0", WithOffsets(-2, -2, 0), ""},
        {"a=0,07&e=0", WithOffsets(-4, -4, 0), ""},
        {"a=0,0500001&e=0", WithOffsets(-3, -3, 0), ""},
        {"a=-0,05&e=0", WithOffsets(2, -2, 0), ""},
        {"a=4,999&e=3,0100", Teachers(), ""},
        // The largest lengths: 2000 units are 100000 pixels, the limit of a coordinate; 2000,01
        // is a half above it and goes to the even 100000.
        {"a=2000&e=0", WithOffsets(-100000, -100000, 0), ""},
        {"a=-2000&e=2000,01", WithOffsets(100000, 0, -100000), ""},
        {"a=2000&b=2000&art=hyperbel", WithOffsets(-100000, -100000, -100000), ""},
    };
    for (const ReadCase& c : cases) CheckReading(c);
}

// All three lengths must be a rounding of one conic: with a = 250 +- 0.5 and e = 150 +- 0.5,
// b lies between sqrt(249.5^2 - 150.5^2) = 199.00 and sqrt(250.5^2 - 149.5^2) = 201.00, so
// b = 201 (4,02) fits and 202 (4,04) does not. The set-up figure at the design size had
// b = 199 with a = 224 and e = 116, where only 191.6 +- 0.7 fits.
TEST(FigureReader, LengthsThatDoNotMakeTheirConic) {
    const ReadCase cases[] = {
        {"a=5&b=4,02&e=3", WithOffsets(-250, -201, -150), ""},
        {"a=5&b=4,04&e=3", std::nullopt,
         "b = 4,04 passt nicht zu a = 5 und e = 3: passend wäre b = 4."},
        {"a=5&b=-4,04&e=3", std::nullopt,
         "b = -4,04 passt nicht zu a = 5 und e = 3: passend wäre b = -4."},
        {"a=4,48&b=3,98&e=2,32", std::nullopt,
         "b = 3,98 passt nicht zu a = 4,48 und e = 2,32: passend wäre b = 3,84."},
        {"a=5&e=6&art=ellipse", std::nullopt,
         "art=ellipse passt nicht zu a = 5 und e = 6: passend wäre art=hyperbel."},
        {"a=5&e=3&art=hyperbel", std::nullopt,
         "art=hyperbel passt nicht zu a = 5 und e = 3: passend wäre art=ellipse."},
        {"a=4&b=5", std::nullopt,
         "b = 5 ist für eine Ellipse mit a = 4 zu groß: höchstens b = 4, oder art=hyperbel."},
        {"a=4&b=-5&art=ellipse", std::nullopt,
         "b = -5 ist für eine Ellipse mit a = 4 zu groß: höchstens b = -4, oder art=hyperbel."},
        {"a=5", std::nullopt, "Zu a fehlt e oder b."},
        {"a=5&art=hyperbel", std::nullopt, "Zu a fehlt e oder b."},
        {"e=3", std::nullopt, "Zu e fehlt a: eine Figur braucht a mit e oder a mit b."},
        {"t=90&b=4&e=3", std::nullopt, "Zu b fehlt a: eine Figur braucht a mit e oder a mit b."},
        {"art=hyperbel", std::nullopt, "Zu art fehlt a: eine Figur braucht a mit e oder a mit b."},
    };
    for (const ReadCase& c : cases) CheckReading(c);
}

TEST(FigureReader, EveryKeyAtItsBoundsAndBeyond) {
    const ReadCase cases[] = {
        {"t=0", With(Start(), [](FigureValues& f) { f.anomaly = 0; }), ""},
        {"t=360", With(Start(), [](FigureValues& f) { f.anomaly = 360; }), ""},
        {"t=090", With(Start(), [](FigureValues& f) { f.anomaly = 90; }), ""},
        {"t=-1", std::nullopt, "t = -1 liegt außerhalb von 0 bis 360."},
        {"t=361", std::nullopt, "t = 361 liegt außerhalb von 0 bis 360."},
        {"t=99999999999999999999", std::nullopt,
         "t = 99999999999999999999 liegt außerhalb von 0 bis 360."},
        {"t=45,5", std::nullopt, "t braucht eine ganze Zahl von 0 bis 360, nicht „45,5“."},
        {"schritt=0", With(Start(), [](FigureValues& f) { f.step = 0; }), ""},
        {"schritt=20", With(Start(), [](FigureValues& f) { f.step = 20; }), ""},
        {"schritt=21", std::nullopt, "schritt = 21 liegt außerhalb von 0 bis 20."},
        {"schritt=-1", std::nullopt, "schritt = -1 liegt außerhalb von 0 bis 20."},
        {"verzoegerung=1", Start(), ""},
        {"verzoegerung=50", With(Start(), [](FigureValues& f) { f.delay = 50; }), ""},
        {"verzoegerung=0", std::nullopt, "verzoegerung = 0 liegt außerhalb von 1 bis 50."},
        {"verzoegerung=51", std::nullopt, "verzoegerung = 51 liegt außerhalb von 1 bis 50."},
        {"leitlinie=1",
         With(Start(), [](FigureValues& f) { f.switches.set(Switch::Leitlinie, true); }), ""},
        {"leitlinie=0", Start(), ""},
        {"leitlinie=2", std::nullopt, "leitlinie braucht 0 oder 1, nicht „2“."},
        {"ergebnisse=0",
         With(Start(), [](FigureValues& f) { f.switches.set(Switch::Ergebnisse, false); }), ""},
        {"ergebnisse=ja", std::nullopt, "ergebnisse braucht 0 oder 1, nicht „ja“."},
        {"probe=1", With(Start(), [](FigureValues& f) { f.switches.set(Switch::Probe, true); }),
         ""},
        {"probe=", std::nullopt, "probe braucht 0 oder 1, nicht „“."},
        {"achsen=1", With(Start(), [](FigureValues& f) { f.switches.set(Switch::Achsen, true); }),
         ""},
        {"achsen=-1", std::nullopt, "achsen braucht 0 oder 1, nicht „-1“."},
        {"gleichung=1",
         With(Start(), [](FigureValues& f) { f.switches.set(Switch::Gleichung, true); }), ""},
        {"asymptoten=1&tangente=1&scheitelkreise=1",
         With(Start(),
              [](FigureValues& f) {
                  f.switches.set(Switch::Asymptoten, true);
                  f.switches.set(Switch::Tangente, true);
                  f.switches.set(Switch::Scheitelkreise, true);
              }),
         ""},
        {"tangente=2", std::nullopt, "tangente braucht 0 oder 1, nicht „2“."},
        {"modus=anomalie",
         With(Start(), [](FigureValues& f) { f.switches.set(Switch::PunktBewegen, true); }), ""},
        {"modus=Anomalie",
         With(Start(), [](FigureValues& f) { f.switches.set(Switch::PunktBewegen, true); }), ""},
        {"modus=punkt", Start(), ""},
        {"modus=kreis", std::nullopt, "modus braucht punkt oder anomalie, nicht „kreis“."},
        {"kegel=1", With(Start(), [](FigureValues& f) { f.switches.set(Switch::Kegel, true); }),
         ""},
        {"kegel=ja", std::nullopt, "kegel braucht 0 oder 1, nicht „ja“."},
        // The view: the azimuth 0 to 359, the elevation within ±85, whole degrees.
        {"blick=0,-85",
         With(Start(),
              [](FigureValues& f) {
                  f.view = {0, -85};
              }),
         ""},
        {"blick=359,85",
         With(Start(),
              [](FigureValues& f) {
                  f.view = {359, 85};
              }),
         ""},
        {"blick=30,15", Start(), ""},
        {"blick=360,0", std::nullopt, "blick: Azimut 360 liegt außerhalb von 0 bis 359."},
        {"blick=10,86", std::nullopt, "blick: Höhe 86 liegt außerhalb von -85 bis 85."},
        {"blick=10,-86", std::nullopt, "blick: Höhe -86 liegt außerhalb von -85 bis 85."},
        {"blick=10", std::nullopt, "blick braucht Azimut und Höhe in Grad wie 30,15, nicht „10“."},
        {"blick=10.5,20", std::nullopt,
         "blick braucht Azimut und Höhe in ganzen Grad wie 30,15, nicht „10.5,20“."},
        {"blick=10,20,30", std::nullopt,
         "blick braucht Azimut und Höhe in ganzen Grad wie 30,15, nicht „10,20,30“."},
        {"a=5&b=4&art=kreis", std::nullopt, "art braucht ellipse oder hyperbel, nicht „kreis“."},
        {"a=-2000,02&e=0", std::nullopt, "a = -2000,02 liegt außerhalb von -2000 bis 2000."},
        {"a=5&e=2000,03", std::nullopt, "e = 2000,03 liegt außerhalb von -2000 bis 2000."},
        {"a=5&b=99999999999999999999", std::nullopt,
         "b = 99999999999999999999 liegt außerhalb von -2000 bis 2000."},
    };
    for (const ReadCase& c : cases) CheckReading(c);
}

TEST(FigureReader, MalformedTextsUnknownKeysAndTheForms) {
    std::string longest = "a=5&e=3";
    longest.resize(FigureTextLimit, ' ');
    std::string tooLong = longest + " ";
    const FigureValues aufgabe = With(Teachers(), [](FigureValues& f) { f.anomaly = 90; });
    const ReadCase cases[] = {
        {"", Start(), ""},
        {"  \n\t\n", Start(), ""},
        {"&&", Start(), ""},
        {"# nur ein Kommentar\n", Start(), ""},
        {longest.c_str(), Teachers(), ""},
        {tooLong.c_str(), std::nullopt,
         "Der Figurtext ist länger als 4 KB (höchstens 4096 Bytes)."},
        // A file: one pair a line, comments, Windows line ends, pairs joined on a line too.
        {"# Aufgabe 3: die Ellipse mit a = 5 und e = 3\r\na=5\r\n\r\ne=3\r\n  # t folgt\nt=90\n",
         aufgabe, ""},
        {"a=5&e=3\nt=90", aufgabe, ""},
        // Links: the part up to the first "#" is passed over, escapes are read.
        {"https://schule.example/quirinel/index.html#a=5&e=3&t=90", aufgabe, ""},
        {"index.html#a=5&e=3&t=90", aufgabe, ""},
        {"file:///home/l/index.html?x=1#a=5&e=3&t=90", aufgabe, ""},
        {"#a=5", Start(), ""}, // a comment line
        {"index.html#a=5%20&%20e=3&%74=90", aufgabe, ""},
        // Unknown keys are passed over with a notice; their values are not read.
        {"a=5&e=3&farbe=rot", Teachers(), "Unbekannter Schlüssel „farbe“ wird übergangen."},
        {"f\xC3\xBC=1", Start(), "Unbekannter Schlüssel „f??“ wird übergangen."},
        // Malformed pairs and values.
        {"a=5&e=drei", std::nullopt,
         "e braucht eine Länge in Achseneinheiten wie 4,5, nicht „drei“."},
        {"a=&e=3", std::nullopt, "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „“."},
        {"a=5e2&e=3", std::nullopt,
         "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „5e2“."},
        {"a=1,2,3&e=0", std::nullopt,
         "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „1,2,3“."},
        {"a=5 0&e=0", std::nullopt,
         "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „5 0“."},
        {"a=.&e=0", std::nullopt, "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „.“."},
        {"a=5=6&e=0", std::nullopt,
         "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „5=6“."},
        {"a=5 # Halbachse\ne=3", std::nullopt,
         "a braucht eine Länge in Achseneinheiten wie 4,5, nicht „5 # Halbachse“."},
        {"a=5&e=3&ende", std::nullopt, "„ende“ ist kein Paar Schlüssel=Wert."},
        {"https://schule.example/quirinel/", std::nullopt,
         "„https://schule.example/quirinel/“ ist kein Paar Schlüssel=Wert."},
        {"=5", std::nullopt, "Vor „=5“ fehlt der Schlüssel."},
        {"a=5&e=3&a=5", std::nullopt, "a steht mehrfach im Text."},
        {"t=1\nT=2", std::nullopt, "t steht mehrfach im Text."},
        // A fault after good pairs leaves no half figure behind.
        {"a=5&e=3&t=90&schritt=99", std::nullopt, "schritt = 99 liegt außerhalb von 0 bis 20."},
        {"t=\x01\x7F\xFF", std::nullopt, "t braucht eine ganze Zahl von 0 bis 360, nicht „???“."},
    };
    for (const ReadCase& c : cases) CheckReading(c);
}

TEST(FigureReader, LongValuesAreCutInTheMessage) {
    const std::string digits(100, '7');
    const FigureReading r = ReadFigure("t=" + digits);
    EXPECT_EQ(r.error, "t = " + digits.substr(0, 40) + "… liegt außerhalb von 0 bis 360.");
}

TEST(FigureWriter, WritesOneCanonicalForm) {
    struct Case {
        FigureValues figure;
        const char* text;
    };
    FigureValues all = WithOffsets(-250, -200, -150);
    all.anomaly = 90;
    all.switches.set(Switch::Leitlinie, true);
    all.switches.set(Switch::Ergebnisse, false);
    all.switches.set(Switch::Probe, true);
    all.switches.set(Switch::Achsen, true);
    all.switches.set(Switch::PunktBewegen, true);
    all.step = 20;
    all.delay = 50;
    for (Switch w : {Switch::Gleichung, Switch::Asymptoten, Switch::Tangente,
                     Switch::Scheitelkreise, Switch::Kegel})
        all.switches.set(w, true);
    all.view = {300, -20};
    const Case cases[] = {
        {Start(), ""},
        {Teachers(), "a=5&e=3"},
        {WithOffsets(250, -200, 150), "a=-5&e=-3"},
        // B as a drag of A puts it: a with e, whatever made the figure.
        {WithOffsets(-250, -166, -300), "a=5&e=6"},
        {WithOffsets(-224, -192, -116), "a=4,48&e=2,32"},
        {WithOffsets(-1, -1, 0), "a=0,02&e=0"},
        // b = 10 with a = 250 on an ellipse: e = sqrt(250^2 - 10^2) = 249.8 -> 250, and a with
        // that e would put B on the axis: a with b.
        {WithOffsets(-250, -10, -250), "a=5&b=0,2"},
        {WithOffsets(-250, 10, -250), "a=5&b=-0,2"},
        // b = 30 on a hyperbola: e = sqrt(250^2 + 30^2) = 251.79 -> 252, where a and e put b at
        // sqrt(252^2 - 250^2) = 31.7 and an ellipse F1 at sqrt(250^2 - 30^2) = 248.2.
        {WithOffsets(-250, -30, -252), "a=5&b=0,6&art=hyperbel"},
        // Of the simulation, A measured from an unrounded centre: a = 20 pixels (19.55 from the
        // exact centre), e = 2, b = sqrt(19.55^2 - 2^2) = 19.45 -> 19, where a and e give 19.9
        // -> 20, an ellipse's e from a and b 6.2 and a hyperbola's 27.6: all three.
        {WithOffsets(-20, -19, -2), "a=0,4&b=0,38&e=0,04"},
        // The set-up figure before B followed from A and F1: all three, which do not agree.
        {WithOffsets(-224, -199, -116), "a=4,48&b=3,98&e=2,32"},
        {all, "a=5&e=3&t=90&leitlinie=1&ergebnisse=0&probe=1&achsen=1&modus=anomalie&schritt=20&"
              "verzoegerung=50&gleichung=1&asymptoten=1&tangente=1&scheitelkreise=1&kegel=1&"
              "blick=300,-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteFigure(c.figure), c.text);
        std::string lines = c.text;
        for (char& ch : lines)
            if (ch == '&') ch = '\n';
        EXPECT_EQ(WriteFigure(c.figure, '\n'), lines);
    }
    // What it wrote reads back, but for the figure whose lengths make no conic.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FigureReading r = ReadFigure(c.text);
        if (c.figure == WithOffsets(-224, -199, -116))
            EXPECT_FALSE(r.figure.has_value());
        else
            EXPECT_EQ(r.figure, c.figure);
    }
}

TEST(FigureWriter, LengthTexts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {1, "0,02"},
        {5, "0,1"},
        {25, "0,5"},
        {250, "5"},
        {224, "4,48"},
        {-224, "-4,48"},
        {-1, "-0,02"},
        {100000, "2000"},
        {-99999, "-1999,98"},
        {INT_MIN, "-42949672,96"},
    };
    for (const auto& [px, text] : cases) EXPECT_EQ(FigureLengthText(px), text) << px;
}

// The teacher's figure on a state: a = 5 is 250 pixels from O at every size; at t = 90 degrees
// P lies on the ellipse at (m + 250 cos 90, m - 200 sin 90) = (m, m - 200), so
// PF1 = PF2 = sqrt(150^2 + 200^2) = 250 pixels = 5 units and PO = 200 pixels = 4.
TEST(FigureOnAState, SameOffsetsAtEverySize) {
    const FigureReading r = ReadFigure("a=5&e=3&t=90&achsen=1&schritt=7");
    ASSERT_TRUE(r.figure);
    for (const auto& [w, h] : {std::pair{826, 661}, {600, 500}, {1600, 1200}, {5000, 4000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        AppletState s;
        SetUpFigure(s, w, h);
        const int m = ModelMidFor(s.ViewScale);
        ApplyFigure(s, *r.figure, m);
        EXPECT_EQ(s.A(), (Point{m - 250, m}));
        EXPECT_EQ(s.B(), (Point{m, m - 200}));
        EXPECT_EQ(s.F1(), (Point{m - 150, m}));
        EXPECT_EQ(s.Tb1Value, 90);
        EXPECT_TRUE(r.figure->switches[Switch::Achsen]);
        EXPECT_EQ(s.SimStep, 7);
        const Frame f = MakeFrame({w, h, w, h, h + 29}, s.ViewScale);
        const DerivedFigure d = DeriveFigure(s, f, false);
        EXPECT_EQ(d.readouts[0].substr(0, 18), "Halbachse a = 5   ");
        EXPECT_EQ(d.readouts[1].substr(0, 18), "Halbachse b = 4   ");
        EXPECT_EQ(d.readouts[2], "Exzentrizität e = 3");
        EXPECT_EQ(d.readouts[5], "PF1 = 5");
        EXPECT_EQ(d.readouts[6], "PF2 = 5");
        EXPECT_EQ(d.readouts[7], "PO = 4");

        EXPECT_EQ(WriteFigure(FigureFromState(s, m, r.figure->switches, 1)),
                  "a=5&e=3&t=90&achsen=1&schritt=7");
    }
}

TEST(FigureOnAState, KeepsThePointsWithoutLengthsAndTakesTheSwitches) {
    AppletState s;
    SetUpFigure(s, 826, 661);
    const AppletState before = s;
    ApplyFigure(s, *ReadFigure("t=10").figure, 331);
    EXPECT_EQ(s.Points, before.Points);
    EXPECT_EQ(s.Tb1Value, 10);

    // Coordinates stay within the limit of a dragged one: A at 200 + 100000 pixels is kept at
    // 100000, and a state's offsets beyond 2000 units at 2000.
    ApplyFigure(s, *ReadFigure("a=-2000&e=0").figure, 200);
    EXPECT_EQ(s.A().x, CoordinateLimit);
    // The switches the text holds are taken, the grids are not.
    SwitchSet sw;
    for (Switch on : {Switch::Leitlinie, Switch::Probe, Switch::PunktBewegen, Switch::Gitter})
        sw.set(on, true);
    s.A().x = -CoordinateLimit;
    const FigureValues f = FigureFromState(s, 200, sw, 9);
    EXPECT_EQ(f.offsets->ax, -CoordinateLimit);
    EXPECT_TRUE(f.switches[Switch::Leitlinie]);
    EXPECT_FALSE(f.switches[Switch::Ergebnisse]);
    EXPECT_TRUE(f.switches[Switch::Probe]);
    EXPECT_TRUE(f.switches[Switch::PunktBewegen]);
    EXPECT_FALSE(f.switches[Switch::Gitter]);
    EXPECT_EQ(f.delay, 9);
}

// Random figures as the drags of A and F1, the simulation's steps and the drag of B by its
// rule (e from a and b on the curve's kind: sqrt(a^2 - b^2) on an ellipse with b <= a,
// sqrt(a^2 + b^2) on a hyperbola) make them, with random switches: written and read, each is
// the identical figure, and the canonical text is written again from it; on a state of any
// other size it has the same offsets. Lengths anywhere, whether or not they make a conic, read
// back identical or not at all.
TEST(FigureProperty, RandomFiguresThroughTextAndBack) {
    std::mt19937 random(20261216);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto randomSwitches = [&](FigureValues& f) {
        f.anomaly = uniform(0, 360);
        f.switches.set(Switch::Leitlinie, uniform(0, 1) != 0);
        f.switches.set(Switch::Ergebnisse, uniform(0, 1) != 0);
        f.switches.set(Switch::Probe, uniform(0, 1) != 0);
        f.switches.set(Switch::Achsen, uniform(0, 1) != 0);
        f.switches.set(Switch::PunktBewegen, uniform(0, 1) != 0);
        f.step = uniform(0, 20);
        f.delay = uniform(1, 50);
        f.switches.set(Switch::Gleichung, uniform(0, 1) != 0);
        f.switches.set(Switch::Asymptoten, uniform(0, 1) != 0);
        f.switches.set(Switch::Tangente, uniform(0, 1) != 0);
        f.switches.set(Switch::Scheitelkreise, uniform(0, 1) != 0);
        f.switches.set(Switch::Kegel, uniform(0, 1) != 0);
        f.view = {static_cast<double>(uniform(0, 359)), static_cast<double>(uniform(-85, 85))};
    };
    int conics = 0, refused = 0;
    for (int run = 0; run < 20000; ++run) {
        AppletState s;
        const int side = uniform(40, 6000);
        SetUpFigure(s, side + uniform(0, 500), side);
        const int m = ModelMidFor(s.ViewScale);
        s.OffsetX = 0;
        const int reach = uniform(0, 3) == 0 ? 2 * m + 2000 : 400;
        const int kind = uniform(0, 4);
        if (kind <= 1) {
            for (int k = uniform(1, 4); k > 0; --k)
                ApplyDrag(s, uniform(0, 1) != 0 ? PointA : PointF1, m + uniform(-reach, reach), m);
        } else if (kind == 2) {
            s.SimStep = uniform(1, 20);
            for (int k = uniform(1, 50); k > 0; --k) PointModeStep(s, uniform(1, 2 * m + 200));
        } else if (kind == 3) {
            const int a = uniform(-reach, reach);
            const bool hyperbola = uniform(0, 1) != 0;
            const int b = hyperbola ? uniform(-reach, reach) : uniform(-std::abs(a), std::abs(a));
            const double e = std::sqrt(hyperbola ? double(a) * a + double(b) * b
                                                 : double(a) * a - double(b) * b);
            s.A().x = m - a;
            s.B().y = m - b;
            s.F1().x = m - static_cast<int>(std::nearbyint(e));
        } else {
            s.A().x = m + uniform(-reach, reach);
            s.B().y = m + uniform(-reach, reach);
            s.F1().x = m + uniform(-reach, reach);
        }
        FigureValues f;
        randomSwitches(f);
        s.Tb1Value = f.anomaly;
        s.ShowAxes = f.switches[Switch::Achsen];
        s.SimStep = f.step;
        f = FigureFromState(s, m, f.switches, f.delay);
        const bool anywhere = kind == 4;
        const std::string text = WriteFigure(f);
        SCOPED_TRACE(text);
        const FigureReading r = ReadFigure(text);
        EXPECT_TRUE(r.notices.empty());
        if (anywhere && !r.figure) {
            ++refused;
            EXPECT_NE(r.error.find(" passt nicht zu "), std::string::npos) << r.error;
            continue;
        }
        ++conics;
        ASSERT_TRUE(r.figure) << r.error;
        ASSERT_EQ(*r.figure, f);
        ASSERT_EQ(WriteFigure(*r.figure), text);
        ASSERT_EQ(ReadFigure(WriteFigure(f, '\n')).figure, f);

        AppletState other;
        SetUpFigure(other, uniform(40, 6000), uniform(40, 6000));
        const int otherMid = ModelMidFor(other.ViewScale);
        ApplyFigure(other, *r.figure, otherMid);
        const int farthest =
            std::max({std::abs(f.offsets->ax), std::abs(f.offsets->by), std::abs(f.offsets->fx)});
        if (otherMid + farthest <= CoordinateLimit) {
            ASSERT_EQ(FigureFromState(other, otherMid, f.switches, f.delay), f);
        }
    }
    // Both kinds of outcome were met.
    EXPECT_GT(conics, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
