// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/session.h"

#include "applet/learning_path.h"
#include "core/figure_text.h"
#include "core/overlays.h"
#include "core/resize.h"

#include "core/sim.h"
#include "drawing/family_scene.h"
#include "drawing/keyboard_ring.h"
#include "drawing/primitives.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Run number of the simulation's steps in the history; a run of key steps has the number of its
// handle.
constexpr int SimulationRun = -1;
// The changes of ε by the slider in a row, one step of the history as a drag is.
constexpr int SliderRun = -2;

// Squared distance in 64 bits: positions lie within +-1e9 pixels.
std::int64_t DistanceSquared(std::int64_t dx, std::int64_t dy) {
    // With both positions within 1e9 of zero a difference is at most 2e9, its square 4e18 and the
    // sum 8e18, still below the 64-bit limit of about 9.2e18.
    return dx * dx + dy * dy;
}

// The nearest of O and Points 1..PointCount to (x, y) within `radius`, the later one on a tie
// like the press rule; empty when none lies that near.
std::optional<int> NearestCandidate(const AppletState& s, int x, int y, int radius) {
    // Only x goes through the frame before it is compared with the stored positions; y is taken as
    // it comes.
    const Frame f = HandleFrame(s);
    const std::int64_t limit = DistanceSquared(radius, 0);
    std::optional<int> best;
    std::int64_t bestDistance = 0;
    const auto consider = [&](int k, Point p) {
        const std::int64_t d = DistanceSquared(f.SquareX(x) - p.x, std::int64_t{y} - p.y);
        // Both comparisons include equality. With radius 20 the limit is 400, so a point 12 and 16
        // pixels away (144 + 256) still counts, and a later candidate at the same distance
        // replaces an earlier one.
        if (d <= limit && (!best || d <= bestDistance)) {
            best = k;
            bestDistance = d;
        }
    };
    consider(CentreCandidate, s.Centre);
    // A count outside 0..PointTableSize is cut to that range before it serves as an index into
    // Points.
    const int count = std::clamp(s.PointCount, 0, PointTableSize);
    for (int i = 1; i <= count; ++i) consider(i, s.Points[i]);
    return best;
}

// Narrows by clamping instead of wrapping: a sum of INT_MAX + 5 comes out as INT_MAX, so a pointer
// far to the right does not turn up far to the left.
int Saturated(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// A fixed set of characters instead of std::isspace, which depends on the locale and is undefined
// for negative char values such as the bytes of UTF-8 letters.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// For a line of blanks alone the first loop runs up to `last`, the second does nothing, and the
// result is the empty string.
std::string Trimmed(const std::string& line) {
    std::size_t first = 0, last = line.size();
    while (first < last && IsBlank(line[first])) ++first;
    while (last > first && IsBlank(line[last - 1])) --last;
    return line.substr(first, last - first);
}

} // namespace

// A k other than these four gives the empty string, which callers have to expect.
std::string HandleNameText(int k) {
    switch (k) {
    case PointA: return "Hauptscheitel A";
    case PointB: return "Nebenscheitel B";
    case PointF1: return "Brennpunkt F1";
    case PointHandle: return "Griffpunkt der Leitlinie";
    default: return {};
    }
}

// The text is the kind, then one line per readout, probe line and equation. Readouts lose their
// padding here, probe lines are taken as they are. render() compares the result with description_,
// so a change of wording or order counts as a change of the description.
std::string DescriptionText(const DerivedFigure& figure, bool equationShown) {
    std::string text = figure.kind == ConicKind::Ellipse ? "Ellipse" : "Hyperbel";
    for (const std::string& line : figure.readouts) text += '\n' + Trimmed(line);
    for (const std::string& line : figure.probe) text += '\n' + line;
    if (equationShown)
        text += '\n' +
                EquationText(figure.kind, figure.quantities.semiAxisA, figure.quantities.semiAxisB);
    return text;
}

// The first readout gets no line break in front; the probe, the equations and the note on a
// missing point each bring their own.
std::string FamilyDescriptionText(const FamilyFigure& figure, bool equationShown, bool probeShown) {
    std::string text;
    for (const std::string& line : figure.readouts) text += (text.empty() ? "" : "\n") + line;
    if (probeShown && figure.probe) text += '\n' + *figure.probe;
    if (equationShown)
        for (const std::string& line : figure.equations) text += '\n' + line;
    if (!figure.noPoint.empty()) text += '\n' + figure.noPoint;
    return text;
}

Session::Session(const AppletSettings& settings) : Session(settings, BuiltInTaskRules()) {}

// Takes over the start values but places no points: that needs the size of the paint box, which
// arrives with the first neuwert() or resize().
Session::Session(const AppletSettings& settings, const TaskRules& rules)
    : settings_(settings), rules_(rules) {
    state_.AppletId = settings_.AppletId;
    state_.Tb1Value = settings_.AnomalyStart;
    state_.SimStep = settings_.StepStart;
    delay_ = settings_.DelayStart;
    on_ = settings_.Switches;
    showSwitches();
}

Session::Session() : Session(CarriedSettings()) {}

// Runs `change` and adds what follows from it for the keyboard marks: Marks when their visibility
// flipped, and a redraw when the ring moved or came or went. Calls may nest, as when key() calls
// select(): the inner call has then drawn already and reports Picture, so the outer one does not
// draw a second time.
template <class Change> Changes Session::withMarks(Change change) {
    const std::optional<Point> before = ring();
    const bool shown = marksShown();
    Changes c = change();
    if (marksShown() != shown) c |= Changed::Marks;
    if (!(c & Changed::Picture) && ring() != before) c |= render();
    return c;
}

bool Session::switchOn(Switch which) const {
    return on_[which];
}

// Copies the switches in on_ to the two places the drawing reads, state_ and switches_. It has to
// run after a change of on_ and before render(), or the picture shows the former switches.
void Session::showSwitches() {
    state_.ShowAxes = on_[Switch::Achsen];
    state_.ShowGrid = on_[Switch::Gitter];
    state_.ShowFineGrid = on_[Switch::FeinGitter];
    // The values go in by position, so their order has to match the order of the fields in the
    // type of switches_.
    switches_ = {on_[Switch::Leitlinie],  on_[Switch::Ergebnisse], on_[Switch::Gleichung],
                 on_[Switch::Asymptoten], on_[Switch::Tangente],   on_[Switch::Scheitelkreise]};
    // Set after the assignment above, which replaces the whole of switches_ and with it this
    // field.
    switches_.Projector = on_[Switch::Projektor];
}

// Replaces the whole session by a fresh one with the same settings and rules; history, task and
// selection are gone. As setUp_ starts anew too, the figure set up here leaves no step to undo.
Changes Session::start(const DrawArea& area) {
    *this = Session(settings_, rules_);
    return neuwert(area) | Changed::Controls;
}

// Takes over new settings in a running session. Unlike start() it leaves the points, the history
// and an open task as they are.
Changes Session::setUp(const AppletSettings& settings) {
    settings_ = settings;
    state_.AppletId = settings_.AppletId;
    state_.Tb1Value = settings_.AnomalyStart;
    state_.SimStep = settings_.StepStart;
    delay_ = settings_.DelayStart;
    for (const FigureKey& k : FigureKeys()) {
        if (k.kind != KeyKind::Flag) continue;
        on_.set(k.which, settings_.Switches[k.which]);
        // When two flags that exclude each other are both on in the settings, the later one in
        // FigureKeys() wins: the earlier is set first and then put out by the later.
        if (k.excludes && settings_.Switches[k.which]) on_.set(*k.excludes, false);
    }
    showSwitches();
    return Changed::Controls | render();
}

// Negative extents become 0, so that the frame and the drawing code calculate with sizes from 0
// up.
void Session::setArea(const DrawArea& area) {
    area_ = {std::max(area.AreaWidth, 0), std::max(area.AreaHeight, 0), std::max(area.BoxWidth, 0),
             std::max(area.BoxHeight, 0), std::max(area.FormHeight, 0)};
}

// Sets the start figure up even when the user has moved points; newSize() records the former
// figure, so undo brings it back.
Changes Session::neuwert(const DrawArea& area) {
    return newSize(area, true);
}

Changes Session::resize(const DrawArea& area) {
    // A drag under way ends as at its release, a step of its own.
    const Changes c = release();
    // The argument is worked out before newSize() changes area_, so the figure is compared with
    // the start figure of the old box. One that still equals it is set up afresh for the new box;
    // one that has been moved is kept.
    return c | newSize(area, !setUp_ || IsSetUpFigure(state_, area_.BoxWidth, area_.BoxHeight));
}

Changes Session::newSize(const DrawArea& area, bool setUpFigure) {
    // Has to be taken before setArea(), since KeepFigure and the shift below need the frame of the
    // old size.
    const Frame before = MakeFrame(area_, state_.ViewScale);
    setArea(area);
    Changes c = Changed::None;
    if (state_.SimRunning) c |= Changed::Controls;
    state_.SimRunning = false;
    state_.Dragging = false;
    grabbed_.reset();
    grabOffset_ = {};
    dragStart_.reset();
    run_ = {};
    history_.endRun();
    // The figure before the change, taken while the points still have their old places.
    StepFigure was = stepFigure();
    if (setUpFigure)
        SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    else
        KeepFigure(state_, before, area_);
    // The first size only marks the session as set up: there was no figure before it that undo
    // could bring back.
    if (std::exchange(setUp_, true)) {
        // Stored figures are in coordinates about the old middle. If the middle goes from 300 to
        // 340, the history and `was` move by 40 in x and y, so that an undone figure lies about
        // the new middle and a mere shift does not count as a change in record().
        const int shift = ModelMidFor(state_.ViewScale) - before.ModelMid;
        history_.shift(shift, shift);
        was.points = Shifted(was.points, shift, shift);
        record(was);
    }
    return c | render();
}

// Finds the handle under the pointer and, for the primary button, begins a drag. The figure at the
// start of the drag is put aside here; release() makes a history step of it and cancel() puts it
// back.
Changes Session::press(int x, int y, bool primary, Pointer kind, int touchRadius) {
    return withMarks([&]() -> Changes {
        endRun();
        focused_ = true;
        marks_ = false;
        grabOffset_ = {};
        if (family_) {
            // S within its marker's box, L within four pixels of its column.
            const RealPoint sAt = ToCanvas(familyView_, {-NearVertexDistance(*family_), 0});
            const auto d = DirectrixDistance(*family_);
            familyGrab_ = FamilyHandle::None;
            // S is tested before L, so where both lie within four pixels of the pointer S is
            // taken. L can be grabbed only while its switch shows it.
            if (std::abs(x - RoundHalfEven(sAt.x)) <= 4 && std::abs(y - RoundHalfEven(sAt.y)) <= 4)
                familyGrab_ = FamilyHandle::Vertex;
            else if (d && on_[Switch::Leitlinie] &&
                     std::abs(x - RoundHalfEven(ToCanvas(familyView_, {-*d, 0}).x)) <= 4)
                familyGrab_ = FamilyHandle::Directrix;
            // A press with another button grabs nothing in this form, and a primary press beside
            // both handles just redraws.
            if (!primary || familyGrab_ == FamilyHandle::None) {
                familyGrab_ = FamilyHandle::None;
                return primary ? render() : Changed::None;
            }
            state_.Dragging = true;
            // A second press during a drag keeps the first start figure, so the whole drag stays
            // one step.
            if (!familyDragStart_) familyDragStart_ = family_;
            return Changed::None;
        }
        std::optional<int> hit = PressedCandidate(state_, x, y);
        // A finger gets a second chance: only when the exact test finds nothing is the nearest
        // candidate within touchRadius taken.
        if (!hit && kind == Pointer::Touch && touchRadius > 0) {
            hit = NearestCandidate(state_, x, y, touchRadius);
            if (hit) {
                const Point p = *hit == CentreCandidate ? state_.Centre : state_.Points[*hit];
                const Point at = HandleFrame(state_).ToCanvas(p);
                // Keeps the handle from jumping under the finger. With the handle at x = 112 and
                // the finger at 100 the offset is 12; when the finger moves to 105, move() puts
                // the handle at 117.
                grabOffset_ = {at.x - x, at.y - y};
            }
        }
        grabbed_ = hit;
        // Set for a press with another button too. A press that hits nothing leaves the former
        // index.
        if (hit) state_.CursorIndex = *hit;
        if (!primary) return Changed::None;
        if (!hit) return render();
        state_.Dragging = true;
        // A second press during a drag keeps the figure of the first.
        if (!dragStart_) dragStart_ = state_.Points;
        // A grabbed point that the keyboard can move also becomes the selected one, so arrow keys
        // and Tab go on from it; other points leave the selection alone.
        return IsKeyboardHandle(state_, *hit) ? select(*hit) : Changed::None;
    });
}

Changes Session::move(int x, int y) {
    // Without a drag only the pointer's shape is at stake, and it is reported only when the
    // pointer enters or leaves a handle, not on each move.
    if (!state_.Dragging) {
        const bool over = HoversHandle(state_, x, y);
        if (over == hover_) return Changed::None;
        hover_ = over;
        return Changed::Cursor;
    }
    if (family_ && familyGrab_ != FamilyHandle::None) {
        // Along the axis: the distance from F to the pointer's column, left of F.
        const double distance = -FromCanvas(familyView_, {static_cast<double>(x), 0.0}).x;
        // Each move starts from the current family_, not from the one at the press. Nothing is
        // recorded here; the history gets its step at release().
        family_ = familyGrab_ == FamilyHandle::Vertex ? WithVertexAt(*family_, distance)
                                                      : WithDirectrixAt(*family_, distance);
        return Changed::Controls | render();
    }
    // The sum is formed in 64 bits and then clamped, so a pointer position near the limits of int
    // plus the offset cannot overflow.
    ApplyDrag(state_, state_.CursorIndex, Saturated(std::int64_t{x} + grabOffset_.x),
              Saturated(std::int64_t{y} + grabOffset_.y));
    return render();
}

Changes Session::release() {
    // Has to be cleared before checkTask() below, which returns at once while a drag is under way.
    state_.Dragging = false;
    grabOffset_ = {};
    familyGrab_ = FamilyHandle::None;
    if (familyDragStart_) {
        // A drag in this form changes family_ alone, so the figure before it is the current one
        // with the old family_ put in. record() drops it when nothing moved, so a mere click
        // leaves no step.
        StepFigure before = stepFigure();
        before.family = *std::exchange(familyDragStart_, std::nullopt);
        record(before);
    }
    if (!dragStart_) return Changed::None;
    record({*std::exchange(dragStart_, std::nullopt), state_.Tb1Value, family_, familyPlace_});
    return checkTask();
}

// When the system takes the pointer away, the figure stays where the drag had brought it, as after
// a release; only cancel() goes back to the start.
Changes Session::pointerCancel() {
    return release();
}

// Puts back the figure from the start of the drag. As the drag has not been recorded yet, the
// history needs no change, and a goal passed on the way is not counted.
Changes Session::cancel() {
    if (!state_.Dragging) return Changed::None;
    state_.Dragging = false;
    grabOffset_ = {};
    familyGrab_ = FamilyHandle::None;
    Changes c = Changed::None;
    if (familyDragStart_) {
        family_ = *std::exchange(familyDragStart_, std::nullopt);
        c = Changed::Controls;
    }
    if (dragStart_) state_.Points = *std::exchange(dragStart_, std::nullopt);
    return c | render();
}

// A whole drag in one call: k goes straight to (x, y), with a history step of its own. During a
// drag by pointer it does nothing, since that drag still holds its start figure.
Changes Session::drag(int k, int x, int y) {
    if (state_.Dragging) return Changed::None;
    endRun();
    const StepFigure before = stepFigure();
    ApplyDrag(state_, k, x, y);
    record(before);
    // A statement of its own, because the order in which the operands of | are evaluated is not
    // fixed: render() writes to state_, from which checkTask() then measures.
    const Changes c = render();
    return c | checkTask();
}

// Choosing the handle that is already selected does not end a run of key steps; changing to
// another one does, so its steps become a separate entry in the history. 0 stands for no
// selection.
Changes Session::select(int k) {
    if (k == selected_) return Changed::None;
    return withMarks([&]() -> Changes {
        selected_ = k;
        endRun();
        return Changed::Selection;
    });
}

Session::KeyResult Session::key(Key which, bool shift) {
    int dx = 0, dy = 0;
    switch (which) {
    // A modifier leaves the run alone, so pressing Shift between two arrow keys does not split
    // their history step.
    case Key::Modifier: return {};
    case Key::Escape:
        // Escape is reported as used only when it ends a drag; otherwise false lets the caller act
        // on it.
        if (!shift && state_.Dragging) return {cancel(), true};
        endRun();
        return {};
    case Key::Tab: {
        // 0 means there is no further handle in this direction. The key is then reported as
        // unused, so that the focus can leave the picture.
        const int next = nextHandle(shift);
        const Changes c = withMarks([&]() -> Changes {
            marks_ = true;
            return next != 0 ? select(next) : Changed::None;
        });
        return {c, next != 0};
    }
    case Key::Other: endRun(); return {};
    case Key::Left: dx = -1; break;
    case Key::Right: dx = 1; break;
    case Key::Up: dy = -1; break;
    case Key::Down: dy = 1; break;
    }
    const int by = shift ? ShiftKeyStepPixels : KeyStepPixels;
    // Arrow keys count as used even when keyStep() moves nothing, for example without a selection.
    return {withMarks([&]() -> Changes {
                marks_ = true;
                return keyStep(dx * by, dy * by);
            }),
            true};
}

Changes Session::focusIn(FocusIn how) {
    return withMarks([&]() -> Changes {
        focused_ = true;
        switch (how) {
        case FocusIn::Forward:
        case FocusIn::Backward: {
            marks_ = true;
            const std::vector<int> handles = KeyboardHandles(state_);
            // Tab from outside begins at the first handle, Shift+Tab at the last. front() and
            // back() need at least one handle in the list.
            return select(how == FocusIn::Forward ? handles.front() : handles.back());
        }
        case FocusIn::Pointer: marks_ = false; break;
        // Leaves marks_ as it was, so the marks come back as they were before the focus went away.
        case FocusIn::Returned: break;
        }
        return Changed::None;
    });
}

Changes Session::focusOut(FocusOut how) {
    return withMarks([&]() -> Changes {
        focused_ = false;
        endRun();
        // Leaving by Tab drops the selection, as focusIn() chooses an end of the list anew; any
        // other way out keeps it for the return.
        return how == FocusOut::Tab ? select(0) : Changed::None;
    });
}

// The ring's centre on the canvas, or empty while the marks are hidden or nothing is selected.
// withMarks() compares it before and after a change to decide on a redraw.
std::optional<Point> Session::ring() const {
    if (!marksShown() || selected_ == 0) return std::nullopt;
    return HandleFrame(state_).ToCanvas(state_.Points[selected_]);
}

int Session::nextHandle(bool backward) const {
    const std::vector<int> handles = KeyboardHandles(state_);
    const auto at = std::find(handles.begin(), handles.end(), selected_);
    // Without a selection, or with one that is not in the list, the walk starts at the end it
    // comes from. For handles 1, 2, 3 forward steps from 0 give 1, 2, 3 and then 0.
    if (at == handles.end()) return backward ? handles.back() : handles.front();
    if (backward) return at != handles.begin() ? *(at - 1) : 0;
    return at + 1 != handles.end() ? *(at + 1) : 0;
}

Changes Session::keyStep(int dx, int dy) {
    // The form by focus and directrix has no keyboard handles of the centre form.
    if (selected_ == 0 || state_.Dragging || family_) return Changed::None;
    const StepFigure before = stepFigure();
    // A step that KeyStep refuses leaves no history entry and no redraw.
    if (!KeyStep(state_, run_, selected_, dx, dy)) return Changed::None;
    // The handle serves as the run number, so steps of the same handle in a row join into one
    // entry until endRun() is called.
    history_.record(before, selected_);
    const Changes c = render();
    return c | checkTask();
}

// The history's run and the key steps' own state have to end together; otherwise the next key
// press would go on from one of them with the other already closed.
void Session::endRun() {
    history_.endRun();
    run_ = {};
}

Changes Session::undo() {
    if (state_.Dragging) return Changed::None;
    endRun();
    // The current figure is handed over so that redo() can come back to it. The run is closed
    // beforehand, so the next key step does not join the entry just undone.
    const std::optional<StepFigure> back = history_.undo(stepFigure());
    if (!back) return Changed::None;
    const Changes c = putBack(*back);
    return c | checkTask();
}

Changes Session::redo() {
    if (state_.Dragging) return Changed::None;
    endRun();
    const std::optional<StepFigure> forward = history_.redo(stepFigure());
    if (!forward) return Changed::None;
    const Changes c = putBack(*forward);
    return c | checkTask();
}

// Puts the form now in use back to its start figure as a normal history step, so undo takes it
// back.
Changes Session::reset() {
    if (state_.Dragging) return Changed::None;
    endRun();
    const StepFigure before = stepFigure();
    if (family_) {
        // The form by focus and directrix starts with its own ε, p, place and zoom.
        family_ = FocusDirectrix{};
        familyPlace_ = {};
        familyZoom_ = 1.0;
    } else {
        SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    }
    record(before);
    // The slider of ε shows the start value.
    const Changes c = (family_ ? Changed::Controls : Changed::None) | render();
    return c | checkTask();
}

// The anomaly gets no history step of its own, but it is part of each StepFigure and so returns
// with undo and redo.
Changes Session::setAnomaly(int degrees) {
    degrees = std::clamp(degrees, settings_.AnomalyMinimum, settings_.AnomalyMaximum);
    if (degrees == state_.Tb1Value) return Changed::None;
    state_.Tb1Value = degrees;
    const Changes c = Changed::Controls | render();
    return c | checkTask();
}

// The step width does not show in the picture, so there is no redraw here.
Changes Session::setStep(int step) {
    step = std::clamp(step, settings_.StepMinimum, settings_.StepMaximum);
    if (step == state_.SimStep) return Changed::None;
    state_.SimStep = step;
    return Changed::Controls;
}

Changes Session::setDelay(int ms) {
    ms = std::clamp(ms, settings_.DelayMinimum, settings_.DelayMaximum);
    if (ms == delay_) return Changed::None;
    delay_ = ms;
    return Changed::Controls;
}

// Every switch redraws, also one the picture does not show, like the window's check boxes.
Changes Session::setSwitch(Switch which, bool on) {
    endRun();
    const bool was = on_[which];
    on_.set(which, on);
    // Only turning a switch on puts out the one it excludes; turning it off does not bring the
    // other one back.
    if (const std::optional<Switch> other = KeyOf(which).excludes; on && other)
        on_.set(*other, false);
    showSwitches();
    return (was != on ? Changed::Controls : Changed::None) | render();
}

Changes Session::setView(ViewDirection v) {
    // An infinite value or NaN becomes 0, since neither could be rounded or clamped to a usable
    // angle.
    const auto whole = [](double d) { return std::isfinite(d) ? std::round(d) : 0.0; };
    // fmod keeps the sign of its first argument, hence the correction below: 725 becomes 5, and
    // -30 becomes 330.
    double azimuth = std::fmod(whole(v.azimuth), 360.0);
    if (azimuth < 0.0) azimuth += 360.0;
    // Adding 0.0 turns a negative zero into a plain one: -360 leaves -0.0 after fmod, which the
    // test for < 0 does not catch.
    const ViewDirection next{azimuth + 0.0,
                             std::clamp(whole(v.elevation), -ElevationLimit, ElevationLimit)};
    if (next == view_) return Changed::None;
    view_ = next;
    return Changed::Controls;
}

Changes Session::setRunning(bool on) {
    if (on == state_.SimRunning) return Changed::None;
    state_.SimRunning = on;
    // A stop leaves the last state of the run pending for screen readers.
    const Changes c =
        Changed::Controls | (!on && description_ != announced_ ? Changed::Description : 0u);
    // step() and tick() do not look at the task, so the goal is judged on the figure at which the
    // run is stopped.
    return on ? c : c | checkTask();
}

// Advances the simulation without drawing; tick() is the call that also renders. What moves
// depends on the switches: the point on the curve, ε in the form by focus and directrix, or the
// points of the centre form.
Changes Session::step() {
    if (family_ && !on_[Switch::PunktBewegen]) {
        // The sweep of ε keeps S; a run of it is one step of the history.
        if (state_.Dragging) return Changed::None;
        const StepFigure before = stepFigure();
        const Sweep next = SweepStep({*family_, familyRising_}, 0.01);
        family_ = next.figure;
        familyRising_ = next.rising;
        if (!FiguresDiffer(before, stepFigure())) return Changed::None;
        // Resets the state of the key steps but does not call endRun(), which would also close the
        // simulation's run and make each step an entry of its own.
        run_ = {};
        history_.record(before, SimulationRun);
        return Changed::Controls;
    }
    if (on_[Switch::PunktBewegen]) {
        // Clamped once more, so whatever NextAnomaly returns stays within the settings; a value
        // that does not change reports nothing.
        const int next =
            std::clamp(NextAnomaly(state_.Tb1Value, state_.SimStep, settings_.AnomalyMaximum),
                       settings_.AnomalyMinimum, settings_.AnomalyMaximum);
        if (next == state_.Tb1Value) return Changed::None;
        state_.Tb1Value = next;
        return Changed::Controls;
    }
    const StepFigure before = stepFigure();
    PointModeStep(state_, area_.BoxWidth);
    // The points may move here during a drag, too. Nothing is recorded then, because the drag's
    // own entry at release() reaches back to the figure at the press.
    if (state_.Dragging || !FiguresDiffer(before, stepFigure())) return Changed::None;
    run_ = {};
    history_.record(before, SimulationRun);
    return Changed::None;
}

Changes Session::tick() {
    return step() | render();
}

Changes Session::renderFamily() {
    const FamilyFigure before = familyFigure_;
    // Stored and not just passed on: press() and move() convert pointer positions with the view of
    // the last picture drawn.
    familyView_ = placedFamilyView();
    familyFigure_ = DeriveFamily(*family_, state_.Tb1Value);
    DrawFamilyPicture(picture_, area_.AreaWidth, area_.AreaHeight, familyFigure_, familyView_,
                      switches_, on_[Switch::Probe]);
    Changes c = Changed::Picture;
    if (familyFigure_.readouts != before.readouts) c |= Changed::Readouts;
    std::string text = FamilyDescriptionText(familyFigure_, switches_.Equation, on_[Switch::Probe]);
    if (text != description_) {
        description_ = std::move(text);
        c |= Changed::Description;
    }
    return c;
}

Changes Session::setForm(bool byFocusAndDirectrix) {
    if (byFocusAndDirectrix == family_.has_value()) return Changed::None;
    // A drag under way is finished first and gets its own history step, so that the change of form
    // is a separate one.
    const Changes c = release() | Changed::Controls;
    endRun();
    state_.SimRunning = false;
    const StepFigure before = stepFigure();
    formNote_.clear();
    if (byFocusAndDirectrix) {
        // F = F1 and A keep their places: b from a and e as the exact conic has it, so that
        // the way back puts A and F1 where they were.
        const ConicQuantities& q = figure_.quantities;
        // The absolute value covers both kinds: the ellipse with a = 5 and e = 3 gives √16 = 4,
        // and so does the hyperbola with a = 3 and e = 5.
        const double b =
            std::sqrt(std::fabs(q.semiAxisA * q.semiAxisA - q.eccentricity * q.eccentricity));
        family_ = FromCentreForm(q.semiAxisA, b, q.eccentricity).value_or(FocusDirectrix{});
        // F stays where F1 is, at the zoom of the centre form's lengths; the directrix of F1 lies
        // on the side of F1 away from O for the ellipse and towards O for the hyperbola, and
        // this form draws L left of F unless mirrored.
        const int m = ModelMidFor(state_.ViewScale);
        const int f1 = state_.F1().x - m;
        // One unit is 50 pixels: F1 lying 150 pixels right of the middle gives 3.0.
        familyPlace_.focusFromCentre = f1 / 50.0;
        const bool hyperbola = figure_.kind == ConicKind::Hyperbola;
        // For F1 at +150 the ellipse is mirrored, as its directrix lies to the right of F1, and
        // the hyperbola is not. With F1 at the middle there is no side to choose, so it stays
        // unmirrored.
        familyPlace_.mirrored = f1 != 0 && ((f1 > 0) != hyperbola);
        familyZoom_ = 1.0;
    } else {
        // The parabola comes back as the ellipse whose a fills half the paint box's width. O
        // takes the curve's centre, so F1 lies on the side of O where F lies from the centre.
        const CentreForm back = ToCentreForm(*family_, area_.BoxWidth / 100.0);
        formNote_ = back.note;
        const int m = ModelMidFor(state_.ViewScale);
        const auto at = [m](int offset) {
            // Adds in 64 bits and clamps, so a very large a or e ends at the coordinate limit
            // instead of overflowing.
            return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{m} + offset,
                                                             -CoordinateLimit, CoordinateLimit));
        };
        // The sign for A and F1 follows from this. An unmirrored ellipse has its centre to the
        // right of F, so a = 5 and e = 3 give offsets of -250 and -150; an unmirrored hyperbola
        // has it to the left, and the offsets are positive.
        const bool centreLeftOfF = (back.kind == ConicKind::Hyperbola) != familyPlace_.mirrored;
        const int toF = centreLeftOfF ? 1 : -1;
        const int ax = toF * RoundClamp(back.a * 50.0L);
        const int fx = toF * RoundClamp(back.e * 50.0L);
        state_.A() = {at(ax), m};
        state_.F1() = {at(fx), m};
        state_.B() = {m, SemiAxisBeforeCentre(m, ax, fx)};
        family_.reset();
        familyPlace_ = {};
    }
    record(before);
    return c | render();
}

Changes Session::setFamily(FocusDirectrix f) {
    if (!family_) return Changed::None;
    // Limited before the comparison, so an input that the limits bring back to the present figure
    // makes no history step.
    f = Limited(f);
    if (f == *family_) return Changed::None;
    const StepFigure before = stepFigure();
    family_ = f;
    record(before);
    return Changed::Controls | render();
}

Changes Session::setEps(double eps) {
    if (!family_) return Changed::None;
    const FocusDirectrix next = Limited(WithEpsKeepingVertex(*family_, eps));
    if (next == *family_) return Changed::None;
    const StepFigure before = stepFigure();
    family_ = next;
    // Changes of the slider in a row share this run number and join into one entry until something
    // calls endRun().
    history_.record(before, SliderRun);
    return Changed::Controls | render();
}

Changes Session::zoomBy(double factor) {
    // Written as !(factor > 0) so that NaN is turned away along with zero and negative factors.
    if (!family_ || !(factor > 0)) return Changed::None;
    const double zoom = Zoomed(familyView_, familyZoom_ * factor).zoom;
    // When Zoomed returns the zoom already set there is nothing to draw. The zoom is not part of
    // the history.
    if (zoom == familyZoom_) return Changed::None;
    familyZoom_ = zoom;
    return render();
}

Changes Session::fitView() {
    if (!family_) return Changed::None;
    // Only the zoom of the fitted view is taken over; the place of F goes on coming from
    // familyPlace_.
    familyZoom_ = FittedView(*family_, placedFamilyView(), area_.BoxWidth, area_.BoxHeight).zoom;
    return render();
}

FamilyView Session::placedFamilyView() const {
    FamilyView v = FamilyViewFor(area_.BoxWidth, area_.BoxHeight, familyZoom_);
    if (!family_) return v;
    v.mirrored = familyPlace_.mirrored;
    // Without a stored place F stays where FamilyViewFor puts it. With one it lies that many units
    // of 50 pixels from the frame's origin, so it keeps its place relative to the middle when the
    // box changes size.
    if (const auto at = familyPlace_.focusFromCentre) {
        const Frame frame = MakeFrame(area_, state_.ViewScale);
        v.focus = {frame.OriginX + std::round(*at * 50.0), static_cast<double>(frame.ModelMid)};
    }
    return v;
}

Changes Session::render() {
    if (family_) return renderFamily();
    const Frame frame = MakeFrame(area_, state_.ViewScale);
    // Kind and readouts are copied before figure_ is overwritten, as the comparison below needs
    // the old values.
    const ConicKind kind = figure_.kind;
    const std::array<std::string, 8> readouts = figure_.readouts;
    figure_ = DeriveFigure(state_, frame, on_[Switch::Leitlinie], on_[Switch::Probe]);
    StoreForHandlers(state_, frame, figure_);
    DrawPicture(picture_, state_, frame, figure_, switches_, ShownStyle(switches_));
    Changes c = Changed::Picture;
    // A change of the figure can take the selected handle away from the keyboard. The selection is
    // dropped before the ring is drawn, so no ring appears around a point that the arrow keys
    // cannot move.
    if (selected_ != 0 && !IsKeyboardHandle(state_, selected_)) {
        selected_ = 0;
        endRun();
        c |= Changed::Selection;
    }
    // The ring keeps clear of the larger markers of the projector's style.
    if (const std::optional<Point> at = ring())
        DrawKeyboardRing(picture_, *at,
                         std::max(RingRadius, MarkerReach(ShownStyle(switches_)) + 3));
    if (figure_.kind != kind || figure_.readouts != readouts) c |= Changed::Readouts;
    std::string text = DescriptionText(figure_, switches_.Equation);
    if (text != description_) {
        description_ = std::move(text);
        c |= Changed::Description;
    }
    return c;
}

// Applies the values and checks the task at once, which openFigure() does not do.
Changes Session::setFigure(const FigureValues& f) {
    const Changes c = applyFigure(f);
    return c | checkTask();
}

Changes Session::applyFigure(const FigureValues& f) {
    const Changes c = release() | Changed::Controls;
    endRun();
    state_.SimRunning = false;
    const StepFigure before = stepFigure();
    // Values without offsets stand for the start figure, so that is set up for the current box
    // before the rest is applied.
    if (!f.offsets) SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    ApplyFigure(state_, f, ModelMidFor(state_.ViewScale));
    // Values from a figure text can lie outside the ranges of these settings and are clamped, here
    // and for the step and the delay below.
    state_.Tb1Value =
        std::clamp(state_.Tb1Value, settings_.AnomalyMinimum, settings_.AnomalyMaximum);
    state_.SimStep = std::clamp(state_.SimStep, settings_.StepMinimum, settings_.StepMaximum);
    family_ = f.family ? std::optional(Limited(*f.family)) : std::nullopt;
    familyPlace_ = {};
    if (family_) familyZoom_ = Zoomed(familyView_, f.zoom).zoom;
    record(before);
    delay_ = std::clamp(f.delay, settings_.DelayMinimum, settings_.DelayMaximum);
    // A flag without a key cannot occur in a figure text, so its switch keeps the present state.
    for (const FigureKey& k : FigureKeys())
        if (k.kind == KeyKind::Flag && !k.key.empty()) on_.set(k.which, f.switches[k.which]);
    // The result can be dropped, since c already holds Controls.
    setView(f.view);
    showSwitches();
    return c | render();
}

Session::Opening Session::openFigure(std::string_view text) {
    FigureReading reading = ReadFigure(text, rules_.readGoal);
    Opening opening;
    // On a reading error the session stays as it was: nothing has been applied yet, and an open
    // task goes on.
    if (!reading.figure) {
        opening.error = std::move(reading.error);
        return opening;
    }
    const FigureValues& f = *reading.figure;
    opening.changes = applyFigure(f);
    if (!f.task.empty()) {
        OpenTask task;
        task.text = f.task;
        task.goal = rules_.readGoal(f.task.goal).goal.value_or(Goal{});
        task.tolerance = ReadTolerance(f.task.tolerance);
        // The complete start values are kept so that restartTask() can apply them again.
        task.start = f;
        task_ = std::move(task);
        justSolved_ = false;
        solvedNote_.clear();
        opening.changes |= Changed::Task;
    } else {
        opening.changes |= closeTask();
    }
    opening.notices = std::move(reading.notices);
    return opening;
}

StepFigure Session::stepFigure() const {
    return {state_.Points, state_.Tb1Value, family_, familyPlace_};
}

// Files the figure before a change as a single step, and drops it when the change had no effect,
// so undo does not seem to do nothing.
void Session::record(const StepFigure& before) {
    if (FiguresDiffer(before, stepFigure())) history_.record(before, FigureHistory::NoRun);
}

// Undo and redo put back the anomaly too, and the controls show it.
Changes Session::putBack(const StepFigure& figure) {
    // Both comparisons have to come before the assignments below, which make the two figures
    // equal.
    const bool turned = figure.anomaly != state_.Tb1Value;
    const bool form = figure.family != family_;
    state_.Points = figure.points;
    state_.Tb1Value = figure.anomaly;
    family_ = figure.family;
    familyPlace_ = figure.place;
    return (turned || form ? Changed::Controls : Changed::None) | render();
}

std::string Session::figureText() const {
    FigureValues f = FigureFromState(state_, ModelMidFor(state_.ViewScale), on_, delay_);
    // The form by focus and directrix holds no centre figure.
    f.family = family_;
    if (family_) {
        // The offsets of the centre form are left out, so that the text describes one figure and
        // not two.
        f.offsets.reset();
        f.zoom = familyZoom_;
    }
    f.view = view_;
    return WriteFigure(f);
}

// Recorded anew, so that the keyboard's ring, which belongs to the screen, stays out of it.
DrawList Session::exportPicture(PictureLook look) const {
    DrawList list;
    // Draws the figures derived at the last render() into a new list, without changing the
    // session.
    if (family_) {
        DrawFamilyPicture(list, area_.AreaWidth, area_.AreaHeight, familyFigure_, familyView_,
                          switches_, on_[Switch::Probe],
                          look == PictureLook::Print ? PrintStyle : ScreenStyle);
        list.figureText = figureText();
        return list;
    }
    DrawPicture(list, state_, MakeFrame(area_, state_.ViewScale), figure_, switches_,
                look == PictureLook::Print ? PrintStyle : ShownStyle(switches_));
    list.figureText = figureText();
    return list;
}

std::optional<std::string> Session::announcement(std::int64_t nowMs) {
    // A solved task is announced at once, past the interval below, and only one time, since
    // exchange empties the note.
    if (!solvedNote_.empty()) {
        announced_ = description_;
        announcedAt_ = nowMs;
        return std::exchange(solvedNote_, {}) + "\n" + description_;
    }
    if (description_ == announced_) return std::nullopt;
    // Holds back texts only while the simulation runs; the first one passes because announcedAt_
    // is still empty. A text held back stays pending, as announced_ is not changed.
    if (state_.SimRunning && announcedAt_ && nowMs - *announcedAt_ < AnnounceIntervalMs)
        return std::nullopt;
    announced_ = description_;
    announcedAt_ = nowMs;
    return announced_;
}

Session::TaskState Session::taskState() const {
    if (!task_) return TaskState::None;
    return task_->solved ? TaskState::Solved : TaskState::Open;
}

std::string Session::taskPrompt() const {
    return task_ ? task_->text.prompt : std::string();
}

std::string Session::taskGoalWords() const {
    return task_ ? GoalWords(task_->goal) : std::string();
}

std::string Session::taskReached() const {
    return task_ && task_->solved ? task_->reached : std::string();
}

std::string Session::taskSolution() const {
    const std::span<const PathTask> path = rules_.path();
    // A path number outside the list gives an empty text.
    if (!task_ || task_->path < 0 || static_cast<std::size_t>(task_->path) >= path.size())
        return {};
    return std::string(path[static_cast<std::size_t>(task_->path)].solution);
}

bool Session::taskInputAllowed() const {
    return !task_ || task_->text.input;
}

// Reports the solution once: reading it clears the flag.
bool Session::takeJustSolved() {
    return std::exchange(justSolved_, false);
}

Changes Session::restartTask() {
    if (!task_) return Changed::None;
    // The argument refers into task_, so applyFigure() must not replace or clear task_. It does
    // not check the task either, so a start figure that meets the goal does not solve it at once.
    const Changes c = applyFigure(task_->start);
    task_->solved = false;
    task_->reached.clear();
    justSolved_ = false;
    solvedNote_.clear();
    return c | Changed::Task;
}

Changes Session::closeTask() {
    if (!task_) return Changed::None;
    task_.reset();
    justSolved_ = false;
    solvedNote_.clear();
    return Changed::Task;
}

Changes Session::openPathTask(int i) {
    const std::span<const PathTask> path = rules_.path();
    if (i < 0 || static_cast<std::size_t>(i) >= path.size()) return Changed::None;
    const Opening opening = openFigure(path[static_cast<std::size_t>(i)].figure);
    // Set afterwards, because openFigure() puts a new task in place of the old one.
    if (task_) task_->path = i;
    return opening.changes;
}

int Session::pathIndex() const {
    return task_ ? task_->path : -1;
}

std::string Session::composeTask(std::string_view prompt, std::string_view goal,
                                 std::string_view tolerance, bool input, std::string* error) const {
    FigureValues f = FigureFromState(state_, ModelMidFor(state_.ViewScale), on_, delay_);
    f.task = {std::string(prompt), std::string(goal), std::string(tolerance), input};
    // Takes away spaces and line breaks at both ends, so a prompt of nothing but these counts as
    // missing.
    const auto trimmed = [](std::string& v) {
        while (!v.empty() && (v.back() == ' ' || v.back() == '\n')) v.pop_back();
        while (!v.empty() && (v.front() == ' ' || v.front() == '\n')) v.erase(0, 1);
    };
    trimmed(f.task.prompt);
    trimmed(f.task.goal);
    trimmed(f.task.tolerance);
    std::string failure;
    if (f.task.prompt.empty())
        failure = "Die Aufgabe braucht einen Text.";
    else if (f.task.goal.empty())
        failure = "Die Aufgabe braucht ein Ziel wie eps:0,5.";
    std::string text;
    if (failure.empty()) {
        text = WriteFigure(f);
        // The text is read back with the reader that opening uses, so a goal or tolerance it does
        // not accept is reported while the task is being written. On failure the result is empty
        // and `error` has the reason; on success `error` is set to the empty string.
        const FigureReading back = ReadFigure(text, rules_.readGoal);
        if (!back.figure) failure = back.error;
    }
    if (error) *error = failure;
    return failure.empty() ? text : std::string();
}

std::string Session::composedTaskNote(std::string_view text) const {
    const FigureReading reading = ReadFigure(text, rules_.readGoal);
    if (!reading.figure) return reading.error;
    const GoalReading goal = rules_.readGoal(reading.figure->task.goal);
    if (!goal.goal) return goal.error;
    // Opening never solves a task; the first move would, when the start meets the goal already.
    const int m = ModelMidFor(state_.ViewScale);
    // Measured on the session's present points, with the goal and the tolerance as they stand in
    // the text.
    const bool met = GoalMet(*goal.goal, state_, m, ReadTolerance(reading.figure->task.tolerance));
    return GoalWords(*goal.goal) +
           (met ? "\nAchtung: Die Ausgangsfigur erfüllt das Ziel schon ("
                : "\nDie Ausgangsfigur erfüllt das Ziel noch nicht (") +
           ReachedWords(*goal.goal, Measure(state_, m)) + ").";
}

Changes Session::checkTask() {
    // A solved task stays solved when the figure moves away from the goal again, and passing over
    // the goal during a drag does not count.
    if (!task_ || task_->solved || state_.Dragging) return Changed::None;
    const int m = ModelMidFor(state_.ViewScale);
    if (!GoalMet(task_->goal, state_, m, task_->tolerance)) return Changed::None;
    const Measures now = Measure(state_, m);
    task_->solved = true;
    task_->reached = ReachedWords(task_->goal, now);
    justSolved_ = true;
    solvedNote_ = "Geschafft! " + task_->reached;
    // Description is reported although description_ itself is unchanged, so that announcement() is
    // asked and gives out solvedNote_.
    return Changed::Task | Changed::Description;
}
