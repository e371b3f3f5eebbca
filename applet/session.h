// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/task_rules.h"
#include "core/drag.h"
#include "core/family_view.h"
#include "core/figure.h"
#include "core/figure_text.h"
#include "core/frame.h"
#include "core/history.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/task.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a verb of the session changed, so that a face redraws and announces only then.
namespace Changed {
enum : unsigned {
    None = 0,
    Picture = 1u << 0,     // the drawing list was recorded anew
    Readouts = 1u << 1,    // the kind of the curve or a read-out line differs
    Selection = 1u << 2,   // another handle is selected
    Cursor = 1u << 3,      // the pointer came over a handle or left it
    Controls = 1u << 4,    // a value or switch the controls show, or the simulation's flag
    Description = 1u << 5, // the drawing's description text differs
    Marks = 1u << 6,       // the keyboard's marks were shown or hidden
    Task = 1u << 7,        // the task's state or text changed
};
}
using Changes = unsigned;

// The kind of pointer pressed on the drawing: a finger covers what it presses.
enum class Pointer { Mouse, Touch, Pen };

// A key as the drawing takes it. An arrow, Tab or Escape held with Ctrl, Alt or Meta is Other;
// Shift, Ctrl, Alt, AltGr or Meta pressed on its own is Modifier.
enum class Key { Left, Right, Up, Down, Tab, Escape, Modifier, Other };

// How the focus came to the drawing: by Tab, by Shift+Tab, by a press on it, or back to it
// when its window was activated again, a menu closed or the face gave it.
enum class FocusIn { Forward, Backward, Pointer, Returned };
// How the focus left the drawing: by Tab or Shift+Tab past its handles, or any other way.
enum class FocusOut { Tab, Other };

// How an exported picture looks: as on the screen (in the projector's style while it is switched
// on), or the print version for worksheets (drawing/style.h).
enum class PictureLook { Screen, Print };

// The German name of handle k (PointA, PointB, PointF1, PointHandle); empty for any other k.
std::string HandleNameText(int k);

// The kind of the curve and the read-out lines without their padding, one a line, then the lines
// of the check while it is switched on and the equation while it is shown; UTF-8.
std::string DescriptionText(const DerivedFigure& figure, bool equationShown = false);
// The same for the form by focus and directrix: its read-out lines (the kind first), the check
// while it is switched on, the equations while they are shown, and what stands in for P where
// the angle has no point.
std::string FamilyDescriptionText(const FamilyFigure& figure, bool equationShown, bool probeShown);

// One applet: its state, switches, sizes and simulation settings, the history of the learner's
// steps, the drag and the key run under way, the derived figure, the picture as a drawing list
// and the description for screen readers. Every edition's face turns its events into these
// verbs and shows what they report. Positions are paint-box pixels; times are milliseconds of
// any clock that only goes forward.
class Session {
public:
    // Least time between two descriptions handed to screen readers while the simulation runs.
    static constexpr std::int64_t AnnounceIntervalMs = 500;

    explicit Session(const AppletSettings& settings);
    // The applet of the carried script.
    Session();
    // With the face's own reader of goals and learning path (the built-in ones otherwise).
    Session(const AppletSettings& settings, const TaskRules& rules);

    const AppletSettings& settings() const { return settings_; }
    const AppletState& state() const { return state_; }
    const DrawArea& area() const { return area_; }
    const DerivedFigure& figure() const { return figure_; }
    const DrawList& picture() const { return picture_; }
    const std::string& description() const { return description_; }
    bool switchOn(Switch which) const;
    const PictureSwitches& switches() const { return switches_; }
    int delay() const { return delay_; }
    int selected() const { return selected_; }
    bool hovering() const { return hover_; }
    const FigureHistory& history() const { return history_; }

    // The start: the settings' values, then Neuwert at the area.
    Changes start(const DrawArea& area);
    // The set-up of an applet script: its settings become the session's, the anomaly, the step
    // and the delay take their start values and the switches the script's, the grids each
    // switching the other off as setSwitch does; draws.
    Changes setUp(const AppletSettings& settings);
    // Neuwert: stops the simulation, ends a drag and the key run, sets the figure up for the
    // area's paint box and draws. After the first set-up the new one is a step of the history,
    // whose figures keep their offsets from O, so that undo brings back the figure of before.
    // Sizes below 0 count as 0.
    Changes neuwert(const DrawArea& area);
    // A new size of the drawing area (a maximise or restore) does what Neuwert does, but keeps
    // the learner's figure: only the set-up figure (and before the first set-up, none) is set
    // up anew for the new size; any other keeps its offsets from O and its anomaly, and a
    // handle that no longer lies on the paint box is brought onto it (KeepFigure), as one step
    // of the history. A drag under way ends as at its release.
    Changes resize(const DrawArea& area);
    // The sizes without a new set-up, for a face whose outer height changed.
    void setArea(const DrawArea& area);

    // A press, which gives the drawing the focus and hides the keyboard's marks: the last 9 x 9
    // box hit, and for a finger also the nearest of O and the grab points within touchRadius
    // pixels (the face's measure of a finger) when no box is hit; the grabbed handle stays
    // where it was under the pointer. Only the primary button drags, and a drag of a keyboard
    // handle selects it; a primary press on nothing redraws and leaves the selection as it
    // was. grabbed() tells the candidate.
    Changes press(int x, int y, bool primary, Pointer kind = Pointer::Mouse, int touchRadius = 0);
    std::optional<int> grabbed() const { return grabbed_; }
    // Drags the grabbed candidate, or reports whether the pointer came over a handle or left it.
    Changes move(int x, int y);
    // Ends a drag; a drag that changed A, B or F1 is one step of the history.
    Changes release();
    // The platform took the pointer away (a gesture of its own, a lost capture): the drag ends
    // as at a release, keeping what the learner saw.
    Changes pointerCancel();
    // Escape: ends a drag and puts the figure back as it was at its press.
    Changes cancel();
    // A whole drag of handle k to paint-box (x, y), from its press to its release, without the
    // press's hit test: for faces that name the handle, like the command line.
    Changes drag(int k, int x, int y);

    // A key pressed while the drawing has the focus. Tab and Shift+Tab go through the handles
    // and are not taken past the last (first) one, so that the focus moves on; an arrow moves
    // the selected handle by KeyStepPixels, with Shift by ShiftKeyStepPixels, as one run of
    // steps, and is taken also when nothing moves; Escape during a drag cancels it; a modifier
    // on its own does nothing, any other key ends the run. Tab and the arrows show the marks.
    struct KeyResult {
        Changes changes = Changed::None;
        bool taken = false; // the face keeps the platform's own use of the key from it
    };
    KeyResult key(Key which, bool shift);
    // The focus came: Tab selects the first handle, Shift+Tab the last, and both show the
    // keyboard's marks; a press hides them; coming back leaves selection and marks as they were.
    Changes focusIn(FocusIn how);
    // The focus left: the run of key steps ends, the marks are hidden, and leaving by Tab also
    // drops the selection; leaving any other way keeps it for the focus's return.
    Changes focusOut(FocusOut how);
    // The keyboard's marks (the ring about the selected handle, which the picture carries, and
    // the face's frame) show: the drawing has the focus and the keyboard was used on it since
    // the last press.
    bool marksShown() const { return focused_ && marks_; }

    // The keyboard's handle: 0 for none; a handle the figure no longer offers is dropped at the
    // next rendering.
    Changes select(int k);
    // The handle Tab (or Shift+Tab) selects after the selected one: the first (last) one when
    // none is, 0 past the end, where the focus moves on.
    int nextHandle(bool backward) const;
    // A key step of the selected handle through the drag rule, within the run under way; not
    // during a drag.
    Changes keyStep(int dx, int dy);
    // Anything but an arrow key ends the run of key steps.
    void endRun();

    // Undo, redo and reset leave a drag under way alone. Undo and redo put back the figure with
    // its anomaly. Reset sets the figure up again at the current size, keeping the anomaly and the
    // switches, as one step of the history; in the form by focus and directrix it gives ε, p, the
    // place and the zoom their start values, keeping the form.
    Changes undo();
    Changes redo();
    Changes reset();

    // The values are kept within their ranges.
    Changes setAnomaly(int degrees);
    Changes setStep(int step);
    Changes setDelay(int ms);
    Changes setSwitch(Switch which, bool on);
    Changes setRunning(bool on);
    // The direction the cone is seen from (the figure text's blick), in whole degrees: the
    // azimuth within 0 to 359, the elevation within ±85. The session draws no cone; a face
    // that shows it records it with this direction.
    ViewDirection view() const { return view_; }
    Changes setView(ViewDirection v);

    // One simulation step without drawing (a face may draw once per frame of its screen): the
    // anomaly steps in "Punkt bewegen" mode, else A does; a run of point-mode steps is one
    // step of the history, and during a drag the drag's.
    Changes step();
    // One tick of the timer: the step, then one rendering.
    Changes tick();
    // Derives the figure, records the picture and drops a selection the figure no longer has.
    Changes render();

    // Sets the figure: the points at its offsets from O (without offsets as the area sets them
    // up), the anomaly, the switches and the simulation's settings, each kept within its range;
    // ends the key run and stops the simulation. A drag under way ends first as at a release,
    // so that undo brings back the figure as dragged. A change of A, B, F1 or the anomaly is one
    // step of the history.
    Changes setFigure(const FigureValues& f);
    // Reads a figure text, a file's text or a link (figure_text.h) and sets its figure; a text
    // the reader refuses changes nothing and gives its message.
    struct Opening {
        Changes changes = Changed::None;
        std::string error;                // empty when the figure was set
        std::vector<std::string> notices; // keys passed over
    };
    Opening openFigure(std::string_view text);
    // The figure as its text (figure_text.h): offsets, anomaly, switches and simulation
    // settings, the same at every size.
    std::string figureText() const;
    // The picture to export in the look asked for, carrying the figure text that files keep
    // beside it (core/figure_file.h).
    DrawList exportPicture(PictureLook look) const;

    // The form of the figure: by its centre O (the start) or by its focus F and directrix L.
    bool familyForm() const { return family_.has_value(); }
    const std::optional<FocusDirectrix>& family() const { return family_; }
    const FamilyPlace& familyPlace() const { return familyPlace_; }
    const FamilyView& familyView() const { return familyView_; }
    const FamilyFigure& familyFigure() const { return familyFigure_; }
    // The note of the last switch back to the centre form when it could not keep the curve.
    const std::string& formNote() const { return formNote_; }
    // Switches the form keeping the curve where it can: from the centre form the same ellipse
    // or hyperbola with F = F1 and the same ε and p; back the same curve, or for the parabola
    // the nearest ellipse the drawing holds, with a note. One step of the history; stops the
    // simulation and ends a drag as at its release.
    Changes setForm(bool byFocusAndDirectrix);
    // ε and p of the form by focus and directrix, kept within their ranges; one step of the
    // history. Nothing in the centre form.
    Changes setFamily(FocusDirectrix f);
    // ε changed as by the slider: the near vertex S stays where it is; changes in a row, with
    // no other step between, are one step of the history.
    Changes setEps(double eps);
    // The zoom of the form by focus and directrix: by a factor about F ("+", "−", the wheel, a
    // pinch), or "Einpassen", which fits F, S and L into the paint box.
    Changes zoomBy(double factor);
    Changes fitView();

    // The description to hand to screen readers now, if any: whenever it differs from the one
    // handed out last, but while the simulation runs at most once per AnnounceIntervalMs, so
    // that the state when it stops is the one left pending.
    std::optional<std::string> announcement(std::int64_t nowMs);

    // ---- Tasks ----
    // A figure text with a prompt and a goal opens a task (openFigure); another figure text
    // closes it. After every change the learner makes (the end of a drag, a key step, values set,
    // the anomaly, undo, redo, reset, the simulation's stop), never during a drag and never by
    // opening, the goal is checked on the unrounded figure; the first time every condition
    // holds, the task is solved and stays so, and that verb reports Changed::Task (once per
    // solve) and the next announcement starts with "Geschafft!" and what was reached.
    enum class TaskState { None, Open, Solved };
    TaskState taskState() const;
    // The open task's prompt, its goal in words ("Ziel: ε = 0,5"), what was reached once it is
    // solved ("ε = 0,500"), its solution (learning path only); empty without a task.
    std::string taskPrompt() const;
    std::string taskGoalWords() const;
    std::string taskReached() const;
    std::string taskSolution() const;
    // Whether values may be typed in: always without a task, else unless eingabe=0.
    bool taskInputAllowed() const;
    // True once, when asked first after the verb that solved the task.
    bool takeJustSolved();
    // The task's start figure again, the task open again.
    Changes restartTask();
    Changes closeTask();
    // Opens task i of the learning path; its index, -1 when the open task is none of them.
    Changes openPathTask(int i);
    int pathIndex() const;
    // The current figure as a task's figure text, or an empty text and the reader's German
    // sentence in `error`.
    std::string composeTask(std::string_view prompt, std::string_view goal,
                            std::string_view tolerance, bool input, std::string* error) const;
    // What a composed task text (composeTask's) asks, and whether the current figure meets it
    // already: "Ziel: a = 4,88" and a line "Die Ausgangsfigur erfüllt das Ziel noch nicht (a =
    // 5,00)."; the reader's sentence for a text that is no task.
    std::string composedTaskNote(std::string_view text) const;
    // Checks the goal now; what it reports is Changed::Task when the task became solved.
    Changes checkTask();

private:
    friend struct SessionTestAccess; // tests/support/state_access.h
    // The canvas pixel of the ring about the selected handle while the marks show.
    std::optional<Point> ring() const;
    // Carries out `change` (which renders, if at all, after its last change of focus, marks or
    // selection), then records the picture anew when the ring moved without it, and tells
    // whether the marks were shown or hidden.
    template <class Change> Changes withMarks(Change change);
    // Neuwert at a new size, setting the figure up or keeping it.
    Changes newSize(const DrawArea& area, bool setUpFigure);
    // The figure as the history keeps it.
    StepFigure stepFigure() const;
    // One step of the history from `before` to now, when it changed A, B, F1 or the anomaly.
    void record(const StepFigure& before);
    Changes putBack(const StepFigure& figure);
    // The switches where the state and the picture read them.
    void showSwitches();

    AppletSettings settings_;
    AppletState state_;
    SwitchSet on_;
    PictureSwitches switches_; // as the picture reads on_
    int delay_ = 1;
    DrawArea area_;
    DerivedFigure figure_;
    DrawList picture_; // its memory is kept for the next picture
    std::string description_;
    std::string announced_;
    std::optional<std::int64_t> announcedAt_;
    FigureHistory history_;
    std::optional<FigurePoints> dragStart_; // the figure at the press of the drag under way
    std::optional<int> grabbed_;
    Point grabOffset_; // added to the pointer while a handle grabbed by the touch radius moves
    KeyRun run_;
    int selected_ = 0;
    bool focused_ = false; // the drawing has the focus
    bool marks_ = false;   // the keyboard was used on the drawing since the last press
    bool hover_ = false;
    bool setUp_ = false; // a figure was set up, so that the next set-up is a step of the history
    std::optional<FocusDirectrix> family_; // the form by focus and directrix while chosen
    FamilyPlace familyPlace_;
    double familyZoom_ = 1.0;
    FamilyView familyView_;
    FamilyFigure familyFigure_;
    bool familyRising_ = true; // the simulation's sweep of ε
    std::string formNote_;
    ViewDirection view_;
    // The drag of S or L under way in the form by focus and directrix, with ε and p at its press.
    enum class FamilyHandle { None, Vertex, Directrix };
    FamilyHandle familyGrab_ = FamilyHandle::None;
    std::optional<FocusDirectrix> familyDragStart_;
    Changes renderFamily();
    // The view of the form: F at its place (where F1 was, when the figure came from the centre
    // form), on its side, at the zoom.
    FamilyView placedFamilyView() const;
    Changes applyFigure(const FigureValues& f);
    struct OpenTask {
        TaskText text;
        Goal goal;
        std::optional<double> tolerance;
        FigureValues start;
        int path = -1;
        bool solved = false;
        std::string reached;
    };
    std::optional<OpenTask> task_;
    TaskRules rules_;
    bool justSolved_ = false;
    std::string solvedNote_; // "Geschafft! ..." for the next announcement
};
