// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/painterplayer.h"

#include "drawing/drawlist.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace {

// A canvas pixel (x, y) is the square from (x, y) to (x + 1, y + 1) in painter coordinates, so
// outlines run through pixel centres and fills follow pixel edges. A pen of width 1 is an
// ordinary (scaled) pen one canvas pixel wide: it grows with the painter's scale on a bitmap
// and stays one pixel of the viewBox or page in a vector file, where a cosmetic pen would be a
// hairline of the viewer's choosing.

// The face that stands in for Verdana on the machines the applet runs on.
constexpr char VerdanaStandIn[] = "DejaVu Sans";

// One font of the list at its pixel size, with the metrics of its text cell.
struct PainterFont {
    PainterFont(const char* family, int points)
        : family(family), points(points), font(FontFor(family, points)), metrics(font),
          ascent(metrics.ascent()), height(metrics.height()) {}

    static QFont FontFor(const char* family, int points) {
        QFont font;
        const QString name = QString::fromUtf8(family);
        if (name.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
            font.setFamilies({QString::fromLatin1(VerdanaStandIn), name});
        else
            font.setFamilies({name});
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(tk::PixelsForPoints(points));
        font.setKerning(false);
        // Grey edges only: the bitmap leaves the screen it was made for (clipboard, files).
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        return font;
    }

    // The text laid out once for drawing on bitmaps; texts not drawn for a while are let go.
    const QStaticText& laidOut(const QString& text) const {
        auto at = texts.find(text);
        if (at == texts.end()) {
            if (texts.size() >= 256) texts.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.prepare(QTransform(), font);
            at = texts.insert(text, laid);
        }
        return *at;
    }

    const char* family; // the list's name, which has static storage duration
    int points;
    QFont font;
    QFontMetrics metrics;
    int ascent;
    int height;
    qreal exactAscent = QFontMetricsF(font).ascent();
    mutable QHash<QString, QStaticText> texts;
};

// Fonts live for the whole application; the post routine frees them before the font database
// goes away.
std::vector<std::unique_ptr<PainterFont>>& Fonts() {
    static auto* fonts = [] {
        qAddPostRoutine([] { Fonts().clear(); });
        return new std::vector<std::unique_ptr<PainterFont>>;
    }();
    return *fonts;
}

const PainterFont& CachedFont(const Font& f) {
    auto& fonts = Fonts();
    for (const auto& entry : fonts)
        if (entry->points == f.points &&
            (entry->family == f.family || std::strcmp(entry->family, f.family) == 0))
            return *entry;
    fonts.push_back(std::make_unique<PainterFont>(f.family, f.points));
    return *fonts.back();
}

QColor ColorOf(Rgb color) {
    return QColor::fromRgb(color);
}

QPointF Centre(Point p) {
    return QPointF(p.x + 0.5, p.y + 0.5);
}

// Half of one step of the canvas's walk from a to b: half a pixel along the major axis. A line
// moved back by it covers the pixel of a and leaves out the pixel of b with flat ends.
QPointF HalfStep(Point a, Point b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double steps = std::max(std::abs(dx), std::abs(dy));
    return QPointF(0.5 * dx / steps, 0.5 * dy / steps);
}

QPen ThinPen(Rgb color, Qt::PenJoinStyle join = Qt::RoundJoin) {
    QPen pen(ColorOf(color), 1.0, Qt::SolidLine, Qt::FlatCap, join);
    pen.setCosmetic(false);
    return pen;
}

// One pixel on and two off, a pixel being `step` long along the outline.
QPen DotPen(Rgb color, double step) {
    QPen pen = ThinPen(color);
    pen.setDashPattern({step, 2 * step});
    return pen;
}

QPen WidePen(const Pen& p) {
    const Qt::PenStyle style = p.style == PenStyle::Dash  ? Qt::DashLine
                               : p.style == PenStyle::Dot ? Qt::DotLine
                                                          : Qt::SolidLine;
    QPen pen(ColorOf(p.color), p.width, style,
             p.style == PenStyle::Solid ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    return pen;
}

// Whether the painter maps canvas pixels onto whole device pixels: a scale by a whole number
// and a shift by whole device pixels, nothing turned or sheared.
bool WholeScale(const QTransform& t) {
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0 && whole(t.m11()) &&
           whole(t.m22()) && whole(t.dx()) && whole(t.dy());
}

// A dot's outline filled as a ring on a bitmap: the same pixels as a stroke of width 1, drawn in
// a fraction of its time; the inside in the brush colour while the brush is solid.
void RingOnPainter(QPainter& painter, const QRectF& outer, Rgb pen, const Brush& brush) {
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    if (brush.style == BrushStyle::Solid) {
        painter.setBrush(ColorOf(pen));
        painter.drawEllipse(outer);
        if (inner.isEmpty()) return;
        painter.setBrush(ColorOf(brush.color));
        painter.drawEllipse(inner);
    } else {
        QPainterPath ring;
        ring.addEllipse(outer);
        if (!inner.isEmpty()) ring.addEllipse(inner);
        painter.fillPath(ring, ColorOf(pen));
    }
}

struct DotEntry {
    int w, h;
    Rgb pen;
    Brush brush;
    double ratio;
    QImage image;
};

// Kept for the program's life; the post routine frees the images before Qt Gui goes away.
std::deque<DotEntry>& DotImages() {
    static auto* cache = [] {
        qAddPostRoutine([] { DotImages().clear(); });
        return new std::deque<DotEntry>;
    }();
    return *cache;
}

// The smoothed dot of a w x h box at `ratio` device pixels per canvas pixel, transparent around
// it, made once per size, colours and ratio.
const QImage& DotImage(int w, int h, Rgb pen, const Brush& brush, double ratio) {
    auto& cache = DotImages();
    for (const DotEntry& e : cache)
        if (e.w == w && e.h == h && e.pen == pen && e.brush == brush && e.ratio == ratio)
            return e.image;
    QImage image(qRound(w * ratio), qRound(h * ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        RingOnPainter(painter, QRectF(0, 0, w, h), pen, brush);
    }
    return cache.emplace_back(DotEntry{w, h, pen, brush, ratio, std::move(image)}).image;
}

class PainterPlayer {
public:
    PainterPlayer(const DrawList& list, QPainter& painter)
        : list_(list), painter_(painter),
          raster_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster),
          alignedLines_(WholeScale(painter.deviceTransform())) {}

    void play(const DrawOp& op) {
        // Dots and letters are smoothed; lines, outlines and polygons only where their edges do
        // not fall on device pixel edges by themselves.
        smooth(op.kind == DrawOpKind::Ellipse || op.kind == DrawOpKind::Text || !alignedLines_);
        switch (op.kind) {
        case DrawOpKind::Polyline: polyline(op); break;
        case DrawOpKind::Rectangle: rectangle(op); break;
        case DrawOpKind::Ellipse: ellipse(op); break;
        case DrawOpKind::Polygon: polygon(op); break;
        case DrawOpKind::Text: text(op); break;
        }
    }

    // Solid wide polylines of one pen, one after the other in the list, stroked as one outline:
    // where they overlap they are one line, not two smoothed edges over each other.
    void wideRun(std::span<const DrawOp> ops) {
        smooth(!alignedLines_);
        run_.clear();
        for (const DrawOp& op : ops) {
            const auto p = list_.pointsOf(op);
            if (!SegmentsWithLength(p)) continue;
            run_.moveTo(Centre(p[0]));
            for (std::size_t i = 1; i < p.size(); ++i) run_.lineTo(Centre(p[i]));
        }
        painter_.setPen(WidePen(ops.front().pen));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(run_);
    }

private:
    void smooth(bool on) {
        if (on == smooth_) return;
        painter_.setRenderHint(QPainter::Antialiasing, on);
        smooth_ = on;
    }

    void setBrush(const Brush& brush) {
        if (brush.style == BrushStyle::Solid)
            painter_.setBrush(ColorOf(brush.color));
        else
            painter_.setBrush(Qt::NoBrush);
    }

    // One line of width 1 from a up to b, b's pixel left out; a dotted line counts its pixels
    // from a and, under a solid brush, has its gaps in the brush colour.
    void line(Point a, Point b, const Pen& pen, const Brush& brush) {
        if (a == b) return;
        if (raster_ && (a.x == b.x || a.y == b.y)) {
            levelLine(a, b, pen, brush);
            return;
        }
        const QPointF back = HalfStep(a, b);
        const QLineF segment(Centre(a) - back, Centre(b) - back);
        if (pen.style == PenStyle::Dot) {
            if (brush.style == BrushStyle::Solid) {
                painter_.setPen(ThinPen(brush.color));
                painter_.drawLine(segment);
            }
            painter_.setPen(DotPen(pen.color, 2 * std::hypot(back.x(), back.y())));
        } else {
            painter_.setPen(ThinPen(pen.color));
        }
        painter_.drawLine(segment);
    }

    // A horizontal or vertical line on a bitmap as the boxes of its pixels: the pixels a stroke
    // would cover, without the cost of stroking. Only the pixels on the canvas are visited.
    void levelLine(Point a, Point b, const Pen& pen, const Brush& brush) {
        const bool horizontal = a.y == b.y;
        const qint64 from = horizontal ? a.x : a.y, to = horizontal ? b.x : b.y;
        const qint64 across = horizontal ? a.y : a.x;
        const qint64 size = horizontal ? list_.width : list_.height;
        if (across < 0 || across >= (horizontal ? list_.height : list_.width)) return;
        const qint64 step = to > from ? 1 : -1, steps = std::abs(to - from);
        // Steps i with 0 <= from + i * step < size.
        const qint64 first = std::max<qint64>(0, step > 0 ? -from : from - size + 1);
        const qint64 last = std::min(steps, step > 0 ? size - from : from + 1); // exclusive
        if (first >= last) return;
        const auto box = [&](qint64 i, qint64 count) {
            const qint64 start = step > 0 ? from + i : from - i - count + 1;
            return horizontal ? QRectF(start, across, count, 1) : QRectF(across, start, 1, count);
        };
        if (pen.style == PenStyle::Solid) {
            painter_.fillRect(box(first, last - first), ColorOf(pen.color));
            return;
        }
        if (brush.style == BrushStyle::Solid)
            painter_.fillRect(box(first, last - first), ColorOf(brush.color));
        dots_.clear();
        for (qint64 i = (first + 2) / 3 * 3; i < last; i += 3) dots_.push_back(box(i, 1));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ColorOf(pen.color));
        painter_.drawRects(dots_.data(), static_cast<int>(dots_.size()));
    }

    // Solid lines of width 1 become one path, so that a curve stays one smooth outline; a
    // polyline that returns to its start is closed.
    void polyline(const DrawOp& op) {
        const auto p = list_.pointsOf(op);
        const std::size_t n = p.size();
        const std::optional<SegmentRange> drawn = SegmentsWithLength(p);
        if (!drawn) return;
        const auto [first, last] = *drawn;

        if (op.pen.width > 1) {
            QPainterPath path(Centre(p[0]));
            for (std::size_t i = 1; i < n; ++i) path.lineTo(Centre(p[i]));
            painter_.setPen(WidePen(op.pen));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPath(path);
            return;
        }
        if (op.pen.style == PenStyle::Dot || first == last) {
            for (std::size_t i = first; i <= last; ++i) line(p[i], p[i + 1], op.pen, op.brush);
            return;
        }
        QPainterPath path;
        if (n >= 4 && p[0] == p[n - 1]) {
            path.moveTo(Centre(p[0]));
            for (std::size_t i = 1; i + 1 < n; ++i) path.lineTo(Centre(p[i]));
            path.closeSubpath();
        } else {
            path.moveTo(Centre(p[0]) - HalfStep(p[first], p[first + 1]));
            for (std::size_t i = 1; i + 1 < n; ++i) path.lineTo(Centre(p[i]));
            path.lineTo(Centre(p[n - 1]) - HalfStep(p[last], p[last + 1]));
        }
        painter_.setPen(ThinPen(op.pen.color, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
    }

    void rectangle(const DrawOp& op) {
        const int x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        const int y1 = std::min(op.y1, op.y2), y2 = std::max(op.y1, op.y2);
        if (x1 == x2 || y1 == y2) return;
        if (op.brush.style == BrushStyle::Solid)
            painter_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), ColorOf(op.brush.color));
        const int right = x2 - 1, bottom = y2 - 1;
        const QRectF outline(x1 + 0.5, y1 + 0.5, right - x1, bottom - y1);
        // An outline wholly beyond the canvas's edges (the background's) is not drawn at all.
        const int reach = op.pen.width / 2;
        if (x1 + reach < 0 && y1 + reach < 0 && right - reach >= list_.width &&
            bottom - reach >= list_.height)
            return;
        if (op.pen.width > 1) {
            painter_.setPen(WidePen(op.pen));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(outline);
        } else if (right == x1 || bottom == y1) {
            // A box one pixel wide or high is all outline.
            if (op.pen.style == PenStyle::Solid)
                painter_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), ColorOf(op.pen.color));
            else
                line({x1, y1}, {bottom == y1 ? x2 : x1, right == x1 ? y2 : y1}, op.pen, op.brush);
        } else if (op.pen.style == PenStyle::Dot) {
            line({x1, y1}, {right, y1}, op.pen, op.brush);
            line({right, y1}, {right, bottom}, op.pen, op.brush);
            line({right, bottom}, {x1, bottom}, op.pen, op.brush);
            line({x1, bottom}, {x1, y1}, op.pen, op.brush);
        } else {
            painter_.setPen(ThinPen(op.pen.color, Qt::MiterJoin));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(outline);
        }
    }

    void ellipse(const DrawOp& op) {
        const int x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        const int y1 = std::min(op.y1, op.y2), y2 = std::max(op.y1, op.y2);
        if (x1 == x2 || y1 == y2) return;
        // The outline's outer edge touches the box's edges: 9 pixels across for a dot.
        const QRectF box(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
        if (raster_ && op.pen.width <= 1 && op.pen.style == PenStyle::Solid) {
            if (alignedLines_) {
                // At a whole ratio every dot of one size and colours has the same pixels, so it
                // is drawn once and copied.
                painter_.drawImage(QPointF(x1, y1),
                                   DotImage(x2 - x1, y2 - y1, op.pen.color, op.brush,
                                            painter_.deviceTransform().m11()));
                return;
            }
            RingOnPainter(painter_, QRectF(x1, y1, x2 - x1, y2 - y1), op.pen.color, op.brush);
            return;
        }
        if (op.pen.width > 1) {
            painter_.setPen(WidePen(op.pen));
        } else if (op.pen.style == PenStyle::Dot) {
            if (op.brush.style == BrushStyle::Solid) {
                painter_.setPen(ThinPen(op.brush.color));
                setBrush(op.brush);
                painter_.drawEllipse(box);
                painter_.setPen(DotPen(op.pen.color, 1.0));
                painter_.setBrush(Qt::NoBrush);
                painter_.drawEllipse(box);
                return;
            }
            painter_.setPen(DotPen(op.pen.color, 1.0));
        } else {
            painter_.setPen(ThinPen(op.pen.color));
        }
        setBrush(op.brush);
        painter_.drawEllipse(box);
    }

    void polygon(const DrawOp& op) {
        const auto p = list_.pointsOf(op);
        if (p.empty()) return;
        corners_.clear();
        for (const Point& q : p) corners_.push_back(Centre(q));
        const int n = static_cast<int>(corners_.size());
        if (op.brush.style == BrushStyle::Solid && n >= 3) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(ColorOf(op.brush.color));
            painter_.drawPolygon(corners_.data(), n);
        }
        painter_.setBrush(Qt::NoBrush);
        if (op.pen.width > 1) {
            painter_.setPen(WidePen(op.pen));
            painter_.drawPolygon(corners_.data(), n);
        } else if (op.pen.style == PenStyle::Dot || n < 3) {
            for (std::size_t i = 0; i < p.size(); ++i)
                line(p[i], p[(i + 1) % p.size()], op.pen, op.brush);
        } else {
            painter_.setPen(ThinPen(op.pen.color));
            painter_.drawPolygon(corners_.data(), n);
        }
    }

    // The text cell's top-left at (x1, y1), so the baseline lies the font's ascent below it.
    void text(const DrawOp& op) {
        const PainterFont& font = CachedFont(op.font);
        const std::u16string_view chars = list_.textOf(op);
        const QString text(reinterpret_cast<const QChar*>(chars.data()),
                           static_cast<qsizetype>(chars.size()));
        if (op.brush.style == BrushStyle::Solid)
            painter_.fillRect(QRectF(op.x1 - op.x2, op.y1,
                                     font.metrics.horizontalAdvance(text) + 2 * op.x2,
                                     std::max(font.height, op.y2)),
                              ColorOf(op.brush.color));
        if (text.isEmpty()) return;
        if (font_ != &font) {
            painter_.setFont(font.font);
            font_ = &font;
        }
        painter_.setPen(ColorOf(op.font.color));
        if (!raster_) {
            painter_.drawText(QPointF(op.x1, op.y1 + font.ascent), text);
            return;
        }
        // On a bitmap the laid-out text is kept for the next picture; a static text stands
        // with the font's ascent above its baseline.
        painter_.drawStaticText(QPointF(op.x1, op.y1 + font.ascent - font.exactAscent),
                                font.laidOut(text));
    }

    const DrawList& list_;
    QPainter& painter_;
    const bool raster_;       // drawing on a bitmap, where only the pixels count
    const bool alignedLines_; // a canvas pixel is a whole number of device pixels
    bool smooth_ = true;      // the painter's antialiasing
    const PainterFont* font_ = nullptr;
    std::vector<QPointF> corners_;
    std::vector<QRectF> dots_;
    QPainterPath run_; // kept for its memory
};

// One past the last of the solid wide polylines of one pen from `at` on.
std::size_t WideRunEnd(std::span<const DrawOp> ops, std::size_t at) {
    const Pen& pen = ops[at].pen;
    if (ops[at].kind != DrawOpKind::Polyline || pen.width <= 1 || pen.style != PenStyle::Solid)
        return at + 1;
    std::size_t end = at + 1;
    while (end < ops.size() && ops[end].kind == DrawOpKind::Polyline && ops[end].pen == pen) ++end;
    return end;
}

// Device sides beyond this are refused before they reach QImage's int sizes.
constexpr double MaxBitmapSide = 1 << 20;

} // namespace

void PlayOnPainter(const DrawList& list, QPainter& painter) {
    painter.save();
    // At a whole ratio a line of one canvas pixel through pixel centres is a whole number of
    // device pixels wide, so lines are drawn aliased: sharp, in their pure colour, with stair
    // steps of one device pixel, like the canvas at ratio 1 but finer (and four times faster
    // than smoothed strokes of this length). At other ratios they are smoothed so that a line
    // keeps one weight instead of alternating between two pixel widths. The dots and the
    // letters are always smoothed: they are small and round.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PainterPlayer player(list, painter);
    const std::span<const DrawOp> ops(list.ops);
    for (std::size_t at = 0; at < ops.size();) {
        const std::size_t end = WideRunEnd(ops, at);
        if (end - at > 1)
            player.wideRun(ops.subspan(at, end - at));
        else
            player.play(ops[at]);
        at = end;
    }
    painter.restore();
}

void RenderInto(const DrawList& list, QImage& image) {
    // A picture that starts by filling the canvas (as every whole picture does) needs no
    // white below.
    const bool filled = !list.ops.empty() && list.ops[0].kind == DrawOpKind::Rectangle &&
                        list.ops[0].brush.style == BrushStyle::Solid &&
                        std::min(list.ops[0].x1, list.ops[0].x2) <= 0 &&
                        std::min(list.ops[0].y1, list.ops[0].y2) <= 0 &&
                        std::max(list.ops[0].x1, list.ops[0].x2) >= list.width &&
                        std::max(list.ops[0].y1, list.ops[0].y2) >= list.height;
    if (!filled) image.fill(Qt::white);
    QPainter painter(&image); // scaled by the image's device pixel ratio
    PlayOnPainter(list, painter);
}

QImage RenderBitmap(const DrawList& list, double ratio) {
    if (!(ratio > 0) || list.width <= 0 || list.height <= 0) return QImage();
    if (ratio == 1.0) {
        QImage image(list.width, list.height, QImage::Format_RGB32);
        if (image.isNull()) return image;
        image.fill(Qt::white);
        tk::Canvas canvas(image);
        PlayOnCanvas(list, canvas);
        return image;
    }
    const double width = std::round(list.width * ratio);
    const double height = std::round(list.height * ratio);
    if (width < 1 || height < 1 || width > MaxBitmapSide || height > MaxBitmapSide) return QImage();
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    RenderInto(list, image);
    return image;
}
