// The table of scenarios every edition of the applet must show (conformance.txt), run against
// the session; the same source runs natively and under node.
#include "drawing/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Replays a text table line by line against one Session: each verb either drives the session or
// compares part of its state with the rest of the line. State carries over from line to line until
// a scenario line starts a fresh Session, so the order of the lines matters. Pictures are compared
// through a hash of their whole drawing list, printed as hex. When the environment names a record
// file, digest mismatches are not reported and the table is written there with the digests just
// computed.
std::uint64_t Digest(const DrawList& list) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](std::int64_t v) {
        // Taking the bytes by shifting, lowest first, keeps the result independent of the
        // machine's byte order.
        for (int i = 0; i < 8; ++i)
            h = (h ^ static_cast<std::uint8_t>(v >> (8 * i))) * 0x100000001b3ULL;
    };
    mix(list.width);
    mix(list.height);
    for (const DrawOp& op : list.ops) {
        // Each field is widened to 64 bits, so its own size does not change the hash; first and
        // count tie the operation to its share of the points or text mixed in below.
        for (const std::int64_t v :
             {std::int64_t(op.kind), std::int64_t(op.pen.color), std::int64_t(op.pen.width),
              std::int64_t(op.pen.style), std::int64_t(op.brush.color),
              std::int64_t(op.brush.style), std::int64_t(op.x1), std::int64_t(op.y1),
              std::int64_t(op.x2), std::int64_t(op.y2), std::int64_t(op.first),
              std::int64_t(op.count)})
            mix(v);
        // The font counts for text operations only. Its family is mixed character by character,
        // since the pointer's value could differ between runs.
        if (op.kind == DrawOpKind::Text) {
            for (const char* c = op.font.family; c && *c; ++c) mix(*c);
            mix(op.font.points);
            mix(std::int64_t(op.font.color));
        }
    }
    for (const Point p : list.points) {
        mix(p.x);
        mix(p.y);
    }
    for (const char16_t c : list.text) mix(c);
    return h;
}

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the terminating zero; leading zeros are kept, so the digests have equal
    // length.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Applied to the session's read-out only, so an expected text in the table must not end in blanks.
std::string TrimmedEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The match is exact, including case; an unknown name gives nullopt, which the caller must test
// before use.
std::optional<Switch> SwitchNamed(const std::string& name) {
    const std::pair<const char*, Switch> names[] = {{"Leitlinie", Switch::Leitlinie},
                                                    {"PunktBewegen", Switch::PunktBewegen},
                                                    {"Ergebnisse", Switch::Ergebnisse},
                                                    {"Achsen", Switch::Achsen},
                                                    {"Gitter", Switch::Gitter},
                                                    {"FeinGitter", Switch::FeinGitter},
                                                    {"Probe", Switch::Probe}};
    for (const auto& [n, s] : names)
        if (name == n) return s;
    return std::nullopt;
}

TEST(Conformance, EveryScenarioOfTheTable) {
    std::ifstream file(QUIRINEL_CONFORMANCE);
    ASSERT_TRUE(file) << "cannot read " << QUIRINEL_CONFORMANCE;
    const char* recordTo = std::getenv("QUIRINEL_CONFORMANCE_RECORD");
    // A variable that is set but empty counts as not recording.
    const bool record = recordTo != nullptr && *recordTo != '\0';
    std::string recorded;
    Session s;
    std::string scenario;
    int checks = 0;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::string out = line;
        // Captures out by reference, so a digest line that replaces out further down is recorded
        // in its new form.
        const auto write = [&] { recorded += out + '\n'; };
        if (line.empty() || line[0] == '#') {
            write();
            continue;
        }
        SCOPED_TRACE(scenario + ", line " + std::to_string(number) + ": " + line);
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        std::string rest;
        // For a verb without arguments this read fails and leaves rest empty.
        std::getline(in >> std::ws, rest);
        std::istringstream args(rest);
        int a = 0, b = 0, c = 0, d = 0;
        // Arguments are parsed inside the conditions: a known verb with too few or unreadable
        // numbers matches no branch and ends at the failure below.
        if (verb == "scenario") {
            scenario = rest;
            s = Session();
        } else if (verb == "start" && args >> a >> b >> c) {
            s.start({a, b, a, b, c});
        } else if (verb == "resize" && args >> a >> b >> c) {
            s.neuwert({a, b, a, b, c});
        } else if (verb == "press" && args >> a >> b >> c) {
            // The fourth number is optional and counts as 0 when missing.
            if (!(args >> d)) d = 0;
            s.press(a, b, c != 0, d);
        } else if (verb == "move" && args >> a >> b) {
            s.move(a, b);
        } else if (verb == "release") {
            s.release();
        } else if (verb == "cancel") {
            s.cancel();
        } else if (verb == "select" && args >> a) {
            s.select(a);
        } else if (verb == "keystep" && args >> a >> b) {
            s.keyStep(a, b);
        } else if (verb == "endrun") {
            s.endRun();
        } else if (verb == "undo") {
            s.undo();
        } else if (verb == "redo") {
            s.redo();
        } else if (verb == "reset") {
            s.reset();
        } else if (verb == "step" && args >> a) {
            s.setStep(a);
        } else if (verb == "running" && args >> a) {
            s.setRunning(a != 0);
        } else if (verb == "tick") {
            s.tick();
        } else if (verb == "switch") {
            std::string name;
            args >> name >> a;
            const std::optional<Switch> which = SwitchNamed(name);
            // Ends the whole test, so the empty optional is never dereferenced and no record file
            // is written.
            ASSERT_TRUE(which) << "unknown switch";
            s.setSwitch(*which, a != 0);
        } else if (verb == "setanomaly" && args >> a) {
            s.setAnomaly(a);
        } else if (verb == "anomaly" && args >> a) {
            EXPECT_EQ(s.state().Tb1Value, a);
            ++checks;
        } else if (verb == "readout" && args >> a) {
            std::string text;
            std::getline(args >> std::ws, text);
            // Must come before the index into the read-outs below.
            ASSERT_TRUE(a >= 0 && a < 8);
            EXPECT_EQ(TrimmedEnd(s.figure().readouts[a]), text);
            ++checks;
        } else if (verb == "kind") {
            EXPECT_EQ(s.figure().kind == ConicKind::Ellipse ? "Ellipse" : "Hyperbel", rest);
            ++checks;
        } else if (verb == "selected" && args >> a) {
            EXPECT_EQ(s.selected(), a);
            ++checks;
        } else if (verb == "dragging" && args >> a) {
            EXPECT_EQ(s.state().Dragging, a != 0);
            ++checks;
        } else if (verb == "digest") {
            const std::string actual = Hex(Digest(s.picture()));
            out = "digest " + actual;
            // The other checks still compare while recording; only the digest is taken over as it
            // is.
            if (!record) {
                EXPECT_EQ(rest, actual);
            }
            ++checks;
        } else {
            // Not fatal: the line is still copied and the table goes on.
            ADD_FAILURE() << "unreadable line";
        }
        write();
    }
    EXPECT_GT(checks, 0) << "an empty table checks nothing";
    if (record) {
        // Opened only after the last line has been read; binary mode keeps the line ends as plain
        // '\n' on every platform.
        std::ofstream out(recordTo, std::ios::binary);
        out << recorded;
        // Flushing here brings a failed write to light while it can still be reported.
        EXPECT_TRUE(out.flush()) << "cannot write " << recordTo;
    }
}

} // namespace
