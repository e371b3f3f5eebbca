// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace tk {

enum class Align { None, Top, Bottom, Left, Right, Client };

// A flat panel that lays out its aligned children: top ones first from the top, then bottom
// ones from the bottom, left ones from the left, right ones from the right, and client ones
// fill the rest. Hidden children take no room; showing, hiding or resizing one lays the panel
// out again. Optional caption, centred, in the panel's own font and text colour.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, QRgb color = 0xFFFFFFFF);
    ~Panel() override;

    // Registers a child (a panel or any widget) with its alignment, in layout order.
    void addAligned(QWidget* child, Align align);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setColor(QRgb color);
    QRgb color() const { return color_; }
    void setTextColor(QRgb color);
    // Sets the geometry of the aligned children now, and theirs in turn; works before the
    // window is ever shown, when Qt still holds back the resize events.
    void layoutChildren();

signals:
    void resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<std::pair<QWidget*, Align>> aligned_;
    QString caption_;
    QRgb color_;
    bool layingOut_ = false;
};

// Font of the given face with its character height in pixels.
QFont PixelFont(int pixels, bool bold = false, bool italic = false,
                const QString& family = QStringLiteral("Verdana"));

} // namespace tk
