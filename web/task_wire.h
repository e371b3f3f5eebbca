// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/learning_path.h"
#include "core/task.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the page's tasks module answers the applet's module, as bytes that the page copies from
// the one module's memory into the other's: numbers as 8-byte doubles, texts as their length
// (a number) and their bytes. Both modules are built from these lines for wasm32.
namespace wire {

// What the applet's module asks: the reading of a goal's text, or the learning path.
enum Question : int { GoalOf = 0, Path = 1 };

class Writer {
public:
    void number(double v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        bytes_.append(b, sizeof v);
    }
    void text(std::string_view t) {
        number(static_cast<double>(t.size()));
        bytes_ += t;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads what a Writer wrote; past the end or on a length beyond it, every further read gives 0
// and an empty text, and ok() turns false.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    double number() {
        double v = 0.0;
        if (rest_.size() < sizeof v) {
            fail();
            return 0.0;
        }
        std::memcpy(&v, rest_.data(), sizeof v);
        rest_.remove_prefix(sizeof v);
        return v;
    }
    std::string_view text() {
        const double n = number();
        if (!(n >= 0.0 && n <= static_cast<double>(rest_.size()))) {
            fail();
            return {};
        }
        const std::string_view t = rest_.substr(0, static_cast<std::size_t>(n));
        rest_.remove_prefix(t.size());
        return t;
    }
    bool ok() const { return ok_; }

private:
    void fail() {
        ok_ = false;
        rest_ = {};
    }
    std::string_view rest_;
    bool ok_ = true;
};

inline std::string GoalAnswer(const GoalReading& r) {
    Writer w;
    w.number(r.goal ? 1 : 0);
    w.text(r.error);
    w.text(r.canonical);
    const std::vector<Condition> none;
    const std::vector<Condition>& conditions = r.goal ? r.goal->conditions : none;
    w.number(static_cast<double>(conditions.size()));
    for (const Condition& c : conditions) {
        w.number(static_cast<int>(c.quantity));
        w.number(static_cast<int>(c.relation));
        w.number(c.value);
        w.number(static_cast<int>(c.kind));
        w.text(c.text);
    }
    return w.bytes();
}

// The reading back; nothing for bytes that are no answer of GoalAnswer.
inline std::optional<GoalReading> GoalOfAnswer(std::string_view bytes) {
    Reader r(bytes);
    GoalReading reading;
    const bool read = r.number() == 1;
    reading.error = std::string(r.text());
    reading.canonical = std::string(r.text());
    const double count = r.number();
    const auto whole = [&r] { return static_cast<int>(r.number()); };
    Goal goal;
    for (double i = 0; r.ok() && i < count; ++i) {
        Condition c;
        c.quantity = static_cast<Quantity>(whole());
        c.relation = static_cast<Relation>(whole());
        c.value = r.number();
        c.kind = static_cast<GoalKind>(whole());
        c.text = std::string(r.text());
        goal.conditions.push_back(std::move(c));
    }
    if (!r.ok()) return std::nullopt;
    if (read) reading.goal = std::move(goal);
    return reading;
}

inline std::string PathAnswer(std::span<const PathTask> path) {
    Writer w;
    w.number(static_cast<double>(path.size()));
    for (const PathTask& t : path) {
        w.text(t.title);
        w.text(t.figure);
        w.text(t.solution);
    }
    return w.bytes();
}

// The learning path back, its texts within `bytes`; empty for bytes that are no answer of
// PathAnswer.
inline std::vector<PathTask> PathOfAnswer(std::string_view bytes) {
    Reader r(bytes);
    std::vector<PathTask> path;
    const double count = r.number();
    for (double i = 0; r.ok() && i < count; ++i) {
        PathTask t;
        t.title = r.text();
        t.figure = r.text();
        t.solution = r.text();
        path.push_back(t);
    }
    if (!r.ok()) path.clear();
    return path;
}

} // namespace wire
