// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/family.h"
#include "core/state.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

// The point table, square coordinates.
using FigurePoints = std::array<Point, PointTableSize + 1>;

// The figure as the learner's steps change it: the point table and the anomaly in degrees.
struct StepFigure {
    FigurePoints points{};
    int anomaly = 0;
    // The form by focus and directrix while it is chosen, with its ε and p.
    std::optional<FocusDirectrix> family;
    FamilyPlace place; // where it lies, while chosen
};

// Whether two figures differ in a handle the learner moves: A, B or F1. The other entries follow
// from these at the next rendering.
bool HandlesDiffer(const FigurePoints& a, const FigurePoints& b);
// Whether two figures differ in A, B, F1, the anomaly or the form: whether a step changed
// anything.
bool FiguresDiffer(const StepFigure& a, const StepFigure& b);

// The figure moved by (dx, dy), each coordinate kept within ±CoordinateLimit.
FigurePoints Shifted(const FigurePoints& figure, int dx, int dy);

// The learner's steps on the figure for undo and redo, as the figure before each step, its
// anomaly included; beyond Capacity steps the oldest is forgotten. Steps recorded in a row under
// one run number other than NoRun are one step, so that a run of key moves is undone at once.
class FigureHistory {
public:
    static constexpr std::size_t Capacity = 200;
    static constexpr int NoRun = 0;

    // Records the figure as it was before a step and forgets what could be redone. A step of
    // the run still open joins the step that opened it.
    void record(const StepFigure& before, int run = NoRun);
    // The next step of the open run becomes a step of its own.
    void endRun() { run_ = NoRun; }
    // The figure to put back, keeping `now` for the other direction; empty when there is none.
    std::optional<StepFigure> undo(const StepFigure& now);
    std::optional<StepFigure> redo(const StepFigure& now);
    void clear();
    // Moves every figure kept by (dx, dy), each coordinate kept within ±CoordinateLimit: after a
    // new set-up at another size, whose O lies elsewhere, the steps keep their offsets from O.
    void shift(int dx, int dy);

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }

private:
    std::deque<StepFigure> undo_;
    std::deque<StepFigure> redo_;
    int run_ = NoRun;
};
