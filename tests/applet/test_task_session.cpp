// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_viewer.h"
#include "applet/learning_path.h"
#include "applet/session.h"
#include "core/drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The window's drawing area at the design size: O at canvas (381, 331); one axis unit is 50
// pixels, so a handle at a length L from O lies 50 L pixels away.
constexpr DrawArea Design{826, 661, 826, 661, 690};
constexpr int OX = 381, OY = 331;

int Px(double units) {
    return static_cast<int>(std::lround(units * 50));
}

// Every verb's changes, so that a test sees each report of the task.
struct Driven {
    Session s;
    std::vector<Changes> reports;
    Driven() { s.start(Design); }
    void Note(Changes c) { reports.push_back(c); }
    int TaskReports() const {
        int n = 0;
        for (const Changes c : reports) n += (c & Changed::Task) != 0;
        return n;
    }
    // A drag from a press on the handle through a move to a release, as a pointer makes it.
    void Drag(int k, int x, int y) {
        const Point at = HandleFrame(s.state()).ToCanvas(s.state().Points[k]);
        const Session::TaskState before = s.taskState();
        Note(s.press(at.x, at.y, true));
        Note(s.move(x, y));
        EXPECT_EQ(s.taskState(), before) << "checked during a drag";
        Note(s.release());
    }
    void Keys(int k, int dx, int n) {
        Note(s.select(k));
        for (int i = 0; i < n; ++i) Note(s.keyStep(dx, 0));
    }
};

// Each task of the learning path with the moves that reach its goal, derived from the formulas.
struct Solution {
    std::function<void(Driven&)> drive;
};

std::vector<Solution> Solutions() {
    return {
        // PF1 + PF2 = 2a = 10: a = 5.
        {[](Driven& d) { d.Drag(PointA, OX - Px(5), OY); }},
        // A circle: F1 on O.
        {[](Driven& d) { d.Drag(PointF1, OX, OY); }},
        // a = 5, then e = 3.
        {[](Driven& d) {
            d.Drag(PointA, OX - Px(5), OY);
            d.Drag(PointF1, OX - Px(3), OY);
        }},
        // ε = e/a = 0,5 at a = 5: e = 2,5, from e = 3 by 25 key steps towards O.
        {[](Driven& d) { d.Keys(PointF1, 1, Px(3) - Px(0.5 * 5)); }},
        // p = b²/a = 3,2 at a = 5: b = √16 = 4.
        {[](Driven& d) { d.Drag(PointB, OX, OY - Px(std::sqrt(3.2 * 5))); }},
        // A hyperbola once a falls below e = 2.
        {[](Driven& d) { d.Drag(PointA, OX - Px(2) + 10, OY); }},
        // a = 3, e = 5.
        {[](Driven& d) {
            d.Drag(PointF1, OX - Px(5), OY);
            d.Drag(PointA, OX - Px(3), OY);
        }},
        // ε = 2 at a = 2 on a hyperbola: e = 4, b = √(e² − a²) = √12.
        {[](Driven& d) { d.Drag(PointB, OX, OY - Px(std::sqrt(16.0 - 4.0))); }},
        // The directrix at a²/e = 4,84 from O with e = 1, away from F1 (right of O).
        {[](Driven& d) {
            const Point h = HandleFrame(d.s.state()).ToCanvas(d.s.state().Points[PointHandle]);
            d.Drag(PointHandle, OX + Px(2.2 * 2.2 / 1), h.y);
        }},
        // PF1 = a + e cos T = 6,5 with a = 5, e = 3: cos T = 0,5 above the axis.
        {[](Driven& d) {
            d.Note(d.s.setAnomaly(
                static_cast<int>(std::lround(std::acos(0.5) * 180 / std::numbers::pi))));
        }},
        // Asymptotes at 45°: b = a = 2.
        {[](Driven& d) { d.Drag(PointB, OX, OY - Px(2)); }},
        // The tangent is level at the co-vertex above O: T = 90°.
        {[](Driven& d) { d.Note(d.s.setAnomaly(90)); }},
        // x²/25 + y²/9 = 1: a = 5, then b = 3.
        {[](Driven& d) {
            d.Drag(PointA, OX - Px(5), OY);
            d.Drag(PointB, OX, OY - Px(3));
        }},
        // PF1 = a + e cos T = 5 = PF2 at T = 90°, P dragged there in the view of the cone.
        {[](Driven& d) {
            ConeViewer viewer;
            const ViewBox box{0, 0, ConeViewer::Width, Design.AreaHeight};
            const auto view = [&d] {
                return ConeViewOf(d.s.figure(), d.s.state().Tb1Value, d.s.view(), false, false);
            };
            const auto p = ConePointAt(view(), box, d.s.state().Tb1Value);
            const auto to = ConePointAt(view(), box, 90);
            ASSERT_TRUE(p && to);
            d.Note(viewer.press(d.s, static_cast<int>(std::lround(p->x)),
                                static_cast<int>(std::lround(p->y))));
            d.Note(viewer.move(d.s, static_cast<int>(std::lround(to->x)),
                               static_cast<int>(std::lround(to->y))));
            d.Note(viewer.release());
        }},
        // A circle: F1 on O, the plane across the axis.
        {[](Driven& d) { d.Drag(PointF1, OX, OY); }},
    };
}

TEST(LearningPath, EveryTaskIsOpenAtItsStartAndSolvedByTheMovesOfItsFormulas) {
    const std::vector<Solution> solutions = Solutions();
    ASSERT_EQ(LearningPath().size(), solutions.size());
    ASSERT_GE(LearningPath().size(), 12u);
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        SCOPED_TRACE(std::string(LearningPath()[i].title));
        Driven d;
        const Changes opened = d.s.openPathTask(static_cast<int>(i));
        EXPECT_TRUE(opened & Changed::Task);
        EXPECT_EQ(d.s.pathIndex(), static_cast<int>(i));
        EXPECT_EQ(d.s.taskState(), Session::TaskState::Open);
        EXPECT_FALSE(d.s.taskPrompt().empty());
        EXPECT_FALSE(d.s.taskSolution().empty());
        // Not solved at the start, however often it is checked.
        EXPECT_EQ(d.s.checkTask(), Changed::None);
        solutions[i].drive(d);
        EXPECT_EQ(d.s.taskState(), Session::TaskState::Solved) << d.s.figureText();
        EXPECT_EQ(d.TaskReports(), 1);
        EXPECT_TRUE(d.s.takeJustSolved());
        EXPECT_FALSE(d.s.takeJustSolved());
        const std::optional<std::string> said = d.s.announcement(0);
        ASSERT_TRUE(said);
        EXPECT_EQ(said->rfind("Geschafft! " + d.s.taskReached() + "\n", 0), 0u) << *said;
        // Said once; a solved task stays solved as the figure moves on.
        EXPECT_EQ(d.s.announcement(1), std::nullopt);
        d.Drag(PointA, OX - Px(1), OY);
        EXPECT_EQ(d.s.taskState(), Session::TaskState::Solved);
        EXPECT_EQ(d.TaskReports(), 1);
        // "Neu beginnen": the start again, open.
        EXPECT_TRUE(d.s.restartTask() & Changed::Task);
        EXPECT_EQ(d.s.taskState(), Session::TaskState::Open);
    }
}

// A task whose goal the start figure already meets stays open until the learner changes
// something; the goal is met on the unrounded figure within one pixel's change.
TEST(TaskSession, ToleranceAndOpening) {
    struct Case {
        const char* goal;
        int a; // pixels of a after the drag of A (e stays 2)
        bool solved;
    } cases[] = {
        {"a:5", 250, true},
        {"a:5,01", 250, true},  // between the values of two pixels, 5,00 and 5,02
        {"a:5,02", 250, true},  // one pixel away from the value reached
        {"a:5,03", 250, false}, // more than a pixel away
        {"a:5,04;art:ellipse", 252, true},
        {"eps:0,4", 250, true},   // e/a = 100/250
        {"eps:0,402", 250, true}, // within F1's one-pixel step 1/250
        // B's step moves F1 by up to three pixels here (e = √(a² − b²)), which the tolerance of
        // ε takes as one pixel's change: 0,012.
        {"eps:0,41", 250, true},
        {"eps:0,42", 250, false},
        {"a>5", 250, false},       // strict
        {"a<5,01;b>4", 250, true}, // b = √(250² − 100²)/50 ≈ 4,58
    };
    for (const Case& c : cases) {
        Driven d;
        const Session::Opening o =
            d.s.openFigure(std::string("a=4&e=2&aufgabe=Ziehe.&ziel=") + c.goal);
        ASSERT_EQ(o.error, "") << c.goal;
        d.Drag(PointA, OX - c.a, OY);
        EXPECT_EQ(d.s.taskState() == Session::TaskState::Solved, c.solved) << c.goal;
    }
    // An explicit tolerance is taken instead of the pixel's.
    Driven loose;
    loose.s.openFigure("a=4&e=2&aufgabe=x&ziel=a:5,1&toleranz=0,1");
    loose.Drag(PointA, OX - 250, OY);
    EXPECT_EQ(loose.s.taskState(), Session::TaskState::Solved);
    EXPECT_EQ(loose.s.taskReached(), "a = 5,00");

    // Opening never solves, a move that keeps the goal does.
    Driven met;
    const Changes opened = met.s.openFigure("a=4&e=2&aufgabe=x&ziel=a:4").changes;
    EXPECT_TRUE(opened & Changed::Task);
    EXPECT_EQ(met.s.taskState(), Session::TaskState::Open);
    EXPECT_FALSE(met.s.takeJustSolved());
    met.Keys(PointA, 1, 1); // a = 3,98, one pixel from 4
    EXPECT_EQ(met.s.taskState(), Session::TaskState::Solved);
    // Another figure text closes the task; "Werte eingeben" is allowed unless eingabe=0.
    EXPECT_TRUE(met.s.openFigure("a=4&e=2").changes & Changed::Task);
    EXPECT_EQ(met.s.taskState(), Session::TaskState::None);
    EXPECT_TRUE(met.s.taskInputAllowed());
    met.s.openFigure("a=4&e=2&aufgabe=x&ziel=a:4&eingabe=0");
    EXPECT_FALSE(met.s.taskInputAllowed());
}

// Values set in the dialog, the anomaly and the simulation's stop check the goal too.
TEST(TaskSession, EveryLearnerChangeChecks) {
    Driven d;
    d.s.openFigure("a=4&e=2&aufgabe=x&ziel=a:5");
    FigureValues f = *ReadFigure("a=5&e=2").figure;
    EXPECT_TRUE(d.s.setFigure(f) & Changed::Task);

    Driven turned;
    turned.s.openFigure("a=4&e=2&t=10&aufgabe=x&ziel=t:20&toleranz=0,5");
    EXPECT_FALSE(turned.s.setAnomaly(19) & Changed::Task);
    EXPECT_TRUE(turned.s.setAnomaly(20) & Changed::Task);

    Driven run;
    run.s.openFigure("a=4&e=2&t=10&modus=anomalie&schritt=5&aufgabe=x&ziel=t>20");
    run.s.setRunning(true);
    Changes during = Changed::None;
    for (int i = 0; i < 4; ++i) during |= run.s.tick();
    EXPECT_FALSE(during & Changed::Task); // not while it runs
    EXPECT_TRUE(run.s.setRunning(false) & Changed::Task);
}

TEST(TaskSession, ComposesTheCurrentFigureAsATask) {
    Driven d;
    d.Drag(PointA, OX - 250, OY);
    std::string error;
    const std::string text = d.s.composeTask(" Ziehe F1. ", "eps:0,5", "", false, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(text.rfind("a=5&", 0), 0u) << text;
    Driven pupil;
    EXPECT_EQ(pupil.s.openFigure(text).error, "");
    EXPECT_EQ(pupil.s.taskPrompt(), "Ziehe F1.");
    EXPECT_EQ(pupil.s.taskGoalWords(), "Ziel: ε = 0,5");
    EXPECT_FALSE(pupil.s.taskInputAllowed());
    EXPECT_EQ(pupil.s.pathIndex(), -1);
    EXPECT_EQ(d.s.composeTask("x", "art:kreis;e:2", "", true, &error), "");
    EXPECT_EQ(error, "Die Bedingung „e:2“ im Ziel kann keine Figur erfüllen, zusammen mit "
                     "„art:kreis“: ein Kreis hat e = 0.");
    EXPECT_EQ(d.s.composeTask("", "a:5", "", true, &error), "");
    EXPECT_EQ(error, "Die Aufgabe braucht einen Text.");
    // The note on a composed task: a goal the start (a = 5) meets within one pixel's change of a
    // (1/50) is flagged, one beyond it is not met yet.
    EXPECT_EQ(d.s.composedTaskNote(d.s.composeTask("x", "a:5,01", "", true, &error)),
              "Ziel: a = 5,01\nAchtung: Die Ausgangsfigur erfüllt das Ziel schon (a = 5,00).");
    EXPECT_EQ(d.s.composedTaskNote(d.s.composeTask("x", "a:5,03", "", true, &error)),
              "Ziel: a = 5,03\nDie Ausgangsfigur erfüllt das Ziel noch nicht (a = 5,00).");
}

} // namespace
