// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "core/applet29.h"
#include "tests/support/state_access.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Feeds hand-written script lines to the window's script reader and checks what ends up in the
// widgets, in the reader's own state and in the state of the figure. Constructing a TFInter
// already runs the script of applet 29, so a test starts from that set-up and replaces the script
// lines when it needs others. A new script takes effect once the name of the configured applet is
// cleared and Neuwert is called; with the name still set, Neuwert resets just the figure. The
// printer for QString stands outside the unnamed namespace because gtest finds it by
// argument-dependent lookup in the namespace of the type.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Lines = std::vector<std::string>;

// The panels of the control column that the flag string shows or hides, by name.
std::vector<std::pair<const char*, tk::Panel*>> flaggedPanels(TFInter& w) {
    return {{"P23", w.ui().P23}, {"P24", w.ui().P24}, {"P21", w.ui().P21}, {"P20", w.ui().P20},
            {"P28", w.ui().P28}, {"P29", w.ui().P29}, {"P27", w.ui().P27}, {"P25", w.ui().P25},
            {"P13", w.ui().P13}, {"P15", w.ui().P15}, {"P19", w.ui().P19}};
}

// Applies `section` as the section of applet 29, behind a head with one title.
void runSection(TFInter& w, const Lines& section) {
    // The first entry of `section` lands right behind "[29" and is therefore the flag string.
    // Commands follow it, and a "[" ends them before the description. Reads beyond the last line
    // also yield "[", so a section may stop right there.
    Lines lines = {"[", "Titel", "[29"};
    lines.insert(lines.end(), section.begin(), section.end());
    w.script().ScriptLines = lines;
    // The constructor has left "29" here. If it stayed, Neuwert would take the applet as
    // configured and leave the new lines unread.
    w.script().ConfiguredApplet.clear();
    w.Neuwert();
}

QString memoText(const TFInter& w) {
    return w.ui().M2->toPlainText();
}

} // namespace

TEST(Applet29Script, IsTheWindowsScript) {
    const std::vector<std::string> script = Applet29Script();
    // A fatal check, as the fixed indices 2 and 31 below would reach outside a shorter script.
    ASSERT_EQ(script.size(), 32u);
    EXPECT_EQ(script[2], "[29");
    EXPECT_EQ(script[31], "[#]");

    TFInter w;
    ASSERT_EQ(w.script().ScriptLines.size(), 32u);
    for (std::size_t i = 0; i < script.size(); ++i)
        EXPECT_EQ(w.script().ScriptLines[i], script[i]) << "line " << i;
}

// Nothing but the constructor runs before these checks, so they describe the state a user finds
// after the start, without a call of Neuwert.
TEST(ScriptSetUp, Applet29AtStart) {
    TFInter w;
    const AppletState& s = w.state();

    for (const auto& [name, panel] : flaggedPanels(w)) {
        SCOPED_TRACE(name);
        const bool shown = panel == w.ui().P23 || panel == w.ui().P28 || panel == w.ui().P19;
        // The window is not shown here, so isVisible() would be false for each panel. isHidden()
        // tells a panel's own setting, independent of its parents.
        EXPECT_EQ(panel->isHidden(), !shown);
    }
    EXPECT_FALSE(w.ui().P22->isHidden());
    EXPECT_FALSE(w.ui().P30->isHidden());

    EXPECT_EQ(w.ui().P14->caption(), "Quirinel");
    EXPECT_EQ(w.ui().L2->text(), "Anomalie");
    EXPECT_EQ(w.ui().L7->text(), "45°");
    EXPECT_EQ(w.ui().TB1->minimum(), 0);
    EXPECT_EQ(w.ui().TB1->maximum(), 360);
    EXPECT_EQ(w.ui().TB1->tickInterval(), 30);
    EXPECT_EQ(w.ui().TB1->value(), 45);
    // The slider's position and this variable are stored separately and can differ, as when the
    // slider's range cannot hold the script's number, so both are checked.
    EXPECT_EQ(s.Tb1Value, 45);

    EXPECT_EQ(w.ui().CB1->text(), "Leitlinie");
    EXPECT_EQ(w.ui().CB2->text(), "Punkt bewegen");
    EXPECT_EQ(w.ui().CB3->text(), "Ergebnisse");
    EXPECT_FALSE(w.ui().CB1->isChecked());
    EXPECT_FALSE(w.ui().CB2->isChecked());
    EXPECT_TRUE(w.ui().CB3->isChecked());
    EXPECT_EQ(w.ui().P19->height(), 59);
    EXPECT_EQ(w.ui().P29->height(), 140);
    EXPECT_FALSE(w.ui().S14->isHidden());
    EXPECT_FALSE(s.ShowAxes);
    EXPECT_FALSE(s.ShowGrid);
    EXPECT_FALSE(s.ShowFineGrid);
    EXPECT_EQ(w.helpContext(), 309);
    EXPECT_EQ(w.ui().SG1->rowCount(), 6);

    EXPECT_EQ(memoText(w),
              "Quirinel\n \nLage der Punkte A, B und F und der Leitlinie mittels Maus verändern\n"
              "Während der Simulation wird der Punkt A kontinuierlich waagerecht verschoben oder "
              "die Anomalie verändert");
    EXPECT_EQ(w.ui().D1->text(), "Darstellung");
    EXPECT_EQ(w.ui().D2->text(), "Simulation");
    EXPECT_FALSE(s.SimRunning);
    EXPECT_EQ(w.ui().Timer1->interval(), 0);

    EXPECT_EQ(w.ui().PaintBox1->size(), QSize(826, 661));
    // The scale is the shorter side of the paint box over 400, here 661 / 400 = 1.6525. The test
    // compares for exact equality, so the expected value is divided in long double and rounded to
    // double once, at the end.
    EXPECT_EQ(s.ViewScale, static_cast<double>(661.0L / 400.0L));
    EXPECT_EQ(s.Centre, (Point{331, 331}));
    // The numbers fit fixed places of 65 for A and 130 for F1, multiplied by the scale: 65 *
    // 1.6525 = 107.4 gives 107, and 130 * 1.6525 = 214.8 gives 215.
    EXPECT_EQ(s.A(), (Point{107, 331}));
    // B is derived from the other two: a = 331 - 107 = 224 and e = 331 - 215 = 116, so b =
    // sqrt(50176 - 13456) = 191.6, rounded to 192, and 331 - 192 = 139.
    EXPECT_EQ(s.B(), (Point{331, 139}));
    EXPECT_EQ(s.F1(), (Point{215, 331}));
    EXPECT_EQ(w.script().ConfiguredApplet, "29");
    EXPECT_EQ(w.script().CursorIndex, 32); // behind the end marker "[#]"
    EXPECT_FALSE(w.script().Configuring);
    EXPECT_EQ(w.titleList(), QStringList{"Quirinel"});
}

// With the directrix off the scene keeps the three start points as the movable ones.
TEST(ScriptSetUp, ResetClearsThePointTable) {
    TFInter w;
    // StateOf gives a writable reference, which lets the test plant values that no handling of the
    // window has to produce.
    AppletState& s = StateOf(w);
    w.ui().CB1->setChecked(false);
    s.PointCount = 9;
    s.Points[12] = {5, 5};
    s.Points[60] = {7, 7};
    const int before = w.renderCount();
    w.Neuwert();
    // The reset clears the table and rebuilds the figure, yet must draw once, not once for each
    // step.
    EXPECT_EQ(w.renderCount(), before + 1);
    EXPECT_EQ(s.Points[12], (Point{}));
    EXPECT_EQ(s.Points[60], (Point{}));
    EXPECT_EQ(s.PointCount, 3);
}

// Changes two groups of things and calls Neuwert with the applet still configured. What the user
// has set (slider, check boxes, axes, captions, memo) must survive; the points, the simulation and
// the scale must return to their start or be derived afresh.
TEST(ScriptSetUp, SecondNeuwertResetsTheFigureOnly) {
    TFInter w;
    AppletState& s = StateOf(w);
    w.ui().TB1->setValue(120);
    w.ui().CB1->click(); // on
    w.ui().CB3->click(); // off
    w.ksclick();         // the axes on
    s.A() = {10, 20};
    s.Points[6] = {1, 2};
    s.SimRunning = true;
    w.ui().Timer1->setInterval(40);
    w.ui().D2->setText("Stop");
    // This caption and the memo's text serve as markers: a second run of the script would write
    // "Anomalie" and the description over them.
    w.ui().L2->setText("geändert");
    w.ui().M2->setPlainText("anders");
    // Now the width is the shorter side, so the scale becomes 800 / 400 = 2 and the centre (400,
    // 400). The reset has to take the new size into account, not the one from the start.
    w.ui().PaintBox1->resize(800, 1000);

    const int before = w.renderCount();
    w.Neuwert();

    EXPECT_EQ(w.renderCount(), before + 1);
    EXPECT_FALSE(w.script().Configuring);
    EXPECT_EQ(w.ui().TB1->value(), 120);
    EXPECT_EQ(s.Tb1Value, 120);
    EXPECT_TRUE(w.ui().CB1->isChecked());
    EXPECT_FALSE(w.ui().CB3->isChecked());
    EXPECT_TRUE(s.ShowAxes);
    EXPECT_EQ(w.ui().L2->text(), "geändert");
    EXPECT_EQ(memoText(w), "anders");

    EXPECT_FALSE(s.SimRunning);
    EXPECT_EQ(w.ui().Timer1->interval(), 0);
    EXPECT_EQ(w.ui().D2->text(), "Simulation");
    EXPECT_EQ(s.ViewScale, 2.0);
    EXPECT_EQ(s.Centre, (Point{400, 400}));
    // The places 65 and 130 at the scale 2 give 130 for A and 260 for F1. The planted (10, 20)
    // must be gone.
    EXPECT_EQ(s.A(), (Point{130, 400}));
    EXPECT_EQ(s.B(), (Point{400, 169})); // a = 270, e = 140: b = R(sqrt(72900 - 19600)) = 231
    EXPECT_EQ(s.F1(), (Point{260, 400}));
}

TEST(ScriptReading, OutsideTheScriptReadsTheEndMarker) {
    TFInter w;
    w.script().ScriptLines = {"[", "#H", "12"};
    // A cursor outside the lines must stay where it is. Counting on from the end would move the 3,
    // and INT_MAX + 1 would overflow, which is undefined for int.
    const struct {
        int cursor;
        int cursorAfter;
        const char* line;
    } cases[] = {{0, 1, "["}, {2, 3, "12"}, {3, 3, "["}, {-1, -1, "["}, {INT_MAX, INT_MAX, "["}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        w.script().CursorIndex = c.cursor;
        EXPECT_EQ(w.ReadScriptLine(), c.line);
        EXPECT_EQ(w.script().CursorIndex, c.cursorAfter);
    }
    w.script().CursorIndex = 2;
    EXPECT_EQ(w.ReadScriptNumber(), 12);
    // The first read has used up the last line, so this one gets the end marker "[", which is no
    // number and counts as 0.
    EXPECT_EQ(w.ReadScriptNumber(), 0);
}

TEST(ScriptReading, TitleList) {
    TFInter w;
    // The first line is skipped whatever it holds, which is why "eins" is missing when there is no
    // bracket. Titles run up to the next line that opens with a bracket. Of "Alpha" and "alpha"
    // the first is kept, as case does not count, and an empty line becomes a single blank.
    const struct {
        const char* name;
        Lines script;
        QStringList titles;
    } cases[] = {
        {"sorted, duplicates dropped",
         {"[", "beta", "Alpha", "alpha", "", "[29", "x"},
         {" ", "Alpha", "beta"}},
        {"no section head", {"[", "eins"}, {"eins"}},
        {"no bracket at all", {"eins", "zwei"}, {"zwei"}},
        {"empty script", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.script().ScriptLines = c.script;
        w.listeerstellen();
        EXPECT_EQ(w.titleList(), c.titles);
        // The index is 0 for the empty script too, where the list has no entry at that place.
        EXPECT_EQ(w.titleIndex(), 0);
    }
}

// Broken scripts still end the set-up, draw and clear Configuring; a missing section counts as
// an empty one.
TEST(ScriptSetUp, MalformedScripts) {
    // The section "[30" carries flags and a caption that would show if it were taken for that of
    // applet 29. An argument missing at the end is read as "[", which then becomes the caption of
    // CB2. An empty line of the description reaches the memo as a blank, hence "Zeile\n ".
    const struct {
        const char* name;
        Lines script;
        QString memo;
        QString cb2;
    } cases[] = {
        {"missing section head",
         {"[", "Titel", "[30", "11111111111", "#6", "X", "[", "D", "[#]"},
         "",
         ""},
        {"unclosed command part", {"[", "T", "[29", "1", "#6", "Box"}, "", "Box"},
        {"command argument missing", {"[", "T", "[29", "1", "#6"}, "", "["},
        {"unclosed description",
         {"[", "T", "[29", "1", "#6", "Box", "[", "Zeile", ""},
         "Zeile\n ",
         "Box"},
        {"empty script", {}, "", ""},
        {"lone bracket", {"["}, "", ""},
        {"section head last", {"[", "[29"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFInter w;
        // Old text that must vanish even when there is no description. CB2 is emptied for the
        // opposite reason: its caption from the start would otherwise pass for something the
        // broken script had written.
        w.ui().M2->setPlainText("alt");
        w.ui().CB2->setText("");
        w.script().ScriptLines = c.script;
        w.script().ConfiguredApplet.clear();
        const int before = w.renderCount();
        w.Neuwert();
        // Unlike the plain reset, where exactly one drawing is required, this asks just that the
        // window was drawn at all.
        EXPECT_GT(w.renderCount(), before);
        EXPECT_FALSE(w.script().Configuring);
        EXPECT_EQ(w.script().ConfiguredApplet, "29");
        EXPECT_EQ(memoText(w), c.memo);
        EXPECT_EQ(w.ui().CB2->text(), c.cb2);
        EXPECT_TRUE(w.ui().P23->isHidden());
        EXPECT_TRUE(w.ui().P19->isHidden());
    }
}

TEST(ScriptSetUp, PanelFlags) {
    // The first character switches none of the listed panels: it is 0 in the third case, where
    // they are all shown. A character other than 1, such as x, hides its panel, and so does a
    // missing one: with twelve characters instead of thirteen, P15 goes.
    const struct {
        const char* flags;
        const char* shown; // names of the panels shown
    } cases[] = {
        {"11000101001", "P23 P28 P19"},
        {"1x1x1x1x1x1x1", "P24 P21 P29 P27 P15 P19"},
        {"0111111111111", "P23 P24 P21 P20 P28 P29 P27 P25 P13 P15 P19"},
        {"011111111111", "P23 P24 P21 P20 P28 P29 P27 P25 P13 P19"},
        {"", ""},
    };
    // One window serves all cases, so each flag string must also hide what the one before it has
    // shown; the empty one at the end hides the lot.
    TFInter w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        runSection(w, {c.flags, "["});
        const QStringList shown = QString(c.shown).split(' ', Qt::SkipEmptyParts);
        for (const auto& [name, panel] : flaggedPanels(w)) {
            SCOPED_TRACE(name);
            EXPECT_EQ(panel->isHidden(), !shown.contains(name));
        }
    }
}

TEST(ScriptCommands, TrackbarSetUps) {
    TFInter w;
    // The arguments of #1, #2 and #15 come as maximum, minimum, tick frequency, position and
    // caption; #4 takes a number of rows before them. The second #1 works on the range 200 to 360
    // that the first one left.
    runSection(w,
               {"0",  "#1",   "360",    "200", "30", "250", "Erst", "#1",   "100", "0",    "10",
                "50", "Dann", "#2",     "10",  "50", "1",   "20",   "Zwei", "#15", "180",  "-180",
                "15", "-90",  "Winkel", "#4",  "3",  "99",  "0",    "9",    "12",  "Vier", "["});
    const AppletState& s = w.state();

    // A maximum below the old minimum is accepted because the minimum goes to 0 first.
    EXPECT_EQ(w.ui().TB1->minimum(), 0);
    EXPECT_EQ(w.ui().TB1->maximum(), 100);
    EXPECT_EQ(w.ui().TB1->tickInterval(), 10);
    EXPECT_EQ(w.ui().TB1->value(), 50);
    EXPECT_EQ(s.Tb1Value, 50);
    EXPECT_EQ(w.ui().L7->text(), "50");
    EXPECT_EQ(w.ui().L2->text(), "Dann");

    // A minimum above the maximum leaves an empty range; the value variable keeps the script's.
    EXPECT_EQ(w.ui().TB2->minimum(), 50);
    EXPECT_EQ(w.ui().TB2->maximum(), 50);
    EXPECT_EQ(w.ui().TB2->value(), 50);
    EXPECT_EQ(w.script().Tb2Value, 20);
    EXPECT_EQ(w.ui().L8->text(), "20");
    EXPECT_EQ(w.ui().L3->text(), "Zwei");

    EXPECT_EQ(w.ui().TB8->minimum(), -180);
    EXPECT_EQ(w.ui().TB8->maximum(), 180);
    EXPECT_EQ(w.ui().TB8->value(), -90);
    EXPECT_EQ(w.script().Tb8Value, -90);
    // The read-out of #15 carries a degree sign, while #1, #2 and #4 write the bare number.
    EXPECT_EQ(w.ui().tb8y->text(), "-90°");
    EXPECT_EQ(w.ui().tb8x->text(), "Winkel");

    // Three rows of 48 pixels each.
    EXPECT_EQ(w.ui().P20->height(), 144);
    EXPECT_FALSE(w.ui().TB6->isHidden());
    EXPECT_EQ(w.ui().TB4->maximum(), 99);
    EXPECT_EQ(w.script().Tb4Value, 12);
    EXPECT_EQ(w.ui().L12->text(), "12");
    EXPECT_EQ(w.ui().L11->text(), "Vier");

    // One row: 48 x 1 pixels, and TB6 hidden again after the three rows above.
    runSection(w, {"0", "#4", "1", "50", "0", "5", "7", "Eine", "["});
    EXPECT_EQ(w.ui().P20->height(), 48);
    EXPECT_TRUE(w.ui().TB6->isHidden());
    EXPECT_EQ(w.script().Tb4Value, 7);
    EXPECT_EQ(w.ui().L11->text(), "Eine");
}

// Trackbar bounds stay within +-1e9 and a fine frequency over a wide range is coarsened to at
// most 1000 marks: the style draws each mark on its own and loops forever on a range that
// reaches the top of int.
TEST(ScriptCommands, TrackbarsStayPaintable) {
    // The limit of 1000 marks sets the interval. A range of 1000 in steps of 1 stays, while 1001
    // needs 1001 / 1000 rounded up, so 2. The widest range, from -1e9 to 1e9, spans 2e9, which
    // still fits in an int, and gives 2e9 / 1000 = 2000000. A frequency of 0 is left as it is.
    const struct {
        const char* maximum;
        const char* minimum;
        const char* frequency;
        int max;
        int min;
        int interval;
    } cases[] = {
        {"360", "0", "30", 360, 0, 30},
        {"360", "0", "0", 360, 0, 0},
        {"1000", "0", "1", 1000, 0, 1},
        {"1001", "0", "1", 1001, 0, 2},
        {"100000", "0", "500", 100000, 0, 500},
        {"2147483646", "0", "5", 1000000000, 0, 1000000},
        {"2147483647", "-2147483648", "-7", 1000000000, -1000000000, 2000000},
        {"10", "5", "2147483647", 10, 5, 1000000000},
    };
    TFInter w;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.maximum) + " " + c.minimum + " " + c.frequency);
        runSection(w, {"01", "#1", c.maximum, c.minimum, c.frequency, "7", "x", "["});
        EXPECT_EQ(w.ui().TB1->maximum(), c.max);
        EXPECT_EQ(w.ui().TB1->minimum(), c.min);
        EXPECT_EQ(w.ui().TB1->tickInterval(), c.interval);
        // The position 7 lies inside each of the ranges above, so clamping the bounds must not
        // touch it.
        EXPECT_EQ(w.state().Tb1Value, 7);
        // grab() paints the slider into a pixmap, so the style's loop over the marks really runs.
        // An interval too fine would show up here as a test that does not end.
        EXPECT_FALSE(w.ui().TB1->grab().isNull());
    }
}

// Every command with text or number arguments, one script each.
TEST(ScriptCommands, CaptionsAndSizes) {
    TFInter w;
    // The commands stand one behind the other in a single section. One that read a line too many
    // or too few would shift the arguments of those after it, and the captions below would no
    // longer match.
    runSection(w, {"0",   "#RX", "70",  "a",   "b",   "c",   "d",  "e",    "#R6", "f",  "#13",
                   "77",  "L4",  "E1",  "L5",  "E2",  "L19", "E3", "#14",  "L13", "E4", "#12S",
                   "x18", "#8",  "c4",  "#8b", "c5",  "#8c", "c6", "#11",  "Los", "63", "#L5",
                   "l15", "#L4", "l12", "#L3", "l10", "#L2", "l8", "#L22", "0",   "1",  "2",
                   "3",   "4",   "5",   "6",   "7",   "8",   "["});
    EXPECT_EQ(w.ui().P13->height(), 70);
    EXPECT_EQ(w.ui().r1->text() + w.ui().R2->text() + w.ui().R3->text() + w.ui().R4->text() +
                  w.ui().R5->text(),
              "abcde");
    EXPECT_EQ(w.ui().R6->text(), "f");
    EXPECT_EQ(w.ui().P25->height(), 77);
    // The edit fields differ in left edge and width but share the right edge: 48 + 116 = 164 and
    // 64 + 100 = 164.
    EXPECT_EQ(w.ui().E1->geometry().left(), 48);
    EXPECT_EQ(w.ui().E1->width(), 116);
    EXPECT_EQ(w.ui().E2->geometry().left(), 64);
    EXPECT_EQ(w.ui().E2->width(), 100);
    EXPECT_EQ(w.ui().E3->geometry().left(), 64);
    EXPECT_EQ(w.ui().E3->width(), 100);
    EXPECT_EQ(w.ui().L4->text() + w.ui().E1->text() + w.ui().L5->text() + w.ui().E2->text() +
                  w.ui().L19->text() + w.ui().E3->text() + w.ui().L13->text() + w.ui().E4->text(),
              "L4E1L5E2L19E3L13E4");
    EXPECT_EQ(w.ui().L18->text(), "x18");
    EXPECT_EQ(w.ui().CB4->text() + w.ui().CB5->text() + w.ui().CB6->text(), "c4c5c6");
    EXPECT_EQ(w.ui().D1->text(), "Los");
    EXPECT_EQ(w.ui().D1->geometry().left(), 100);
    EXPECT_EQ(w.ui().D1->width(), 63);
    EXPECT_EQ(w.ui().L15->text() + w.ui().L12->text() + w.ui().L10->text() + w.ui().L8->text(),
              "l15l12l10l8");
    for (int column = 0; column < 9; ++column) {
        const QTableWidgetItem* cell = w.ui().SG1->item(0, column);
        // item() returns null for a cell that was never filled, so the check has to be fatal
        // before the text is read.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), QString::number(column));
    }

    runSection(w, {"0", "#R", "p", "q", "r", "s", "t", "#1S", "5", "#L6", "l18", "["});
    // #R takes five captions but no height and sets 90 itself, where #RX read its height from the
    // script.
    EXPECT_EQ(w.ui().P13->height(), 90);
    EXPECT_EQ(w.ui().r1->text() + w.ui().R5->text(), "pt");
    // #L6 writes to the same label as #12S, so "x18" from the section before must be replaced.
    EXPECT_EQ(w.ui().L18->text(), "l18");
}

TEST(ScriptCommands, SwitchesAndFlags) {
    // Commands must match to the letter: "#c3" in lower case and "#C3 " with a trailing blank do
    // nothing. "#C4" ticks CB4 and CB5, "#C4a" just CB4. "#U", "#D10" and "#D16" leave no trace
    // here, as there is nothing set that they could switch off.
    const struct {
        const char* command;
        const char* expected; // the state after the command, from a cleared start
    } cases[] = {
        {"#G", "grid"},  {"#M", "fine"},       {"#C1", "cb1"},      {"#C2", "cb2"}, {"#C3", "cb3"},
        {"#C4a", "cb4"}, {"#C4", "cb4 cb5"},   {"#C5", "cb5"},      {"#C6", "cb6"}, {"#R1", "r1"},
        {"#R2", "R2"},   {"#L21b", "cb7 P18"}, {"#Sa", "S14 axes"}, {"#Sb", "S14"}, {"#U", ""},
        {"#D10", ""},    {"#D16", ""},         {"#c3", ""},         {"#C3 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TFInter w; // a checked radio button cannot be unchecked, so each case starts afresh
        // The layers come from the script's settings alone.
        const AppletState& s = w.state();
        for (QCheckBox* box :
             {w.ui().CB1, w.ui().CB2, w.ui().CB3, w.ui().CB4, w.ui().CB5, w.ui().CB6, w.ui().CB7})
            if (box->isChecked()) box->click(); // through the handler, which tells the session
        // P18 and S14 are hidden by hand, as the start leaves S14 shown and it would turn up in
        // the result of each case.
        w.ui().P18->setVisible(false);
        w.ui().S14->setVisible(false);
        runSection(w, {"0", c.command, "["});

        QStringList state;
        if (s.ShowGrid) state << "grid";
        if (s.ShowFineGrid) state << "fine";
        const std::pair<const char*, QAbstractButton*> buttons[] = {
            {"cb1", w.ui().CB1}, {"cb2", w.ui().CB2}, {"cb3", w.ui().CB3},
            {"cb4", w.ui().CB4}, {"cb5", w.ui().CB5}, {"cb6", w.ui().CB6},
            {"r1", w.ui().r1},   {"R2", w.ui().R2},   {"cb7", w.ui().CB7}};
        for (const auto& [name, button] : buttons)
            if (button->isChecked()) state << name;
        if (!w.ui().P18->isHidden()) state << "P18";
        if (!w.ui().S14->isHidden()) state << "S14";
        if (s.ShowAxes) state << "axes";
        EXPECT_EQ(state.join(' '), c.expected);
    }

    // The fine grid switches the grid off as its button does, and the grid the fine grid.
    for (const auto& [first, second] : {std::pair{"#G", "#M"}, std::pair{"#M", "#G"}}) {
        SCOPED_TRACE(std::string(first) + " " + second);
        TFInter w;
        runSection(w, {"0", first, second, "["});
        EXPECT_EQ(w.state().ShowGrid, std::string(second) == "#G");
        EXPECT_EQ(w.state().ShowFineGrid, std::string(second) == "#M");
    }

    // Switching off, each from a set start.
    TFInter w;
    // The order matters: each check box is ticked before the command that clears it, and "#L21b"
    // shows P18 before "#L21a" hides it. Turned round, the pairs would end switched on. The 17 is
    // the argument of "#H".
    runSection(w, {"0", "#G", "#U", "#C1", "#C1a", "#C2", "#C2a", "#C4a", "#C4b", "#L21b", "#L21a",
                   "#M", "#D16", "#G", "#D10", "#H", "17", "["});
    EXPECT_FALSE(w.state().ShowGrid);
    EXPECT_FALSE(w.state().ShowFineGrid);
    EXPECT_FALSE(w.ui().CB1->isChecked() || w.ui().CB2->isChecked() || w.ui().CB4->isChecked());
    EXPECT_FALSE(w.ui().CB7->isChecked());
    EXPECT_TRUE(w.ui().P18->isHidden());
    EXPECT_TRUE(w.ui().S10->isHidden());
    EXPECT_TRUE(w.ui().S16->isHidden());
    EXPECT_EQ(w.helpContext(), 17);
}

// A number argument replaces the current line; the comparisons later in the same pass see it.
TEST(ScriptCommands, CurrentLineAfterArguments) {
    // Take the second case: #1 reads "#6" as its position and "T" as its caption. The current line
    // is then "#6", so the later comparison with #6 matches and "Box" goes to CB2. With "#5"
    // behind "#1S" nothing happens, because the comparison with #5 is already over in that pass.
    const struct {
        const char* name;
        Lines section;
        const char* captions; // of CB1, CB2 and CB3, separated by "|"
    } cases[] = {
        {"text arguments are consumed",
         {"0", "#1", "360", "0", "30", "45", "#6", "Box", "["},
         "||"},
        {"the position of #1 is the current line after it",
         {"0", "#1", "360", "0", "30", "#6", "T", "Box", "["},
         "|Box|"},
        {"a number argument naming a later command runs it",
         {"0", "#1S", "#6", "Box", "["},
         "|Box|"},
        {"a number argument naming an earlier command does not",
         {"0", "#1S", "#5", "Cap", "7", "["},
         "||"},
        {"#5's number argument naming #6 runs it",
         {"0", "#5", "Cap", "#6", "Box", "["},
         "Cap|Box|"},
        {"a text argument naming a later command does not run it", {"0", "#6", "#7", "["}, "|#7|"},
        {"a number argument of [ ends the command part",
         {"0", "#H", "[", "#6", "Box", "[", "D", "[#]"},
         "||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFInter w;
        // The start has written applet 29's captions into these boxes. They are emptied so that a
        // caption found afterwards can come from the section alone.
        for (QCheckBox* box : {w.ui().CB1, w.ui().CB2, w.ui().CB3}) box->setText("");
        runSection(w, c.section);
        EXPECT_EQ(w.ui().CB1->text() + "|" + w.ui().CB2->text() + "|" + w.ui().CB3->text(),
                  c.captions);
        EXPECT_FALSE(w.script().Configuring);
    }
}

// Sizes from the script stay within what a widget can take, whatever the numbers.
TEST(ScriptCommands, ExtremeNumbers) {
    // Sizes are held between 0 and 32767. The largest row count times 48 would not fit in an int,
    // so it must not be multiplied out in one. "$7FFFFFFF" is read as hexadecimal 2147483647,
    // while "99999999999" is beyond 32 bits and "12.5" is no integer, so both count as 0.
    const struct {
        const char* name;
        Lines section;
        // In these three fields -1 means that the case does not check the size, which is possible
        // because an expected size is never negative.
        int p20;
        int p29;
        int d1Width;
    } cases[] = {
        {"largest row count",
         {"0", "#4", "2147483647", "1", "0", "1", "1", "x", "["},
         32767,
         -1,
         -1},
        {"negative row count", {"0", "#4", "-2147483648", "1", "0", "1", "1", "x", "["}, 0, -1, -1},
        {"hexadecimal height", {"0", "#9", "$7FFFFFFF", "["}, -1, 32767, -1},
        {"negative height", {"0", "#9", "-5", "["}, -1, 0, -1},
        {"out-of-range number", {"0", "#9", "99999999999", "["}, -1, 0, -1},
        {"not an integer", {"0", "#9", "12.5", "["}, -1, 0, -1},
        {"negative width", {"0", "#11", "D", "-2147483648", "["}, -1, -1, 0},
        {"huge width", {"0", "#11", "D", "2147483647", "["}, -1, -1, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFInter w;
        runSection(w, c.section);
        EXPECT_FALSE(w.script().Configuring);
        if (c.p20 >= 0) {
            EXPECT_EQ(w.ui().P20->height(), c.p20);
        }
        if (c.p29 >= 0) {
            EXPECT_EQ(w.ui().P29->height(), c.p29);
        }
        if (c.d1Width >= 0) {
            EXPECT_EQ(w.ui().D1->width(), c.d1Width);
            // The button keeps its right edge at 163 and moves its left one: width 0 puts it at
            // 163, and 32767 at -32604.
            EXPECT_EQ(w.ui().D1->geometry().left(), 163 - c.d1Width);
        }
    }
}
