// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The table of scenarios every edition of the applet must show (conformance.txt), read once
// here; each runner supplies the face that carries out the verbs, and the checks are read off
// the session that face drives.
#include "applet/cone_viewer.h"
#include "applet/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// FNV-1a over every field of the drawing list, in logical pixels.
inline std::uint64_t Digest(const DrawList& list) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i)
            h = (h ^ static_cast<std::uint8_t>(v >> (8 * i))) * 0x100000001b3ULL;
    };
    mix(list.width);
    mix(list.height);
    for (const DrawOp& op : list.ops) {
        for (const std::int64_t v :
             {std::int64_t(op.kind), std::int64_t(op.pen.color), std::int64_t(op.pen.width),
              std::int64_t(op.pen.style), std::int64_t(op.brush.color),
              std::int64_t(op.brush.style), std::int64_t(op.x1), std::int64_t(op.y1),
              std::int64_t(op.x2), std::int64_t(op.y2), std::int64_t(op.first),
              std::int64_t(op.count)})
            mix(v);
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

inline std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

inline std::optional<Switch> SwitchNamed(const std::string& name) {
    const std::pair<const char*, Switch> names[] = {{"Leitlinie", Switch::Leitlinie},
                                                    {"PunktBewegen", Switch::PunktBewegen},
                                                    {"Ergebnisse", Switch::Ergebnisse},
                                                    {"Achsen", Switch::Achsen},
                                                    {"Gitter", Switch::Gitter},
                                                    {"FeinGitter", Switch::FeinGitter},
                                                    {"Probe", Switch::Probe},
                                                    {"Gleichung", Switch::Gleichung},
                                                    {"Asymptoten", Switch::Asymptoten},
                                                    {"Tangente", Switch::Tangente},
                                                    {"Scheitelkreise", Switch::Scheitelkreise},
                                                    {"Projektor", Switch::Projektor},
                                                    {"Kegel", Switch::Kegel}};
    for (const auto& [n, s] : names)
        if (name == n) return s;
    return std::nullopt;
}

// One verb of the table: its name, its numbers and words, for switch the switch and for figure
// the text.
struct Verb {
    std::string name;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Switch which = Switch::Leitlinie;
    std::string text;
    int number(std::size_t i, int otherwise = 0) const {
        return i < numbers.size() ? numbers[i] : otherwise;
    }
    bool has(const std::string& word) const {
        for (const std::string& w : words)
            if (w == word) return true;
        return false;
    }
};

// A finger's grab radius as the faces give it at the scale of the table's drawing areas, 1.
inline constexpr int TableTouchRadius = 20;

// The pointer of a press: mouse unless the verb names touch or pen.
inline Pointer PointerOf(const Verb& verb) {
    return verb.has("touch") ? Pointer::Touch : verb.has("pen") ? Pointer::Pen : Pointer::Mouse;
}

// The key of a verb "key NAME": the arrows, Tab and Escape by their names, Shift, Control, Alt
// and Meta as modifiers on their own, any other name another key.
inline Key KeyNamed(const std::string& name) {
    const std::pair<const char*, Key> names[] = {
        {"Left", Key::Left},      {"Right", Key::Right},      {"Up", Key::Up},
        {"Down", Key::Down},      {"Tab", Key::Tab},          {"Escape", Key::Escape},
        {"Shift", Key::Modifier}, {"Control", Key::Modifier}, {"Alt", Key::Modifier},
        {"Meta", Key::Modifier}};
    for (const auto& [n, k] : names)
        if (name == n) return k;
    return Key::Other;
}

// A step a face cannot carry out, declared by its runner: from the first line of the scenario
// that begins with `step`, the rest of that scenario is skipped, for the reason given.
struct DeclaredSkip {
    std::string scenario;
    std::string step;
    std::string why;
};

// What carries out the verbs: the session itself, the window with real events, ...
class ConformanceFace {
public:
    virtual ~ConformanceFace() = default;
    // A new applet for the next scenario.
    virtual void fresh() = 0;
    // Carries out the verb; returns why this face cannot, or nothing when done.
    virtual std::optional<std::string> act(const Verb& verb) = 0;
    virtual const Session& session() const = 0;
    // The steps this face skips, each with its reason; any other step it cannot carry out fails.
    virtual std::vector<DeclaredSkip> skips() const { return {}; }
    // The legend of the view of the cone as the face shows it, its lines joined by "; ";
    // without a view of its own, the lines a view of the session's figure shows.
    virtual std::string coneLegend() const {
        ConeViewer view;
        view.record(session());
        return JoinedLines(view.description());
    }

protected:
    static std::string JoinedLines(std::string text) {
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
            text.replace(at, 1, "; ");
        return text;
    }
};

// Where the verb "turn DX DY" presses on the view of the cone: its bottom left corner, away from
// the cone and P. The drag then goes -2 DX and 2 DY pixels, half a degree each.
inline constexpr int TurnPressX = 10;
inline constexpr int TurnPressY = 650;

// Runs every scenario of the table at path through the face. A verb the face cannot carry out
// fails unless the face declares it, and then skips the rest of its scenario; a declared skip
// that does not come about fails too, so that the list stays true. Every skip is printed and
// recorded as the test's property "skipped". With record set, the table is written there with
// the digests computed.
inline void RunConformance(const char* path, ConformanceFace& face, const char* record = nullptr) {
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot read " << path;
    const bool recording = record != nullptr && *record != '\0';
    const std::vector<DeclaredSkip> declared = face.skips();
    std::vector<bool> met(declared.size(), false);
    std::string recorded;
    std::string scenario;
    std::string skipped;
    bool skipping = false;
    int checks = 0;
    std::string line;
    const auto verbs = {"start",   "resize",   "press",  "move",       "release", "key",
                        "focusin", "focusout", "undo",   "redo",       "reset",   "step",
                        "running", "tick",     "switch", "setanomaly", "figure",  "fullscreen",
                        "path",    "restart",  "form",   "turn",       "eps"};
    for (int number = 1; std::getline(file, line); ++number) {
        std::string out = line;
        const auto write = [&] { recorded += out + '\n'; };
        if (line.empty() || line[0] == '#') {
            write();
            continue;
        }
        SCOPED_TRACE(scenario + ", line " + std::to_string(number) + ": " + line);
        std::istringstream in(line);
        std::string name;
        in >> name;
        std::string rest;
        std::getline(in >> std::ws, rest);
        std::istringstream args(rest);
        if (name == "scenario") {
            scenario = rest;
            skipping = false;
            face.fresh();
            write();
            continue;
        }
        if (skipping) {
            write();
            continue;
        }
        const Session& s = face.session();
        int a = 0;
        bool isVerb = false;
        for (const char* v : verbs) isVerb = isVerb || name == v;
        if (isVerb) {
            Verb verb{name, {}, {}, Switch::Leitlinie, {}};
            if (name == "figure" || name == "eps") verb.text = rest;
            if (name == "switch") {
                std::string which;
                args >> which;
                const std::optional<Switch> known = SwitchNamed(which);
                ASSERT_TRUE(known) << "unknown switch";
                verb.which = *known;
            }
            for (std::string word; name != "figure" && name != "eps" && args >> word;) {
                char* end = nullptr;
                const long n = std::strtol(word.c_str(), &end, 10);
                if (*end == '\0')
                    verb.numbers.push_back(static_cast<int>(n));
                else
                    verb.words.push_back(word);
            }
            const std::optional<std::string> why = face.act(verb);
            if (why) {
                const std::string note =
                    scenario + ", line " + std::to_string(number) + " (" + line + "): " + *why;
                bool isDeclared = false;
                for (std::size_t i = 0; i < declared.size(); ++i)
                    if (declared[i].scenario == scenario && line.rfind(declared[i].step, 0) == 0) {
                        met[i] = isDeclared = true;
                    }
                if (!isDeclared) ADD_FAILURE() << "undeclared skip: " << note;
                std::cout << "[ SKIPPED  ] rest of the scenario " << note << '\n';
                skipped += note + "; ";
                skipping = true;
            }
        } else if (name == "anomaly" && args >> a) {
            EXPECT_EQ(s.state().Tb1Value, a);
            ++checks;
        } else if (name == "readout" && args >> a) {
            std::string text;
            std::getline(args >> std::ws, text);
            ASSERT_TRUE(a >= 0 && a < 8);
            // The form by focus and directrix has read-out lines of its own, the kind first.
            std::string shown =
                s.familyForm() ? s.familyFigure().readouts.at(a) : s.figure().readouts[a];
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            EXPECT_EQ(shown, text);
            ++checks;
        } else if (name == "kind") {
            EXPECT_EQ(s.figure().kind == ConicKind::Ellipse ? "Ellipse" : "Hyperbel", rest);
            ++checks;
        } else if (name == "selected" && args >> a) {
            EXPECT_EQ(s.selected(), a);
            ++checks;
        } else if (name == "dragging" && args >> a) {
            EXPECT_EQ(s.state().Dragging, a != 0);
            ++checks;
        } else if (name == "marks" && args >> a) {
            EXPECT_EQ(s.marksShown(), a != 0);
            ++checks;
        } else if (name == "task") {
            const Session::TaskState state = s.taskState();
            EXPECT_EQ(state == Session::TaskState::None   ? "none"
                      : state == Session::TaskState::Open ? "open"
                                                          : "solved",
                      rest);
            ++checks;
        } else if (name == "taskprompt") {
            EXPECT_EQ(s.taskPrompt(), rest);
            ++checks;
        } else if (name == "taskgoal") {
            EXPECT_EQ(s.taskGoalWords(), rest);
            ++checks;
        } else if (name == "taskreached") {
            EXPECT_EQ(s.taskReached(), rest);
            ++checks;
        } else if (name == "conelegend") {
            EXPECT_EQ(face.coneLegend(), rest);
            ++checks;
        } else if (name == "figuretext") {
            EXPECT_EQ(s.figureText(), rest);
            ++checks;
        } else if (name == "digest") {
            const std::string actual = Hex(Digest(s.picture()));
            out = "digest " + actual;
            if (!recording) {
                EXPECT_EQ(rest, actual);
            }
            ++checks;
        } else {
            ADD_FAILURE() << "unreadable line";
        }
        write();
    }
    for (std::size_t i = 0; i < declared.size(); ++i)
        EXPECT_TRUE(met[i]) << "declared skip that did not come about: " << declared[i].scenario
                            << ", " << declared[i].step;
    EXPECT_GT(checks, 0) << "an empty table checks nothing";
    if (!skipped.empty()) ::testing::Test::RecordProperty("skipped", skipped);
    if (recording) {
        std::ofstream to(record, std::ios::binary);
        to << recorded;
        EXPECT_TRUE(to.flush()) << "cannot write " << record;
    }
}
