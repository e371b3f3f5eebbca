// The keyboard on the drawing area: its focus and marks, the selected handle and its key moves,
// Escape during a drag, and the history of the learner's steps with undo, redo and reset.
#include "app/finter.h"
#include "core/drag.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Run number of the simulation's steps in the history; a run of key moves has the number of
// its handle.
constexpr int SimulationRun = -1;

} // namespace

// The drawing area takes focus by Tab and by a click. At start the focus stays where it was
// before the area could take it, on the first control after it.
void TFInter::setUpKeyboard() {
    undoAction_ = new QAction(QStringLiteral("Rückgängig"), this);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(QStringLiteral("Wiederholen"), this);
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    resetAction_ = new QAction(QStringLiteral("Zurücksetzen"), this);
    resetAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(undoAction_, &QAction::triggered, this, &TFInter::undoStep);
    connect(redoAction_, &QAction::triggered, this, &TFInter::redoStep);
    connect(resetAction_, &QAction::triggered, this, &TFInter::resetFigure);
    addAction(undoAction_);
    addAction(redoAction_);
    addAction(resetAction_);

    tk::PaintBox* box = ui_.PaintBox1;
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
    // After PB1MD and PB1MU, which are connected first.
    connect(box, &tk::PaintBox::mouseDown, this,
            [this](Qt::MouseButton button, int x, int y) { onPaintBoxPressed(button, x, y); });
    connect(box, &tk::PaintBox::mouseUp, this, &TFInter::onPaintBoxReleased);
    for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this) && next->isEnabled()) {
            next->setFocus();
            break;
        }
}

// The marks show while the drawing area has the focus and the keyboard was used on it since
// the last click, so that a learner with the mouse alone sees the picture as it always was.
bool TFInter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_.PaintBox1) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: return paintBoxKey(static_cast<const QKeyEvent&>(*event));
    case QEvent::FocusIn: {
        const std::vector<int> handles = KeyboardHandles(State);
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
            keyboardMarks_ = true;
            selectHandle(handles.front());
            break;
        case Qt::BacktabFocusReason:
            keyboardMarks_ = true;
            selectHandle(handles.back());
            break;
        case Qt::MouseFocusReason: // the press that gave the focus hides the marks
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason: break;
        default: keyboardMarks_ = true; break;
        }
        updateKeyboardMarks();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) selectHandle(0);
        endKeyRun();
        updateKeyboardMarks();
        break;
    }
    default: break;
    }
    return false;
}

// Tab and Shift+Tab go through the handles and then on to the next or previous control; the
// arrow keys move the selected handle, by ShiftKeyStepPixels with Shift; Escape ends a drag.
bool TFInter::paintBoxKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (!State.Dragging) return false;
        State.Dragging = false;
        if (dragStart_) State.Points = *std::exchange(dragStart_, std::nullopt);
        Darstellung();
        return true;
    }

    const bool backtab =
        (key == Qt::Key_Backtab || key == Qt::Key_Tab) && modifiers == Qt::ShiftModifier;
    if (backtab || (key == Qt::Key_Tab && modifiers == Qt::NoModifier)) {
        keyboardMarks_ = true;
        const std::vector<int> handles = KeyboardHandles(State);
        const auto at = std::find(handles.begin(), handles.end(), selected_);
        int next = 0;
        if (at == handles.end())
            next = backtab ? handles.back() : handles.front();
        else if (backtab && at != handles.begin())
            next = *(at - 1);
        else if (!backtab && at + 1 != handles.end())
            next = *(at + 1);
        if (next == 0) return false; // Qt moves the focus on
        selectHandle(next);
        updateKeyboardMarks();
        return true;
    }

    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return false; // on their own, they end no run
    default: endKeyRun(); return false;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    keyboardMarks_ = true;
    updateKeyboardMarks();
    if (selected_ == 0 || State.Dragging) return true;
    const int step = modifiers == Qt::ShiftModifier ? ShiftKeyStepPixels : KeyStepPixels;
    moveSelectedBy(dx * step, dy * step);
    return true;
}

void TFInter::moveSelectedBy(int dx, int dy) {
    const FigurePoints before = State.Points;
    if (!KeyStep(State, keyRun_, selected_, dx, dy)) return;
    recordStep(before, selected_);
    Darstellung();
}

void TFInter::selectHandle(int k) {
    if (k == selected_) return;
    selected_ = k;
    endKeyRun();
    emit handleSelected(k);
}

// After every rendering, since the ring follows its handle; a directrix handle no longer
// drawn is no longer selected.
void TFInter::updateKeyboardMarks() {
    if (selected_ != 0 && !IsKeyboardHandle(State, selected_)) selectHandle(0);
    const bool shown = keyboardMarks_ && ui_.PaintBox1->hasFocus();
    std::optional<QPoint> ring;
    if (shown && selected_ != 0) {
        const Point at = HandleFrame(State).ToCanvas(State.Points[selected_]);
        ring = QPoint(at.x, at.y);
    }
    ui_.PaintBox1->setKeyboardMarks(shown, ring);
}

// A press that grabs a handle selects it and starts a drag, which is one step of the history
// when its release leaves the figure changed.
void TFInter::onPaintBoxPressed(Qt::MouseButton button, int x, int y) {
    keyboardMarks_ = false;
    endKeyRun();
    if (button == Qt::LeftButton && State.Dragging) {
        if (!dragStart_) dragStart_ = State.Points;
        const std::optional<int> hit = PressedCandidate(State, x, y);
        if (hit && IsKeyboardHandle(State, *hit)) selectHandle(*hit);
    }
    updateKeyboardMarks();
}

void TFInter::onPaintBoxReleased() {
    if (State.Dragging || !dragStart_) return;
    const FigurePoints before = *std::exchange(dragStart_, std::nullopt);
    if (HandlesDiffer(before, State.Points)) recordStep(before, FigureHistory::NoRun);
}

// Point mode moves A on every tick: a run of ticks is one step, and during a drag the drag's.
void TFInter::recordSimulationStep(const FigurePoints& before) {
    if (State.Dragging || !HandlesDiffer(before, State.Points)) return;
    keyRun_ = {};
    recordStep(before, SimulationRun);
}

void TFInter::recordStep(const FigurePoints& before, int run) {
    history_.record(before, run);
}

void TFInter::endKeyRun() {
    history_.endRun();
    keyRun_ = {};
}

// A new set-up: the steps before it belong to another size.
void TFInter::clearHistory() {
    history_.clear();
    dragStart_.reset();
    keyRun_ = {};
}

// Undo, redo and reset leave a drag under way alone.
void TFInter::undoStep() {
    if (State.Dragging) return;
    endKeyRun();
    if (const std::optional<FigurePoints> back = history_.undo(State.Points)) putBack(*back);
}

void TFInter::redoStep() {
    if (State.Dragging) return;
    endKeyRun();
    if (const std::optional<FigurePoints> forward = history_.redo(State.Points)) putBack(*forward);
}

void TFInter::resetFigure() {
    if (State.Dragging) return;
    endKeyRun();
    const FigurePoints before = State.Points;
    SetUpFigure(State, ui_.PaintBox1->width(), ui_.PaintBox1->height());
    if (HandlesDiffer(before, State.Points)) recordStep(before, FigureHistory::NoRun);
    Darstellung();
}

void TFInter::putBack(const FigurePoints& figure) {
    State.Points = figure;
    Darstellung();
}
