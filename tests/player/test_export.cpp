// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The painter player on bitmaps above ratio 1 and in vector files. Expected positions come from
// the set-up figure's geometry, expected texts from plain Qt and from the read-outs as the
// learner reads them, and the files are read back by QSvgRenderer and the poppler tools.

#include "core/figure.h"
#include "core/frame.h"
#include "drawing/cone_view.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "drawing/svg.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"
#include "player/export.h"
#include "tests/support/figures.h"
#include "tests/support/pixels.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

using namespace tk::colors;

constexpr int W = 826;
constexpr int H = 661;

// The set-up figure at the design size with the read-outs, anomaly 45 degrees, as the window
// records it; with `directrix` the directrix and its handle too.
DrawList SetUpPicture(bool directrix) {
    AppletState s;
    SetUpFigure(s, W, H);
    s.Tb1Value = 45;
    const Frame frame = MakeFrame({W, H, W, H, H + 29}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, frame, directrix);
    StoreForHandlers(s, frame, figure);
    DrawList list;
    DrawPicture(list, s, frame, figure, {directrix, true});
    return list;
}

// Canvas positions of the set-up figure at 826 x 661: the model centre m = 200 * 661 / 400 =
// 331 (rounded), OffsetX = (413 - 331) div 50 * 50 = 50, so O = (381, 331); a = 224, b = 192,
// e = 116 pixels. F2 lies e right of O; P at 45 degrees is O + (a sin 45, -b cos 45) rounded;
// the directrix lies a^2 / e right of O, its handle 20 pixels below the top.
struct Marker {
    const char* name;
    int x, y;
};
const double Root2 = std::numbers::sqrt2 / 2;
const Marker O{"O", 381, 331};
const Marker F2{"F2", 381 + 116, 331};
const Marker P{"P", 381 + static_cast<int>(std::lround(224 * Root2)),
               331 - static_cast<int>(std::lround(192 * Root2))};
const Marker Handle{"handle", 381 + static_cast<int>(std::lround(224.0 * 224.0 / 116.0)), 20};

// The pixel canvas's picture at ratio 1, drawn without the export.
QImage CanvasPicture(const DrawList& list) {
    QImage image(list.width, list.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    tk::Canvas canvas(image);
    PlayOnCanvas(list, canvas);
    return image;
}

bool IsWhite(QRgb c) {
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

// Whether the two bitmaps of one size agree except along edges: every pixel where `other`
// differs from `canvas` lies within `reach` pixels of something drawn on the canvas (the file
// draws nothing where the canvas draws nothing), and every pixel drawn on the canvas has,
// within `reach` pixels in `other`, one whose channels are all within 128 of its colour
// (nothing drawn on the canvas is missing from the file). Failures are listed in `why`.
bool AgreeExceptAlongEdges(const QImage& canvas, const QImage& other, int reach, std::string* why) {
    if (canvas.size() != other.size()) {
        *why = "sizes differ";
        return false;
    }
    const int w = canvas.width(), h = canvas.height();
    const auto near = [&](int x, int y, auto pred) {
        for (int v = std::max(0, y - reach); v <= std::min(h - 1, y + reach); ++v)
            for (int u = std::max(0, x - reach); u <= std::min(w - 1, x + reach); ++u)
                if (pred(u, v)) return true;
        return false;
    };
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 128 && std::abs(qGreen(a) - qGreen(b)) <= 128 &&
               std::abs(qBlue(a) - qBlue(b)) <= 128;
    };
    int stray = 0, missing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = At(canvas, x, y), o = At(other, x, y);
            if (c != o && !near(x, y, [&](int u, int v) { return !IsWhite(At(canvas, u, v)); }))
                if (++stray <= 5)
                    *why += "stray (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
            if (!IsWhite(c) && !near(x, y, [&](int u, int v) { return close(At(other, u, v), c); }))
                if (++missing <= 5)
                    *why += "missing (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        }
    if (stray || missing)
        *why += std::to_string(stray) + " stray, " + std::to_string(missing) + " missing";
    return stray == 0 && missing == 0;
}

QByteArray Written(const DrawList& list, ExportFormat format, double scale = 1.0) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(WritePicture(list, format, scale, buffer, &error)) << error.toStdString();
    return bytes;
}

// Standard output of a poppler tool, or a null array when it is not installed.
QByteArray RunTool(const QString& name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) return QByteArray();
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << name.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// An SVG document as rsvg-convert renders it on white, at its own size or at `size`, or a null
// image when the tool is not installed.
QImage RenderedByRsvg(const QByteArray& svg, QSize size = QSize()) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (program.isEmpty()) return QImage();
    QProcess process;
    QStringList arguments = {"--background-color", "white", "--format", "png"};
    if (size.isValid())
        arguments << "--width" << QString::number(size.width()) << "--height"
                  << QString::number(size.height());
    process.start(program, arguments);
    process.write(svg);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage::fromData(process.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += At(a, x, y) != At(b, x, y);
    return n;
}

} // namespace

TEST(ExportBitmap, DeviceSizeFollowsTheRatio) {
    const DrawList list = SetUpPicture(true);
    struct Case {
        double ratio;
        int width, height; // 826 and 661 times the ratio, halves away from zero
    };
    const Case cases[] = {{1, 826, 661},   {1.25, 1033, 826}, {1.5, 1239, 992},
                          {2, 1652, 1322}, {3, 2478, 1983},   {0.5, 413, 331}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QImage image = RenderBitmap(list, c.ratio);
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.devicePixelRatio(), c.ratio);
    }
    EXPECT_TRUE(RenderBitmap(list, 0).isNull());
    EXPECT_TRUE(RenderBitmap(list, -2).isNull());
    EXPECT_TRUE(RenderBitmap(list, std::nan("")).isNull());
}

TEST(ExportBitmap, RatioOneIsThePixelCanvas) {
    const DrawList list = SetUpPicture(true);
    const QImage image = RenderBitmap(list, 1);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_EQ(image, CanvasPicture(list));
}

TEST(ExportBitmap, MarkersSitAtTwiceTheirPosition) {
    const QImage image = RenderBitmap(SetUpPicture(true), 2);
    for (const Marker& m : {O, F2, P, Handle}) {
        SCOPED_TRACE(m.name);
        // The centre of the marker's yellow inside, pixel (x, y) counted at its centre
        // (x + 0.5, y + 0.5); the marker is centred on the centre of its canvas pixel.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 2 * m.y - 12; y <= 2 * m.y + 12; ++y)
            for (int x = 2 * m.x - 12; x <= 2 * m.x + 12; ++x)
                if (At(image, x, y) == clYellow) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        // The inside has a radius of 3.5 canvas pixels, some 130 device pixels wholly yellow,
        // less the focal radius that starts at F2's centre.
        ASSERT_GT(n, 80);
        EXPECT_NEAR(sx / n, 2 * (m.x + 0.5), 1.0);
        EXPECT_NEAR(sy / n, 2 * (m.y + 0.5), 1.0);
    }
}

// A dot's box runs from x - 4 to x + 5 exclusive, 9 canvas pixels: 18 device pixels from
// 2 (x - 4) on the row through its centre.
TEST(ExportBitmap, DotsAreNineCanvasPixelsAcross) {
    const QImage image = RenderBitmap(SetUpPicture(true), 2);
    for (const Marker& m : {P, Handle}) {
        SCOPED_TRACE(m.name);
        const int row = 2 * m.y;
        int left = -1, right = -1;
        for (int x = 2 * m.x - 30; x <= std::min(2 * m.x + 30, image.width() - 1); ++x)
            if (!IsWhite(At(image, x, row))) {
                if (left < 0) left = x;
                right = x;
            }
        EXPECT_EQ(left, 2 * (m.x - 4));
        EXPECT_EQ(right, 2 * (m.x + 5) - 1);
    }
}

// One canvas pixel of a line is two device pixels, on the device pixels of its canvas pixel:
// the directrix in column 814, and the horizontal line of symmetry in row 331, dotted from
// x = ToPixels(5) = round(5 * 1.6525) = 8 with one pixel on and two off.
TEST(ExportBitmap, LinesCoverTheirCanvasPixelsExactly) {
    const QImage image = RenderBitmap(SetUpPicture(true), 2);
    for (int y = 100; y < 1300; ++y) {
        if (y / 2 == O.y) continue; // the dotted line crosses
        ASSERT_EQ(At(image, 2 * Handle.x - 1, y), clWhite) << y;
        ASSERT_EQ(At(image, 2 * Handle.x, y), clRed) << y;
        ASSERT_EQ(At(image, 2 * Handle.x + 1, y), clRed) << y;
        ASSERT_EQ(At(image, 2 * Handle.x + 2, y), clWhite) << y;
    }
    for (int x = 700; x < 760; ++x) {
        const QRgb expected = (x - 8) % 3 == 0 ? clBlack : clWhite;
        for (int dx : {0, 1}) {
            EXPECT_EQ(At(image, 2 * x + dx, 2 * O.y - 1), clWhite) << x;
            EXPECT_EQ(At(image, 2 * x + dx, 2 * O.y), expected) << x;
            EXPECT_EQ(At(image, 2 * x + dx, 2 * O.y + 1), expected) << x;
            EXPECT_EQ(At(image, 2 * x + dx, 2 * O.y + 2), clWhite) << x;
        }
    }
}

// Below O only the lower arc of the ellipse and the dotted vertical line are drawn; at ratio 2
// the arc steps by device pixels, so most rows and columns where it slopes differ from the
// ratio-1 picture blown up 2 x 2 (which would differ in none): at least three rows in four and
// two columns in three. (Both agree where a step happens to fall on an even device pixel, and
// where the arc runs level towards its vertex.)
TEST(ExportBitmap, CurveIsDrawnAtDeviceResolution) {
    const DrawList list = SetUpPicture(true);
    const QImage one = RenderBitmap(list, 1);
    const QImage two = RenderBitmap(list, 2);
    const auto differs = [&](int x, int y) { return At(two, x, y) != At(one, x / 2, y / 2); };
    const int top = 2 * 400, bottom = 2 * 520; // canvas rows 400 to 519: the arc is steep
    int rows = 0;
    for (int y = top; y < bottom; ++y) {
        bool d = false;
        for (int x = 0; x < two.width() && !d; ++x) d = differs(x, y);
        rows += d;
    }
    EXPECT_GE(rows, (bottom - top) * 3 / 4) << rows;
    const int left = 2 * 170, right = 2 * 350; // left of the bottom vertex, where it slopes
    int columns = 0;
    for (int x = left; x < right; ++x) {
        bool d = false;
        for (int y = 2 * 400; y < two.height() && !d; ++y) d = differs(x, y);
        columns += d;
    }
    EXPECT_GE(columns, (right - left) * 2 / 3) << columns;
}

// The read-outs at ratio 2 are the texts plain Qt draws at twice the size: DejaVu Sans at the
// pixel size of 10 and 9 points at 96 dpi (13 and 12 pixels), kerning off, the cell's top-left
// at (10, y), antialiased.
TEST(ExportBitmap, TextIsDrawnAtDevicePixelSize) {
    const QImage image = RenderBitmap(SetUpPicture(true), 2);
    struct Case {
        const char* text;
        int y, pixels;
    };
    const Case cases[] = {{"Halbachse a = 4,48      ", 10, 13},
                          {"numer.Exzentrizität 0,518", 58, 13},
                          {"PF1 = 6,12", 90, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        expected.setDevicePixelRatio(2);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixels);
        font.setKerning(false);
        const QFontMetrics metrics(font);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(10, c.y + metrics.ascent()), QString::fromUtf8(c.text));
        }
        // The cell's rows, left of the vertical line of symmetry at canvas column 381.
        int inked = 0, differing = 0;
        for (int y = 2 * c.y - 2; y < 2 * (c.y + metrics.height()); ++y)
            for (int x = 0; x < 2 * 380; ++x) {
                inked += !IsWhite(At(expected, x, y));
                differing += At(expected, x, y) != At(image, x, y);
            }
        EXPECT_GT(inked, 100);
        EXPECT_EQ(differing, 0);
    }
}

// The view of the cone, whose hidden curves are runs of short wide lines of one pen, at whole
// ratios: the runs stroked at once give the device pixels of their lines drawn one by one.
TEST(ExportBitmap, RunsOfWideLinesAsDrawnOneByOne) {
    DrawList list;
    list.width = 420;
    list.height = 661;
    Recorder rec(list);
    ConeViewInput in;
    in.kind = ConicKind::Hyperbola;
    in.a = 3;
    in.e = 5;
    in.anomaly = 200;
    DrawConeView(rec, {0, 0, 420, 661}, in);
    std::size_t runs = 0;
    for (std::size_t i = 1; i < list.ops.size(); ++i)
        runs += list.ops[i].kind == DrawOpKind::Polyline && list.ops[i].pen.width > 1 &&
                list.ops[i].pen == list.ops[i - 1].pen &&
                list.ops[i - 1].kind == DrawOpKind::Polyline;
    ASSERT_GT(runs, 10u);
    for (double ratio : {2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = RenderBitmap(list, ratio);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        expected.setDevicePixelRatio(ratio);
        {
            QPainter painter(&expected);
            DrawList one = list;
            for (const DrawOp& op : list.ops) {
                one.ops = {op};
                PlayOnPainter(one, painter);
            }
        }
        EXPECT_TRUE(image == expected);
    }
}

// A dot at ratio 2 is drawn at ratio 2: its device pixels are those plain Qt gives for a dot of
// that box at that ratio, an antialiased outline of width 1 whose outer edge touches the 9 x 9
// box, around the inside in the brush colour, on white. Drawn at ratio 1 and blown up, it would
// consist of 2 x 2 blocks of one colour each, and its edge would step by whole canvas pixels.
TEST(ExportBitmap, DotsAreDrawnAtTheDeviceRatio) {
    const DrawList list = SetUpPicture(true);
    int dots = 0;
    for (const DrawOp& each : list.ops) {
        if (each.kind != DrawOpKind::Ellipse || each.x2 - each.x1 != 9 || each.y2 - each.y1 != 9)
            continue;
        ++dots;
        const Marker m{"dot", each.x1 + 4, each.y1 + 4};
        SCOPED_TRACE(std::to_string(m.x) + ", " + std::to_string(m.y));
        DrawList dot;
        dot.width = W;
        dot.height = H;
        dot.ops.push_back(each);
        const DrawOp& op = dot.ops.front();
        ASSERT_EQ(op.brush.style, BrushStyle::Solid);
        const QImage image = RenderBitmap(dot, 2);

        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        expected.setDevicePixelRatio(2);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgb(op.pen.color), 1.0));
            painter.setBrush(QColor::fromRgb(op.brush.color));
            painter.drawEllipse(QRectF(m.x - 3.5, m.y - 3.5, 8, 8));
        }
        // Device pixels of the box and a pixel around it; channels may differ where the edge
        // covers part of a pixel, as Qt's stroker and filler share its coverage out differently
        // (up to some 46 levels on a few pixels, 3 on average), but not by whole pixels.
        int worst = 0, sum = 0, blended = 0, splitBlocks = 0;
        const int left = 2 * (m.x - 5), top = 2 * (m.y - 5);
        for (int y = top; y < top + 22; ++y)
            for (int x = left; x < left + 22; ++x) {
                const QRgb a = At(image, x, y), b = At(expected, x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                sum += d;
                blended += a != (op.pen.color | 0xFF000000u) &&
                           a != (op.brush.color | 0xFF000000u) && !IsWhite(a);
            }
        for (int y = top; y < top + 22; y += 2)
            for (int x = left; x < left + 22; x += 2) {
                const QRgb c = At(image, x, y);
                splitBlocks += At(image, x + 1, y) != c || At(image, x, y + 1) != c ||
                               At(image, x + 1, y + 1) != c;
            }
        EXPECT_LE(worst, 64);
        EXPECT_LE(sum, 5 * 22 * 22);
        // The edge, some 2 pi 9 device pixels long, shades the pixels it crosses.
        EXPECT_GT(blended, 40);
        EXPECT_GT(splitBlocks, 20);
    }
    // O, A, B, F1, F2, P and the directrix handle.
    EXPECT_EQ(dots, 7);
}

// Bitmap pixels that differ from the canvas's picture stay within 2 pixels of what the canvas
// drew: a line of width 1 through pixel centres covers its pixels exactly, but the curve and
// the dots are smoothed onto the neighbours of the canvas's stair steps (1 pixel), and the
// letters, drawn with antialiasing and unrounded advances, spread and drift up to a pixel more
// along a line of text than the canvas's aliased glyphs.
constexpr int EdgeReach = 2;

TEST(ExportSvg, RendersLikeTheCanvas) {
    const DrawList list = SetUpPicture(true);
    const QByteArray svg = Written(list, ExportFormat::Svg);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, W, H));
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, W, H));
    }
    std::string why;
    EXPECT_TRUE(AgreeExceptAlongEdges(CanvasPicture(list), image, EdgeReach, &why)) << why;
}

TEST(ExportSvg, CurveIsOnePathAndReadoutsAreText) {
    const QByteArray svg = Written(SetUpPicture(true), ExportFormat::Svg);
    QXmlStreamReader xml(svg);
    std::vector<QString> texts;
    QString title;
    std::vector<QString> strokes{QStringLiteral("none")}; // of the enclosing groups
    int longestBluePath = 0;                              // in points of its outline
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g"))
            strokes.pop_back();
        if (token != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("g")) {
            strokes.push_back(attributes.hasAttribute(QLatin1String("stroke"))
                                  ? attributes.value(QLatin1String("stroke")).toString()
                                  : strokes.back());
        } else if (xml.name() == QLatin1String("title")) {
            title = xml.readElementText();
        } else if (xml.name() == QLatin1String("text")) {
            // The list's face first, then the one that stands in for it.
            EXPECT_EQ(attributes.value(QLatin1String("font-family")),
                      QLatin1String("'Verdana', 'DejaVu Sans', sans-serif"));
            texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else if (xml.name() == QLatin1String("path") &&
                   (attributes.hasAttribute(QLatin1String("stroke"))
                        ? attributes.value(QLatin1String("stroke")).toString()
                        : strokes.back()) == QLatin1String("#0000ff")) {
            const QStringView d = attributes.value(QLatin1String("d"));
            longestBluePath = std::max(longestBluePath, static_cast<int>(d.count(u'L')) + 1);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QLatin1String("Quirinel"));
    for (const char* line : SetUpReadouts)
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(line)), texts.end())
            << line;
    // The ellipse is traced in steps of 0.025 while they stay within 2 pi: 252 points.
    EXPECT_EQ(longestBluePath, 252);
}

// Both SVG files of the set-up figure, rendered by rsvg-convert at ratio 1, against the canvas:
// the pixels that differ, and those beyond the edges of what the canvas drew.
TEST(ExportSvg, WriterAndQtGeneratorAgainstTheCanvas) {
    for (bool directrix : {false, true}) {
        SCOPED_TRACE(directrix);
        const DrawList list = SetUpPicture(directrix);
        const QImage canvas = CanvasPicture(list);
        const QImage writer = RenderedByRsvg(QByteArray::fromStdString(SvgDocument(list)));
        if (writer.isNull()) GTEST_SKIP() << "rsvg-convert is not installed";
        QByteArray generated;
        {
            QBuffer buffer(&generated);
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setSize(QSize(W, H));
            generator.setViewBox(QRect(0, 0, W, H));
            generator.setResolution(96);
            QPainter painter(&generator);
            PlayOnPainter(list, painter);
        }
        // Qt's file gives its size in millimetres, which a viewer rounds up to 827 x 662
        // pixels; it is drawn at the canvas's size for the comparison.
        EXPECT_EQ(RenderedByRsvg(generated).size(), QSize(W + 1, H + 1));
        const QImage qt = RenderedByRsvg(generated, QSize(W, H));
        ASSERT_EQ(writer.size(), QSize(W, H));
        ASSERT_EQ(qt.size(), QSize(W, H));
        std::string whyWriter, whyQt;
        const bool agrees = AgreeExceptAlongEdges(canvas, writer, EdgeReach, &whyWriter);
        AgreeExceptAlongEdges(canvas, qt, EdgeReach, &whyQt);
        std::cout << "differing pixels at ratio 1: writer " << DifferingPixels(canvas, writer)
                  << ", Qt's generator " << DifferingPixels(canvas, qt) << "; between the two "
                  << DifferingPixels(writer, qt) << "\n  writer: " << whyWriter
                  << "\n  Qt: " << whyQt << "\n";
        EXPECT_TRUE(agrees) << whyWriter;
        EXPECT_LE(DifferingPixels(canvas, writer), DifferingPixels(canvas, qt));
    }
}

// The writer's file as rsvg-convert draws it at zoom 1 and 2: the yellow insides of the markers
// centred on the centres of their canvas pixels, the directrix exactly the zoom's device pixels
// of canvas column 814 in red, and the horizontal line of symmetry dotted from x = 8 with one
// pixel on and two off (positions as in the bitmap tests above).
TEST(ExportSvg, WriterRendersTheFigureWhereItsFormulasPutIt) {
    const QByteArray svg = QByteArray::fromStdString(SvgDocument(SetUpPicture(true)));
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        const QImage image = RenderedByRsvg(svg, QSize(W * zoom, H * zoom));
        if (image.isNull()) GTEST_SKIP() << "rsvg-convert is not installed";
        ASSERT_EQ(image.size(), QSize(W * zoom, H * zoom));
        for (const Marker& m : {O, F2, P, Handle}) {
            SCOPED_TRACE(m.name);
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = zoom * (m.y - 6); y <= zoom * (m.y + 6); ++y)
                for (int x = zoom * (m.x - 6); x <= zoom * (m.x + 6); ++x)
                    if (At(image, x, y) == clYellow) {
                        sx += x + 0.5;
                        sy += y + 0.5;
                        ++n;
                    }
            // The inside has a radius of 3.5 canvas pixels: at least 20 whole yellow pixels
            // of some 38 canvas pixels' area at zoom 1, less the lines that start in it.
            ASSERT_GT(n, 12 * zoom * zoom);
            EXPECT_NEAR(sx / n, zoom * (m.x + 0.5), 0.5 * zoom);
            EXPECT_NEAR(sy / n, zoom * (m.y + 0.5), 0.5 * zoom);
        }
        for (int y = 100 * zoom; y < 650 * zoom; ++y) {
            if (y / zoom == O.y) continue; // the dotted line crosses
            ASSERT_EQ(At(image, zoom * Handle.x - 1, y), clWhite) << y;
            for (int dx = 0; dx < zoom; ++dx)
                ASSERT_EQ(At(image, zoom * Handle.x + dx, y), clRed) << y;
            ASSERT_EQ(At(image, zoom * (Handle.x + 1), y), clWhite) << y;
        }
        for (int x = 700; x < 760; ++x) {
            const QRgb expected = (x - 8) % 3 == 0 ? clBlack : clWhite;
            for (int d = 0; d < zoom * zoom; ++d)
                EXPECT_EQ(At(image, zoom * x + d % zoom, zoom * O.y + d / zoom), expected) << x;
            EXPECT_EQ(At(image, zoom * x, zoom * O.y - 1), clWhite) << x;
            EXPECT_EQ(At(image, zoom * x, zoom * (O.y + 1)), clWhite) << x;
        }
    }
}

TEST(ExportPdf, ReadoutsReadBackAsTextAndPageIsTheCanvas) {
    const DrawList list = SetUpPicture(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(WritePicture(list, ExportFormat::Pdf, 1, file, &error)) << error.toStdString();
    }

    const QByteArray text = RunTool(QStringLiteral("pdftotext"), {"-layout", path, "-"});
    if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
    std::vector<QString> lines;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n')))
        lines.push_back(line.trimmed());
    for (const char* line : SetUpReadouts)
        EXPECT_NE(std::find(lines.begin(), lines.end(), QString::fromUtf8(line)), lines.end())
            << line << "\n"
            << text.toStdString();

    const QString prefix = dir.filePath(QStringLiteral("seite"));
    if (RunTool(QStringLiteral("pdftoppm"), {"-png", "-r", "96", "-singlefile", path, prefix})
            .isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(W, H));
    std::string why;
    EXPECT_TRUE(AgreeExceptAlongEdges(CanvasPicture(list), page, EdgeReach, &why)) << why;
}

// The page is placed to a third of a canvas pixel and better: rasterised at 288 dpi, three
// device pixels to the canvas pixel, the horizontal line of symmetry in canvas row 331 covers
// device rows 993 to 995 exactly, dotted one canvas pixel on and two off from x = 8 as on the
// canvas, and the directrix in canvas column 814 covers device columns 2442 to 2444.
TEST(ExportPdf, PageIsPlacedExactly) {
    const DrawList list = SetUpPicture(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(WritePicture(list, ExportFormat::Pdf, 1, file, &error)) << error.toStdString();
    }
    const QString prefix = dir.filePath(QStringLiteral("fein"));
    if (RunTool(QStringLiteral("pdftoppm"), {"-png", "-r", "288", "-singlefile", path, prefix})
            .isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(3 * W, 3 * H));
    const auto dark = [](QRgb c) { return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64; };
    const auto light = [](QRgb c) { return qRed(c) > 191 && qGreen(c) > 191 && qBlue(c) > 191; };
    for (int x = 3 * 700; x < 3 * 760; ++x) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(light(At(page, x, 3 * O.y - 1)));
        for (int y = 3 * O.y; y < 3 * O.y + 3; ++y)
            EXPECT_TRUE((x / 3 - 8) % 3 == 0 ? dark(At(page, x, y)) : light(At(page, x, y))) << y;
        EXPECT_TRUE(light(At(page, x, 3 * O.y + 3)));
    }
    const auto red = [](QRgb c) { return qRed(c) > 191 && qGreen(c) < 64 && qBlue(c) < 64; };
    for (int y = 3 * 100; y < 3 * 300; ++y) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(light(At(page, 3 * Handle.x - 1, y)));
        for (int x = 3 * Handle.x; x < 3 * Handle.x + 3; ++x) EXPECT_TRUE(red(At(page, x, y))) << x;
        EXPECT_TRUE(light(At(page, 3 * Handle.x + 3, y)));
    }
}

TEST(ExportPng, BitmapAtTheScaleReadsBack) {
    const DrawList list = SetUpPicture(true);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage image = QImage::fromData(Written(list, ExportFormat::Png, scale), "PNG");
        const QImage expected = RenderBitmap(list, scale);
        ASSERT_EQ(image.size(), expected.size());
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected);
        // Printed at the canvas's size, 96 canvas pixels to the inch.
        EXPECT_NEAR(image.dotsPerMeterX(), scale * 96 / 0.0254, 1.0);
    }
}

TEST(ExportErrors, FailuresAreReportedAndNothingIsClaimed) {
    const DrawList list = SetUpPicture(false);
    DrawList empty;
    QByteArray bytes;
    QBuffer closed(&bytes);
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    QBuffer open(&bytes);
    open.open(QIODevice::WriteOnly);
    QFile full(QStringLiteral("/dev/full"));
    const bool haveFull = full.open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        const DrawList* list;
        ExportFormat format;
        double scale;
        QIODevice* device;
    };
    std::vector<Case> cases = {
        {"closed device", &list, ExportFormat::Png, 1, &closed},
        {"device open for reading", &list, ExportFormat::Svg, 1, &readOnly},
        {"picture without area", &empty, ExportFormat::Pdf, 1, &open},
        {"scale 0", &list, ExportFormat::Png, 0, &open},
    };
    if (haveFull) {
        for (ExportFormat format : {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf})
            cases.push_back({"full disk", &list, format, 1, &full});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(WritePicture(*c.list, c.format, c.scale, *c.device, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.endsWith(QLatin1Char('.')));
        EXPECT_EQ(error.count(QLatin1Char('.')), 1) << error.toStdString();
    }
    EXPECT_TRUE(bytes.isEmpty());
}
