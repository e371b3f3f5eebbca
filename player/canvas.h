// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawlist.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

namespace tk {

// The drawing's pen and brush styles and colours, under the names the canvas has always used.
using ::BrushStyle;
using ::PenStyle;
namespace colors = ::colors;

struct FontEntry;

// Points at 96 dots per inch to whole pixels, halves up (no half occurs for whole points); at
// least 1.
int PixelsForPoints(int points);

// A 2-D canvas on an image with a current pen, brush, font and pen position. Its rules:
// a line leaves out its end pixel; rectangles and ellipses take (x1, y1)-(x2, y2) with the
// right and bottom edges exclusive; the text cell is filled with the brush colour only while
// the brush is solid; the gaps of a dotted line are filled with the brush colour while the
// brush is solid; setting the brush colour makes a clear brush solid again.
// Drawing is aliased. Lines of width 1 are rasterised here, stepping along the major axis from
// the start pixel; a dotted line has one pixel on and two off, counted from its start. A pen
// wider than 1 draws solid lines with round ends. Text is drawn without antialiasing and
// without kerning. The image must outlive the canvas and keep its size while the canvas lives;
// an image not in a 32-bit RGB format is converted to Format_RGB32 first.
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
    // Polylines of the current pen, each drawn as moveTo to its first point and lineTo to every
    // next one would draw it, the pen position left at the last point. A pen wider than 1
    // strokes all of them as one outline (a solid one with round joins), which covers the pixels
    // that its lines one by one cover, in a fraction of the time.
    void polylines(std::span<const std::span<const QPoint>> lines);

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void polygon(std::span<const QPoint> points);

    // Text with the top-left corner of its cell at (x, y).
    // With a solid brush the text's cell is filled first: as wide as the text, `padding` more
    // on either side, and as high as the font's line or `height`, whichever is more.
    void textOut(int x, int y, QStringView text, int padding = 0, int height = 0);
    void textOut(int x, int y, const QString& text) { textOut(x, y, QStringView(text)); }
    // Width and height of the text cell in the current font.
    QSize textExtent(QStringView text);
    QSize textExtent(const QString& text) { return textExtent(QStringView(text)); }

    void draw(int x, int y, const QImage& image);

    QImage& image() { return image_; }

private:
    QRgb& pixel(int x, int y) { return bits_[static_cast<qsizetype>(y) * stride_ + x]; }
    void fillBox(int x1, int y1, int x2, int y2, QRgb color);
    void rasterLine(int x1, int y1, int x2, int y2);
    void wideLine(int x1, int y1, int x2, int y2);
    void wideLines(std::span<const std::span<const QPoint>> lines);
    template <class Draw> void drawShape(Draw draw);
    void applyShapePen();
    void applyShapeBrush();
    void applyTextPen();
    const FontEntry& currentFont();
    int layoutGlyphs(const FontEntry& font, QStringView text);
    bool blitGlyphs(const FontEntry& font, QStringView text, QPoint baseline);

    QImage& image_;
    QPainter painter_;
    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0; // pixels per scan line
    int width_ = 0;
    int height_ = 0;

    QRgb penColor_ = colors::clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    QRgb brushColor_ = colors::clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QString fontFamily_ = QStringLiteral("Verdana");
    int fontPoints_ = 10;
    QRgb fontColor_ = colors::clBlack;
    QPoint penPos_;

    // What the painter holds; it is brought up to date only when a shape or text needs it.
    enum class PainterPen { Unset, Shape, Text };
    PainterPen painterPen_ = PainterPen::Unset;
    QRgb painterTextColor_ = 0;
    bool shapeBrushDirty_ = true;
    const FontEntry* font_ = nullptr; // null until the current font is looked up
    const FontEntry* painterFont_ = nullptr;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> glyphPositions_;
    QGlyphRun glyphRun_;
    QPainterPath wide_; // the outline of wide lines, kept for its memory
};

} // namespace tk
