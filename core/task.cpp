// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/task.h"

#include "core/drag.h"
#include "core/geometry.h"
#include "core/numbers.h"
#include "core/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Turns the text of a goal into conditions, tests whether a figure could meet them, and judges a
// figure against them. ReadGoal splits and reads the text, then hands the finished list to
// CheckReachable, which narrows one interval per quantity and words the first contradiction it
// meets. On the judging side MeasureAt computes a figure's numbers and ValueOf picks one out, for
// Holds, PixelTolerance and ReachedWords alike. The functions keep no state between calls: figures
// come in as a const AppletState, and trial moves are made on copies.
struct QuantityName {
    std::string_view key;
    Quantity quantity;
    std::string_view shown; // as the read-outs name it
};

// Keys must be lower case, since ReadGoal looks them up after Lower. Two keys lead to
// Quantity::Eps, so a quantity can have several rows; Shown takes the first that matches, and the
// rows of one quantity should agree in `shown`.
constexpr std::array Names = {
    QuantityName{"a", Quantity::A, "a"},       QuantityName{"b", Quantity::B, "b"},
    QuantityName{"e", Quantity::E, "e"},       QuantityName{"eps", Quantity::Eps, "ε"},
    QuantityName{"ε", Quantity::Eps, "ε"},     QuantityName{"p", Quantity::P, "p"},
    QuantityName{"pf1", Quantity::PF1, "PF1"}, QuantityName{"pf2", Quantity::PF2, "PF2"},
    QuantityName{"po", Quantity::PO, "PO"},    QuantityName{"t", Quantity::T, "T"},
    QuantityName{"art", Quantity::Art, "art"},
};

std::string_view Shown(Quantity q) {
    for (const QuantityName& n : Names)
        if (n.quantity == q) return n.shown;
    return {};
}

std::string_view KindWord(GoalKind k) {
    switch (k) {
    case GoalKind::Ellipse: return "Ellipse";
    case GoalKind::Hyperbola: return "Hyperbel";
    case GoalKind::Circle: return "Kreis";
    }
    return {};
}

// Four ASCII characters count as blank, whatever the locale. A no-break space is not trimmed and
// stays part of the name or number, which is then refused.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view v) {
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return v;
}

// Changes ASCII letters and leaves the bytes of longer UTF-8 characters alone, so the key "ε"
// comes through intact.
std::string Lower(std::string_view v) {
    std::string out(v);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A piece of the input in German quotation marks: printable ASCII and whole characters of valid
// UTF-8 kept, every other byte shown as "?", at most 40 bytes.
std::string Quoted(std::string_view v) {
    constexpr std::size_t Longest = 40;
    std::string out;
    std::size_t i = 0;
    // The length is tested before a character is added, so a character is never cut in half: at 39
    // bytes a four-byte one is still taken whole and brings `out` to 43.
    while (i < v.size() && out.size() < Longest) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            out += c >= 0x20 && c != 0x7F ? static_cast<char>(c) : '?';
            ++i;
            continue;
        }
        // The lead byte gives the length: 110xxxxx two, 1110xxxx three, 11110xxx four. Anything
        // else, such as a stray continuation byte, gets 0 and is invalid. The mask 0x7F >> length
        // then keeps the payload bits, for example 0x1F for two bytes.
        const std::size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t code = c & (0x7F >> length);
        bool valid = length != 0 && i + length <= v.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(v[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the length itself. It refuses
        // overlong forms: C0 AF decodes to 0x2F, below 0x80. The test below also refuses
        // surrogates, values above 0x10FFFF and the control characters 0x80 to 0x9F.
        constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= Least[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF) && !(code >= 0x80 && code < 0xA0);
        if (valid) {
            out += v.substr(i, length);
            i += length;
        } else {
            out += '?';
            // One byte is skipped, not the announced length, so a good character after a broken
            // lead byte survives: C3 41 becomes "?A".
            ++i;
        }
    }
    if (i < v.size()) out += "…";
    return "„" + out + "“";
}

// A decimal number with an optional sign, a decimal comma or point, at most 12 digits; `shown`
// gets its digits with a "-" where negative and a decimal comma.
std::optional<double> ReadNumber(std::string_view v, std::string* shown = nullptr) {
    v = Trimmed(v);
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    } else if (v.substr(0, 3) == "\xE2\x88\x92") {
        negative = true;
        v.remove_prefix(3);
    }
    // Without a separator `point` is npos and `whole` takes the full rest. A second separator
    // lands in `decimals` and fails the digit test, so "1.234,5" is refused.
    const std::size_t point = v.find_first_of(".,");
    const std::string_view whole = v.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : v.substr(point + 1);
    const auto digits = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // One side of the separator may be empty but not both: ",5" and "5," are numbers, "," and a
    // lone sign are not. A blank between sign and digits is refused too. With at most 12 digits
    // the whole part is exact in a double.
    if ((whole.empty() && decimals.empty()) || !digits(whole) || !digits(decimals) ||
        whole.size() + decimals.size() > 12)
        return std::nullopt;
    // Written after the checks, so a refused number leaves `shown` as it was. "+,50" gives "0,50":
    // the plus goes, a zero is put in front, and trailing zeros stay.
    if (shown) {
        *shown = negative ? "-" : "";
        *shown += whole.empty() ? std::string_view("0") : whole;
        if (!decimals.empty()) *shown += "," + std::string(decimals);
    }
    double value = 0.0;
    for (const char c : whole) value = value * 10 + (c - '0');
    double unit = 1.0;
    for (const char c : decimals) {
        unit /= 10;
        value += (c - '0') * unit;
    }
    return negative ? -value : value;
}

std::string InCondition(const Condition& c) {
    return "Die Bedingung " + Quoted(c.text) + " im Ziel ";
}

// The values a quantity can take at all, as an interval with open or closed ends.
struct Range {
    // The default is zero to infinity with the zero included, so a negative value is unreachable
    // for each quantity that keeps this lower end.
    double lo = 0.0, hi = std::numeric_limits<double>::infinity();
    bool loOpen = false, hiOpen = false;
    const Condition* loBy = nullptr; // the condition that set each end, if any
    const Condition* hiBy = nullptr;

    // An interval shrunk to one point still holds that point, unless an end is open: a value both
    // at least 1 and below 1 does not exist.
    bool Empty() const { return lo > hi || (lo == hi && (loOpen || hiOpen)); }
};

// Narrows `r` by a condition; gives false when nothing is left.
bool Narrow(Range& r, const Condition& c) {
    switch (c.relation) {
    case Relation::Equal:
        // Both ends move to the value when it lies inside. A value equal to an open end leaves
        // that end open, so after "a>2" the condition "a:2" gives lo = hi = 2 with loOpen, which
        // counts as empty.
        if (c.value > r.lo || (c.value == r.lo && !r.loOpen)) {
            r.lo = c.value;
            r.loOpen = false;
            r.loBy = &c;
        }
        if (c.value < r.hi || (c.value == r.hi && !r.hiOpen)) {
            r.hi = c.value;
            r.hiOpen = false;
            r.hiBy = &c;
        }
        if (c.value < r.lo || c.value > r.hi) {
            r.lo = 1;
            r.hi = 0;
        }
        break;
    case Relation::Less:
        // The comparison includes equality so that "<" opens a closed end at the same value. A
        // bound weaker than the present one changes nothing, and the end keeps the condition that
        // set it. Greater mirrors this for the lower end.
        if (c.value <= r.hi) {
            r.hi = c.value;
            r.hiOpen = true;
            r.hiBy = &c;
        }
        break;
    case Relation::Greater:
        if (c.value >= r.lo) {
            r.lo = c.value;
            r.loOpen = true;
            r.loBy = &c;
        }
        break;
    }
    return !r.Empty();
}

// The message for a condition that the goal's others (or no figure) leave no value for.
std::string Unreachable(const Condition& c, const Condition* other, std::string_view why) {
    std::string text = InCondition(c) + "kann keine Figur erfüllen";
    if (other && other != &c) text += ", zusammen mit " + Quoted(other->text);
    text += ": " + std::string(why) + ".";
    return text;
}

// Returns a message for the first contradiction, or nothing. Each quantity is narrowed by its own
// conditions, and the kind is then held against ε and e; other relations between quantities are
// not examined here. The ranges point into goal.conditions, so that vector must not change during
// the call.
std::optional<std::string> CheckReachable(const Goal& goal) {
    const AppletSettings& settings = CarriedSettings();
    const double longest = CoordinateLimit / 50.0;
    // Indexed by the value of Quantity, which has ten enumerators; a new one needs a larger array.
    // The slot for Art stays unused.
    std::array<Range, 10> ranges{};
    for (Range& r : ranges) r = Range{};
    const auto range = [&](Quantity q) -> Range& { return ranges[static_cast<std::size_t>(q)]; };
    for (const Quantity q : {Quantity::A, Quantity::B, Quantity::E}) range(q).hi = longest;
    range(Quantity::T).lo = settings.AnomalyMinimum;
    range(Quantity::T).hi = settings.AnomalyMaximum;
    const Condition* kindBy = nullptr;
    for (const Condition& c : goal.conditions) {
        if (c.quantity == Quantity::Art) {
            // Naming the same kind twice is accepted; two different kinds are not.
            if (kindBy && kindBy->kind != c.kind)
                return Unreachable(c, kindBy, "eine Figur hat nur eine Art");
            kindBy = &c;
            continue;
        }
        Range& r = range(c.quantity);
        // Narrow overwrites the ends and their conditions with `c` even when it fails, so the
        // message needs the earlier state. For "eps:0,5;eps>1" before.hiBy is the first condition,
        // and the two are named together.
        const Range before = r;
        if (!Narrow(r, c)) {
            const Condition* other = c.relation == Relation::Less      ? before.loBy
                                     : c.relation == Relation::Greater ? before.hiBy
                                     : c.value < before.lo             ? before.loBy
                                                                       : before.hiBy;
            // Used when no earlier condition set the end in the way, so a built-in limit is the
            // reason. "eps<0" leaves nothing above the default 0 and reports "ε liegt nicht unter
            // 0".
            const std::string within =
                std::string(Shown(c.quantity)) + " liegt " +
                (c.quantity == Quantity::T ? "zwischen " + FixedDecimals(before.lo, 0) + "° und " +
                                                 FixedDecimals(before.hi, 0) + "°"
                 : std::isinf(before.hi) ? std::string(before.loOpen ? "über " : "nicht unter ") +
                                               FixedDecimals(before.lo, 0)
                                         : "zwischen " + FixedDecimals(before.lo, 0) + " und " +
                                               FixedDecimals(before.hi, 0));
            return Unreachable(c, other, other ? "die beiden schließen sich aus" : within);
        }
    }
    if (!kindBy) return std::nullopt;
    // What the kind asks of ε (and of e for a circle): an ellipse has ε < 1, a circle ε = 0 and
    // e = 0, a hyperbola ε >= 1 (a = e counts as a hyperbola).
    Range eps = range(Quantity::Eps);
    // `eps` and `e` are copies because narrowing them by `limit` may make their ends point to
    // `limit`. The culprit is therefore looked up in the untouched ranges, which still name the
    // user's own condition.
    Range e = range(Quantity::E);
    Condition limit = *kindBy;
    limit.relation = kindBy->kind == GoalKind::Ellipse ? Relation::Less : Relation::Equal;
    limit.value = kindBy->kind == GoalKind::Ellipse ? 1.0 : 0.0;
    const Condition* culprit = nullptr;
    std::string_view why;
    switch (kindBy->kind) {
    case GoalKind::Ellipse:
        if (!Narrow(eps, limit))
            culprit = range(Quantity::Eps).loBy, why = "eine Ellipse hat ε < 1";
        break;
    case GoalKind::Hyperbola:
        // Tested by hand because no Relation expresses "at least". "eps:1" passes, as its upper
        // end 1 is closed; "eps<1" fails, as its end is open.
        if (eps.hi < 1.0 || (eps.hi == 1.0 && eps.hiOpen))
            culprit = eps.hiBy, why = "eine Hyperbel hat ε ≥ 1";
        break;
    case GoalKind::Circle:
        if (!Narrow(eps, limit))
            culprit = range(Quantity::Eps).loBy, why = "ein Kreis hat ε = 0";
        else if (!Narrow(e, limit))
            culprit = range(Quantity::E).loBy, why = "ein Kreis hat e = 0";
        break;
    }
    // `why` doubles as the flag: it is set in the failing branches and stays empty otherwise.
    if (why.empty()) return std::nullopt;
    return culprit ? Unreachable(*culprit, kindBy, why) : Unreachable(*kindBy, nullptr, why);
}

// The offsets from O carry a sign, so the anomaly point gets their absolute values. The hyperbola
// is tested before fx == 0, which then parts the circle from the ellipse exactly, without a
// tolerance.
Measures MeasureAt(const AppletState& s, int modelMid) {
    Measures m;
    const ConicOffsets o = OffsetsOf(s, modelMid);
    const ConicKind kind = KindOf(o.ax, o.fx);
    const RealPoint p = AnomalyPoint(kind, std::abs(o.ax), std::abs(o.by), s.Tb1Value, modelMid);
    const ConicQuantities q = QuantitiesOf(s, modelMid, p);
    m.a = q.semiAxisA;
    m.b = q.semiAxisB;
    m.e = q.eccentricity;
    m.eps = q.numericalEccentricity;
    if (q.halfParameter) m.p = 2 * *q.halfParameter;
    m.pf1 = q.pf1;
    m.pf2 = q.pf2;
    m.po = q.po;
    m.t = s.Tb1Value;
    m.kind = kind == ConicKind::Hyperbola ? GoalKind::Hyperbola
             : o.fx == 0                  ? GoalKind::Circle
                                          : GoalKind::Ellipse;
    return m;
}

// Empty for Art, which has no number, and for ε and p where the figure leaves them undefined.
// Callers must handle the empty case.
std::optional<double> ValueOf(const Measures& m, Quantity q) {
    switch (q) {
    case Quantity::A: return m.a;
    case Quantity::B: return m.b;
    case Quantity::E: return m.e;
    case Quantity::Eps: return m.eps;
    case Quantity::P: return m.p;
    case Quantity::PF1: return m.pf1;
    case Quantity::PF2: return m.pf2;
    case Quantity::PO: return m.po;
    case Quantity::T: return m.t;
    case Quantity::Art: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

GoalReading ReadGoal(std::string_view text) {
    GoalReading reading;
    Goal goal;
    // The returned reading has an error and no goal, but `canonical` may already hold the
    // conditions read before the fault.
    const auto fail = [&](std::string message) {
        reading.error = std::move(message);
        return reading;
    };
    // The second test lets an empty text enter once, so that "" and ";" reach the message below.
    // Empty pieces elsewhere are skipped: "a:5;;e:3;" has two conditions.
    while (!text.empty() || goal.conditions.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view piece = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (piece.empty()) {
            if (text.empty() && goal.conditions.empty())
                return fail("Das Ziel ist leer: Es braucht mindestens eine Bedingung wie eps:0,5.");
            continue;
        }
        Condition c;
        c.text = std::string(piece);
        // The first sign splits the piece, so "eps<=1" is read as "<" with the value "=1", which
        // ReadNumber refuses.
        const std::size_t at = piece.find_first_of(":<>");
        if (at == std::string_view::npos)
            return fail(InCondition(c) +
                        "braucht die Form NAME:WERT, NAME<WERT oder NAME>WERT, etwa eps:0,5.");
        c.relation = piece[at] == ':'   ? Relation::Equal
                     : piece[at] == '<' ? Relation::Less
                                        : Relation::Greater;
        const std::string name = Lower(Trimmed(piece.substr(0, at)));
        const std::string_view value = Trimmed(piece.substr(at + 1));
        const auto known = std::find_if(Names.begin(), Names.end(),
                                        [&](const QuantityName& n) { return n.key == name; });
        std::string shown;
        if (known == Names.end())
            return fail(InCondition(c) + "nennt " + Quoted(name) +
                        ", bekannt sind a, b, e, eps, p, pf1, pf2, po, t und art.");
        c.quantity = known->quantity;
        if (c.quantity == Quantity::Art) {
            const std::string word = Lower(value);
            if (c.relation != Relation::Equal ||
                (word != "ellipse" && word != "hyperbel" && word != "kreis"))
                return fail(InCondition(c) + "braucht art:ellipse, art:hyperbel oder art:kreis.");
            shown = word;
            c.kind = word == "ellipse"    ? GoalKind::Ellipse
                     : word == "hyperbel" ? GoalKind::Hyperbola
                                          : GoalKind::Circle;
        } else {
            const std::optional<double> number = ReadNumber(value, &shown);
            if (!number)
                return fail(InCondition(c) + "braucht eine Zahl wie 4,5, nicht " + Quoted(value) +
                            ".");
            c.value = *number;
        }
        if (!reading.canonical.empty()) reading.canonical += ';';
        // Uses the key, not Shown, whose "PF1" or "T" is not lower case. " ε : .50 ; Art:Kreis"
        // becomes "eps:0,50;art:kreis".
        reading.canonical +=
            std::string(c.quantity == Quantity::Eps ? "eps" : known->key) + piece[at] + shown;
        goal.conditions.push_back(std::move(c));
        if (goal.conditions.size() > 20) return fail("Das Ziel hat mehr als 20 Bedingungen.");
    }
    // Runs on the complete list, before it is moved away, because a contradiction may lie between
    // any two conditions.
    if (auto fault = CheckReachable(goal)) return fail(std::move(*fault));
    reading.goal = std::move(goal);
    return reading;
}

std::optional<double> ReadTolerance(std::string_view text) {
    const std::optional<double> v = ReadNumber(text);
    if (!v || !(*v > 0.0)) return std::nullopt;
    return v;
}

std::string GoalWords(const Goal& goal) {
    std::string text = "Ziel: ";
    bool first = true;
    for (const Condition& c : goal.conditions) {
        if (!first) text += " und ";
        first = false;
        if (c.quantity == Quantity::Art) {
            text += KindWord(c.kind);
            continue;
        }
        std::string value = FormatNumber(c.value, 0, 6);
        if (c.quantity == Quantity::T) value += "°";
        text += std::string(Shown(c.quantity)) +
                (c.relation == Relation::Equal  ? " = "
                 : c.relation == Relation::Less ? " < "
                                                : " > ") +
                value;
    }
    return text;
}

Measures Measure(const AppletState& s, int modelMid) {
    return MeasureAt(s, modelMid);
}

// Tries each neighbouring figure from the same start and keeps the largest change. If a quantity
// is 3.00 here and 2.98, 3.01 and 3.03 at its neighbours, the result is 0.03.
double PixelTolerance(const AppletState& s, int modelMid, Quantity q) {
    const Measures now = MeasureAt(s, modelMid);
    const std::optional<double> here = ValueOf(now, q);
    if (!here) return 0.0;
    double most = 0.0;
    const auto consider = [&](const AppletState& moved) {
        // A neighbour where the quantity is undefined or infinite is passed over; an infinite
        // tolerance would let any value meet the goal.
        if (const std::optional<double> v = ValueOf(MeasureAt(moved, modelMid), q))
            if (std::isfinite(*v)) most = std::max(most, std::abs(*v - *here));
    };
    for (const int k : KeyboardHandles(s))
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            // A fresh copy and a fresh KeyRun for each direction keep the steps from adding up. A
            // step that KeyStep reports as not made is left out.
            AppletState moved = s;
            KeyRun run;
            if (KeyStep(moved, run, k, dx, dy)) consider(moved);
        }
    for (const int dt : {1, -1}) {
        AppletState turned = s;
        turned.Tb1Value += dt;
        consider(turned);
    }
    return most;
}

bool Holds(const Condition& c, const Measures& m, double tolerance) {
    if (c.quantity == Quantity::Art) return m.kind == c.kind;
    const std::optional<double> v = ValueOf(m, c.quantity);
    // An undefined quantity meets no condition, not even "<".
    if (!v) return false;
    switch (c.relation) {
    // The 1e-9 absorbs rounding in the computed and the typed number: "0,3" is read as 3 * 0.1,
    // which is not exactly the double 0.3. The strict relations below get no such slack.
    case Relation::Equal: return std::abs(*v - c.value) <= tolerance + 1e-9;
    case Relation::Less: return *v < c.value;
    case Relation::Greater: return *v > c.value;
    }
    return false;
}

bool GoalMet(const Goal& goal, const AppletState& s, int modelMid,
             std::optional<double> tolerance) {
    const Measures now = MeasureAt(s, modelMid);
    // all_of is true for an empty list, so a goal without conditions has to be ruled out first.
    return !goal.conditions.empty() &&
           std::all_of(goal.conditions.begin(), goal.conditions.end(), [&](const Condition& c) {
               // Without a tolerance from the task, each ":" condition measures the neighbouring
               // figures anew, so the allowance depends on where the figure stands now.
               const double within = c.relation != Relation::Equal ? 0.0
                                     : tolerance                   ? *tolerance
                                                 : PixelTolerance(s, modelMid, c.quantity);
               return Holds(c, now, within);
           });
}

std::string ReachedWords(const Goal& goal, const Measures& m) {
    std::string text;
    std::vector<Quantity> said;
    for (const Condition& c : goal.conditions) {
        // Each quantity is reported once, at its first mention: "b>2;b<4" gives a single value of
        // b, while GoalWords lists both conditions.
        if (std::find(said.begin(), said.end(), c.quantity) != said.end()) continue;
        said.push_back(c.quantity);
        if (!text.empty()) text += " und ";
        if (c.quantity == Quantity::Art) {
            // The kind comes from the measured figure, not from the goal, so a missed goal shows
            // what was drawn instead.
            text += KindWord(m.kind);
            continue;
        }
        const std::optional<double> v = ValueOf(m, c.quantity);
        const int decimals = c.quantity == Quantity::Eps || c.quantity == Quantity::P ? 3
                             : c.quantity == Quantity::T                              ? 0
                                                                                      : 2;
        text += std::string(Shown(c.quantity)) + " = " +
                (v ? FixedDecimals(*v, decimals) : std::string("-")) +
                (c.quantity == Quantity::T ? "°" : "");
    }
    return text;
}
