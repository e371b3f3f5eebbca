// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/task_rules.h"

// Returns one shared compile-time constant, so the reference stays valid throughout the program.
const TaskRules& BuiltInTaskRules() {
    static constexpr TaskRules rules{ReadGoal, LearningPath};
    return rules;
}
