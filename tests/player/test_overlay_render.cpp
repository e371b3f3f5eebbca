// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "drawing/drawlist.h"
#include "drawing/overlays.h"
#include "drawing/picture.h"
#include "drawing/readouts.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"
#include "tests/support/figures.h"
#include "tests/support/pixels.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The design size: drawing area 826 x 661, m = 331, OffsetX = 50, O at canvas (381, 331).
constexpr int W = 826, H = 661, M = 331, OX = 381;

struct Shown {
    bool equation = false, asymptotes = false, tangent = false, circles = false;
    bool probe = false;
};

AppletState At(int ax, int by, int fx, int degrees) {
    AppletState s = Figure(M, ax, by, fx);
    s.ViewScale = static_cast<double>(661.0L / 400.0L);
    s.Tb1Value = degrees;
    return s;
}

// One whole picture at ratio 1 on white, read-outs on, directrix off.
QImage Render(AppletState s, Shown on) {
    const Frame frame = MakeFrame({W, H, W, H, H + 29}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, frame, false, on.probe);
    StoreForHandlers(s, frame, figure);
    DrawList list;
    PictureSwitches switches{false, true};
    switches.Equation = on.equation;
    switches.Asymptotes = on.asymptotes;
    switches.Tangent = on.tangent;
    switches.Circles = on.circles;
    DrawPicture(list, s, frame, figure, switches);
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(colors::clWhite);
    tk::Canvas canvas(image);
    PlayOnCanvas(list, canvas);
    return image;
}

// Whether `color` lies within one pixel of (x, y) rounded.
bool Near(const QImage& image, double x, double y, QRgb color) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                ::At(image, px, py) == color)
                return true;
        }
    return false;
}

// Every pixel of `color` with its position.
std::vector<QPoint> PixelsOf(const QImage& image, QRgb color) {
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (::At(image, x, y) == color) found.push_back({x, y});
    return found;
}

// The set-up figure with the co-vertex from A and F1: a = 224, e = 116, b = R(sqrt(224^2 -
// 116^2)) = R(191.6) = 192; and a hyperbola with a = 150, b = 200, e = 250, A right of O.
AppletState Ellipse(int degrees = 45) {
    return At(-224, -192, -116, degrees);
}
AppletState Hyperbola(int degrees = 30) {
    return At(150, -200, 250, degrees);
}

} // namespace

// None of the overlays' colours is drawn while they are off; each appears when its overlay is
// on (the asymptotes for the hyperbola only, the circles for the ellipse only).
TEST(OverlayPicture, EachColourOnlyWithItsSwitch) {
    const QRgb overlayColours[] = {colors::clPurple, colors::clTeal, colors::clFuchsia,
                                   colors::clOlive};
    for (const AppletState& s : {Ellipse(), Ellipse(200), Hyperbola(), Hyperbola(300)}) {
        SCOPED_TRACE(s.Tb1Value);
        const QImage off = Render(s, {});
        for (const QRgb c : overlayColours) EXPECT_EQ(Count(off, c), 0);
        const bool ellipse = s.A().x < M;
        EXPECT_EQ(Count(Render(s, {.asymptotes = true}), colors::clPurple) > 0, !ellipse);
        const QImage tangent = Render(s, {.tangent = true});
        EXPECT_GT(Count(tangent, colors::clTeal), 0);
        EXPECT_GT(Count(tangent, colors::clFuchsia), 0);
        EXPECT_EQ(Count(Render(s, {.circles = true}), colors::clOlive) > 0, ellipse);
    }
    // A degenerate figure (A on O) has no tangent.
    const QImage flat = Render(At(0, -120, -120, 45), {.tangent = true, .circles = true});
    EXPECT_EQ(Count(flat, colors::clTeal), 0);
    EXPECT_EQ(Count(flat, colors::clFuchsia), 0);
}

// Between the branches (|x| < a from O) the asymptotes y = +-(b/a) x with b/a = 200/150 run
// through the rows 331 -+ 4/3 (x - 381); dashed, so some columns have a gap; and they reach the
// top and bottom edges of the drawing area (row 0 at x = 381 -+ 248, row 660 likewise).
TEST(OverlayPicture, AsymptotesRunAtBOverAAcrossTheArea) {
    const QImage image = Render(Hyperbola(), {.asymptotes = true});
    const double slope = 200.0 / 150.0;
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        int hits = 0, gaps = 0;
        // Clear of O's marker and of the vertices.
        for (int x = OX - 140; x <= OX + 140; ++x) {
            if (std::abs(x - OX) < 8) continue;
            const double y = M - sign * slope * (x - OX);
            (Near(image, x, y, colors::clPurple) ? hits : gaps)++;
        }
        // Dashes of 9 pixels along the line with gaps of 6: about 60 % of the columns.
        EXPECT_GT(hits, 120);
        EXPECT_GT(gaps, 20);
        EXPECT_TRUE(Near(image, OX + sign * 247.0, 1, colors::clPurple) ||
                    Near(image, OX + sign * 245.0, 3, colors::clPurple));
        EXPECT_TRUE(Near(image, OX - sign * 247.0, 659, colors::clPurple) ||
                    Near(image, OX - sign * 245.0, 656, colors::clPurple));
    }
    // Nothing purple off the two lines.
    for (const QPoint& p : PixelsOf(image, colors::clPurple)) {
        const double dx = p.x() - OX, dy = M - p.y();
        const double off = std::min(std::abs(200 * dx - 150 * dy), std::abs(200 * dx + 150 * dy)) /
                           std::hypot(200.0, 150.0);
        ASSERT_LE(off, 1.0) << p.x() << ", " << p.y();
    }
}

// The tangent at P runs along the derivative of the parametric form: (-a sin T, -b cos T) for
// the ellipse, (a sinh t, -b cosh t) for the hyperbola, written out here; 50 to 90 pixels from P
// on both sides the curve has left it (by d^2 k / 2 with curvature k, 6 pixels and more), and
// the tangent's pixels are there. The arcs of the angles lie 30 pixels from P.
TEST(OverlayPicture, TangentOnBothSidesOfPAndTheAngleArcs) {
    struct Case {
        AppletState s;
        double px, py, dx, dy;
    };
    const double r45 = 45 * M_PI / 180, r30 = 30 * M_PI / 180;
    const Case cases[] = {
        {Ellipse(45), OX + 224 * std::cos(r45), M - 192 * std::sin(r45), -224 * std::sin(r45),
         -192 * std::cos(r45)},
        {Ellipse(200), OX + 224 * std::cos(200 * M_PI / 180), M - 192 * std::sin(200 * M_PI / 180),
         -224 * std::sin(200 * M_PI / 180), -192 * std::cos(200 * M_PI / 180)},
        {Hyperbola(30), OX + 150 * std::cosh(r30), M - 200 * std::sinh(r30), 150 * std::sinh(r30),
         -200 * std::cosh(r30)},
        {Hyperbola(340), OX + 150 * std::cosh(-20 * M_PI / 180),
         M - 200 * std::sinh(-20 * M_PI / 180), 150 * std::sinh(-20 * M_PI / 180),
         -200 * std::cosh(-20 * M_PI / 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.Tb1Value);
        const QImage image = Render(c.s, {.tangent = true});
        const double l = std::hypot(c.dx, c.dy);
        const double ux = c.dx / l, uy = c.dy / l;
        for (const double d : {-90.0, -70.0, -50.0, 50.0, 70.0, 90.0}) {
            SCOPED_TRACE(d);
            EXPECT_TRUE(Near(image, c.px + d * ux, c.py + d * uy, colors::clTeal));
        }
        // The curve is not where the tangent is 70 pixels out.
        const QImage curveOnly = Render(c.s, {});
        for (const double d : {-70.0, 70.0})
            EXPECT_FALSE(Near(curveOnly, c.px + d * ux, c.py + d * uy, colors::clBlue));
        const std::vector<QPoint> arcs = PixelsOf(image, colors::clFuchsia);
        ASSERT_FALSE(arcs.empty());
        // The arcs 30 pixels from P, their ticks reaching 4 pixels to either side.
        int onArc = 0;
        for (const QPoint& p : arcs) {
            const double r = std::hypot(p.x() - c.px, p.y() - c.py);
            ASSERT_NEAR(r, 30.0, 5.0);
            onArc += std::abs(r - 30.0) < 1.5;
        }
        EXPECT_GT(onArc, 20);
    }
}

// The circles of radius a = 224 and b = 192 around O, the ray at T = 45 degrees to the outer
// circle, and the olive lines to P from (381 + 224 cos T, 331 - 224 sin T) straight down and from
// (381 + 192 cos T, 331 - 192 sin T) straight across.
TEST(OverlayPicture, VertexCirclesAndTheConstructionOfP) {
    const QImage image = Render(Ellipse(45), {.circles = true});
    for (const int degrees : {100, 135, 160, 230, 250, 300}) {
        SCOPED_TRACE(degrees);
        const double r = degrees * M_PI / 180;
        EXPECT_TRUE(Near(image, OX + 224 * std::cos(r), M - 224 * std::sin(r), colors::clGray));
        EXPECT_TRUE(Near(image, OX + 192 * std::cos(r), M - 192 * std::sin(r), colors::clGray));
    }
    const double c = std::sqrt(0.5);
    for (const double f : {0.3, 0.6}) {
        // The ray from O between the circles and the lines between the circle points and P.
        EXPECT_TRUE(Near(image, OX + f * 224 * c, M - f * 224 * c, colors::clGray));
    }
    const double px = OX + 224 * c, py = M - 192 * c;
    EXPECT_TRUE(Near(image, px, (py + M - 224 * c) / 2, colors::clOlive));
    EXPECT_TRUE(Near(image, (px + OX + 192 * c) / 2, py, colors::clOlive));
    for (const QPoint& p : PixelsOf(image, colors::clOlive))
        ASSERT_TRUE(std::abs(p.x() - px) <= 1 || std::abs(p.y() - py) <= 1)
            << p.x() << ", " << p.y();
}

// The equation is one read-out line exactly as plain Qt text drawing writes it (DejaVu Sans for
// "Verdana", 9 points = 12 pixels, aliased, unkerned, baseline at the row plus the ascent): at
// row 138 alone, at row 154 below the check's one line.
TEST(OverlayPicture, EquationIsOneReadoutLineBelowTheCheck) {
    for (const bool probe : {false, true}) {
        SCOPED_TRACE(probe);
        const int top = probe ? 154 : 138;
        QImage expected(W, H, QImage::Format_RGB32);
        expected.fill(colors::clWhite);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setKerning(false);
        const QFontMetrics metrics(font);
        const QString text = QString::fromUtf8("x²/4,48² + y²/3,84² = 1");
        {
            QPainter painter(&expected);
            painter.setPen(QColor::fromRgb(colors::clBlack));
            painter.setFont(font);
            painter.drawText(QPoint(10, top + metrics.ascent()), text);
        }
        // Left of the ellipse, which above row 190 keeps right of 381 - 224 sqrt(1 - (141 /
        // 192)^2) = 229, and below the check's line.
        const QRect line(0, top, 10 + metrics.horizontalAdvance(text) + 4, 16);
        ASSERT_LT(line.right(), 229);
        const QImage drawn = Render(Ellipse(), {.equation = true, .probe = probe}).copy(line);
        const QImage plain = expected.copy(line);
        int differing = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x)
                differing += ::At(drawn, x, y) != ::At(plain, x, y);
        EXPECT_EQ(differing, 0);
        // Without the switch the line is blank.
        const QImage none = Render(Ellipse(), {.probe = probe}).copy(line);
        EXPECT_EQ(Count(none, colors::clWhite), line.width() * line.height());
    }
}

namespace {

// The set-up figure with the read-outs, the check and the equation in a style, drawn on a grey
// background (the first operation's fill), so that every white pixel is a cell of a text.
struct Backdrops {
    DrawList list;
    QImage image;
};

Backdrops OnGrey(const SceneStyle& style) {
    AppletState s = DesignFigure();
    const Frame frame = MakeFrame({W, H, W, H, H + 29}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, frame, true, true);
    PictureSwitches switches{true, true};
    switches.Equation = true;
    Backdrops b;
    DrawPicture(b.list, s, frame, figure, switches, style);
    b.list.ops.front().brush.color = 0xFF808080;
    b.image = QImage(W, H, QImage::Format_RGB32);
    b.image.fill(colors::clWhite);
    tk::Canvas canvas(b.image);
    PlayOnCanvas(b.list, canvas);
    return b;
}

} // namespace

// Where the style gives the read-outs a backdrop, the white cell behind each line (the
// read-outs, the check, the equation) encloses the text as the font lays it out (measured here
// by Qt in the canvas's font) and exceeds it by the padding exactly on either side: scanning
// out from the text's ends, no pixel of the padding is anything but white, and on the rows
// where the grey background lies beyond it, the grey begins just past the padding. The cells
// are a row high, at most the padding more than the font's line, so that they abut.
TEST(ReadoutBackdrop, EnclosesEachMeasuredTextByThePadding) {
    for (const auto& [name, style] :
         {std::pair{"print", &PrintStyle}, {"projector", &ProjectorStyle}}) {
        SCOPED_TRACE(name);
        const Backdrops b = OnGrey(*style);
        const auto white = [&](int x, int y) {
            return (b.image.pixel(x, y) & 0xFFFFFF) == (colors::clWhite & 0xFFFFFF);
        };
        int lines = 0;
        for (const DrawOp& op : b.list.ops) {
            if (op.kind != DrawOpKind::Text || op.x1 != 10) continue;
            ++lines;
            const std::u16string_view chars = b.list.textOf(op);
            const QString text(reinterpret_cast<const QChar*>(chars.data()),
                               static_cast<qsizetype>(chars.size()));
            SCOPED_TRACE(text.toStdString());
            QFont font(QString::fromUtf8(op.font.family));
            font.setPixelSize(tk::PixelsForPoints(op.font.points));
            font.setKerning(false);
            font.setStyleStrategy(QFont::NoAntialias);
            const QFontMetrics metrics(font);
            const int left = op.x1, right = op.x1 + metrics.horizontalAdvance(text);
            const int row = ReadoutRowHeight(*style);
            EXPECT_EQ(op.x2, BackdropPadding);
            EXPECT_EQ(op.y2, row);
            EXPECT_GE(row, metrics.height());
            EXPECT_LE(row - metrics.height(), BackdropPadding);
            int exactRight = 0, exactLeft = 0;
            for (int y = op.y1; y < op.y1 + row; ++y) {
                int x = right;
                while (x < W && white(x, y)) ++x;
                EXPECT_GE(x, right + BackdropPadding) << "row " << y;
                exactRight += x == right + BackdropPadding;
                x = left - 1;
                while (x >= 0 && white(x, y)) --x;
                EXPECT_LE(x, left - BackdropPadding - 1) << "row " << y;
                exactLeft += x == left - BackdropPadding - 1;
            }
            EXPECT_GE(exactRight, row / 2);
            EXPECT_GE(exactLeft, row / 2);
        }
        EXPECT_GE(lines, 8 + 2 + 1); // the read-outs, the check, the equation
    }
}
