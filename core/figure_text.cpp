// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure_text.h"

#include "core/family_view.h"

#include "core/geometry.h"
#include "core/numbers.h"
#include "core/task.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// ---- Texts ----

bool IsBlank(char c) {
    // The carriage return is included so that lines ending in "\r\n" lose it after the split at
    // "\n".
    return c == ' ' || c == '\t' || c == '\r';
}

// Gives a view into the same bytes; a text of blanks alone becomes empty.
std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return v;
}

// A piece of the input for a message: printable ASCII kept, every other byte shown as "?",
// at most 40 characters.
std::string Shown(std::string_view v) {
    constexpr std::size_t Longest = 40;
    std::string out;
    for (std::size_t i = 0; i < v.size() && i < Longest; ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (v.size() > Longest) out += "…";
    return out;
}

// The same in German quotation marks.
std::string Quoted(std::string_view v) {
    return "„" + Shown(v) + "“";
}

// Gives -1 for any other character, which Unescaped uses as its test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escapes of a link ("%20" for a blank) decoded; a "%" without two hexadecimal digits stays.
std::string Unescaped(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // i + 2 must still lie within the text, so a "%" or "%2" at the very end is kept as it is.
        if (v[i] == '%' && i + 2 < v.size() && HexDigit(v[i + 1]) >= 0 && HexDigit(v[i + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, the comma. The result is not decoded again: "%2520"
            // becomes "%20".
            out += static_cast<char>(HexDigit(v[i + 1]) * 16 + HexDigit(v[i + 2]));
            i += 2;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Changes A to Z and nothing else, whatever the locale, so the bytes of UTF-8 characters stay
// intact.
std::string LowerAscii(std::string v) {
    for (char& c : v)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return v;
}

// ---- Numbers ----

enum class Fault { None, Malformed, OutOfRange };

// An optional sign: "+", "-" or the minus sign U+2212. Gives whether the value is negative.
bool TakeSign(std::string_view& v) {
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        const bool negative = v.front() == '-';
        v.remove_prefix(1);
        // At most one sign is taken; a second one stays in `v` and fails the digit check that
        // follows.
        return negative;
    }
    constexpr std::string_view Minus = "\xE2\x88\x92";
    if (v.substr(0, Minus.size()) == Minus) {
        v.remove_prefix(Minus.size());
        return true;
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits before and after a decimal comma or point; none where the text is not such digits.
struct Digits {
    // Empty in ",5", which counts as 0,5.
    std::string_view whole;
    // Empty in "4" and in "4,".
    std::string_view decimals;
};
std::optional<Digits> SplitDigits(std::string_view v) {
    const std::size_t point = v.find_first_of(".,");
    const Digits d{v.substr(0, point),
                   point == std::string_view::npos ? std::string_view() : v.substr(point + 1)};
    // Refuses an empty text and a lone comma.
    if (d.whole.empty() && d.decimals.empty()) return std::nullopt;
    // A second comma or point lands in the decimals and fails here, as in "1,2,3".
    if (!std::all_of(d.whole.begin(), d.whole.end(), IsDigit) ||
        !std::all_of(d.decimals.begin(), d.decimals.end(), IsDigit))
        return std::nullopt;
    return d;
}

// A length in axis units, digits with one decimal comma or point, to whole pixels: value x 50
// rounded to the nearest integer, an exact half to the even neighbour, computed exactly from
// the digits. The value x 100 is N + r with N whole and 0 <= r < 1 (the digits after the
// second decimal), so value x 50 = N / 2 + r / 2: for an even N it rounds to N / 2, for an odd
// N to (N + 1) / 2 unless r = 0, where it is an exact half.
Fault ReadLength(std::string_view v, int& pixels) {
    const bool negative = TakeSign(v);
    const std::optional<Digits> digits = SplitDigits(v);
    if (!digits) return Fault::Malformed;
    const auto [whole, decimals] = *digits;
    std::int64_t n = 0;
    for (const char c : whole) {
        n = n * 10 + (c - '0');
        // n still counts whole axis units, 50 pixels each. Testing at every digit keeps n from
        // overflowing, however many digits come.
        if (n > FigureLengthLimit) return Fault::OutOfRange; // at least 50 times the limit
    }
    // Missing decimals count as 0, so "4,5" gives n = 450 hundredths.
    for (std::size_t i = 0; i < 2; ++i) n = n * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    const bool rest =
        decimals.size() > 2 && decimals.substr(2).find_first_not_of('0') != std::string_view::npos;
    std::int64_t px = n / 2;
    // "4,51" gives n = 451 and px = 225, an exact half beside an odd number, so 226. "4,53" gives
    // 453 and 226, which is even and stays. "4,531" has a rest and goes up to 227.
    if (n % 2 != 0 && (rest || px % 2 != 0)) ++px;
    // Needed a second time, since the decimals and the rounding can carry a length past the limit.
    if (px > FigureLengthLimit) return Fault::OutOfRange;
    pixels = static_cast<int>(negative ? -px : px);
    return Fault::None;
}

// A whole number with an optional sign.
Fault ReadInteger(std::string_view v, int lo, int hi, int& value) {
    const bool negative = TakeSign(v);
    if (v.empty() || !std::all_of(v.begin(), v.end(), IsDigit)) return Fault::Malformed;
    std::int64_t n = 0;
    for (const char c : v) {
        n = n * 10 + (c - '0');
        // Stops long before 64 bits run out, whatever the number of digits.
        if (n > 1'000'000'000) return Fault::OutOfRange;
    }
    if (negative) n = -n;
    // `value` is written only after this test, so a refused number leaves the caller's variable as
    // it was.
    if (n < lo || n > hi) return Fault::OutOfRange;
    value = static_cast<int>(n);
    return Fault::None;
}

// A decimal number with at most three decimals, rounded to thousandths (an exact half to the
// even neighbour); `most` bounds it.
Fault ReadDecimal(std::string_view v, double most, double& value) {
    // Any text with a minus sign and something after it is out of range, "-0" included, since the
    // numbers read here start at 0.
    if (TakeSign(v)) return v.empty() ? Fault::Malformed : Fault::OutOfRange;
    const std::optional<Digits> digits = SplitDigits(v);
    if (!digits) return Fault::Malformed;
    const auto [whole, decimals] = *digits;
    std::int64_t n = 0;
    for (const char c : whole) {
        n = n * 10 + (c - '0');
        if (n > most) return Fault::OutOfRange;
    }
    // From here on n counts thousandths: "0,5" gives 500.
    for (std::size_t i = 0; i < 3; ++i) n = n * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    const std::string_view rest = decimals.size() > 3 ? decimals.substr(3) : std::string_view();
    if (!rest.empty()) {
        const bool above =
            rest[0] > '5' ||
            (rest[0] == '5' && rest.substr(1).find_first_not_of('0') != std::string_view::npos);
        // "0,1235" gives n = 123 with the rest "5"; 123 is odd, so it becomes 124. "0,1245" stays
        // at 124, while "0,12451" lies above the half and becomes 125.
        if (above || (rest[0] == '5' && n % 2 != 0)) ++n;
    }
    value = static_cast<double>(n) / 1000.0;
    // Tested again because the loop above saw the whole part alone. `value` has been written by
    // now, so a caller must look at the fault first.
    if (value > most) return Fault::OutOfRange;
    return Fault::None;
}

std::string Number(int v) {
    return std::to_string(v);
}

// ---- The keys ----

std::string Name(const FigureKey& k) {
    return std::string(k.key);
}

// What the keys of a text gave, before the lengths are put together.
struct Given {
    // Optional because a missing length and a length of 0 lead PutTogether to different results.
    std::optional<int> a, b, e; // pixels, positive on the set-up figure's side
    // True for hyperbel, false for ellipse, nothing while the text has no art.
    std::optional<bool> hyperbola;
    std::optional<bool> family;
    std::optional<double> eps, p, zoom;
    // Rows of the key table, compared by address to find a key given twice.
    std::vector<const FigureKey*> seen;
    // Whether the keys toleranz and eingabe occurred, which the values in the figure alone would
    // not tell.
    bool tolerance = false, input = false;
    // Has to be set before a pair with the key ziel is read; ReadPair calls it without a test.
    GoalReader readGoal = nullptr;
};

// The number of characters of valid UTF-8 (no overlong forms, no surrogates) without control
// characters, else nothing.
std::optional<std::size_t> Characters(std::string_view v) {
    std::size_t count = 0;
    // The count sits in the loop header so that it also runs after `continue`; each round handles
    // one character.
    for (std::size_t i = 0; i < v.size(); ++count) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) return std::nullopt;
            ++i;
            continue;
        }
        // The leading bits 110, 1110 and 11110 announce 2, 3 and 4 bytes. A continuation byte in
        // first place, or 0xF8 and above, gives 0.
        const std::size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > v.size()) return std::nullopt;
        // The mask leaves the payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
        // 0xC3 0xBC this is 3, then 3 * 64 + 0x3C = 0xFC.
        char32_t code = c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(v[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, the smallest code that needs that many bytes. 0xC0 0xAF would give
        // 0x2F, below 0x80, and is refused as overlong.
        constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The last condition, below 0xA0, also removes the control characters 0x80 to 0x9F.
        if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            code < 0xA0)
            return std::nullopt;
        i += length;
    }
    return count;
}

// A task's text for a link: every ASCII byte but letters, digits and -_.~:;,!()*/?'
// percent-encoded; other characters stay UTF-8, so that the text grows at most threefold in its
// blanks and signs and a prompt of TaskPromptLimit characters always fits into the limit.
std::string Encoded(std::string_view v) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        // "&", "=", "#" and "%" are not in the list. ReadFigure splits at the first two, cuts a
        // link at the third and decodes the last, so all four have to be encoded to come back
        // unchanged.
        const bool plain = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string_view("-_.~:;,!()*/?'").find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // A blank, 0x20, becomes "%20".
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

// Reads one pair into `given` and `f`; gives the message of a fault, else nothing.
std::optional<std::string> ReadPair(const FigureKey& key, std::string_view value, Given& given,
                                    FigureValues& f) {
    const std::string name = Name(key);
    // `into` is set on success alone, so a failed length does not count as given.
    const auto lengthInto = [&](std::optional<int>& into) -> std::optional<std::string> {
        int px = 0;
        switch (ReadLength(value, px)) {
        case Fault::None: into = px; return std::nullopt;
        case Fault::Malformed:
            return name + " braucht eine Länge in Achseneinheiten wie 4,5, nicht " + Quoted(value) +
                   ".";
        case Fault::OutOfRange: break;
        }
        // The limit is held in pixels, and 50 of them make one axis unit.
        return name + " = " + Shown(value) + " liegt außerhalb von -" +
               Number(FigureLengthLimit / 50) + " bis " + Number(FigureLengthLimit / 50) + ".";
    };
    const auto integerInto = [&](int lo, int hi, int& into) -> std::optional<std::string> {
        switch (ReadInteger(value, lo, hi, into)) {
        case Fault::None: return std::nullopt;
        case Fault::Malformed:
            return name + " braucht eine ganze Zahl von " + Number(lo) + " bis " + Number(hi) +
                   ", nicht " + Quoted(value) + ".";
        case Fault::OutOfRange: break;
        }
        return name + " = " + Shown(value) + " liegt außerhalb von " + Number(lo) + " bis " +
               Number(hi) + ".";
    };
    // Nothing means neither word fits; false is a valid answer. The input is lowered first, so
    // `no` and `yes` must be lower case.
    const auto choice = [&](std::string_view no, std::string_view yes) -> std::optional<bool> {
        const std::string word = LowerAscii(std::string(value));
        if (word == no || word == yes) return word == yes;
        return std::nullopt;
    };
    const auto refused = [&](std::string_view no, std::string_view yes) {
        return name + " braucht " + std::string(no) + " oder " + std::string(yes) + ", nicht " +
               Quoted(value) + ".";
    };
    switch (key.kind) {
    case KeyKind::Length:
        // Anything but "a" and "b" goes to e, so a further Length key would need its own branch.
        return lengthInto(key.key == "a" ? given.a : key.key == "b" ? given.b : given.e);
    case KeyKind::Shape: {
        const std::optional<bool> hyperbola = choice("ellipse", "hyperbel");
        if (!hyperbola) return refused("ellipse", "hyperbel");
        given.hyperbola = hyperbola;
        return std::nullopt;
    }
    case KeyKind::Number: {
        const AppletSettings& settings = CarriedSettings();
        // The row carries pointers to members; they pick the range from the settings and the
        // target in the figure, so a new Number key needs no case of its own.
        return integerInto(settings.*key.least, settings.*key.most, f.*key.value);
    }
    case KeyKind::Flag: {
        const std::optional<bool> on = choice(key.off, key.on);
        if (!on) return refused(key.off, key.on);
        f.switches.set(key.which, *on);
        return std::nullopt;
    }
    case KeyKind::Form: {
        const std::optional<bool> family = choice("mitte", "leitlinie");
        if (!family) return refused("mitte", "leitlinie");
        given.family = family;
        return std::nullopt;
    }
    case KeyKind::Ratio:
    case KeyKind::Parameter:
    case KeyKind::Zoom: {
        const bool ratio = key.kind == KeyKind::Ratio;
        const bool zoom = key.kind == KeyKind::Zoom;
        // Eps, p and zoom share one path and differ in their bounds and their target.
        const double least = ratio ? 0.0 : zoom ? FamilyZoomMinimum : FamilyPMinimum;
        const double most = ratio ? FamilyEpsMaximum : zoom ? FamilyZoomMaximum : FamilyPMaximum;
        double v = 0.0;
        const Fault fault = ReadDecimal(value, most, v);
        if (fault == Fault::Malformed)
            return name + " braucht eine Zahl wie 0,5, nicht " + Quoted(value) + ".";
        // ReadDecimal knows the upper bound alone, so the lower one is tested here.
        if (fault == Fault::OutOfRange || v < least)
            return name + " = " + Shown(value) + " liegt außerhalb von " +
                   FormatNumber(least, 1, 3) + " bis " + FormatNumber(most, 1, 3) + ".";
        (ratio ? given.eps : zoom ? given.zoom : given.p) = v;
        return std::nullopt;
    }
    case KeyKind::Prompt: {
        const std::optional<std::size_t> characters = Characters(value);
        if (!characters)
            return name + " braucht einen Text in UTF-8 ohne Steuerzeichen, nicht " +
                   Quoted(value) + ".";
        // Compares characters and not bytes, so an umlaut counts once.
        if (*characters > TaskPromptLimit)
            return name + " ist länger als " + Number(static_cast<int>(TaskPromptLimit)) +
                   " Zeichen.";
        if (value.empty()) return name + " braucht einen Text.";
        f.task.prompt = std::string(value);
        return std::nullopt;
    }
    case KeyKind::Goal: {
        GoalReading goal = given.readGoal(value);
        // Without a goal the reader's own message is passed on.
        if (!goal.goal) return std::move(goal.error);
        // Keeps the canonical form, so different spellings of one goal are written alike.
        f.task.goal = std::move(goal.canonical);
        return std::nullopt;
    }
    case KeyKind::Tolerance:
        // The number is used as a test alone; the text is stored as it was typed, and WriteFigure
        // gives it back in that form.
        if (!ReadTolerance(value))
            return name + " braucht eine Zahl über 0 wie 0,05, nicht " + Quoted(value) + ".";
        f.task.tolerance = std::string(value);
        given.tolerance = true;
        return std::nullopt;
    case KeyKind::Input: {
        const std::optional<bool> on = choice("0", "1");
        if (!on) return refused("0", "1");
        f.task.input = *on;
        given.input = true;
        return std::nullopt;
    }
    case KeyKind::View: {
        // Splits at the first comma. A second one stays in the height and makes it malformed.
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos)
            return name + " braucht Azimut und Höhe in Grad wie 30,15, nicht " + Quoted(value) +
                   ".";
        const auto degrees = [&](std::string_view part, const char* what, int lo, int hi,
                                 int& into) -> std::optional<std::string> {
            switch (ReadInteger(part, lo, hi, into)) {
            case Fault::None: return std::nullopt;
            case Fault::Malformed:
                return name + " braucht Azimut und Höhe in ganzen Grad wie 30,15, nicht " +
                       Quoted(value) + ".";
            case Fault::OutOfRange: break;
            }
            return name + ": " + what + " " + Shown(part) + " liegt außerhalb von " + Number(lo) +
                   " bis " + Number(hi) + ".";
        };
        // Held in local variables until both parts are valid, so the figure does not get half a
        // direction.
        int azimuth = 0, elevation = 0;
        const int limit = static_cast<int>(ElevationLimit);
        if (auto fault = degrees(value.substr(0, comma), "Azimut", 0, 359, azimuth)) return fault;
        if (auto fault = degrees(value.substr(comma + 1), "Höhe", -limit, limit, elevation))
            return fault;
        f.view = {static_cast<double>(azimuth), static_cast<double>(elevation)};
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// ---- The lengths ----

std::int64_t Square(std::int64_t v) {
    // Takes 64 bits so that the square of a pixel length is not computed in int.
    return v * v;
}

// The rules of the drags with O at 0, on the text's positive lengths: b from a and e as a drag
// of A puts B, e from a and b as a drag of B puts F1 on an ellipse or a hyperbola.
int SemiAxisFrom(int a, int e) {
    // PutTogether stores offsets as negated lengths, so a position found with O at 0 is negated to
    // get the length back.
    return -SemiAxisBeforeCentre(0, a, e);
}
int EccentricityFrom(int a, int b, bool hyperbola) {
    // Widened before the multiplication, where an int product could overflow.
    const long double a2 = static_cast<long double>(a) * a;
    const long double b2 = static_cast<long double>(b) * b;
    // a = 100 and b = 80 pixels give 10000 - 6400 = 3600 for an ellipse and 16400 for a hyperbola.
    // For an ellipse the callers first make sure that |b| is at most |a|, so the difference is not
    // negative.
    return -BeforeCentre(0, hyperbola ? a2 + b2 : a2 - b2);
}

// Whether whole pixels a, b, e are a rounding of a conic: some reals within half a pixel of
// each satisfy b^2 = |a^2 - e^2|. On the box of a and e, a^2 - e^2 runs from aLo^2 - eHi^2 to
// aHi^2 - eLo^2; all in quarter pixels squared, exact in 64 bits.
bool AgreeWithinRounding(int a, int b, int e) {
    // The ends of the half-pixel range, doubled to stay whole: 80 stands for 159 to 161. At 0 the
    // lower end is 0, because a length has no negative side.
    const auto lo = [](int v) { return v == 0 ? std::int64_t{0} : 2 * std::int64_t{v} - 1; };
    const auto hi = [](int v) { return 2 * std::int64_t{v} + 1; };
    // The signs tell the side of O alone; the relation is between squares.
    a = std::abs(a);
    b = std::abs(b);
    e = std::abs(e);
    // For a = 100 and e = 60 this is 199^2 - 121^2 = 24960, and the upper end is 201^2 - 119^2 =
    // 26240. b = 80 spans 25281 to 25921 and fits; b = 78 ends at 157^2 = 24649 and does not.
    const std::int64_t least = Square(lo(a)) - Square(hi(e));
    const std::int64_t most = Square(hi(a)) - Square(lo(e));
    std::int64_t absLeast = 0, absMost = 0;
    if (least > 0) {
        absLeast = least;
        absMost = most;
    } else if (most < 0) {
        // Below zero the absolute value swaps the two ends.
        absLeast = -most;
        absMost = -least;
    } else {
        // The range holds zero, so the smallest absolute value is 0 and the largest comes from the
        // end farther away.
        absMost = std::max(-least, most);
    }
    // Two ranges overlap when each begins no later than the other ends.
    return Square(lo(b)) <= absMost && Square(hi(b)) >= absLeast;
}

std::string KindText(bool hyperbola) {
    return hyperbola ? "hyperbel" : "ellipse";
}

std::string Length(const char* name, int px) {
    return std::string(name) + " = " + FigureLengthText(px);
}

// The offsets from the lengths given; the message of a fault, else nothing.
std::optional<std::string> PutTogether(const Given& g, FigureValues& f) {
    // A missing form and form=mitte both count as false here. The message names the first of the
    // keys that was given.
    if ((g.eps || g.p || g.zoom) && !g.family.value_or(false))
        return std::string(g.eps ? "eps" : g.p ? "p" : "zoom") + " gilt nur mit form=leitlinie.";
    if (g.family.value_or(false)) {
        // An eps or p that the text leaves out keeps the value FocusDirectrix starts with.
        FocusDirectrix family;
        if (g.eps) family.eps = *g.eps;
        if (g.p) family.p = *g.p;
        f.family = family;
        if (g.zoom) f.zoom = *g.zoom;
    }
    // Without any of these keys the offsets stay unset, and ApplyFigure then leaves A, B and F1
    // where they are.
    if (!g.a && !g.b && !g.e && !g.hyperbola) return std::nullopt;
    if (!g.a) {
        // Names a key that was given, so the message points at something in the text.
        const char* first = g.b ? "b" : g.e ? "e" : "art";
        return std::string("Zu ") + first + " fehlt a: eine Figur braucht a mit e oder a mit b.";
    }
    const int a = *g.a;
    if (!g.b && !g.e) return std::string("Zu a fehlt e oder b.");
    int b = 0, e = 0;
    if (g.e) {
        e = *g.e;
        // With e given, a and e fix the curve; b and art can then merely confirm it.
        const int fitting = SemiAxisFrom(a, e);
        if (g.b && !AgreeWithinRounding(a, *g.b, e))
            return Length("b", *g.b) + " passt nicht zu " + Length("a", a) + " und " +
                   Length("e", e) + ": passend wäre " + Length("b", *g.b < 0 ? -fitting : fitting) +
                   ".";
        // A given b within the rounding is kept to the pixel instead of being replaced by the
        // computed one, so a written figure comes back unchanged.
        b = g.b ? *g.b : fitting;
        const bool hyperbola = KindOf(a, e) == ConicKind::Hyperbola;
        if (g.hyperbola && *g.hyperbola != hyperbola)
            return "art=" + KindText(*g.hyperbola) + " passt nicht zu " + Length("a", a) + " und " +
                   Length("e", e) + ": passend wäre art=" + KindText(hyperbola) + ".";
    } else {
        b = *g.b;
        // Without e, a and b fit both curves; no art means the ellipse.
        const bool hyperbola = g.hyperbola.value_or(false);
        // A larger b would make a^2 - b^2 negative, and EccentricityFrom would have no length to
        // give.
        if (!hyperbola && std::abs(b) > std::abs(a))
            return Length("b", b) + " ist für eine Ellipse mit " + Length("a", a) +
                   " zu groß: höchstens " + Length("b", b < 0 ? -std::abs(a) : std::abs(a)) +
                   ", oder art=hyperbel.";
        e = EccentricityFrom(a, b, hyperbola);
    }
    // The text counts lengths as positive where the offsets from O are negative: a = 100 pixels
    // puts A 100 pixels before the centre.
    f.offsets = FigureOffsets{-a, -b, -e};
    return std::nullopt;
}

// ---- The lines ----

bool IsComment(std::string_view line) {
    // Blanks may stand before the "#"; a "#" further along does not make the line a comment.
    line = Trimmed(line);
    return !line.empty() && line.front() == '#';
}

// A link in front of the pairs: its part up to the first "#" has no "=", or it names a scheme.
std::string_view WithoutLink(std::string_view line) {
    const std::size_t hash = line.find('#');
    if (hash == std::string_view::npos) return line;
    const std::string_view head = line.substr(0, hash);
    // In "seite#a=2&e=1" the head "seite" has no "=", so the pairs after "#" remain. A link with
    // its own "=" is recognised by "://". In "a=2&x=1#y" neither holds, and the line stays whole.
    if (head.find('=') == std::string_view::npos || head.find("://") != std::string_view::npos)
        return line.substr(hash + 1);
    return line;
}

FigureReading Failed(std::string message) {
    FigureReading r;
    r.error = std::move(message);
    return r;
}

} // namespace

// Copies the start numbers and those switches that have a key in the text; the grids and the
// offsets stay as FigureValues sets them.
FigureValues StartFigureOf(const AppletSettings& settings) {
    FigureValues f;
    for (const FigureKey& k : FigureKeys()) {
        // The kind is tested first because `value` and `start` are null in rows of other kinds.
        if (k.kind == KeyKind::Number) f.*k.value = settings.*k.start;
        if (k.kind == KeyKind::Flag && !k.key.empty())
            f.switches.set(k.which, settings.Switches[k.which]);
    }
    return f;
}

FigureValues StartFigure() {
    // Built at the first call and copied at every later one.
    static const FigureValues start = StartFigureOf(CarriedSettings());
    return start;
}

FigureReading ReadFigure(std::string_view text) {
    return ReadFigure(text, ReadGoal);
}

FigureReading ReadFigure(std::string_view text, GoalReader readGoal) {
    // Counts bytes, before anything is parsed, so the loops below work on a bounded text.
    if (text.size() > FigureTextLimit)
        return Failed("Der Figurtext ist länger als 4 KB (höchstens " +
                      Number(static_cast<int>(FigureTextLimit)) + " Bytes).");
    // Reading starts from the start figure, so a key that is missing keeps its start value.
    // WriteFigure relies on this when it leaves out equal values.
    FigureValues f = StartFigure();
    Given given;
    given.readGoal = readGoal;
    std::vector<std::string> notices;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its "\n"; `text` then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Passed over before `first` is cleared, so a link may also follow comment lines.
        if (IsComment(line) || Trimmed(line).empty()) continue;
        if (first) line = WithoutLink(line);
        first = false;
        // Splits the line at "&", so one key a line and all keys in one line are read alike.
        for (;;) {
            const std::size_t amp = line.find('&');
            const std::string_view pair = Trimmed(line.substr(0, amp));
            line = amp == std::string_view::npos ? std::string_view() : line.substr(amp + 1);
            // Empty pieces, as in "a=2&&e=1" or after a last "&", are passed over.
            if (!pair.empty()) {
                // The first "=" divides the pair; any later one belongs to the value.
                const std::size_t eq = pair.find('=');
                if (eq == std::string_view::npos)
                    return Failed(Quoted(pair) + " ist kein Paar Schlüssel=Wert.");
                const std::string keyText =
                    LowerAscii(std::string(Trimmed(Unescaped(pair.substr(0, eq)))));
                // Decoded after the line has been split, so an encoded "&" or "=" inside a prompt
                // stays part of it. The second trimming, at the call of ReadPair, removes blanks
                // that were themselves encoded.
                const std::string value = Unescaped(Trimmed(pair.substr(eq + 1)));
                if (keyText.empty())
                    return Failed("Vor " + Quoted(pair.substr(eq)) + " fehlt der Schlüssel.");
                const FigureKey* key = KeyNamed(keyText);
                if (!key) {
                    notices.push_back("Unbekannter Schlüssel " + Quoted(keyText) +
                                      " wird übergangen.");
                } else {
                    // A repeated key is refused, since the later value would silently replace the
                    // earlier. "A" and "a" are the same key here, because the name was lowered
                    // before the lookup.
                    if (std::find(given.seen.begin(), given.seen.end(), key) != given.seen.end())
                        return Failed(Name(*key) + " steht mehrfach im Text.");
                    given.seen.push_back(key);
                    if (auto fault = ReadPair(*key, Trimmed(value), given, f))
                        return Failed(std::move(*fault));
                }
            }
            if (amp == std::string_view::npos) break;
        }
    }
    // Waits until all pairs are read: the keys may come in any order, and each length is checked
    // against the others.
    if (auto fault = PutTogether(given, f)) return Failed(std::move(*fault));
    // A task needs both its prompt and its goal; this test catches the missing goal, the next one
    // the missing prompt.
    if (f.task.goal.empty() && !f.task.prompt.empty())
        return Failed("Zu aufgabe fehlt ziel: eine Aufgabe braucht ein Ziel wie ziel=eps:0,5.");
    if (f.task.prompt.empty() && (!f.task.goal.empty() || given.tolerance || given.input))
        return Failed(std::string(f.task.goal.empty()
                                      ? given.tolerance ? "Zu toleranz" : "Zu eingabe"
                                      : "Zu ziel") +
                      " fehlt aufgabe: eine Aufgabe braucht ihren Text.");
    // Notices reach the caller with a figure that was read; Failed returns its message without
    // them.
    FigureReading r;
    r.figure = f;
    r.notices = std::move(notices);
    return r;
}

std::string FigureLengthText(int pixels) {
    // One pixel is 2 hundredths of an axis unit, so 225 pixels give 450 and the text "4,5".
    // Widening comes before std::abs, which has no int result for the lowest int.
    const std::int64_t twice = 2 * std::abs(std::int64_t{pixels});
    std::string text = pixels < 0 ? "-" : "";
    text += std::to_string(twice / 100);
    if (const std::int64_t hundredths = twice % 100; hundredths != 0) {
        text += ',';
        // The tens digit is written even when it is 0: 3 pixels give 6 hundredths and "0,06". A
        // second digit of 0 is left out.
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

std::string WriteFigure(const FigureValues& f, char separator) {
    // StartFigure returns by value; binding the result to a const reference keeps it alive to the
    // end of the function.
    const FigureValues& start = StartFigure();
    std::string text;
    const auto put = [&](std::string_view key, const std::string& value) {
        // The separator goes before each pair but the first, so the text does not end with one.
        if (!text.empty()) text += separator;
        text += std::string(key) + "=" + value;
    };
    if (f.offsets) {
        const int a = -f.offsets->ax, b = -f.offsets->by, e = -f.offsets->fx;
        put("a", FigureLengthText(a));
        // Looks for the shortest set of lengths from which PutTogether finds exactly these pixels:
        // a with e is enough when b follows from them.
        if (b == SemiAxisFrom(a, e)) {
            put("e", FigureLengthText(e));
        } else if (std::abs(b) <= std::abs(a) && e == EccentricityFrom(a, b, false)) {
            put("b", FigureLengthText(b));
        } else if (e == EccentricityFrom(a, b, true)) {
            put("b", FigureLengthText(b));
            // Has to be written here, because a and b without art are read as an ellipse.
            put("art", "hyperbel");
        } else {
            // Neither length follows exactly from the others, so both are written.
            put("b", FigureLengthText(b));
            put("e", FigureLengthText(e));
        }
    }
    // The table's order gives the order of the text. Numbers and switches are written where they
    // differ from the start figure.
    for (const FigureKey& k : FigureKeys()) {
        if (k.kind == KeyKind::Number && f.*k.value != start.*k.value)
            put(k.key, Number(f.*k.value));
        if (k.kind == KeyKind::Flag && !k.key.empty() &&
            f.switches[k.which] != start.switches[k.which])
            put(k.key, std::string(f.switches[k.which] ? k.on : k.off));
        // A figure by focus and directrix gets form, eps and p whatever their values, as
        // ReadFigure accepts the other two with form=leitlinie alone.
        if (f.family && k.kind == KeyKind::Form) put(k.key, "leitlinie");
        if (f.family && k.kind == KeyKind::Ratio) put(k.key, FormatNumber(f.family->eps, 1, 3));
        if (f.family && k.kind == KeyKind::Parameter) put(k.key, FormatNumber(f.family->p, 1, 3));
        // Compares the texts and not the numbers, so a zoom that would be written as "1" is left
        // out even if it is not exactly 1.
        if (f.family && k.kind == KeyKind::Zoom && FormatNumber(f.zoom, 1, 3) != "1")
            put(k.key, FormatNumber(f.zoom, 1, 3));
        // Rounded to whole degrees, the one form ReadPair accepts.
        if (k.kind == KeyKind::View && f.view != start.view)
            put(k.key, Number(static_cast<int>(std::lround(f.view.azimuth))) + "," +
                           Number(static_cast<int>(std::lround(f.view.elevation))));
        // The rows below this line belong to a task and are skipped without one.
        if (f.task.empty()) continue;
        if (k.kind == KeyKind::Prompt) put(k.key, Encoded(f.task.prompt));
        if (k.kind == KeyKind::Goal) put(k.key, Encoded(f.task.goal));
        if (k.kind == KeyKind::Tolerance && !f.task.tolerance.empty())
            put(k.key, Encoded(f.task.tolerance));
        if (k.kind == KeyKind::Input && !f.task.input) put(k.key, "0");
    }
    return text;
}

// Puts the points, the anomaly and the step into the state; the delay, the switches, the view and
// the task are not touched here and remain with the caller.
void ApplyFigure(AppletState& s, const FigureValues& f, int modelMid) {
    const auto at = [modelMid](int offset) {
        // The sum is formed in 64 bits and then limited, so a large offset cannot overflow int.
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{modelMid} + offset,
                                                         -CoordinateLimit, CoordinateLimit));
    };
    if (f.offsets) {
        // A and F1 lie on the horizontal through O and B on the vertical, so each takes one offset
        // and the centre as its other coordinate.
        s.A() = {at(f.offsets->ax), modelMid};
        s.B() = {modelMid, at(f.offsets->by)};
        s.F1() = {at(f.offsets->fx), modelMid};
    }
    s.Tb1Value = f.anomaly;
    s.SimStep = f.step;
}

FigureValues FigureFromState(const AppletState& s, int modelMid, const SwitchSet& switches,
                             int delay) {
    const auto offset = [modelMid](int v) {
        // The difference is formed in 64 bits and kept within the length limit, so a point far
        // outside still gives a length that ReadLength accepts.
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} - modelMid,
                                                         -FigureLengthLimit, FigureLengthLimit));
    };
    FigureValues f;
    // Reverses ApplyFigure: each point gives the one coordinate that can differ from the centre.
    f.offsets = FigureOffsets{offset(s.A().x), offset(s.B().y), offset(s.F1().x)};
    f.anomaly = s.Tb1Value;
    f.step = s.SimStep;
    f.delay = delay;
    // A switch without a key, such as a grid, is not carried over, since the text could not hold
    // it.
    for (const FigureKey& k : FigureKeys())
        if (k.kind == KeyKind::Flag && !k.key.empty()) f.switches.set(k.which, switches[k.which]);
    return f;
}
