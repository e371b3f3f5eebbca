// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/panel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace tk {

// Docks child widgets to the panel's edges and paints a flat background with an optional caption.
// Adding a child, a change in its size or visibility and a resize of the panel itself all end in
// layoutChildren, which works through aligned_ and then descends into nested panels. The list
// holds plain pointers, so an entry leaves it when its widget is destroyed.
Panel::Panel(QWidget* parent, QRgb color) : QWidget(parent), color_(color) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The children outlive this part of the panel; they must not call back into it.
Panel::~Panel() {
    // aligned_ is gone before the QWidget base deletes the children, whose destroyed signal would
    // otherwise run the erasing lambda on it.
    for (const auto& [child, align] : aligned_) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

void Panel::addAligned(QWidget* child, Align align) {
    aligned_.emplace_back(child, align);
    child->installEventFilter(this);
    connect(child, &QObject::destroyed, this, [this](QObject* gone) {
        // Only the address is compared: by now the widget part of the object is already destroyed.
        std::erase_if(aligned_, [gone](const auto& entry) { return entry.first == gone; });
    });
    layoutChildren();
}

void Panel::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void Panel::setColor(QRgb color) {
    color_ = color;
    update();
}

void Panel::setTextColor(QRgb color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(p);
}

void Panel::layoutChildren() {
    // setGeometry below can send Resize events, which eventFilter answers with another call; this
    // stops the recursion.
    if (layingOut_) return;
    layingOut_ = true;
    int left = 0;
    int top = 0;
    int right = width();
    int bottom = height();
    const auto place = [](QWidget* child, int x, int y, int w, int h) {
        child->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    };
    // Edges are taken in this order whatever the order of adding: in a 200 x 100 panel a Top child
    // 20 high and a Left one 50 wide leave Client 150 x 80 at (50, 20).
    for (const Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (const auto& [child, align] : aligned_) {
            // isHidden, unlike isVisible, is false for children merely waiting for their window to
            // be shown, so they get their place beforehand.
            if (align != pass || child->isHidden()) continue;
            switch (align) {
            case Align::Top:
                place(child, left, top, right - left, child->height());
                top += child->height();
                break;
            case Align::Bottom:
                place(child, left, bottom - child->height(), right - left, child->height());
                bottom -= child->height();
                break;
            case Align::Left:
                place(child, left, top, child->width(), bottom - top);
                left += child->width();
                break;
            case Align::Right:
                place(child, right - child->width(), top, child->width(), bottom - top);
                right -= child->width();
                break;
            case Align::Client: place(child, left, top, right - left, bottom - top); break;
            case Align::None: break;
            }
        }
    }
    layingOut_ = false;
    for (const auto& [child, align] : aligned_)
        if (auto* panel = qobject_cast<Panel*>(child)) panel->layoutChildren();
}

bool Panel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Resize:
        if (watched->parent() == this) layoutChildren();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(color_));
    if (caption_.isEmpty()) return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void Panel::resizeEvent(QResizeEvent*) {
    layoutChildren();
    // Emitted last, so that listeners find the children already laid out for the new size.
    emit resized();
}

QFont PixelFont(int pixels, bool bold, bool italic, const QString& family) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace tk
