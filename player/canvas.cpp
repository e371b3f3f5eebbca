// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/canvas.h"

#include <QCoreApplication>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tk {

// One face at one pixel size with the glyphs and advances of Latin-1 looked up once; an advance
// of -1 marks a character that needs the general text layout.
struct FontEntry {
    FontEntry(const QString& family, int pixels) : family(family), pixelSize(pixels), font(family) {
        font.setPixelSize(pixels);
        font.setKerning(false);
        font.setStyleStrategy(QFont::NoAntialias);
        metrics.emplace(font);
        ascent = metrics->ascent();
        height = metrics->height();
        raw = QRawFont::fromFont(font);

        QString chars(256, QChar());
        for (int c = 0; c < 256; ++c) chars[c] = QChar(c);
        const QList<quint32> indexes = raw.glyphIndexesForString(chars);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
        for (int c = 0; c < 256; ++c) {
            const bool plain = c >= 0x20 && (c < 0x7F || c > 0x9F) && c != 0xA0 && c != 0xAD;
            const bool known = c < indexes.size() && c < advances.size() && indexes[c] != 0;
            glyph[c] = known ? indexes[c] : 0;
            advance64[c] = plain && known ? qRound(advances[c].x() * 64) : -1;
        }
    }

    QString family;
    int pixelSize;
    QFont font;
    std::optional<QFontMetrics> metrics;
    QRawFont raw;
    int ascent = 0;
    int height = 0;
    std::array<quint32, 256> glyph{};
    std::array<int, 256> advance64{}; // 1/64 pixel

    // The pixels glyph c sets when drawn alone at `fraction` 64ths of a pixel right of a whole
    // pixel on the baseline, relative to that pixel; made on first use. A glyph whose drawing is
    // not plain full pixels has `exact` false and is always left to the painter.
    struct Mask {
        bool exact = false;
        std::vector<QPoint> pixels;
    };
    const Mask& mask(unsigned char c, int fraction) const;
    mutable std::unordered_map<int, Mask> masks; // by 64 c + fraction
};

const FontEntry::Mask& FontEntry::mask(unsigned char c, int fraction) const {
    const auto [at, added] = masks.try_emplace(c * 64 + fraction);
    Mask& m = at->second;
    if (!added) return m;
    const int pad = pixelSize + 2;
    const int advance = advance64[c] < 0 ? 0 : advance64[c] >> 6;
    QImage image(advance + 2 * pad, height + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The same path as a canvas: a painter with its default hints and a glyph run.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(raw);
        const quint32 index = glyph[c];
        const QPointF origin(fraction / 64.0, 0);
        run.setRawData(&index, &origin, 1);
        painter.drawGlyphRun(QPointF(pad, pad + ascent), run);
    }
    m.exact = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p == 0)
                m.pixels.emplace_back(x - pad, y - pad - ascent);
            else if (p != 0xFFFFFF)
                m.exact = false;
        }
    // Ink on the border means the glyph may reach beyond what was drawn.
    for (const QPoint& q : m.pixels)
        if (q.x() <= -pad || q.y() <= -pad - ascent || q.x() >= advance + pad - 1 ||
            q.y() >= height + pad - ascent - 1)
            m.exact = false;
    if (!m.exact) m.pixels.clear();
    return m;
}

namespace {

// Fonts live for the whole application; the post routine frees them before the font database
// goes away.
std::vector<std::unique_ptr<FontEntry>>& FontCache() {
    static auto* cache = [] {
        qAddPostRoutine([] { FontCache().clear(); });
        return new std::vector<std::unique_ptr<FontEntry>>;
    }();
    return *cache;
}

const FontEntry& CachedFont(const QString& family, int pixels) {
    auto& cache = FontCache();
    for (const auto& entry : cache)
        if (entry->pixelSize == pixels && entry->family == family) return *entry;
    cache.push_back(std::make_unique<FontEntry>(family, pixels));
    return *cache.back();
}

} // namespace

int PixelsForPoints(int points) {
    return std::max(1, (points * 96 + 36) / 72);
}

Canvas::Canvas(QImage& image) : image_(image) {
    if (image_.isNull()) return;
    const QImage::Format format = image_.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        image_.convertTo(QImage::Format_RGB32);
    if (!painter_.begin(&image_)) return;
    bits_ = reinterpret_cast<QRgb*>(image_.bits());
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    width_ = image_.width();
    height_ = image_.height();
    glyphs_.reserve(64);
    glyphPositions_.reserve(64);
}

Canvas::~Canvas() {
    if (painter_.isActive()) painter_.end();
}

void Canvas::setPenColor(QRgb color) {
    if (color == penColor_) return;
    penColor_ = color;
    if (painterPen_ == PainterPen::Shape) painterPen_ = PainterPen::Unset;
}

void Canvas::setPenWidth(int width) {
    if (width == penWidth_) return;
    penWidth_ = width;
    if (painterPen_ == PainterPen::Shape) painterPen_ = PainterPen::Unset;
}

void Canvas::setPenStyle(PenStyle style) {
    if (style == penStyle_) return;
    penStyle_ = style;
    if (painterPen_ == PainterPen::Shape) painterPen_ = PainterPen::Unset;
}

void Canvas::setBrushColor(QRgb color) {
    if (color == brushColor_ && brushStyle_ == BrushStyle::Solid) return;
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
    shapeBrushDirty_ = true;
}

void Canvas::setBrushStyle(BrushStyle style) {
    if (style == brushStyle_) return;
    brushStyle_ = style;
    shapeBrushDirty_ = true;
}

void Canvas::setFont(const QString& family, int points, QRgb color) {
    if (family != fontFamily_ || points != fontPoints_) font_ = nullptr;
    fontFamily_ = family;
    fontPoints_ = points;
    fontColor_ = color;
}

void Canvas::setFontSize(int points) {
    if (points != fontPoints_) font_ = nullptr;
    fontPoints_ = points;
}

void Canvas::setFontColor(QRgb color) {
    fontColor_ = color;
}

void Canvas::moveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void Canvas::lineTo(int x, int y) {
    if (bits_) {
        if (penWidth_ <= 1)
            rasterLine(penPos_.x(), penPos_.y(), x, y);
        else
            wideLine(penPos_.x(), penPos_.y(), x, y);
    }
    penPos_ = QPoint(x, y);
}

void Canvas::fillBox(int x1, int y1, int x2, int y2, QRgb color) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_);
    y2 = std::min(y2, height_);
    if (x1 >= x2 || y1 >= y2) return;
    painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QColor::fromRgb(color));
}

// Steps one pixel at a time along the major axis (x on a tie) from the start pixel, leaving out
// the end pixel; the minor coordinate advances in 16.16 fixed point, started half a step ahead
// on a rising slope. Only the steps inside the image are visited, so far ends cost nothing.
void Canvas::rasterLine(int x1, int y1, int x2, int y2) {
    const qint64 dx = qint64(x2) - x1;
    const qint64 dy = qint64(y2) - y1;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const qint64 majorDelta = xMajor ? dx : dy;
    const qint64 steps = std::llabs(majorDelta);
    const qint64 step = majorDelta > 0 ? 1 : -1;
    const qint64 major0 = xMajor ? x1 : y1;
    const qint64 minor0 = xMajor ? y1 : x1;
    const qint64 majorSize = xMajor ? width_ : height_;
    const qint64 minorSize = xMajor ? height_ : width_;
    const qint64 increment = (xMajor ? dy : dx) * 65536 / steps;

    qint64 first, last; // visible steps, last exclusive
    if (step > 0) {
        first = std::max<qint64>(0, -major0);
        last = std::min(steps, majorSize - major0);
    } else {
        first = std::max<qint64>(0, major0 - majorSize + 1);
        last = std::min(steps, major0 + 1);
    }
    if (first >= last) return;

    const bool dotted = penStyle_ == PenStyle::Dot;
    const bool fillGaps = brushStyle_ == BrushStyle::Solid;
    qint64 minorFixed = minor0 * 65536 + (increment > 0 ? increment / 2 : 0) + first * increment;
    const qint64 major = major0 + first * step;
    int phase = static_cast<int>(first % 3);
    const qsizetype majorStride = xMajor ? step : step * stride_;
    const qsizetype minorStride = xMajor ? stride_ : 1;
    QRgb* const origin = bits_ + (xMajor ? major : major * stride_);
    for (qint64 i = first; i < last; ++i, minorFixed += increment) {
        const qint64 minor = minorFixed >> 16;
        const qint64 offset = i - first;
        const bool on = !dotted || phase == 0;
        if (dotted && ++phase == 3) phase = 0;
        if (minor < 0 || minor >= minorSize || (!on && !fillGaps)) continue;
        origin[offset * majorStride + minor * minorStride] = on ? penColor_ : brushColor_;
    }
}

void Canvas::wideLine(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    applyShapePen();
    painter_.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void Canvas::polylines(std::span<const std::span<const QPoint>> lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (!line->empty()) {
            const QPoint end = line->back();
            if (bits_ && penWidth_ > 1) {
                wideLines(lines);
            } else if (bits_) {
                for (const std::span<const QPoint> l : lines)
                    for (std::size_t i = 1; i < l.size(); ++i)
                        rasterLine(l[i - 1].x(), l[i - 1].y(), l[i].x(), l[i].y());
            }
            penPos_ = end;
            return;
        }
}

// A solid line runs on through its points, where a round join covers what the round ends of
// two lines would; a dashed or dotted one starts its pattern anew at each point, as a line
// from it would. Lines of no length are left out, as wideLine leaves them out.
void Canvas::wideLines(std::span<const std::span<const QPoint>> lines) {
    wide_.clear();
    const bool solid = penStyle_ == PenStyle::Solid;
    for (const std::span<const QPoint> line : lines) {
        bool open = false;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == line[i - 1]) continue;
            if (!open || !solid) wide_.moveTo(line[i - 1]);
            wide_.lineTo(line[i]);
            open = true;
        }
    }
    if (wide_.isEmpty()) return;
    applyShapePen();
    painter_.setBrush(Qt::NoBrush);
    shapeBrushDirty_ = true;
    painter_.drawPath(wide_);
}

void Canvas::applyShapePen() {
    if (painterPen_ == PainterPen::Shape) return;
    QPen pen{QColor::fromRgb(penColor_)};
    if (penWidth_ <= 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setStyle(penStyle_ == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    } else {
        pen.setWidth(penWidth_);
        pen.setCapStyle(penStyle_ == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (penStyle_ == PenStyle::Dash) pen.setStyle(Qt::DashLine);
        if (penStyle_ == PenStyle::Dot) pen.setStyle(Qt::DotLine);
    }
    painter_.setPen(pen);
    painterPen_ = PainterPen::Shape;
}

void Canvas::applyShapeBrush() {
    if (!shapeBrushDirty_) return;
    if (brushStyle_ == BrushStyle::Solid)
        painter_.setBrush(QColor::fromRgb(brushColor_));
    else
        painter_.setBrush(Qt::NoBrush);
    shapeBrushDirty_ = false;
}

void Canvas::applyTextPen() {
    if (painterPen_ == PainterPen::Text && painterTextColor_ == fontColor_) return;
    painter_.setPen(QColor::fromRgb(fontColor_));
    painterPen_ = PainterPen::Text;
    painterTextColor_ = fontColor_;
}

// A dotted outline of width 1 over a solid brush gets its gaps in the brush colour: the shape
// is drawn in the brush colour first, then the dots over it.
template <class Draw> void Canvas::drawShape(Draw draw) {
    if (!bits_) return;
    if (penWidth_ <= 1 && penStyle_ == PenStyle::Dot && brushStyle_ == BrushStyle::Solid) {
        QPen under{QColor::fromRgb(brushColor_)};
        under.setWidth(1);
        under.setCosmetic(true);
        under.setCapStyle(Qt::FlatCap);
        painter_.setPen(under);
        painter_.setBrush(QColor::fromRgb(brushColor_));
        draw();
        painterPen_ = PainterPen::Unset;
        applyShapePen();
        painter_.setBrush(Qt::NoBrush);
        shapeBrushDirty_ = true;
        draw();
        return;
    }
    applyShapePen();
    applyShapeBrush();
    draw();
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (!bits_ || x1 == x2 || y1 == y2) return;
    if (brushStyle_ == BrushStyle::Solid) fillBox(x1, y1, x2, y2, brushColor_);
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    if (penWidth_ > 1) {
        applyShapePen();
        painter_.setBrush(Qt::NoBrush);
        shapeBrushDirty_ = true;
        painter_.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    } else if (right == x1 || bottom == y1) {
        // A box one pixel wide or high is all outline.
        rasterLine(x1, y1, right + (bottom == y1 ? 1 : 0), bottom + (right == x1 ? 1 : 0));
    } else {
        rasterLine(x1, y1, right, y1);
        rasterLine(right, y1, right, bottom);
        rasterLine(right, bottom, x1, bottom);
        rasterLine(x1, bottom, x1, y1);
    }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    drawShape([&] { painter_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

// The outline of width 1 runs edge by edge like lines, so every corner is drawn.
void Canvas::polygon(std::span<const QPoint> points) {
    if (!bits_ || points.empty()) return;
    const int n = static_cast<int>(points.size());
    if (brushStyle_ == BrushStyle::Solid && n >= 3) {
        painter_.setPen(Qt::NoPen);
        painterPen_ = PainterPen::Unset;
        applyShapeBrush();
        painter_.drawPolygon(points.data(), n);
    }
    if (penWidth_ <= 1) {
        for (int i = 0; i < n; ++i) {
            const QPoint from = points[static_cast<std::size_t>(i)];
            const QPoint to = points[static_cast<std::size_t>((i + 1) % n)];
            rasterLine(from.x(), from.y(), to.x(), to.y());
        }
    } else {
        applyShapePen();
        painter_.setBrush(Qt::NoBrush);
        shapeBrushDirty_ = true;
        painter_.drawPolygon(points.data(), n);
    }
}

const FontEntry& Canvas::currentFont() {
    if (!font_) {
        font_ = &CachedFont(fontFamily_, PixelsForPoints(fontPoints_));
        glyphRun_.setRawFont(font_->raw);
    }
    return *font_;
}

// Glyphs and pen positions of the text in glyphs_ and glyphPositions_; the result is the
// advance in 1/64 pixel, or -1 when the text needs the general layout.
int Canvas::layoutGlyphs(const FontEntry& font, QStringView text) {
    const auto n = static_cast<std::size_t>(text.size());
    if (glyphs_.size() < n) {
        glyphs_.resize(n);
        glyphPositions_.resize(n);
    }
    qint64 advance = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[static_cast<qsizetype>(i)].unicode();
        if (c > 0xFF || font.advance64[c] < 0) return -1;
        glyphs_[i] = font.glyph[c];
        glyphPositions_[i] = QPointF(static_cast<double>(advance) / 64.0, 0.0);
        advance += font.advance64[c];
    }
    return static_cast<int>(std::min<qint64>(advance, 1 << 30));
}

QSize Canvas::textExtent(QStringView text) {
    const FontEntry& font = currentFont();
    const int advance = layoutGlyphs(font, text);
    const int width =
        advance >= 0 ? (advance + 32) >> 6 : font.metrics->horizontalAdvance(text.toString());
    return QSize(width, font.height);
}

void Canvas::textOut(int x, int y, QStringView text, int padding, int height) {
    if (!bits_) return;
    const FontEntry& font = currentFont();
    const int advance = layoutGlyphs(font, text);
    QString general;
    int width;
    if (advance >= 0) {
        width = (advance + 32) >> 6;
    } else {
        general = text.toString();
        width = font.metrics->horizontalAdvance(general);
    }
    if (brushStyle_ == BrushStyle::Solid)
        fillBox(x - padding, y, x + width + padding, y + std::max(font.height, height),
                brushColor_);
    if (text.isEmpty()) return;

    const QPoint baseline(x, y + font.ascent);
    if (advance >= 0 && blitGlyphs(font, text, baseline)) return;
    applyTextPen();
    if (advance >= 0) {
        glyphRun_.setRawData(glyphs_.data(), glyphPositions_.data(), static_cast<int>(text.size()));
        painter_.drawGlyphRun(baseline, glyphRun_);
    } else {
        if (painterFont_ != &font) {
            painter_.setFont(font.font);
            painterFont_ = &font;
        }
        painter_.drawText(baseline, general);
    }
}

// Aliased glyphs are set pixel by pixel from their masks, which gives what the painter draws at
// a fraction of its cost; false (nothing drawn) when a glyph of the text has no exact mask. The
// glyphs stand where layoutGlyphs put them: whole pixels from the baseline plus a fraction.
bool Canvas::blitGlyphs(const FontEntry& font, QStringView text, QPoint baseline) {
    const FontEntry::Mask* masks[64];
    const auto n = static_cast<std::size_t>(text.size());
    if (n > std::size(masks)) return false;
    qint64 advance = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[static_cast<qsizetype>(i)].unicode();
        masks[i] = &font.mask(static_cast<unsigned char>(c), static_cast<int>(advance % 64));
        if (!masks[i]->exact) return false;
        advance += font.advance64[c];
    }
    advance = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const qint64 x0 = baseline.x() + advance / 64, y0 = baseline.y();
        for (const QPoint& q : masks[i]->pixels) {
            const qint64 px = x0 + q.x(), py = y0 + q.y();
            if (px >= 0 && px < width_ && py >= 0 && py < height_)
                pixel(static_cast<int>(px), static_cast<int>(py)) = fontColor_ | 0xFF000000u;
        }
        advance += font.advance64[text[static_cast<qsizetype>(i)].unicode()];
    }
    return true;
}

void Canvas::draw(int x, int y, const QImage& image) {
    if (bits_) painter_.drawImage(QPoint(x, y), image);
}

} // namespace tk
