// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/learning_path.h"
#include "core/figure_text.h"

#include <span>

// Where a session reads a task's goal and finds the learning path. The built-in rules are the
// core's goal reader and the applet's learning path; a face that keeps them out of its first
// load (the page fetches them with the first task) hands the session stand-ins that give the
// same readings from there.
struct TaskRules {
    GoalReader readGoal = nullptr;
    std::span<const PathTask> (*path)() = nullptr;
};

// ReadGoal and LearningPath.
const TaskRules& BuiltInTaskRules();
