// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string_view>

// One task of the learning path: its title, its figure text with prompt and goal, and the
// solution shown on request or once it is solved.
struct PathTask {
    std::string_view title;
    std::string_view figure;
    std::string_view solution;
};

// The built-in learning path, in the order of a course: the focal property, the hyperbola, the
// directrix, the anomaly and the overlays.
std::span<const PathTask> LearningPath();
