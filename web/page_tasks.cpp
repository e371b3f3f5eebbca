// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_tasks.h"

#include "web/task_wire.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Asks the tasks module that the page put at Module.tasks: copies the question's text into its
// memory and its answer into `answer` when that holds `capacity` bytes. The answer's length, or
// -1 while the page has no tasks module.
EM_JS(int, qn_ask_tasks, (int question, const char* text, int length, char* answer, int capacity), {
    var tasks = Module["tasks"];
    if (!tasks) return -1;
    var at = tasks["_qt_input"](length);
    tasks["HEAPU8"].set(HEAPU8.subarray(text, text + length), at);
    var n = tasks["_qt_ask"](question, length);
    if (n <= capacity) {
        var from = tasks["_qt_answer"]();
        HEAPU8.set(tasks["HEAPU8"].subarray(from, from + n), answer);
    }
    return n;
});

namespace {

bool& Wanted() {
    static bool wanted = false;
    return wanted;
}

std::optional<std::string> Ask(wire::Question question, std::string_view text) {
    std::string answer(1024, '\0');
    for (;;) {
        const int n = qn_ask_tasks(question, text.data(), static_cast<int>(text.size()),
                                   answer.data(), static_cast<int>(answer.size()));
        if (n < 0) {
            Wanted() = true;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) <= answer.size()) {
            answer.resize(static_cast<std::size_t>(n));
            return answer;
        }
        answer.assign(static_cast<std::size_t>(n), '\0');
    }
}

GoalReading ReadGoalOfPage(std::string_view text) {
    const std::optional<std::string> answer = Ask(wire::GoalOf, text);
    if (std::optional<GoalReading> reading = answer ? wire::GoalOfAnswer(*answer) : std::nullopt)
        return std::move(*reading);
    GoalReading refused;
    refused.error = "Die Aufgabe lässt sich nicht öffnen: Ihr Teil der Seite konnte nicht geladen "
                    "werden.";
    return refused;
}

// Asked once; its texts stay in `bytes`.
std::span<const PathTask> PathOfPage() {
    static std::string bytes;
    static std::vector<PathTask> path;
    if (path.empty())
        if (std::optional<std::string> answer = Ask(wire::Path, {})) {
            bytes = std::move(*answer);
            path = wire::PathOfAnswer(bytes);
        }
    return path;
}

} // namespace

const TaskRules& PageTaskRules() {
    static constexpr TaskRules rules{ReadGoalOfPage, PathOfPage};
    return rules;
}

bool TakeTasksWanted() {
    return std::exchange(Wanted(), false);
}
