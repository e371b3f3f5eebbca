// The keyboard on the drawing area: its focus and marks, the selected handle and its key moves,
// Escape during a drag, and undo, redo and reset; the session keeps the selection, the runs and
// the history.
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
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
            keyboardMarks_ = true;
            selectHandle(KeyboardHandles(State).front());
            break;
        case Qt::BacktabFocusReason:
            keyboardMarks_ = true;
            selectHandle(KeyboardHandles(State).back());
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
        session_.endRun();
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
        showChanges(session_.cancel());
        return true;
    }

    const bool backtab =
        (key == Qt::Key_Backtab || key == Qt::Key_Tab) && modifiers == Qt::ShiftModifier;
    if (backtab || (key == Qt::Key_Tab && modifiers == Qt::NoModifier)) {
        keyboardMarks_ = true;
        const int next = session_.nextHandle(backtab);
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
    default: session_.endRun(); return false;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    keyboardMarks_ = true;
    updateKeyboardMarks();
    const int step = modifiers == Qt::ShiftModifier ? ShiftKeyStepPixels : KeyStepPixels;
    showChanges(session_.keyStep(dx * step, dy * step));
    return true;
}

void TFInter::selectHandle(int k) {
    showChanges(session_.select(k));
}

// After every rendering, since the ring follows its handle.
void TFInter::updateKeyboardMarks() {
    const int selected = session_.selected();
    const bool shown = keyboardMarks_ && ui_.PaintBox1->hasFocus();
    std::optional<QPoint> ring;
    if (shown && selected != 0) {
        const Point at = HandleFrame(State).ToCanvas(State.Points[selected]);
        ring = QPoint(at.x, at.y);
    }
    ui_.PaintBox1->setKeyboardMarks(shown, ring);
}

void TFInter::undoStep() {
    showChanges(session_.undo());
}

void TFInter::redoStep() {
    showChanges(session_.redo());
}

void TFInter::resetFigure() {
    showChanges(session_.reset());
}
