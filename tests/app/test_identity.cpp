// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixel identity of whole pictures: each figure below is driven through the real window and its
// off-screen bitmap is compared, every pixel, with tests/golden/NAME.png.
//
// To regenerate the reference bitmaps after an intended change of the drawing, run
//     QUIRINEL_WRITE_GOLDEN=1 build/tests/test_identity
// (it writes the PNGs into the source folder tests/golden), look at what changed, and commit
// them together with the change.

#include "app/finter.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#ifndef QUIRINEL_GOLDEN_DIR
#error "QUIRINEL_GOLDEN_DIR must name the folder of the reference bitmaps"
#endif

namespace {

// ---- Every access to the window's members stays in these helpers. ----

QWidget* PaintBoxOf(TFInter& w) {
    return w.ui().PaintBox1;
}

const QImage& BitmapOf(TFInter& w) {
    return w.offscreen();
}

QSize AreaOf(TFInter& w) {
    return w.ui().P12->size();
}

// A click on the box when its state differs, as the learner would tick it: 1 = CB1 (directrix),
// 2 = CB2 (simulation turns the anomaly), 3 = CB3 (read-outs).
void SetCheck(TFInter& w, int box, bool checked) {
    QCheckBox* const boxes[] = {nullptr, w.ui().CB1, w.ui().CB2, w.ui().CB3};
    if (boxes[box]->isChecked() != checked) boxes[box]->click();
}

void ClickAxes(TFInter& w) {
    w.ui().S14->click();
}

void ToggleGrid(TFInter& w) {
    w.S4C();
}

void ToggleFineGrid(TFInter& w) {
    w.miC();
}

void SetAnomaly(TFInter& w, int degrees) {
    w.ui().TB1->setValue(degrees);
}

void SetSimulationStep(TFInter& w, int step) {
    w.ui().rx2->setValue(step);
}

void Tick(TFInter& w, int times) {
    for (int i = 0; i < times; ++i) w.Timer1Timer();
}

void StopTimer(TFInter& w) {
    w.ui().Timer1->setInterval(0);
}

// ---- Driving the window ----

void Drag(TFInter& w, QPoint from, QPoint to) {
    QWidget* box = PaintBoxOf(w);
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
}

void Maximise(TFInter& w) {
    const QSize before = AreaOf(w);
    w.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AreaOf(w) != before; }, 5000));
}

// Canvas positions of the set-up figure at the design size (m = 331, OffsetX = 50).
constexpr QPoint GrabA(157, 331);
constexpr QPoint GrabB(381, 139);
constexpr QPoint GrabF1(265, 331);
constexpr QPoint GrabHandle(814, 20); // with CB1 ticked
constexpr QPoint O(381, 331);

// A at canvas 481 (a = 100) beyond F1 (e = 116): a hyperbola with B at 331 - 59.
void Hyperbola(TFInter& w) {
    Drag(w, GrabA, {481, 331});
}

struct Figure {
    const char* name;
    std::function<void(TFInter&)> drive;
};

const Figure Figures[] = {
    {"setup", [](TFInter&) {}},
    {"drag_a",
     [](TFInter& w) {
         Drag(w, GrabA, {137, 331});
     }},
    {"drag_b",
     [](TFInter& w) {
         Drag(w, GrabB, {381, 200});
     }},
    {"drag_f1",
     [](TFInter& w) {
         Drag(w, GrabF1, {300, 331});
     }},
    {"drag_handle",
     [](TFInter& w) {
         SetCheck(w, 1, true);
         Drag(w, GrabHandle, {700, 20});
     }},
    {"hyperbola", Hyperbola},
    {"hyperbola_directrix",
     [](TFInter& w) {
         Hyperbola(w);
         SetCheck(w, 1, true);
     }},
    {"hyperbola_f1_right_directrix_axes",
     [](TFInter& w) {
         Drag(w, GrabF1, {497, 331});
         Drag(w, GrabA, {481, 331});
         SetCheck(w, 1, true);
         ClickAxes(w);
     }},
    {"f1_on_o_directrix",
     [](TFInter& w) {
         SetCheck(w, 1, true);
         Drag(w, GrabF1, O);
     }},
    {"a_on_o",
     [](TFInter& w) {
         SetCheck(w, 1, true);
         Drag(w, GrabA, O);
     }},
    {"b_zero_a_equals_e",
     [](TFInter& w) {
         Drag(w, GrabA, {497, 331});
     }},
    {"b_on_axis", [](TFInter& w) { Drag(w, GrabB, O); }},
    {"directrix", [](TFInter& w) { SetCheck(w, 1, true); }},
    {"axes", ClickAxes},
    {"grid", ToggleGrid},
    {"fine_grid", ToggleFineGrid},
    {"readouts_off", [](TFInter& w) { SetCheck(w, 3, false); }},
    {"anomaly_200", [](TFInter& w) { SetAnomaly(w, 200); }},
    {"hyperbola_anomaly_200",
     [](TFInter& w) {
         Hyperbola(w);
         SetAnomaly(w, 200);
     }},
    {"simulation_point_mode",
     [](TFInter& w) {
         SetCheck(w, 1, true);
         SetSimulationStep(w, 9);
         Tick(w, 80); // past the right edge and back
     }},
    {"simulation_anomaly_mode",
     [](TFInter& w) {
         SetCheck(w, 2, true);
         SetSimulationStep(w, 7);
         Tick(w, 50); // through 360 to 0 and on
     }},
    {"maximised", Maximise},
    {"maximised_axes_directrix",
     [](TFInter& w) {
         Maximise(w);
         SetCheck(w, 1, true);
         ClickAxes(w);
     }},
};

QString GoldenPath(const char* name) {
    return QStringLiteral(QUIRINEL_GOLDEN_DIR "/") + QLatin1String(name) + QStringLiteral(".png");
}

bool WritingGolden() {
    return qgetenv("QUIRINEL_WRITE_GOLDEN") == "1";
}

// Empty when the pictures are identical, else the count of differing pixels and the first one.
std::string Difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + " x " + std::to_string(actual.height()) +
               ", expected " + std::to_string(expected.width()) + " x " +
               std::to_string(expected.height());
    long differing = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) | 0xFF000000u;
            const QRgb e = expected.pixel(x, y) | 0xFF000000u;
            if (a == e) continue;
            if (differing++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + QString::number(a, 16).toStdString() + ", expected " +
                        QString::number(e, 16).toStdString();
        }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ, " + first;
}

} // namespace

TEST(PixelIdentity, FiguresMatchTheirReferenceBitmaps) {
    if (WritingGolden()) {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUIRINEL_GOLDEN_DIR)));
    }
    for (const Figure& figure : Figures) {
        SCOPED_TRACE(figure.name);
        auto w = std::make_unique<TFInter>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_EQ(AreaOf(*w), QSize(826, 661));
        figure.drive(*w);
        StopTimer(*w);
        const QImage actual = BitmapOf(*w).convertToFormat(QImage::Format_RGB32);
        const QString path = GoldenPath(figure.name);

        if (WritingGolden()) {
            EXPECT_TRUE(actual.save(path, "PNG")) << path.toStdString();
            continue;
        }
        const QImage expected(path);
        ASSERT_FALSE(expected.isNull())
            << "missing " << path.toStdString() << "; set QUIRINEL_WRITE_GOLDEN=1 to write it";
        EXPECT_EQ(Difference(actual, expected.convertToFormat(QImage::Format_RGB32)), "");
    }
}
