#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace tk {

// The drawing area: shows a bitmap rendered elsewhere with its top-left corner at (0, 0) and
// reports mouse events in its own pixels. While a button is held it keeps the mouse, so moves
// and the release arrive also from outside, with coordinates as they come.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);
    // The bitmap shown; it must outlive the paint box.
    void setBitmap(const QImage* bitmap) { bitmap_ = bitmap; }

    // Marks for the keyboard, drawn over the bitmap and never into it: a frame of FrameWidth
    // pixels along the inner edge, and a ring of RingRadius and RingWidth pixels about the
    // centre of the pixel `ring`, in paint-box pixels.
    static constexpr QRgb FrameColor = 0xFF0078D7; // blue
    static constexpr int FrameWidth = 2;
    static constexpr QRgb RingColor = 0xFFC000C0; // magenta
    static constexpr int RingRadius = 8;
    static constexpr int RingWidth = 2;
    void setKeyboardMarks(bool frame, std::optional<QPoint> ring);

signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* bitmap_ = nullptr;
    bool frame_ = false;
    std::optional<QPoint> ring_;
};

} // namespace tk
