// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/task_rules.h"

// The applet module's reader of goals and its learning path, asked of the page's tasks module
// (web/tasks.cpp) through the page, which fetches that module with the first task. Until the
// page has it, a goal is refused with a German sentence and the path is empty, and
// TakeTasksWanted() tells once that a reading needed the module.
const TaskRules& PageTaskRules();
bool TakeTasksWanted();
