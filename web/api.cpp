// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The module's C interface for the page's script: one applet session (applet/session.h) per
// module instance; the page turns its events into these calls and shows what they report.
//
// Numbers come in as JavaScript numbers (doubles) and are made whole here: NaN reads as 0,
// fractions are cut toward minus infinity (the pixel under the pointer), and values beyond
// +-1e9 take that bound, so no input of the page can overflow a coordinate. Every verb gives
// the session's Changes bits: 1 picture, 2 read-outs, 4 selection, 8 cursor, 16 controls,
// 32 description, 64 the keyboard's marks, 128 the task's state or text.
//
//   qn_setting(i)                  the settings of the applet script, i = 0..8: anomaly
//                                  minimum, maximum, start; step minimum, maximum, start; delay
//                                  minimum, maximum, start (ms); 0 beyond
//   qn_start(w, h, pageH)          set-up for a drawing area of w x h CSS pixels; draws
//   qn_press(x, y, button, kind, r)  press at canvas (x, y); button 0 is the primary one; kind 0
//                                  mouse, 1 touch, 2 pen; r a finger's grab radius in canvas
//                                  pixels, which the session applies to touch alone
//   qn_move(x, y)                  drags, or tells the pointer came over a handle or left it
//   qn_release()                   the pointer's button up
//   qn_pointer_cancel()            the browser took the pointer away
//   qn_dragging(), qn_hovering()   a drag runs; the pointer is over a handle
//   qn_key(key, shift)             a key to the canvas: 0 Left, 1 Right, 2 Up, 3 Down, 4 Tab,
//                                  5 Escape, 6 a modifier on its own, 7 any other (also an
//                                  arrow, Tab or Escape with Ctrl, Alt or Meta); plus 256 when
//                                  the key was taken, so that the page keeps the browser's
//                                  default from it (a Tab not taken moves the focus on)
//   qn_focus_in(how)               the canvas got the focus: 0 by Tab, 1 by Shift+Tab, 2 by a
//                                  press, 3 back to it (the page shown again, a script)
//   qn_focus_out(byTab)            the canvas lost the focus, by Tab (1) or otherwise (0)
//   qn_marks()                     the keyboard's marks show (the page draws the frame; the
//                                  ring is in the picture)
//   qn_undo(), qn_redo(), qn_reset()  "Rückgängig", "Wiederherstellen", "Zurücksetzen"
//   qn_tick()                      one simulation step and its picture, as the desktop's timer
//   qn_step_only()                 one simulation step without the picture; qn_render() later
//   qn_render()                    derives the figure and records the picture
//   qn_set_anomaly(v)
//   qn_anomaly(), qn_step(), qn_delay()  the values as the applet keeps them
//   qn_set_step(n), qn_set_delay(ms)     kept within their ranges
//   qn_set_running(on), qn_running()  the simulation's flag (the page owns the timer)
//   qn_switch_count()              the switches, numbered 0.. as in core/figure_keys.h
//   qn_switch_control(i)           the id of the page's control of switch i, UTF-8; empty where
//                                  the page has none
//   qn_switch_keys(i)              the key that toggles switch i in every face, in the portable
//                                  form of the key table ("Ctrl+Shift+B"), UTF-8; empty for none
//   qn_set_switch(i, on), qn_switch(i)  switch i; draws
//   qn_selected()                  the keyboard's handle, 0 for none
//   qn_handle_name(k)              the German name of handle k, UTF-8
//   qn_key_handle_count(), qn_key_handle(i)  the handles Tab selects, in order (for the
//                                  page's tests and benchmark)
//   qn_handle_x(k), qn_handle_y(k) canvas position of handle k (0 is O)
//   qn_readout(i)                  read-out line i (0..7), UTF-8, NUL-terminated
//   qn_shown_line_count(), qn_shown_line(i)  the lines the picture shows as text now: the
//                                  read-outs while "Ergebnisse" is on, then the check's lines
//                                  while "Probe" is on; UTF-8
//   qn_readout(i)                  read-out line i (0..7), UTF-8, NUL-terminated; in the form
//                                  by focus and directrix its lines, the kind first
//   qn_set_form(on), qn_form()     the form: 1 by focus and directrix, 0 by the centre O
//   qn_eps(), qn_set_eps(v), qn_eps_maximum()  ε of the form by focus and directrix, set as
//                                  by its slider (S stays), and the slider's top; 0 and nothing
//                                  in the centre form
//   qn_zoom_by(factor), qn_zoom_steps(n), qn_fit_view()  the zoom of the form by focus and
//                                  directrix about F by a factor (a pinch), by n steps of "+"
//                                  (negative: of "−"), "Einpassen"; nothing in the centre form
//   qn_curve_kind()                0 ellipse, 1 hyperbola
//   qn_announcement(nowMs)         the description to announce now, or 0: while the simulation
//                                  runs at most twice a second, and the last state after a stop
//
// The picture, read in place from the module's memory (valid until the next call that draws):
//   qn_list_width(), qn_list_height()   the canvas it is made for
//   qn_ops(), qn_op_count()        the DrawOp records
//   qn_op_layout()                 int32[16]: byte offsets of kind, pen colour, pen width, pen
//                                  style, brush colour, brush style, font family (pointer to a
//                                  NUL-terminated name), font points, font colour, x1, y1, x2,
//                                  y2, first, count; then sizeof(DrawOp)
//   qn_points(), qn_point_count()  int32 pairs (x, y)
//   qn_text(), qn_text_length()    UTF-16 code units
//   qn_export(), qn_export_length()  the picture to export (the screen's, without the keyboard's
//                                  ring) with its figure text, as the bytes of web/picture_wire.h
//                                  for the files module's SVG writer (valid until the next
//                                  qn_export)
//
// The figure as text (core/figure_text.h):
//   qn_input(n)                    a buffer of n bytes for the page to write UTF-8 into before
//                                  qn_open_figure; n is kept within 0..4097, one byte beyond
//                                  the longest text the reader takes (a longer text is cut
//                                  there and refused as too long)
//   qn_open_figure(n)              reads the buffer's first n bytes as a figure text, a file's
//                                  text or a link and sets the figure (ending a drag under way
//                                  as a release would); changes, or -1 when the reader refuses
//                                  it and nothing changed, -2 when the text holds a task and
//                                  the page has not yet given the tasks module
//                                  (web/page_tasks.h): nothing changed, to be asked again
//                                  once the page has it
//   qn_figure_message()            the reader's German message after a refusal, else its
//                                  notices of keys passed over, one a line; UTF-8
//   qn_figure_text()               the figure's canonical text, UTF-8
//
// Tasks (core/task.h): a figure text with aufgabe= and ziel= opens a task through
// qn_open_figure, whose refusal of a bad goal is the reader's German sentence.
//   qn_task_state()                0 no task, 1 open, 2 solved
//   qn_task_prompt(), qn_task_goal_words(), qn_task_reached(), qn_task_solution()  UTF-8: the
//                                  prompt, "Ziel: ε = 0,5", "ε = 0,500" once solved (else
//                                  empty), the solution for "Lösung zeigen" (learning path only)
//   qn_task_just_solved()          1 once right after the change that solved the task, else 0
//   qn_task_restart()              "Neu beginnen": the task's start figure again
//   qn_task_input_allowed()        0 where the task forbids "Werte eingeben" (eingabe=0)
//   qn_task_step(dx, dy)           the selected handle one pixel as a key step moves it
//   qn_path_count(), qn_path_title(i), qn_path_open(i), qn_path_index()  the learning path:
//                                  its tasks, their titles, opening task i, the open task's
//                                  index (-1 for none of them)
//   qn_set_values(n)               "Werte eingeben": the buffer's figure text set as values,
//                                  keeping the open task; changes, or -1 or -2 as qn_open_figure
//   qn_task_compose(prompt, goal, tolerance, input)  the current figure as a task's text, or ""
//                                  when refused; qn_task_error() then holds the German sentence
// The view of the cone, drawn by the page's cone module (web/cone.cpp):
//   qn_cone_input()                double[9] of what the view shows, as qc_record takes it: kind
//                                  (0 ellipse, 1 hyperbola), a and e in axis units, the side of
//                                  F1, the anomaly, the direction's azimuth and elevation, the
//                                  switches (1 "Leitlinie", 2 "Ergebnisse"), the drawing area's
//                                  height; valid until the next call
//   qn_set_view(azimuth, elevation)  the direction the cone is seen from (the figure text's
//                                  blick), whole degrees, the elevation within +-85
// Colours are 0xAARRGGBB; kinds, pen and brush styles are the DrawOpKind, PenStyle and
// BrushStyle numbers (drawing/drawlist.h).
#include "applet/learning_path.h"
#include "applet/session.h"
#include "core/drag.h"
#include "core/figure_text.h"
#include "drawing/cone_view.h"
#include "web/op_layout.h"
#include "web/page_tasks.h"
#include "web/picture_wire.h"
#include "web/whole.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

Session& S() {
    static Session session(CarriedSettings(), PageTaskRules());
    return session;
}

// The page's outer height bounds the hyperbola like the window's.
DrawArea AreaOf(int w, int h, int pageH) {
    return {w, h, w, h, pageH};
}

int Bits(Changes c) {
    return static_cast<int>(c);
}

// Added to qn_key's changes when the session took the key.
constexpr int KeyTaken = 256;
static_assert(KeyTaken >= 2 * Changed::Task, "above every bit of Changes");

// A figure text refused, and one that holds a task while the page has no tasks module yet.
constexpr int Refused = -1;
constexpr int TasksWanted = -2;

std::optional<Switch> SwitchOf(int i) {
    if (i < 0 || i >= static_cast<int>(SwitchCount)) return std::nullopt;
    return static_cast<Switch>(i);
}

// The figure text the page hands over, at most one byte beyond what the reader takes.
constexpr int InputLimit = static_cast<int>(FigureTextLimit) + 1;
std::string& InputBuffer() {
    static std::string buffer;
    return buffer;
}
std::string& FigureMessage() {
    static std::string message;
    return message;
}
// The German sentence of the last refused qn_task_compose.
std::string& TaskError() {
    static std::string text;
    return text;
}

// The note of the last task qn_task_compose made.
std::string& TaskNote() {
    static std::string text;
    return text;
}

static_assert(sizeof(Point) == 8 && offsetof(Point, y) == 4, "points are read as int32 pairs");
static_assert(sizeof(char16_t) == 2);

// The lines the picture of the form by focus and directrix shows at its top left: the read-outs
// while switched on, the check while on, and what stands in for P where the angle has none.
std::vector<const std::string*> FamilyShownLines() {
    const FamilyFigure& f = S().familyFigure();
    std::vector<const std::string*> lines;
    if (S().switchOn(Switch::Ergebnisse))
        for (const std::string& line : f.readouts) lines.push_back(&line);
    if (S().switchOn(Switch::Probe) && f.probe) lines.push_back(&*f.probe);
    if (!f.noPoint.empty()) lines.push_back(&f.noPoint);
    return lines;
}

// The picture last exported by qn_export.
std::string& Exported() {
    static std::string bytes;
    return bytes;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int qn_setting(int i) {
    const AppletSettings& s = S().settings();
    const int values[] = {s.AnomalyMinimum, s.AnomalyMaximum, s.AnomalyStart,
                          s.StepMinimum,    s.StepMaximum,    s.StepStart,
                          s.DelayMinimum,   s.DelayMaximum,   s.DelayStart};
    return i >= 0 && i < static_cast<int>(std::size(values)) ? values[i] : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_start(double w, double h, double pageH) {
    return Bits(S().start(AreaOf(Whole(w), Whole(h), Whole(pageH))));
}
EMSCRIPTEN_KEEPALIVE int qn_press(double x, double y, int button, int kind, double radius) {
    const Pointer pointer = kind == 1 ? Pointer::Touch : kind == 2 ? Pointer::Pen : Pointer::Mouse;
    return Bits(S().press(Whole(x), Whole(y), button == 0, pointer, Whole(radius)));
}
EMSCRIPTEN_KEEPALIVE int qn_move(double x, double y) {
    return Bits(S().move(Whole(x), Whole(y)));
}
EMSCRIPTEN_KEEPALIVE int qn_release() {
    return Bits(S().release());
}
EMSCRIPTEN_KEEPALIVE int qn_pointer_cancel() {
    return Bits(S().pointerCancel());
}
EMSCRIPTEN_KEEPALIVE int qn_dragging() {
    return S().state().Dragging ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_hovering() {
    return S().hovering() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_key(int key, int shift) {
    constexpr Key keys[] = {Key::Left, Key::Right,  Key::Up,       Key::Down,
                            Key::Tab,  Key::Escape, Key::Modifier, Key::Other};
    const Key which = key >= 0 && key < static_cast<int>(std::size(keys)) ? keys[key] : Key::Other;
    const Session::KeyResult result = S().key(which, shift != 0);
    return Bits(result.changes) | (result.taken ? KeyTaken : 0);
}
EMSCRIPTEN_KEEPALIVE int qn_focus_in(int how) {
    constexpr FocusIn ways[] = {FocusIn::Forward, FocusIn::Backward, FocusIn::Pointer,
                                FocusIn::Returned};
    return Bits(S().focusIn(
        how >= 0 && how < static_cast<int>(std::size(ways)) ? ways[how] : FocusIn::Returned));
}
EMSCRIPTEN_KEEPALIVE int qn_focus_out(int byTab) {
    return Bits(S().focusOut(byTab != 0 ? FocusOut::Tab : FocusOut::Other));
}
EMSCRIPTEN_KEEPALIVE int qn_marks() {
    return S().marksShown() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_undo() {
    return Bits(S().undo());
}
EMSCRIPTEN_KEEPALIVE int qn_redo() {
    return Bits(S().redo());
}
EMSCRIPTEN_KEEPALIVE int qn_reset() {
    return Bits(S().reset());
}
EMSCRIPTEN_KEEPALIVE int qn_tick() {
    return Bits(S().tick());
}
EMSCRIPTEN_KEEPALIVE int qn_step_only() {
    return Bits(S().step());
}
EMSCRIPTEN_KEEPALIVE int qn_render() {
    return Bits(S().render());
}
EMSCRIPTEN_KEEPALIVE int qn_set_anomaly(double v) {
    return Bits(S().setAnomaly(Whole(v)));
}
EMSCRIPTEN_KEEPALIVE int qn_anomaly() {
    return S().state().Tb1Value;
}
EMSCRIPTEN_KEEPALIVE int qn_set_step(double n) {
    return Bits(S().setStep(Whole(n)));
}
EMSCRIPTEN_KEEPALIVE int qn_step() {
    return S().state().SimStep;
}
EMSCRIPTEN_KEEPALIVE int qn_set_delay(double ms) {
    return Bits(S().setDelay(Whole(ms)));
}
EMSCRIPTEN_KEEPALIVE int qn_delay() {
    return S().delay();
}
EMSCRIPTEN_KEEPALIVE int qn_set_running(int on) {
    return Bits(S().setRunning(on != 0));
}
EMSCRIPTEN_KEEPALIVE int qn_running() {
    return S().state().SimRunning ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_switch_count() {
    return static_cast<int>(SwitchCount);
}
EMSCRIPTEN_KEEPALIVE const char* qn_switch_control(int i) {
    static std::string id;
    const std::optional<Switch> which = SwitchOf(i);
    id = which ? std::string(KeyOf(*which).page) : std::string();
    return id.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_switch_keys(int i) {
    static std::string keys;
    const std::optional<Switch> which = SwitchOf(i);
    keys = which ? std::string(KeyOf(*which).keys) : std::string();
    return keys.c_str();
}
EMSCRIPTEN_KEEPALIVE int qn_set_switch(int i, int on) {
    const std::optional<Switch> which = SwitchOf(i);
    return which ? Bits(S().setSwitch(*which, on != 0)) : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_switch(int i) {
    const std::optional<Switch> which = SwitchOf(i);
    return which && S().switchOn(*which) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_selected() {
    return S().selected();
}
EMSCRIPTEN_KEEPALIVE const char* qn_handle_name(int k) {
    static std::string name;
    name = HandleNameText(k);
    return name.c_str();
}
EMSCRIPTEN_KEEPALIVE int qn_key_handle_count() {
    return static_cast<int>(KeyboardHandles(S().state()).size());
}
EMSCRIPTEN_KEEPALIVE int qn_key_handle(int i) {
    const std::vector<int> handles = KeyboardHandles(S().state());
    return i >= 0 && i < static_cast<int>(handles.size()) ? handles[i] : -1;
}
EMSCRIPTEN_KEEPALIVE int qn_handle_x(int k) {
    const AppletState& s = S().state();
    if (k < 0 || k > PointTableSize) return 0;
    return HandleFrame(s).CanvasX(k == CentreCandidate ? s.Centre.x : s.Points[k].x);
}
EMSCRIPTEN_KEEPALIVE int qn_handle_y(int k) {
    const AppletState& s = S().state();
    if (k < 0 || k > PointTableSize) return 0;
    return k == CentreCandidate ? s.Centre.y : s.Points[k].y;
}
EMSCRIPTEN_KEEPALIVE const char* qn_readout(int i) {
    if (S().familyForm()) {
        const auto& lines = S().familyFigure().readouts;
        return i >= 0 && i < static_cast<int>(lines.size()) ? lines[i].c_str() : "";
    }
    const auto& lines = S().figure().readouts;
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[i].c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int qn_shown_line_count() {
    if (S().familyForm()) return static_cast<int>(FamilyShownLines().size());
    const DerivedFigure& f = S().figure();
    const int readouts = S().switchOn(Switch::Ergebnisse) ? static_cast<int>(f.readouts.size()) : 0;
    return readouts + static_cast<int>(f.probe.size());
}
EMSCRIPTEN_KEEPALIVE const char* qn_shown_line(int i) {
    if (S().familyForm()) {
        const auto lines = FamilyShownLines();
        return i >= 0 && i < static_cast<int>(lines.size())
                   ? lines[static_cast<std::size_t>(i)]->c_str()
                   : "";
    }
    const DerivedFigure& f = S().figure();
    const int readouts = S().switchOn(Switch::Ergebnisse) ? static_cast<int>(f.readouts.size()) : 0;
    if (i >= 0 && i < readouts) return f.readouts[static_cast<std::size_t>(i)].c_str();
    if (i >= readouts && i < readouts + static_cast<int>(f.probe.size()))
        return f.probe[static_cast<std::size_t>(i - readouts)].c_str();
    return "";
}
EMSCRIPTEN_KEEPALIVE int qn_set_form(int on) {
    return Bits(S().setForm(on != 0));
}
EMSCRIPTEN_KEEPALIVE int qn_form() {
    return S().familyForm() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double qn_eps() {
    return S().familyForm() ? S().family()->eps : 0.0;
}
EMSCRIPTEN_KEEPALIVE int qn_set_eps(double v) {
    return Bits(S().setEps(v));
}
EMSCRIPTEN_KEEPALIVE double qn_eps_maximum() {
    return FamilyEpsMaximum;
}
EMSCRIPTEN_KEEPALIVE int qn_zoom_by(double factor) {
    return Bits(S().zoomBy(factor));
}
EMSCRIPTEN_KEEPALIVE int qn_zoom_steps(double n) {
    return Bits(S().zoomBy(std::pow(FamilyZoomStep, n)));
}
EMSCRIPTEN_KEEPALIVE int qn_fit_view() {
    return Bits(S().fitView());
}
EMSCRIPTEN_KEEPALIVE int qn_curve_kind() {
    return S().figure().kind == ConicKind::Hyperbola ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* qn_announcement(double nowMs) {
    static std::string text;
    const double now = std::isnan(nowMs) ? 0.0 : std::fmin(std::fmax(nowMs, -9e15), 9e15);
    const std::optional<std::string> due = S().announcement(static_cast<std::int64_t>(now));
    if (!due) return nullptr;
    text = *due;
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int qn_list_width() {
    return S().picture().width;
}
EMSCRIPTEN_KEEPALIVE int qn_list_height() {
    return S().picture().height;
}
EMSCRIPTEN_KEEPALIVE const DrawOp* qn_ops() {
    return S().picture().ops.data();
}
EMSCRIPTEN_KEEPALIVE int qn_op_count() {
    return static_cast<int>(S().picture().ops.size());
}
EMSCRIPTEN_KEEPALIVE const int* qn_op_layout() {
    return OpLayout();
}
EMSCRIPTEN_KEEPALIVE const Point* qn_points() {
    return S().picture().points.data();
}
EMSCRIPTEN_KEEPALIVE int qn_point_count() {
    return static_cast<int>(S().picture().points.size());
}
EMSCRIPTEN_KEEPALIVE const char16_t* qn_text() {
    return S().picture().text.data();
}
EMSCRIPTEN_KEEPALIVE int qn_text_length() {
    return static_cast<int>(S().picture().text.size());
}

EMSCRIPTEN_KEEPALIVE const char* qn_export() {
    Exported() = wire::PictureBytes(S().exportPicture(PictureLook::Screen));
    return Exported().data();
}
EMSCRIPTEN_KEEPALIVE int qn_export_length() {
    return static_cast<int>(Exported().size());
}

EMSCRIPTEN_KEEPALIVE char* qn_input(double n) {
    InputBuffer().assign(static_cast<std::size_t>(std::clamp(Whole(n), 0, InputLimit)), '\0');
    return InputBuffer().data();
}
EMSCRIPTEN_KEEPALIVE int qn_open_figure(double n) {
    std::string& in = InputBuffer();
    const auto length = std::min(in.size(), static_cast<std::size_t>(std::max(Whole(n), 0)));
    TakeTasksWanted();
    Session::Opening opening = S().openFigure(std::string_view(in.data(), length));
    std::string& message = FigureMessage();
    message = opening.error;
    for (const std::string& notice : opening.notices)
        message += (message.empty() ? "" : "\n") + notice;
    if (!opening.error.empty()) return TakeTasksWanted() ? TasksWanted : Refused;
    return static_cast<int>(opening.changes);
}
EMSCRIPTEN_KEEPALIVE const char* qn_figure_message() {
    return FigureMessage().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_figure_text() {
    static std::string text;
    text = S().figureText();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int qn_task_state() {
    return static_cast<int>(S().taskState());
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_prompt() {
    static std::string text;
    text = S().taskPrompt();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_goal_words() {
    static std::string text;
    text = S().taskGoalWords();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_reached() {
    static std::string text;
    text = S().taskReached();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_solution() {
    static std::string text;
    text = S().taskSolution();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int qn_task_just_solved() {
    return S().takeJustSolved() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_task_restart() {
    return Bits(S().restartTask());
}
EMSCRIPTEN_KEEPALIVE int qn_task_input_allowed() {
    return S().taskInputAllowed() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_task_step(double dx, double dy) {
    const auto unit = [](double v) { return Whole(v) > 0 ? 1 : Whole(v) < 0 ? -1 : 0; };
    return Bits(S().keyStep(unit(dx), unit(dy)));
}
EMSCRIPTEN_KEEPALIVE int qn_path_count() {
    return static_cast<int>(PageTaskRules().path().size());
}
EMSCRIPTEN_KEEPALIVE const char* qn_path_title(int i) {
    static std::string text;
    const auto path = PageTaskRules().path();
    text = i >= 0 && static_cast<std::size_t>(i) < path.size()
               ? std::string(path[static_cast<std::size_t>(i)].title)
               : std::string();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int qn_path_open(int i) {
    return Bits(S().openPathTask(i));
}
EMSCRIPTEN_KEEPALIVE int qn_path_index() {
    return S().pathIndex();
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_compose(const char* prompt, const char* goal,
                                                 const char* tolerance, int input) {
    static std::string text;
    const auto view = [](const char* v) {
        return v ? std::string_view(v, strnlen(v, FigureTextLimit + 1)) : std::string_view();
    };
    text = S().composeTask(view(prompt), view(goal), view(tolerance), input != 0, &TaskError());
    TaskNote() = text.empty() ? std::string() : S().composedTaskNote(text);
    return text.c_str();
}
// What the last composed task asks and whether the current figure meets it already.
EMSCRIPTEN_KEEPALIVE const char* qn_task_note() {
    return TaskNote().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qn_task_error() {
    return TaskError().c_str();
}
// "Werte eingeben" while a task is open: the buffer's first n bytes as values of the figure (a
// text without a task), set as the window's value dialog sets them, which keeps the task and
// checks its goal; changes, or -1 with the reader's message when it refuses them.
EMSCRIPTEN_KEEPALIVE int qn_set_values(double n) {
    std::string& in = InputBuffer();
    const auto length = std::min(in.size(), static_cast<std::size_t>(std::max(Whole(n), 0)));
    TakeTasksWanted();
    FigureReading reading =
        ReadFigure(std::string_view(in.data(), length), PageTaskRules().readGoal);
    FigureMessage() = reading.error;
    if (!reading.figure) return TakeTasksWanted() ? TasksWanted : Refused;
    reading.figure->task = {};
    return Bits(S().setFigure(*reading.figure));
}

EMSCRIPTEN_KEEPALIVE const double* qn_cone_input() {
    static double input[9];
    const Session& s = S();
    const ConeViewInput in =
        ConeViewOf(s.figure(), s.state().Tb1Value, s.view(), s.switchOn(Switch::Leitlinie),
                   s.switchOn(Switch::Ergebnisse));
    const double values[] = {in.kind == ConicKind::Hyperbola ? 1.0 : 0.0,
                             in.a,
                             in.e,
                             static_cast<double>(in.f1Side),
                             static_cast<double>(in.anomaly),
                             in.view.azimuth,
                             in.view.elevation,
                             (in.directrices ? 1.0 : 0.0) + (in.legend ? 2.0 : 0.0),
                             static_cast<double>(s.area().AreaHeight)};
    std::copy(std::begin(values), std::end(values), input);
    return input;
}
EMSCRIPTEN_KEEPALIVE int qn_set_view(double azimuth, double elevation) {
    return Bits(
        S().setView({static_cast<double>(Whole(azimuth)), static_cast<double>(Whole(elevation))}));
}

} // extern "C"
