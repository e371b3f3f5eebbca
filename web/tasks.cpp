// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's tasks module, fetched with the first task (a link or file that holds one, the
// learning path, "Aufgabe stellen …") so that the first load carries none of it: the core's
// reader of a task's goal and the learning path, which the applet's module asks for through the
// page (web/page_tasks.h) and gets as the bytes of web/task_wire.h.
//
//   qt_input(n)        a buffer of n bytes (0..4097) for the question's text, UTF-8
//   qt_ask(q, n)       answers question q (wire::Question) about the buffer's first n bytes; the
//                      answer's length, its bytes at qt_answer(); 0 for an unknown question
//   qt_answer()        the last answer (valid until the next qt_ask)
#include "applet/learning_path.h"
#include "core/figure_text.h"
#include "core/task.h"
#include "web/task_wire.h"
#include "web/whole.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

std::string& Input() {
    static std::string buffer;
    return buffer;
}
std::string& Answer() {
    static std::string answer;
    return answer;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* qt_input(double n) {
    Input().assign(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(Whole(n), 0)), 0,
                                           FigureTextLimit + 1),
                   '\0');
    return Input().data();
}
EMSCRIPTEN_KEEPALIVE int qt_ask(int question, double n) {
    const std::string_view text = std::string_view(Input()).substr(
        0, std::min(Input().size(), static_cast<std::size_t>(std::max(Whole(n), 0))));
    switch (question) {
    case wire::GoalOf: Answer() = wire::GoalAnswer(ReadGoal(text)); break;
    case wire::Path: Answer() = wire::PathAnswer(LearningPath()); break;
    default: Answer().clear();
    }
    return static_cast<int>(Answer().size());
}
EMSCRIPTEN_KEEPALIVE const char* qt_answer() {
    return Answer().data();
}

} // extern "C"
