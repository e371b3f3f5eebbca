#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <optional>
#include <span>

namespace tk {

enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Clear };

// Colours of the drawing, by the names the applet uses.
namespace colors {
inline constexpr QRgb clBlack = 0xFF000000;
inline constexpr QRgb clWhite = 0xFFFFFFFF;
inline constexpr QRgb clRed = 0xFFFF0000;
inline constexpr QRgb clBlue = 0xFF0000FF;
inline constexpr QRgb clYellow = 0xFFFFFF00;
inline constexpr QRgb clLime = 0xFF00FF00;
inline constexpr QRgb clSilver = 0xFFC0C0C0;
inline constexpr QRgb clNavy = 0xFF000080;
} // namespace colors

// A 2-D canvas on an image with a current pen, brush, font and pen position. Its rules:
// a line leaves out its end pixel; rectangles and ellipses take (x1, y1)-(x2, y2) with the
// right and bottom edges exclusive; the text cell is filled with the brush colour only while
// the brush is solid; the gaps of a dotted line are filled with the brush colour while the
// brush is solid; setting the brush colour makes a clear brush solid again.
class Canvas {
public:
    explicit Canvas(QImage& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void setPenColor(QRgb color);
    void setPenWidth(int width);
    void setPenStyle(PenStyle style);
    QRgb penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }

    void setBrushColor(QRgb color); // also makes the brush solid
    void setBrushStyle(BrushStyle style);
    QRgb brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }

    // Font size in points at 96 dots per inch, as the platform rounds it to pixels.
    void setFont(const QString& family, int points, QRgb color);
    void setFontSize(int points);
    void setFontColor(QRgb color);
    int fontSize() const { return fontPoints_; }
    QRgb fontColor() const { return fontColor_; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    QPoint penPos() const { return penPos_; }

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void polygon(std::span<const QPoint> points);

    // Text with the top-left corner of its cell at (x, y).
    void textOut(int x, int y, const QString& text);
    // Width and height of the text cell in the current font.
    QSize textExtent(const QString& text);

    void draw(int x, int y, const QImage& image);

    QImage& image() { return image_; }

private:
    void applyPen();
    void flushPolyline();

    QImage& image_;
    QPainter painter_;
    QRgb penColor_ = colors::clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    QRgb brushColor_ = colors::clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QString fontFamily_ = QStringLiteral("Verdana");
    int fontPoints_ = 10;
    QRgb fontColor_ = colors::clBlack;
    QPoint penPos_;
    bool penDirty_ = true;
    bool fontDirty_ = true;
    std::optional<QFontMetrics> metrics_;
};

} // namespace tk
