// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cone_panel.h"

#include "player/painterplayer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The constructor paints nothing: image_ stays null until record or a change of the picture fills
// it.
ConePanel::ConePanel(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("ConeView"));
    setAccessibleName(QStringLiteral("Kegel"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before paintEvent, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Paints whatever the changes say and emits no `changed`; the caller gets the changes back and has
// to act on them.
Changes ConePanel::record() {
    const Changes c = viewer_.record(session_);
    paintImage();
    if (c & Changed::Description)
        setAccessibleDescription(QString::fromStdString(viewer_.description()));
    return c;
}

// The view's list played into a bitmap at the screen's ratio, crisp as the drawing area.
void ConePanel::paintImage() {
    const DrawList& picture = viewer_.picture();
    const qreal ratio = devicePixelRatio();
    // Rounded to whole device pixels: a width of 301 at ratio 1.5 gives 451.5 and so 452.
    const QSize device(static_cast<int>(std::lround(picture.width * ratio)),
                       static_cast<int>(std::lround(picture.height * ratio)));
    // An empty picture leaves the former bitmap in place.
    if (device.isEmpty()) return;
    // The ratio is compared as well as the size, since 200 at ratio 1.5 and 300 at ratio 1 both
    // give 300 device pixels.
    if (image_.size() != device || image_.devicePixelRatio() != ratio) {
        image_ = QImage(device, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
    }
    RenderInto(picture, image_);
    update();
}

// The emitted set keeps Changed::Picture, so a caller whose change concerns this view alone has to
// take that bit out.
void ConePanel::show(Changes c) {
    if (c & Changed::Description)
        setAccessibleDescription(QString::fromStdString(viewer_.description()));
    if (c & Changed::Picture) paintImage();
    if (c != Changed::None) emit changed(c);
}

void ConePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill covers what the image leaves free, and the whole panel while there is no image yet.
    painter.fillRect(rect(), Qt::white);
    if (!image_.isNull()) painter.drawImage(QPoint(0, 0), image_);
}

void ConePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    show(viewer_.press(session_, at.x(), at.y()));
}

void ConePanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Read before the move, which may change the session: an equal value afterwards tells a turn
    // from a drag of P.
    const int anomaly = session_.state().Tb1Value;
    const Changes c = viewer_.move(session_, at.x(), at.y());
    // A turn leaves the session's picture as it was: only the view is new, painted here.
    if (session_.state().Tb1Value == anomaly && (c & Changed::Picture)) {
        paintImage();
        if (c & ~Changed::Picture) emit changed(c & ~Changed::Picture);
        return;
    }
    show(c);
}

void ConePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) show(viewer_.release());
}

void ConePanel::keyPressEvent(QKeyEvent* event) {
    // Arrow keys can carry the keypad modifier, so it does not count as a modifier here; Shift is
    // handed to the viewer separately.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    Key which = Key::Other;
    switch (event->key()) {
    case Qt::Key_Left: which = Key::Left; break;
    case Qt::Key_Right: which = Key::Right; break;
    case Qt::Key_Up: which = Key::Up; break;
    case Qt::Key_Down: which = Key::Down; break;
    default: break;
    }
    Session::KeyResult r =
        others == Qt::NoModifier
            ? viewer_.key(session_, which, event->modifiers() & Qt::ShiftModifier)
            : Session::KeyResult{};
    if (!r.taken) {
        // The base class ignores the key, so that it travels on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    // A turn leaves the session's picture as it was.
    if (r.changes & Changed::Picture) paintImage();
    // The bitmap is already painted; without the mask show would paint it again and report a new
    // picture to the window.
    show(r.changes & ~Changed::Picture);
}
