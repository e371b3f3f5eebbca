// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The print version of the picture, made for worksheets: its colours, lines and markers read
// from the list and the bitmap, and every label's box measured in the font it is drawn in,
// against the tick numbers, whose places follow from O and the 50-pixel axis unit.
#include "app/cli.h"
#include "app/finter.h"
#include "core/state.h"
#include "drawing/drawlist.h"
#include "player/painterplayer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QRect>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

// At the size 826 x 661 O lies at canvas (381, 331).
constexpr int OriginX = 381;
constexpr int ModelMid = 331;

QString TextOf(const DrawList& list, const DrawOp& op) {
    const std::u16string_view t = list.textOf(op);
    return QString(reinterpret_cast<const QChar*>(t.data()), static_cast<qsizetype>(t.size()));
}

// The text's cell: its advance by its line height in the face that serves the family here, at
// points * 96 / 72 pixels.
QRect CellOf(const DrawList& list, const DrawOp& op) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QString::fromUtf8(op.font.family)});
    font.setPixelSize(static_cast<int>(std::lround(op.font.points * 96.0 / 72.0)));
    font.setKerning(false);
    const QFontMetrics metrics(font);
    return QRect(op.x1, op.y1, metrics.horizontalAdvance(TextOf(list, op)), metrics.height());
}

// Whether a text is a tick number: the number k at x = O + 50k on the horizontal axis, at
// y = m - 50k left of the vertical one (18 pixels left for k > 0, 24 for k < 0).
bool IsTickNumber(const QString& text, int x, int y) {
    bool number = false;
    const int k = text.toInt(&number);
    if (!number || k == 0) return false;
    if (x == OriginX + 50 * k && y == ModelMid + 2) return true;
    return y == ModelMid - 50 * k && x == OriginX - (k > 0 ? 18 : 24);
}

struct Findings {
    std::string problems; // one line per fault
    int labels = 0, ticks = 0;
};

Findings Check(const ExportRequest& request) {
    DrawList list;
    BuildExportPicture(request, list);
    Findings f;
    const QSet<QString> labelTexts = {"A", "B", "F", "1", "2", "P", "O", "Leitlinie"};
    std::vector<QRect> ticks, labels;
    std::vector<QString> labelNames;
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOpKind::Text) continue;
        const QString text = TextOf(list, op);
        if (IsTickNumber(text, op.x1, op.y1)) {
            ticks.push_back(CellOf(list, op));
        } else if (labelTexts.contains(text)) {
            labels.push_back(CellOf(list, op));
            labelNames.push_back(text);
        }
    }
    f.labels = static_cast<int>(labels.size());
    f.ticks = static_cast<int>(ticks.size());
    const QRect picture(0, 0, list.width, list.height);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRect& box = labels[i];
        const std::string name = labelNames[i].toStdString();
        if (!picture.contains(box)) f.problems += "label " + name + " reaches over the edge\n";
        for (const QRect& tick : ticks)
            if (box.intersects(tick)) f.problems += "label " + name + " on a tick number\n";
    }
    // Lines at least 2 pixels, markers outlined in black at least 2 pixels.
    for (const DrawOp& op : list.ops) {
        if (op.kind == DrawOpKind::Polyline && op.pen.width < 2)
            f.problems += "a line " + std::to_string(op.pen.width) + " pixel wide\n";
        if (op.kind == DrawOpKind::Ellipse && (op.pen.width < 2 || op.pen.color != colors::clBlack))
            f.problems += "a marker without a black outline\n";
    }
    // No pure yellow or green, also where colours blend at the edges.
    const QImage image = RenderBitmap(list, 1.0).convertToFormat(QImage::Format_RGB32);
    int yellow = 0, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            yellow += qRed(c) >= 200 && qGreen(c) >= 200 && qBlue(c) <= 100;
            green += qGreen(c) >= 150 && qRed(c) <= 100 && qBlue(c) <= 100;
        }
    if (yellow) f.problems += std::to_string(yellow) + " yellow pixels\n";
    if (green) f.problems += std::to_string(green) + " green pixels\n";
    return f;
}

ExportRequest Printed(std::vector<HandleMove> moves, bool axes, bool directrix, int anomaly = 45) {
    ExportRequest r;
    r.print = true;
    r.moves = std::move(moves);
    r.switches.set(Switch::Achsen, axes);
    r.switches.set(Switch::Leitlinie, directrix);
    r.anomaly = anomaly;
    return r;
}

TEST(PrintVersion, TheSetUpFigureAndAHyperbolaWithAxesAndDirectrix) {
    struct Case {
        const char* name;
        ExportRequest request;
        int labels; // A, B, F and 1, F and 2, P, O, and "Leitlinie" with the directrix
    };
    const Case cases[] = {
        {"set-up", Printed({}, false, false), 8},
        {"set-up, axes", Printed({}, true, false), 8},
        // A to 100 right of O: a hyperbola, its vertex between the tick numbers 1 and 2.
        {"hyperbola, axes, directrix", Printed({{PointA, 100}}, true, true), 9},
        {"hyperbola, F1 right, axes, directrix",
         Printed({{PointF1, 116}, {PointA, 100}}, true, true), 9},
        // F1 over the tick number -2 and A at -4, where the screen's labels cover them.
        {"ellipse, axes, F1 at -2", Printed({{PointF1, -100}, {PointA, -200}}, true, true, 200), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Findings f = Check(c.request);
        EXPECT_EQ(f.problems, "");
        EXPECT_EQ(f.labels, c.labels);
        EXPECT_EQ(f.ticks > 0, c.request.switches[Switch::Achsen]);
    }
}

TEST(PrintVersion, TwentyRandomFigures) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> offset(-380, 380), anomaly(0, 360), coin(0, 1);
    for (int i = 0; i < 20; ++i) {
        std::vector<HandleMove> moves;
        for (int n = coin(random) + 1; n > 0; --n) {
            moves.push_back({PointA, offset(random)});
            moves.push_back({PointF1, offset(random)});
            moves.push_back({PointB, offset(random) / 2});
        }
        const ExportRequest r = Printed(moves, coin(random), coin(random), anomaly(random));
        std::string trace = "figure " + std::to_string(i) + ":";
        for (const HandleMove& m : moves)
            trace += " " + std::to_string(m.point) + "@" + std::to_string(m.offset);
        SCOPED_TRACE(trace + (r.switches[Switch::Achsen] ? " axes" : "") +
                     (r.switches[Switch::Leitlinie] ? " directrix" : ""));
        const Findings f = Check(r);
        EXPECT_EQ(f.problems, "");
    }
}

// The screen's picture keeps its colours: the print style is only taken when asked for.
TEST(PrintVersion, TheScreensPictureKeepsItsLook) {
    ExportRequest r;
    r.switches.set(Switch::Achsen, true);
    DrawList list;
    BuildExportPicture(r, list);
    std::set<Rgb> fills;
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Ellipse) fills.insert(op.brush.color);
    EXPECT_TRUE(fills.count(colors::clYellow));
    EXPECT_TRUE(fills.count(colors::clRed));
}

// Saving from the window: the dialog offers each format also as "Druckfassung", which writes
// the print version; the plain choice writes the screen's picture. The dialogs are answered as
// a user would: the file name and the choice, then the PNG's scale 1.
TEST(PrintVersion, TheSaveDialogOffersThePrintVersion) {
    TFInter w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QAction* save = nullptr;
    for (QAction* a : w.actions())
        if (a->shortcut() == QKeySequence(QKeySequence::Save)) save = a;
    ASSERT_NE(save, nullptr);
    QTemporaryDir dir;
    const auto yellowPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 255, 0);
        return n;
    };
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "Druckfassung" : "Bildschirm");
        const QString file = dir.filePath(print ? "druck.png" : "schirm.png");
        QStringList filters;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                filters = files->nameFilters();
                files->selectNameFilter(print ? "PNG-Bild, Druckfassung (*.png)"
                                              : "PNG-Bild (*.png)");
                files->selectFile(file);
                // Typed into the name field, as the dialog keeps the name it opened with.
                if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(QFileInfo(file).fileName());
                static_cast<QDialog*>(files)->accept();
            } else if (auto* scale = qobject_cast<QInputDialog*>(modal)) {
                scale->accept();
            }
        });
        answer.start(50);
        save->trigger();
        answer.stop();
        EXPECT_TRUE(filters.contains("PDF-Dokument, Druckfassung (*.pdf)"))
            << filters.join(";").toStdString();
        const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.size(), w.offscreen().size());
        EXPECT_EQ(written == w.offscreen(), !print);
        EXPECT_EQ(yellowPixels(written) > 0, !print);
    }
}

} // namespace
