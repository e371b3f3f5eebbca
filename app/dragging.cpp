/*
 * Turns mouse events into drags of a handle: a left press on one sets Dragging, moves then pass
 * the pointer to ApplyDrag for the point kept in CursorIndex, and releasing any button ends the
 * drag.
 */
#include "core/drag.h"
#include "app/finter.h"

void TFInter::PB1MD(Qt::MouseButton button, int x, int y) {
    const std::optional<int> hit = PressedCandidate(State, x, y);
    if (hit) State.CursorIndex = *hit;
    if (button != Qt::LeftButton) return;
    if (hit)
        State.Dragging = true;
    else
        Darstellung();
}

void TFInter::PB1MM(int x, int y) {
    if (!State.Dragging) {
        // The shape is set only when it changes, so that plain moves stay cheap.
        const Qt::CursorShape shape =
            HoversHandle(State, x, y) ? Qt::PointingHandCursor : Qt::ArrowCursor;
        if (PaintBox1->cursor().shape() != shape) PaintBox1->setCursor(shape);
        return;
    }
    ApplyDrag(State, State.CursorIndex, x, y);
    Darstellung();
}

void TFInter::PB1MU(Qt::MouseButton, int, int) {
    State.Dragging = false;
}
