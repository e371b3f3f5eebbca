// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard on the drawing area: its keys and focus handed to the session, which decides the
// selection, the key runs, Escape during a drag and the marks; and undo, redo and reset.
#include "app/finter.h"

#include <QFocusEvent>
#include <QKeyEvent>

// The drawing area takes focus by Tab and by a click. At start the focus stays where it was
// before the area could take it, on the first control after it.
void TFInter::setUpKeyboard() {
    undoAction_ = new QAction(QStringLiteral("Rückgängig"), this);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(QStringLiteral("Wiederherstellen"), this);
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

namespace {

// The key as the session takes it: arrows, Tab and Escape only with Shift or nothing else.
Key KeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers others =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return Key::Modifier;
    default: break;
    }
    if (others != Qt::NoModifier) return Key::Other;
    switch (event.key()) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Escape: return Key::Escape;
    default: return Key::Other;
    }
}

FocusIn FocusInOf(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason: return FocusIn::Forward;
    case Qt::BacktabFocusReason: return FocusIn::Backward;
    case Qt::MouseFocusReason: return FocusIn::Pointer;
    default: return FocusIn::Returned;
    }
}

FocusOut FocusOutOf(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ? FocusOut::Tab
                                                                            : FocusOut::Other;
}

} // namespace

// The session decides what the keys and the focus do; a key it does not take goes on to Qt,
// which moves the focus on by Tab.
bool TFInter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_.PaintBox1) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Session::KeyResult result =
            session_.key(KeyOf(key), key.modifiers().testFlag(Qt::ShiftModifier));
        showChanges(result.changes);
        return result.taken;
    }
    case QEvent::Wheel: return wheelOnDrawing(static_cast<const QWheelEvent&>(*event));
    case QEvent::FocusIn:
        showChanges(session_.focusIn(FocusInOf(static_cast<const QFocusEvent*>(event)->reason())));
        break;
    case QEvent::FocusOut:
        showChanges(
            session_.focusOut(FocusOutOf(static_cast<const QFocusEvent*>(event)->reason())));
        break;
    default: break;
    }
    return false;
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
