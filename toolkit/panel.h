#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

namespace tk {

enum class Align { None, Top, Bottom, Right, Client };

// A flat panel that lays out its aligned children: top ones first from the top, then bottom
// ones from the bottom, then right ones from the right, and client ones fill the rest. Hidden
// children take no room; showing or hiding one lays the parent out again. Optional caption,
// centred, in the panel's own font and text colour.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, QRgb color = 0xFFFFFFFF);

    // Registers a child (a panel or any widget) with its alignment, in layout order.
    void addAligned(QWidget* child, Align align);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setColor(QRgb color);
    // Sets the geometry of the aligned children now, and theirs in turn.
    void layoutChildren();

    void setVisible(bool visible) override;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<std::pair<QWidget*, Align>> aligned_;
    QString caption_;
    QSize lastSize_{-1, -1};
};

// Font of the given face with its character height in pixels.
QFont pixelFont(int pixels, bool bold = false, bool italic = false,
                const QString& family = QStringLiteral("Verdana"));

} // namespace tk
