// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/session.h"
#include "core/applet29.h"
#include "core/drag.h"
#include "core/settings.h"

#include <array>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window's drawing area at the design size: m = 331, OffsetX = 50, so A lies at canvas
// (107 + 50, 331) = (157, 331), F1 at (265, 331) and O at (381, 331).
constexpr DrawArea Design{826, 661, 826, 661, 690};
constexpr int AX = 157, FX = 265, Y = 331;

Session Started() {
    Session s;
    s.start(Design);
    return s;
}

TEST(Settings, CarriedScriptAndItsVariants) {
    // The carried script: "#1" 360, 0, 30, 45; "#C3" switches the read-outs on, "#Sb" the axes
    // off; the delay and step fields are the window's 1..50 and 0..20, both starting at 1.
    const AppletSettings carried = ReadAppletSettings(Applet29Script(), 29);
    EXPECT_EQ(carried.AnomalyMinimum, 0);
    EXPECT_EQ(carried.AnomalyMaximum, 360);
    EXPECT_EQ(carried.AnomalyStart, 45);
    EXPECT_EQ(carried.StepMinimum, 0);
    EXPECT_EQ(carried.StepMaximum, 20);
    EXPECT_EQ(carried.StepStart, 1);
    EXPECT_EQ(carried.DelayMinimum, 1);
    EXPECT_EQ(carried.DelayMaximum, 50);
    EXPECT_EQ(carried.DelayStart, 1);
    EXPECT_FALSE(carried.Switches[Switch::Leitlinie]);
    EXPECT_FALSE(carried.Switches[Switch::PunktBewegen]);
    EXPECT_TRUE(carried.Switches[Switch::Ergebnisse]);
    EXPECT_FALSE(carried.Switches[Switch::Achsen]);

    struct Case {
        const char* name;
        std::vector<std::string> script;
        int minimum, maximum, start;
        bool directrix, punkt, readouts, axes;
    };
    const Case cases[] = {
        // A start beyond the range lies at its end, as the bar keeps it.
        {"start above",
         {"[29", "1", "#1", "90", "10", "0", "500", "Anomalie", "["},
         10,
         90,
         90,
         false,
         false,
         false,
         false},
        // A minimum above the maximum leaves the range at the minimum.
        {"empty range",
         {"[29", "1", "#1", "5", "20", "0", "0", "Anomalie", "#C1", "#C2", "["},
         20,
         20,
         20,
         true,
         true,
         false,
         false},
        // A later command undoes an earlier one; what follows "[" is another section.
        {"switched back",
         {"[29", "1", "#C1", "#C1a", "#Sa", "[", "#C3"},
         0,
         0,
         0,
         false,
         false,
         false,
         true},
        {"no section",
         {"[30", "1", "#1", "9", "0", "0", "4", "x", "#C3", "["},
         0,
         0,
         0,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppletSettings s = ReadAppletSettings(c.script, 29);
        EXPECT_EQ(s.AnomalyMinimum, c.minimum);
        EXPECT_EQ(s.AnomalyMaximum, c.maximum);
        EXPECT_EQ(s.AnomalyStart, c.start);
        EXPECT_EQ(s.Switches[Switch::Leitlinie], c.directrix);
        EXPECT_EQ(s.Switches[Switch::PunktBewegen], c.punkt);
        EXPECT_EQ(s.Switches[Switch::Ergebnisse], c.readouts);
        EXPECT_EQ(s.Switches[Switch::Achsen], c.axes);
    }
}

// The script's values: the lines a command reads are no commands, however they read, and the
// grids switch each other off.
TEST(Settings, ArgumentLinesAndTheGrids) {
    const struct {
        const char* name;
        std::vector<std::string> script;
        bool readouts, grid, fine;
    } cases[] = {
        {"a caption that reads like a command",
         {"[29", "1", "#7", "#C3", "["},
         false,
         false,
         false},
        {"a height that reads like a command",
         {"[29", "1", "#9", "#G", "#M", "["},
         false,
         false,
         true},
        {"the fine grid after the grid", {"[29", "1", "#G", "#M", "["}, false, false, true},
        {"the grid after the fine grid", {"[29", "1", "#M", "#G", "#C3", "["}, true, true, false},
        {"the grid buttons taken away",
         {"[29", "1", "#G", "#D10", "#M", "#D16", "["},
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AppletSettings s = ReadAppletSettings(c.script, 29);
        EXPECT_EQ(s.Switches[Switch::Ergebnisse], c.readouts);
        EXPECT_EQ(s.Switches[Switch::Gitter], c.grid);
        EXPECT_EQ(s.Switches[Switch::FeinGitter], c.fine);
    }
}

// The script's set-up through the session: its ranges and start values, its switches and no
// other, the grids through setSwitch's rule.
TEST(Session, SetUpTakesTheScriptsSettings) {
    Session s = Started();
    s.setAnomaly(200);
    s.setSwitch(Switch::Gleichung, true);
    s.setSwitch(Switch::Ergebnisse, false);
    AppletSettings settings = ReadAppletSettings(Applet29Script(), 29);
    settings.AnomalyMaximum = 90;
    settings.AnomalyStart = 60;
    settings.Switches.set(Switch::Gitter, true);
    settings.Switches.set(Switch::FeinGitter, true);
    const Changes c = s.setUp(settings);
    EXPECT_TRUE(c & Changed::Controls);
    EXPECT_TRUE(c & Changed::Picture);
    EXPECT_EQ(s.state().Tb1Value, 60);
    EXPECT_TRUE(s.switchOn(Switch::Ergebnisse));
    EXPECT_FALSE(s.switchOn(Switch::Gleichung));
    EXPECT_FALSE(s.state().ShowGrid);
    EXPECT_TRUE(s.state().ShowFineGrid);
    s.setAnomaly(120);
    EXPECT_EQ(s.state().Tb1Value, 90);
}

TEST(Session, StartTakesTheSettings) {
    AppletSettings settings = ReadAppletSettings(Applet29Script(), 29);
    settings.AnomalyStart = 90;
    settings.StepStart = 7;
    settings.DelayStart = 30;
    settings.Switches.set(Switch::Leitlinie, true);
    Session s(settings);
    const Changes c = s.start(Design);
    EXPECT_TRUE(c & Changed::Picture);
    EXPECT_EQ(s.state().Tb1Value, 90);
    EXPECT_EQ(s.state().SimStep, 7);
    EXPECT_EQ(s.delay(), 30);
    EXPECT_TRUE(s.switchOn(Switch::Leitlinie));
    EXPECT_EQ(s.figure().PointCount, 4); // the directrix handle is a grab point
    EXPECT_EQ(s.picture().width, 826);
    // The values keep within their ranges.
    s.setAnomaly(400);
    s.setStep(-3);
    s.setDelay(0);
    EXPECT_EQ(s.state().Tb1Value, 360);
    EXPECT_EQ(s.state().SimStep, 0);
    EXPECT_EQ(s.delay(), 1);
    EXPECT_EQ(s.setAnomaly(360), Changed::None);
}

// A drag of A to canvas x 177 gives a = 331 - 127 = 204 pixels = 4,08 units (by hand).
TEST(Session, DragCancelUndoRedo) {
    Session s = Started();
    const FigurePoints setUp = s.state().Points;
    ASSERT_EQ(s.state().A().x, AX - 50);

    // Escape puts the figure back as it was at the press and records nothing.
    EXPECT_EQ(s.press(AX, Y, true), Changed::Selection);
    EXPECT_EQ(s.selected(), PointA);
    EXPECT_TRUE(s.move(AX + 20, Y) & Changed::Readouts);
    EXPECT_EQ(s.figure().readouts[0].substr(0, 18), "Halbachse a = 4,08");
    EXPECT_TRUE(s.cancel() & Changed::Picture);
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_EQ(s.state().Points, setUp);
    EXPECT_EQ(s.release(), Changed::None);
    EXPECT_EQ(s.history().undoSteps(), 0u);
    EXPECT_EQ(s.cancel(), Changed::None); // nothing to cancel

    // A drag is one step; undo and redo take it back and forth.
    s.press(AX, Y, true);
    s.move(AX + 10, Y);
    s.move(AX + 20, Y);
    s.release();
    const FigurePoints dragged = s.state().Points;
    EXPECT_EQ(s.state().A().x, 127);
    EXPECT_EQ(s.history().undoSteps(), 1u);
    EXPECT_TRUE(s.undo() & Changed::Readouts);
    EXPECT_EQ(s.state().Points, setUp);
    EXPECT_EQ(s.undo(), Changed::None);
    EXPECT_TRUE(s.redo() & Changed::Picture);
    EXPECT_EQ(s.state().Points, dragged);

    // Reset is a step too; none of the three acts during a drag.
    s.press(AX + 20, Y, true);
    EXPECT_EQ(s.reset(), Changed::None);
    EXPECT_EQ(s.undo(), Changed::None);
    s.release(); // unmoved: no step
    EXPECT_EQ(s.history().undoSteps(), 1u);
    EXPECT_TRUE(s.reset() & Changed::Picture);
    EXPECT_EQ(s.state().Points, setUp);
    s.undo();
    EXPECT_EQ(s.state().Points, dragged);

    // A secondary press grabs no drag; a primary press on nothing redraws.
    EXPECT_EQ(s.press(FX, Y, false), Changed::None);
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_TRUE(s.press(600, 600, true) & Changed::Picture);
    EXPECT_FALSE(s.state().Dragging);
}

// Neuwert ends a drag under way and is one step of the history: undo brings back the figure as
// it was the moment before (the drag under way included), moved with O, and the step before it
// too.
TEST(Session, NeuwertEndsTheDragAndIsOneStep) {
    Session s = Started();
    const auto offsets = [&s] {
        const int m = ModelMidFor(s.state().ViewScale);
        return std::array{s.state().A().x - m, s.state().B().y - m, s.state().F1().x - m};
    };
    const auto start = offsets();
    s.press(AX, Y, true);
    s.move(AX + 20, Y);
    s.release();
    s.press(AX + 20, Y, true);
    s.move(AX + 30, Y);
    const auto moving = offsets();
    s.setRunning(true);
    const Changes c = s.neuwert({600, 500, 600, 500, 530});
    EXPECT_TRUE(c & Changed::Controls); // the simulation stopped
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_FALSE(s.state().SimRunning);
    EXPECT_EQ(s.history().undoSteps(), 2u); // the first drag and the set-up
    // A move after it drags nothing, and a release records nothing.
    const FigurePoints now = s.state().Points;
    EXPECT_EQ(s.move(10, 10) & Changed::Picture, 0u);
    s.release();
    EXPECT_EQ(s.state().Points, now);
    ASSERT_TRUE(s.undo() & Changed::Picture);
    EXPECT_EQ(offsets(), moving);
    ASSERT_TRUE(s.undo() & Changed::Picture);
    EXPECT_EQ(offsets(), start);
    EXPECT_EQ(s.redo() & Changed::Picture, Changed::Picture);
    EXPECT_EQ(offsets(), moving);
    // The first set-up is no step.
    EXPECT_EQ(Started().history().undoSteps(), 0u);
}

// A new size sets only the set-up figure up anew and keeps any other with its offsets from O, its
// anomaly and its switches; a handle that lay on the old paint box and lies off the new one is
// dragged to the nearest pixel of the new one by the drag rule, in the order A, F1, B, as one
// step. At 600 x 500 (by hand): scale 1,25, m = 250, OffsetX = (300 - 250) / 50 * 50 = 50, so
// the paint box holds square x -50..549 and y 0..499; at the design size square x -50..775 and
// y 0..660 around m = 331.
TEST(Session, ANewSizeKeepsTheLearnersFigure) {
    constexpr DrawArea Small{600, 500, 600, 500, 529};
    struct Case {
        const char* name;
        const char* figure; // opened at the design size; none for the set-up figure
        const char* kept;   // the figure's text at 600 x 500
        bool step;
    };
    const Case cases[] = {
        // A at model 65 -> R(81,25) = 81, F1 at model 130 -> R(162,5) = 162: a = 169, e = 88.
        {"the set-up figure follows the size", nullptr, "a=3,38&e=1,76", true},
        {"a figure that fits stays", "a=5&e=3&t=60&leitlinie=1&achsen=1",
         "a=5&e=3&t=60&leitlinie=1&achsen=1", false},
        // A (square -19 at m = 331) would lie at -100: to -50, a = 300; B then at
        // 250 - R(sqrt(300^2 - 150^2)) = -10: to 0, b = 250 and e = R(sqrt(300^2 - 250^2)) = 166.
        {"A and then B brought inside", "a=7&e=3&t=60", "a=6&e=3,32&t=60", true},
        // A at square -119 and B at -93 lay off the design's paint box already and stay; F1 fits.
        {"what lay off before stays", "a=9&e=3", "a=9&e=3", false},
        // F1 (square -19) would lie at -100: to -50, e = 300; B then at 250 - R(sqrt(300^2 -
        // 150^2)) = -10: to 0, b = 250, and F1 follows B.
        {"a hyperbola's F1 and then B brought inside", "a=3&e=7", "a=3&b=5&art=hyperbel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s = Started();
        if (c.figure) {
            ASSERT_EQ(s.openFigure(c.figure).error, "");
        }
        const std::string before = s.figureText();
        const std::size_t steps = s.history().undoSteps();
        EXPECT_TRUE(s.resize(Small) & Changed::Picture);
        EXPECT_EQ(s.figureText(), c.kept);
        EXPECT_EQ(s.history().undoSteps(), steps + (c.step ? 1 : 0));
        if (!c.step) continue;
        s.undo();
        EXPECT_EQ(s.figureText(), before);
        s.redo();
        EXPECT_EQ(s.figureText(), c.kept);
    }
}

// A new size ends a drag as its release does, a step of its own, and stops the simulation.
TEST(Session, ANewSizeEndsTheDragAsAtItsRelease) {
    Session s = Started();
    const std::string setUp = s.figureText();
    s.press(AX, Y, true);
    s.move(AX - 20, Y);
    const std::string dragged = s.figureText();
    s.setRunning(true);
    EXPECT_TRUE(s.resize({1200, 900, 1200, 900, 929}) & Changed::Controls);
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_FALSE(s.state().SimRunning);
    EXPECT_EQ(s.figureText(), dragged);
    EXPECT_EQ(s.move(10, 10) & Changed::Picture, 0u);
    s.undo();
    EXPECT_EQ(s.figureText(), setUp);
}

// Undo and redo bring back the anomaly of a step that changed it: an opened figure, also one that
// changes only the anomaly; reset keeps it. The carried script starts at 45 degrees.
TEST(Session, UndoBringsBackTheAnomaly) {
    Session s = Started();
    s.openFigure("a=5&e=3&t=60");
    s.openFigure("a=5&e=3&t=10");
    s.openFigure("t=30"); // the set-up figure with t = 30
    EXPECT_EQ(s.history().undoSteps(), 3u);
    s.setAnomaly(100); // no step
    EXPECT_TRUE(s.reset() & Changed::Picture);
    EXPECT_EQ(s.state().Tb1Value, 100);
    s.undo(); // the reset changed nothing it keeps: undo takes back the opening of t = 30
    EXPECT_EQ(s.figureText(), "a=5&e=3&t=10");
    EXPECT_TRUE(s.undo() & Changed::Controls);
    EXPECT_EQ(s.figureText(), "a=5&e=3&t=60");
    s.undo();
    EXPECT_EQ(s.state().Tb1Value, 45);
    EXPECT_TRUE(s.redo() & Changed::Controls);
    EXPECT_EQ(s.figureText(), "a=5&e=3&t=60");
    s.redo();
    EXPECT_TRUE(s.redo() & Changed::Controls);
    EXPECT_EQ(s.state().Tb1Value, 100);
}

// A figure text sets every switch and setting it names and stops the simulation, as one step of
// the history when the points change; a refused text changes nothing at all.
TEST(Session, OpenFigureSetsEverythingOrNothing) {
    Session s = Started();
    s.setRunning(true);
    const Session::Opening opened = s.openFigure(
        "a=5&e=3&t=90&leitlinie=1&ergebnisse=0&probe=1&achsen=1&modus=anomalie&schritt=5&"
        "verzoegerung=20&gleichung=1&asymptoten=1&tangente=1&scheitelkreise=1&neu=1");
    EXPECT_EQ(opened.error, "");
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_NE(opened.notices[0].find("neu"), std::string::npos);
    EXPECT_TRUE(opened.changes & Changed::Controls);
    EXPECT_TRUE(opened.changes & Changed::Picture);
    EXPECT_FALSE(s.state().SimRunning);
    // a = 250, e = 150 pixels from O = (331, 331).
    EXPECT_EQ(s.state().A(), (Point{81, 331}));
    EXPECT_EQ(s.state().F1(), (Point{181, 331}));
    EXPECT_EQ(s.state().B(), (Point{331, 131}));
    EXPECT_EQ(s.state().Tb1Value, 90);
    EXPECT_EQ(s.state().SimStep, 5);
    EXPECT_EQ(s.delay(), 20);
    for (const Switch on :
         {Switch::Leitlinie, Switch::Probe, Switch::Achsen, Switch::PunktBewegen, Switch::Gleichung,
          Switch::Asymptoten, Switch::Tangente, Switch::Scheitelkreise})
        EXPECT_TRUE(s.switchOn(on)) << static_cast<int>(on);
    EXPECT_FALSE(s.switchOn(Switch::Ergebnisse));
    EXPECT_EQ(s.history().undoSteps(), 1u);

    const FigurePoints points = s.state().Points;
    const std::string text = s.figureText();
    const DrawList picture = s.picture();
    for (const char* bad : {"a=5&e=zwei", "t=361", "a=5&b=6", "a=5&e=3&e=4"}) {
        SCOPED_TRACE(bad);
        const Session::Opening refused = s.openFigure(bad);
        EXPECT_NE(refused.error, "");
        EXPECT_EQ(refused.changes, Changed::None);
        EXPECT_EQ(s.state().Points, points);
        EXPECT_EQ(s.figureText(), text);
        EXPECT_EQ(s.picture().ops.size(), picture.ops.size());
        EXPECT_EQ(s.history().undoSteps(), 1u);
    }
}

// Only a finger grabs within the face's touch radius; a mouse and a pen hit the 9 x 9 box alone.
TEST(Session, TouchGrabKeepsTheHandleUnderTheFinger) {
    struct Case {
        Pointer kind;
        int radius;
        bool grabs;
    };
    const Case cases[] = {{Pointer::Touch, 20, true},
                          {Pointer::Touch, 0, false},
                          {Pointer::Mouse, 20, false},
                          {Pointer::Pen, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.radius);
        Session s = Started();
        // 12 pixels right of A: outside its 9 x 9 box, within the touch radius.
        const Changes pressed = s.press(AX + 12, Y, true, c.kind, c.radius);
        EXPECT_EQ(s.state().Dragging, c.grabs);
        EXPECT_EQ((pressed & Changed::Selection) != 0, c.grabs);
        if (!c.grabs) continue;
        EXPECT_EQ(s.grabbed(), PointA);
        s.move(AX + 22, Y); // the finger moves by 10, so does A
        EXPECT_EQ(s.state().A().x, AX - 50 + 10);
    }
}

TEST(Session, HoverReportsOnlyItsChanges) {
    Session s = Started();
    EXPECT_EQ(s.move(AX, Y), Changed::Cursor);
    EXPECT_TRUE(s.hovering());
    EXPECT_EQ(s.move(AX + 1, Y), Changed::None);
    EXPECT_EQ(s.move(AX + 40, Y), Changed::Cursor);
    EXPECT_FALSE(s.hovering());
}

TEST(Session, KeyRunsAndTheSelection) {
    Session s = Started();
    EXPECT_EQ(s.nextHandle(false), PointA);
    EXPECT_EQ(s.nextHandle(true), PointF1); // three handles without the directrix
    s.setSwitch(Switch::Leitlinie, true);
    EXPECT_EQ(s.nextHandle(true), PointHandle);
    EXPECT_EQ(s.select(PointHandle), Changed::Selection);
    EXPECT_EQ(s.nextHandle(false), 0); // past the end the focus moves on
    EXPECT_EQ(s.nextHandle(true), PointF1);

    // The directrix switched off drops its handle from the selection.
    const Changes off = s.setSwitch(Switch::Leitlinie, false);
    EXPECT_TRUE(off & Changed::Selection);
    EXPECT_TRUE(off & Changed::Controls);
    EXPECT_EQ(s.selected(), 0);
    EXPECT_EQ(s.keyStep(1, 0), Changed::None);

    // Three steps of A in a row are one step of the history; another handle's a second.
    const FigurePoints setUp = s.state().Points;
    s.select(PointA);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.keyStep(1, 0) & Changed::Picture);
    EXPECT_EQ(s.state().A().x, AX - 50 + 3);
    s.select(PointF1);
    s.keyStep(-10, 0);
    EXPECT_EQ(s.history().undoSteps(), 2u);
    s.undo();
    s.undo();
    EXPECT_EQ(s.state().Points, setUp);
    // No key step during a drag.
    s.select(PointA);
    s.press(FX, Y, true);
    EXPECT_EQ(s.selected(), PointF1);
    EXPECT_EQ(s.keyStep(1, 0), Changed::None);
}

// Arrows are taken and step by KeyStepPixels, with Shift by ShiftKeyStepPixels, in one run of the
// history; a lone modifier keeps the run, any other key and Escape outside a drag end it, and
// none of those three is taken.
TEST(Session, KeysAsTheDrawingTakesThem) {
    using K = std::pair<Key, bool>;
    struct Case {
        const char* name;
        std::vector<K> keys;
        int dx;            // of A, from the first key on
        std::size_t steps; // of the history
        std::vector<bool> taken;
    };
    const Case cases[] = {
        {"arrows and Shift+arrows",
         {{Key::Left, false}, {Key::Left, true}, {Key::Right, false}},
         -KeyStepPixels - ShiftKeyStepPixels + KeyStepPixels,
         1,
         {true, true, true}},
        {"a lone Shift during a run",
         {{Key::Left, true}, {Key::Modifier, false}, {Key::Left, true}},
         -2 * ShiftKeyStepPixels,
         1,
         {true, false, true}},
        {"another key ends the run",
         {{Key::Left, false}, {Key::Other, false}, {Key::Left, false}},
         -2,
         2,
         {true, false, true}},
        {"Escape outside a drag ends it",
         {{Key::Left, false}, {Key::Escape, false}, {Key::Left, false}},
         -2,
         2,
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s = Started();
        s.focusIn(FocusIn::Forward);
        ASSERT_EQ(s.selected(), PointA);
        const int x = s.state().A().x;
        std::vector<bool> taken;
        for (const auto& [key, shift] : c.keys) taken.push_back(s.key(key, shift).taken);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(s.state().A().x, x + c.dx);
        EXPECT_EQ(s.history().undoSteps(), c.steps);
    }
    // With Ctrl, Alt or Meta a face hands an arrow over as another key: nothing moves.
    Session s = Started();
    s.focusIn(FocusIn::Forward);
    const FigurePoints before = s.state().Points;
    EXPECT_EQ(s.key(Key::Other, false).changes, Changed::None);
    EXPECT_EQ(s.state().Points, before);
}

// Tab goes through the handles from the first, Shift+Tab from the last, and past the end is not
// taken, so that the focus moves on; leaving by Tab drops the selection, leaving any other way
// keeps it for the return.
TEST(Session, TabIntoThroughAndOutOfTheDrawing) {
    for (const bool directrix : {false, true}) {
        SCOPED_TRACE(directrix);
        Session s = Started();
        s.setSwitch(Switch::Leitlinie, directrix);
        const int last = directrix ? PointHandle : PointF1;
        EXPECT_TRUE(s.focusIn(FocusIn::Forward) & Changed::Selection);
        std::vector<int> order{s.selected()};
        while (s.key(Key::Tab, false).taken) order.push_back(s.selected());
        std::vector<int> expected{PointA, PointB, PointF1};
        if (directrix) expected.push_back(PointHandle);
        EXPECT_EQ(order, expected);
        EXPECT_TRUE(s.focusOut(FocusOut::Tab) & Changed::Selection);
        EXPECT_EQ(s.selected(), 0);

        s.focusIn(FocusIn::Backward);
        EXPECT_EQ(s.selected(), last);
        EXPECT_TRUE(s.key(Key::Tab, true).taken);
        EXPECT_EQ(s.selected(), directrix ? PointF1 : PointB);
        s.focusOut(FocusOut::Other);
        EXPECT_EQ(s.selected(), directrix ? PointF1 : PointB);
        s.focusIn(FocusIn::Returned);
        EXPECT_EQ(s.selected(), directrix ? PointF1 : PointB);
    }
}

// Leaving the drawing in any way ends the key run: the next arrow is a step of its own.
TEST(Session, LeavingEndsTheKeyRun) {
    for (const FocusOut how : {FocusOut::Tab, FocusOut::Other}) {
        SCOPED_TRACE(how == FocusOut::Tab);
        Session s = Started();
        s.focusIn(FocusIn::Forward);
        s.key(Key::Left, false);
        s.focusOut(how);
        s.focusIn(FocusIn::Forward);
        s.key(Key::Left, false);
        EXPECT_EQ(s.history().undoSteps(), 2u);
    }
}

// The ring about the keyboard's handle is the picture's last operation while the marks show:
// magenta, two pixels wide, radius 8 about the centre of A's pixel (157, 331), so its box runs
// from 157 - 8 to 157 + 8 + 1. A press hides it, also on nothing, and keeps the selection; a
// key shows it again where the handle went; leaving hides it, coming back shows it again.
TEST(Session, TheRingIsInThePictureWhileTheMarksShow) {
    Session s = Started();
    const DrawList plain = s.picture();
    const auto ringAt = [&s, &plain](int x) {
        ASSERT_EQ(s.picture().ops.size(), plain.ops.size() + 1);
        const DrawOp& ring = s.picture().ops.back();
        EXPECT_EQ(ring.kind, DrawOpKind::Ellipse);
        EXPECT_EQ(ring.pen.color, 0xFFC000C0u);
        EXPECT_EQ(ring.pen.width, 2);
        EXPECT_EQ(ring.brush.style, BrushStyle::Clear);
        EXPECT_EQ((std::array{ring.x1, ring.y1, ring.x2, ring.y2}),
                  (std::array{x - 8, Y - 8, x + 9, Y + 9}));
    };
    const auto noRing = [&s, &plain] {
        EXPECT_EQ(s.picture().ops.size(), plain.ops.size());
        EXPECT_FALSE(s.marksShown());
    };

    EXPECT_EQ(s.focusIn(FocusIn::Pointer), Changed::None);
    noRing();
    const Changes in = s.focusIn(FocusIn::Forward);
    EXPECT_EQ(in, Changed::Selection | Changed::Marks | Changed::Picture);
    EXPECT_TRUE(s.marksShown());
    ringAt(AX);

    const Changes nothing = s.press(600, 600, true);
    EXPECT_TRUE(nothing & Changed::Picture);
    EXPECT_TRUE(nothing & Changed::Marks);
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_EQ(s.selected(), PointA);
    noRing();
    s.release();

    EXPECT_TRUE(s.key(Key::Right, false).changes & Changed::Marks);
    ringAt(AX + 1);
    s.focusOut(FocusOut::Other);
    noRing();
    EXPECT_EQ(s.focusIn(FocusIn::Returned), Changed::Marks | Changed::Picture);
    ringAt(AX + 1);
}

// Escape during a drag is taken and puts the figure back; with Shift it is another key.
TEST(Session, EscapeTakesOnlyADrag) {
    Session s = Started();
    const FigurePoints setUp = s.state().Points;
    s.press(AX, Y, true);
    s.move(AX + 20, Y);
    EXPECT_FALSE(s.key(Key::Escape, true).taken);
    EXPECT_TRUE(s.state().Dragging);
    const Session::KeyResult escape = s.key(Key::Escape, false);
    EXPECT_TRUE(escape.taken);
    EXPECT_TRUE(escape.changes & Changed::Picture);
    EXPECT_FALSE(s.state().Dragging);
    EXPECT_EQ(s.state().Points, setUp);
}

// A figure opened during a drag ends the drag as a release would: the dragged figure is a step
// of its own before the opened one, and the rest of the drag moves nothing.
TEST(Session, OpeningAFigureEndsTheDrag) {
    for (const bool byPlatform : {false, true}) {
        SCOPED_TRACE(byPlatform);
        Session s = Started();
        const FigurePoints setUp = s.state().Points;
        s.press(AX, Y, true);
        s.move(AX + 20, Y);
        const FigurePoints dragged = s.state().Points;
        if (byPlatform) {
            EXPECT_EQ(s.pointerCancel(), Changed::None);
        } else {
            EXPECT_TRUE(s.openFigure("a=5&e=3").error.empty());
        }
        EXPECT_FALSE(s.state().Dragging);
        const FigurePoints opened = s.state().Points;
        EXPECT_EQ(s.move(AX + 40, Y) & Changed::Picture, 0u);
        EXPECT_EQ(s.release(), Changed::None);
        EXPECT_EQ(s.state().Points, opened);
        if (byPlatform) {
            EXPECT_EQ(opened, dragged);
            EXPECT_EQ(s.history().undoSteps(), 1u);
            continue;
        }
        s.undo();
        EXPECT_EQ(s.state().Points, dragged);
        s.undo();
        EXPECT_EQ(s.state().Points, setUp);
    }
}

// Anomaly mode: 45 + 20 = 65; from 350 the next step passes 360 and wraps to 0 (by hand).
TEST(Session, TicksOfBothModes) {
    Session s = Started();
    s.setSwitch(Switch::PunktBewegen, true);
    s.setStep(20);
    const FigurePoints figure = s.state().Points;
    const Changes c = s.tick();
    EXPECT_TRUE(c & Changed::Controls);
    EXPECT_TRUE(c & Changed::Picture);
    EXPECT_EQ(s.state().Tb1Value, 65);
    EXPECT_EQ(s.state().Points[PointA], figure[PointA]);
    s.setAnomaly(350);
    s.tick();
    EXPECT_EQ(s.state().Tb1Value, 0);
    EXPECT_EQ(s.history().undoSteps(), 0u);

    // Point mode: A steps 20 pixels to the right per tick; a run of ticks is one step.
    s.setSwitch(Switch::PunktBewegen, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.step(), Changed::None);
    EXPECT_EQ(s.state().A().x, AX - 50 + 60);
    EXPECT_EQ(s.history().undoSteps(), 1u);
    s.undo();
    EXPECT_EQ(s.state().Points[PointA], figure[PointA]);
}

TEST(Session, ProbeAndDescription) {
    Session s = Started();
    const std::string plain = s.description();
    EXPECT_EQ(plain.rfind("Ellipse\nHalbachse a = 4,48\n", 0), 0u) << plain;
    EXPECT_EQ(plain.find(" \n"), std::string::npos); // no padding
    const Changes c = s.setSwitch(Switch::Probe, true);
    EXPECT_TRUE(c & Changed::Description);
    EXPECT_FALSE(c & Changed::Readouts);
    EXPECT_NE(s.description().find("\nPF1 + PF2 = "), std::string::npos);
    EXPECT_EQ(s.description().rfind(plain, 0), 0u);
    EXPECT_EQ(HandleNameText(PointHandle), "Griffpunkt der Leitlinie");
    EXPECT_EQ(HandleNameText(PointF2), "");
}

// While the simulation runs, at most one description per AnnounceIntervalMs reaches the screen
// readers, and the stop hands over the last state.
TEST(Session, AnnouncementsUnderLoad) {
    Session s = Started();
    ASSERT_TRUE(s.announcement(0).has_value());  // the start
    EXPECT_FALSE(s.announcement(1).has_value()); // nothing new
    s.setSwitch(Switch::PunktBewegen, true);
    s.setRunning(true);
    int handed = 0;
    // 2 s of ticks every millisecond: at 0, 500, 1000, 1500 and 2000 at most.
    for (std::int64_t t = 0; t <= 2000; ++t) {
        s.tick();
        if (s.announcement(1000 + t)) ++handed;
    }
    EXPECT_GE(handed, 4);
    EXPECT_LE(handed, 5);
    s.tick();
    const Changes stop = s.setRunning(false);
    EXPECT_TRUE(stop & Changed::Description);
    const std::optional<std::string> last = s.announcement(3001);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, s.description());
    EXPECT_FALSE(s.announcement(3002).has_value());
    // Standing, every change is handed over at once.
    // (10 and 20 degrees: PO = |P - O| / 50 reads 4,46 and 4,29.)
    s.setAnomaly(10);
    EXPECT_TRUE(s.announcement(3003).has_value());
    s.setAnomaly(20);
    EXPECT_TRUE(s.announcement(3004).has_value());
}

} // namespace
