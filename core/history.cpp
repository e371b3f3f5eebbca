// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/history.h"

#include "core/numbers.h"

#include <algorithm>
#include <cstdint>

// Holds back and forward stacks of whole figures, with comparisons that tell whether a step
// changed anything. A step enters through record(); undo() and redo() then pop from one stack and
// push the caller's current figure onto the other. The open run number decides whether record()
// stores a figure or joins the last step.
bool HandlesDiffer(const FigurePoints& a, const FigurePoints& b) {
    for (const int i : {PointA, PointB, PointF1})
        if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) return true;
    return false;
}

bool FiguresDiffer(const StepFigure& a, const StepFigure& b) {
    return a.anomaly != b.anomaly || a.family != b.family || a.place != b.place ||
           HandlesDiffer(a.points, b.points);
}

FigurePoints Shifted(const FigurePoints& figure, int dx, int dy) {
    const auto moved = [](int v, int d) {
        // The sum is taken in 64 bits, then clamped: 99990 + 20 gives 100000, and moving back by
        // 20 gives 99980.
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{v} + d, -CoordinateLimit, CoordinateLimit));
    };
    FigurePoints out = figure;
    for (Point& p : out) p = {moved(p.x, dx), moved(p.y, dy)};
    return out;
}

void FigureHistory::record(const StepFigure& before, int run) {
    redo_.clear();
    // A joined step stores nothing, since the entry on top already holds the figure from before
    // the run.
    if (run != NoRun && run == run_ && !undo_.empty()) return;
    run_ = run;
    undo_.push_back(before);
    if (undo_.size() > Capacity) undo_.pop_front();
}

std::optional<StepFigure> FigureHistory::undo(const StepFigure& now) {
    // Closed even if nothing can be undone, so later moves under the same number start a new step.
    run_ = NoRun;
    if (undo_.empty()) return std::nullopt;
    const StepFigure back = undo_.back();
    undo_.pop_back();
    redo_.push_back(now);
    return back;
}

std::optional<StepFigure> FigureHistory::redo(const StepFigure& now) {
    run_ = NoRun;
    if (redo_.empty()) return std::nullopt;
    const StepFigure forward = redo_.back();
    redo_.pop_back();
    // This needs no capacity check: undo and redo only move entries across, so both stacks
    // together stay within Capacity.
    undo_.push_back(now);
    return forward;
}

void FigureHistory::clear() {
    undo_.clear();
    redo_.clear();
    run_ = NoRun;
}

void FigureHistory::shift(int dx, int dy) {
    for (std::deque<StepFigure>* steps : {&undo_, &redo_})
        for (StepFigure& figure : *steps) figure.points = Shifted(figure.points, dx, dy);
}
