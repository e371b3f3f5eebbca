#include "applet/session.h"

#include "core/figure_text.h"
#include "core/overlays.h"

#include "core/sim.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// Run number of the simulation's steps in the history; a run of key steps has the number of its
// handle.
constexpr int SimulationRun = -1;

// Squared distance in 64 bits: positions lie within +-1e9 pixels.
std::int64_t DistanceSquared(std::int64_t dx, std::int64_t dy) {
    return dx * dx + dy * dy;
}

// The nearest of O and Points 1..PointCount to (x, y) within `radius`, the later one on a tie
// like the press rule; empty when none lies that near.
std::optional<int> NearestCandidate(const AppletState& s, int x, int y, int radius) {
    const Frame f = HandleFrame(s);
    const std::int64_t limit = DistanceSquared(radius, 0);
    std::optional<int> best;
    std::int64_t bestDistance = 0;
    const auto consider = [&](int k, Point p) {
        const std::int64_t d = DistanceSquared(f.SquareX(x) - p.x, std::int64_t{y} - p.y);
        if (d <= limit && (!best || d <= bestDistance)) {
            best = k;
            bestDistance = d;
        }
    };
    consider(CentreCandidate, s.Centre);
    const int count = std::clamp(s.PointCount, 0, PointTableSize);
    for (int i = 1; i <= count; ++i) consider(i, s.Points[i]);
    return best;
}

int Saturated(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Trimmed(const std::string& line) {
    std::size_t first = 0, last = line.size();
    while (first < last && IsBlank(line[first])) ++first;
    while (last > first && IsBlank(line[last - 1])) --last;
    return line.substr(first, last - first);
}

} // namespace

std::string HandleNameText(int k) {
    switch (k) {
    case PointA: return "Hauptscheitel A";
    case PointB: return "Nebenscheitel B";
    case PointF1: return "Brennpunkt F1";
    case PointHandle: return "Griffpunkt der Leitlinie";
    default: return {};
    }
}

std::string DescriptionText(const DerivedFigure& figure, bool equationShown) {
    std::string text = figure.kind == ConicKind::Ellipse ? "Ellipse" : "Hyperbel";
    for (const std::string& line : figure.readouts) text += '\n' + Trimmed(line);
    for (const std::string& line : figure.probe) text += '\n' + line;
    if (equationShown)
        text += '\n' +
                EquationText(figure.kind, figure.quantities.semiAxisA, figure.quantities.semiAxisB);
    return text;
}

Session::Session(const AppletSettings& settings) : settings_(settings) {
    state_.AppletId = settings_.AppletId;
    state_.Tb1Value = settings_.AnomalyStart;
    state_.SimStep = settings_.StepStart;
    delay_ = settings_.DelayStart;
    on_ = settings_.Switches;
    showSwitches();
}

Session::Session() : Session(CarriedSettings()) {}

bool Session::switchOn(Switch which) const {
    return on_[which];
}

void Session::showSwitches() {
    state_.ShowAxes = on_[Switch::Achsen];
    state_.ShowGrid = on_[Switch::Gitter];
    state_.ShowFineGrid = on_[Switch::FeinGitter];
    switches_ = {on_[Switch::Leitlinie],  on_[Switch::Ergebnisse], on_[Switch::Gleichung],
                 on_[Switch::Asymptoten], on_[Switch::Tangente],   on_[Switch::Scheitelkreise]};
}

Changes Session::start(const DrawArea& area) {
    *this = Session(settings_);
    return neuwert(area) | Changed::Controls;
}

Changes Session::setUp(const AppletSettings& settings) {
    settings_ = settings;
    state_.AppletId = settings_.AppletId;
    state_.Tb1Value = settings_.AnomalyStart;
    state_.SimStep = settings_.StepStart;
    delay_ = settings_.DelayStart;
    for (const FigureKey& k : FigureKeys()) {
        if (k.kind != KeyKind::Flag) continue;
        on_.set(k.which, settings_.Switches[k.which]);
        if (k.excludes && settings_.Switches[k.which]) on_.set(*k.excludes, false);
    }
    showSwitches();
    return Changed::Controls | render();
}

void Session::setArea(const DrawArea& area) {
    area_ = {std::max(area.AreaWidth, 0), std::max(area.AreaHeight, 0), std::max(area.BoxWidth, 0),
             std::max(area.BoxHeight, 0), std::max(area.FormHeight, 0)};
}

Changes Session::neuwert(const DrawArea& area) {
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
    FigurePoints before = state_.Points;
    const int mid = ModelMidFor(state_.ViewScale);
    SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    if (std::exchange(setUp_, true)) {
        const int shift = ModelMidFor(state_.ViewScale) - mid;
        history_.shift(shift, shift);
        before = Shifted(before, shift, shift);
        if (HandlesDiffer(before, state_.Points)) history_.record(before, FigureHistory::NoRun);
    }
    return c | render();
}

Changes Session::press(int x, int y, bool primary, int grabRadius) {
    endRun();
    grabOffset_ = {};
    std::optional<int> hit = PressedCandidate(state_, x, y);
    if (!hit && grabRadius > 0) {
        hit = NearestCandidate(state_, x, y, grabRadius);
        if (hit) {
            const Point p = *hit == CentreCandidate ? state_.Centre : state_.Points[*hit];
            const Point at = HandleFrame(state_).ToCanvas(p);
            grabOffset_ = {at.x - x, at.y - y};
        }
    }
    grabbed_ = hit;
    if (hit) state_.CursorIndex = *hit;
    if (!primary) return Changed::None;
    if (!hit) return render();
    state_.Dragging = true;
    // A second press during a drag keeps the figure of the first.
    if (!dragStart_) dragStart_ = state_.Points;
    return IsKeyboardHandle(state_, *hit) ? select(*hit) : Changed::None;
}

Changes Session::move(int x, int y) {
    if (!state_.Dragging) {
        const bool over = HoversHandle(state_, x, y);
        if (over == hover_) return Changed::None;
        hover_ = over;
        return Changed::Cursor;
    }
    ApplyDrag(state_, state_.CursorIndex, Saturated(std::int64_t{x} + grabOffset_.x),
              Saturated(std::int64_t{y} + grabOffset_.y));
    return render();
}

Changes Session::release() {
    state_.Dragging = false;
    grabOffset_ = {};
    if (!dragStart_) return Changed::None;
    const FigurePoints before = *std::exchange(dragStart_, std::nullopt);
    if (HandlesDiffer(before, state_.Points)) history_.record(before, FigureHistory::NoRun);
    return Changed::None;
}

Changes Session::cancel() {
    if (!state_.Dragging) return Changed::None;
    state_.Dragging = false;
    grabOffset_ = {};
    if (dragStart_) state_.Points = *std::exchange(dragStart_, std::nullopt);
    return render();
}

Changes Session::drag(int k, int x, int y) {
    if (state_.Dragging) return Changed::None;
    endRun();
    const FigurePoints before = state_.Points;
    ApplyDrag(state_, k, x, y);
    if (HandlesDiffer(before, state_.Points)) history_.record(before, FigureHistory::NoRun);
    return render();
}

Changes Session::select(int k) {
    if (k == selected_) return Changed::None;
    selected_ = k;
    endRun();
    return Changed::Selection;
}

int Session::nextHandle(bool backward) const {
    const std::vector<int> handles = KeyboardHandles(state_);
    const auto at = std::find(handles.begin(), handles.end(), selected_);
    if (at == handles.end()) return backward ? handles.back() : handles.front();
    if (backward) return at != handles.begin() ? *(at - 1) : 0;
    return at + 1 != handles.end() ? *(at + 1) : 0;
}

Changes Session::keyStep(int dx, int dy) {
    if (selected_ == 0 || state_.Dragging) return Changed::None;
    const FigurePoints before = state_.Points;
    if (!KeyStep(state_, run_, selected_, dx, dy)) return Changed::None;
    history_.record(before, selected_);
    return render();
}

void Session::endRun() {
    history_.endRun();
    run_ = {};
}

Changes Session::undo() {
    if (state_.Dragging) return Changed::None;
    endRun();
    const std::optional<FigurePoints> back = history_.undo(state_.Points);
    if (!back) return Changed::None;
    state_.Points = *back;
    return render();
}

Changes Session::redo() {
    if (state_.Dragging) return Changed::None;
    endRun();
    const std::optional<FigurePoints> forward = history_.redo(state_.Points);
    if (!forward) return Changed::None;
    state_.Points = *forward;
    return render();
}

Changes Session::reset() {
    if (state_.Dragging) return Changed::None;
    endRun();
    const FigurePoints before = state_.Points;
    SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    if (HandlesDiffer(before, state_.Points)) history_.record(before, FigureHistory::NoRun);
    return render();
}

Changes Session::setAnomaly(int degrees) {
    degrees = std::clamp(degrees, settings_.AnomalyMinimum, settings_.AnomalyMaximum);
    if (degrees == state_.Tb1Value) return Changed::None;
    state_.Tb1Value = degrees;
    return Changed::Controls | render();
}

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
    if (const std::optional<Switch> other = KeyOf(which).excludes; on && other)
        on_.set(*other, false);
    showSwitches();
    return (was != on ? Changed::Controls : Changed::None) | render();
}

Changes Session::setRunning(bool on) {
    if (on == state_.SimRunning) return Changed::None;
    state_.SimRunning = on;
    // A stop leaves the last state of the run pending for screen readers.
    return Changed::Controls | (!on && description_ != announced_ ? Changed::Description : 0u);
}

Changes Session::step() {
    if (on_[Switch::PunktBewegen]) {
        const int next =
            std::clamp(NextAnomaly(state_.Tb1Value, state_.SimStep, settings_.AnomalyMaximum),
                       settings_.AnomalyMinimum, settings_.AnomalyMaximum);
        if (next == state_.Tb1Value) return Changed::None;
        state_.Tb1Value = next;
        return Changed::Controls;
    }
    const FigurePoints before = state_.Points;
    PointModeStep(state_, area_.BoxWidth);
    if (state_.Dragging || !HandlesDiffer(before, state_.Points)) return Changed::None;
    run_ = {};
    history_.record(before, SimulationRun);
    return Changed::None;
}

Changes Session::tick() {
    return step() | render();
}

Changes Session::render() {
    const Frame frame = MakeFrame(area_, state_.ViewScale);
    const ConicKind kind = figure_.kind;
    const std::array<std::string, 8> readouts = figure_.readouts;
    figure_ = DeriveFigure(state_, frame, on_[Switch::Leitlinie], on_[Switch::Probe]);
    StoreForHandlers(state_, frame, figure_);
    DrawPicture(picture_, state_, frame, figure_, switches_);
    Changes c = Changed::Picture;
    if (figure_.kind != kind || figure_.readouts != readouts) c |= Changed::Readouts;
    std::string text = DescriptionText(figure_, switches_.Equation);
    if (text != description_) {
        description_ = std::move(text);
        c |= Changed::Description;
    }
    if (selected_ != 0 && !IsKeyboardHandle(state_, selected_)) c |= select(0);
    return c;
}

Changes Session::setFigure(const FigureValues& f) {
    const Changes c = release() | Changed::Controls;
    endRun();
    state_.SimRunning = false;
    const FigurePoints before = state_.Points;
    if (!f.offsets) SetUpFigure(state_, area_.BoxWidth, area_.BoxHeight);
    ApplyFigure(state_, f, ModelMidFor(state_.ViewScale));
    state_.Tb1Value =
        std::clamp(state_.Tb1Value, settings_.AnomalyMinimum, settings_.AnomalyMaximum);
    state_.SimStep = std::clamp(state_.SimStep, settings_.StepMinimum, settings_.StepMaximum);
    if (HandlesDiffer(before, state_.Points)) history_.record(before, FigureHistory::NoRun);
    delay_ = std::clamp(f.delay, settings_.DelayMinimum, settings_.DelayMaximum);
    for (const FigureKey& k : FigureKeys())
        if (k.kind == KeyKind::Flag && !k.key.empty()) on_.set(k.which, f.switches[k.which]);
    showSwitches();
    return c | render();
}

Session::Opening Session::openFigure(std::string_view text) {
    FigureReading reading = ReadFigure(text);
    Opening opening;
    if (!reading.figure) {
        opening.error = std::move(reading.error);
        return opening;
    }
    opening.changes = setFigure(*reading.figure);
    opening.notices = std::move(reading.notices);
    return opening;
}

std::string Session::figureText() const {
    return WriteFigure(FigureFromState(state_, ModelMidFor(state_.ViewScale), on_, delay_));
}

std::optional<std::string> Session::announcement(std::int64_t nowMs) {
    if (description_ == announced_) return std::nullopt;
    if (state_.SimRunning && announcedAt_ && nowMs - *announcedAt_ < AnnounceIntervalMs)
        return std::nullopt;
    announced_ = description_;
    announcedAt_ = nowMs;
    return announced_;
}
