// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A task is a figure text with a prompt, a goal and its tolerance (figure_text.h). The goal is a
// list of conditions joined by ";", each NAME:VALUE (equal within the tolerance), NAME<VALUE or
// NAME>VALUE (strictly), values with a decimal comma or point, lengths in axis units, angles in
// degrees:
//
//   a, b, e    the semi-axes and the linear eccentricity       pf1, pf2, po   P's distances
//   eps (ε)    the numerical eccentricity e / a                t              the anomaly
//   p          the parameter b² / a (twice the half parameter shown)
//   art        ellipse, hyperbel or kreis (with ":" only)
//
// e.g. "eps:0,5", "art:hyperbel;b>2", "a:5;e:3".

enum class Quantity { A, B, E, Eps, P, PF1, PF2, PO, T, Art };
enum class Relation { Equal, Less, Greater };
// The kind a goal asks for; a circle is an ellipse whose focus lies on O.
enum class GoalKind { Ellipse, Hyperbola, Circle };

struct Condition {
    Quantity quantity = Quantity::A;
    Relation relation = Relation::Equal;
    double value = 0.0;                // a number of the quantity
    GoalKind kind = GoalKind::Ellipse; // art
    std::string text;                  // the condition as written, trimmed
    friend bool operator==(const Condition&, const Condition&) = default;
};

struct Goal {
    std::vector<Condition> conditions;
    friend bool operator==(const Goal&, const Goal&) = default;
};

// The goal, or one German sentence that names the condition at fault: a malformed one, or one
// that no figure can meet together with the others.
struct GoalReading {
    std::optional<Goal> goal;
    std::string error;
    // The goal's text as the writer keeps it: the conditions without blanks, lower-case names
    // (eps for ε), numbers with their digits and a decimal comma, joined by ";".
    std::string canonical;
};
GoalReading ReadGoal(std::string_view text);

// A tolerance as the text gives it: a number above 0 with a decimal comma or point.
std::optional<double> ReadTolerance(std::string_view text);

// The goal in words, "Ziel: ε = 0,5 und Hyperbel".
std::string GoalWords(const Goal& goal);

// What a figure shows of each quantity, unrounded (not as the read-outs round it).
struct Measures {
    double a = 0.0, b = 0.0, e = 0.0;
    std::optional<double> eps, p; // empty where a = 0
    double pf1 = 0.0, pf2 = 0.0, po = 0.0;
    double t = 0.0;
    GoalKind kind = GoalKind::Ellipse;
};
// The figure of A, B, F1 and the anomaly about O at (modelMid, modelMid).
Measures Measure(const AppletState& s, int modelMid);

// The default tolerance of a quantity at a figure: the largest change of it that one step of one
// pixel of a handle the keyboard moves (either way, through the drag rule) or one degree of the
// anomaly makes there. Lengths are integral pixels and the anomaly integral degrees, so the
// values a learner reaches lie at most that far apart: a goal between two of them lies within
// it of the nearer, and a goal one pixel's change beyond the reachable values is still met.
double PixelTolerance(const AppletState& s, int modelMid, Quantity q);

// Whether the condition holds at the figure; `tolerance` applies to ":" only.
bool Holds(const Condition& c, const Measures& m, double tolerance);

// Whether the figure meets every condition of a goal that has any: ":" within `tolerance` when
// the task gives one, else within the quantity's PixelTolerance there.
bool GoalMet(const Goal& goal, const AppletState& s, int modelMid, std::optional<double> tolerance);

// What a figure reached of the goal's quantities, "ε = 0,500 und Hyperbel": lengths with two
// decimals, ε and p with three, the anomaly in whole degrees.
std::string ReachedWords(const Goal& goal, const Measures& m);
