// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/numbers.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "player/export.h"
#include "tests/support/state_access.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

// Renderings of the real window against the floor of clearing and copying a bitmap of the
// same size. Each rendering reports its median in milliseconds and its ratio to the floor.

namespace {

using Clock = std::chrono::steady_clock;

TFInter* Window = nullptr;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// One floor step: clear a bitmap to white and copy it onto another.
void ClearAndCopy(QImage& bitmap, QImage& target) {
    {
        QPainter p(&bitmap);
        p.fillRect(bitmap.rect(), Qt::white);
    }
    QPainter q(&target);
    q.drawImage(0, 0, bitmap);
}

// Median milliseconds of the floor at one size, measured once per size.
double FloorMedianMs(QSize size) {
    static std::map<std::pair<int, int>, double> cache;
    const auto key = std::make_pair(size.width(), size.height());
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    QImage bitmap(size, QImage::Format_RGB32), target(size, QImage::Format_RGB32);
    std::vector<double> samples;
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        ClearAndCopy(bitmap, target);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return cache[key] = Median(samples);
}

void SetCheck(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) box->click();
}

// The drawing area at w x h, set up afresh, with the directrix, the read-outs and the axes. Any
// size other than the design size is reached by maximising onto the large screen.
void PrepareFigure(int w, int h) {
    TFInter& f = *Window;
    if (f.ui().P12->size() != QSize(w, h)) {
        if (QSize(w, h) == QSize(826, 661))
            f.showNormal();
        else
            f.showMaximized();
        QApplication::processEvents();
    }
    f.Neuwert();
    SetCheck(f.ui().CB1, true);
    SetCheck(f.ui().CB3, true);
    if (!f.state().ShowAxes) f.ksclick();
}

// F1 beyond A, B derived as a drag of F1 does: b^2 = e^2 - a^2.
void MakeHyperbola() {
    AppletState& s = StateOf(*Window);
    const int m = ToPixels(200, s.ViewScale);
    const int ax = s.A().x - m;
    s.F1().x = m + ax * 4 / 3;
    const long double fx = s.F1().x - m;
    s.B().y = m - RoundClamp(sqrtl(fabsl(static_cast<long double>(ax) * ax - fx * fx)));
    Window->Darstellung();
}

// Darstellung alone, or followed by the paint box's repaint that puts the bitmap on the screen.
void RenderLoop(benchmark::State& state, bool paint = false) {
    const QSize size = Window->ui().P12->size();
    if (size != QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("the drawing area did not take the requested size");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        Window->Darstellung();
        if (paint) Window->ui().PaintBox1->repaint();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double median = Median(samples);
    const double floor = FloorMedianMs(size);
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? median / floor : 0.0;
}

void BM_SetUpFigure(benchmark::State& state) {
    PrepareFigure(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RenderLoop(state);
}

void BM_SetUpFigureShown(benchmark::State& state) {
    PrepareFigure(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RenderLoop(state, true);
}

void BM_Hyperbola(benchmark::State& state) {
    PrepareFigure(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MakeHyperbola();
    RenderLoop(state);
}

void BM_Floor(benchmark::State& state) {
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage bitmap(size, QImage::Format_RGB32), target(size, QImage::Format_RGB32);
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        ClearAndCopy(bitmap, target);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(samples);
}

// The set-up figure with the directrix, the read-outs and the axes on a screen of `ratio`
// device pixels per logical pixel: derived, recorded and drawn by the painter player into a
// device-sized bitmap kept from one rendering to the next, against the floor of that bitmap.
void BM_SetUpFigureAtRatio(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const double ratio = static_cast<double>(state.range(2)) / 100.0;
    AppletState s;
    SetUpFigure(s, w, h);
    s.Tb1Value = 45;
    s.ShowAxes = true;
    const DrawArea area{w, h, w, h, h + 29};
    DrawList list;
    QImage bitmap(qRound(w * ratio), qRound(h * ratio), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(ratio);
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        const Frame frame = MakeFrame(area, s.ViewScale);
        const DerivedFigure figure = DeriveFigure(s, frame, true);
        StoreForHandlers(s, frame, figure);
        DrawPicture(list, s, frame, figure, {true, true});
        RenderInto(list, bitmap);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double median = Median(samples);
    const double floor = FloorMedianMs(bitmap.size());
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? median / floor : 0.0;
}

// The same picture written as SVG into memory, as a copy to the clipboard does.
void BM_SvgExport(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    AppletState s;
    SetUpFigure(s, w, h);
    s.Tb1Value = 45;
    s.ShowAxes = true;
    const Frame frame = MakeFrame({w, h, w, h, h + 29}, s.ViewScale);
    const DerivedFigure figure = DeriveFigure(s, frame, true);
    StoreForHandlers(s, frame, figure);
    DrawList list;
    DrawPicture(list, s, frame, figure, {true, true});
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!WritePicture(list, ExportFormat::Svg, 1, buffer, nullptr)) {
            state.SkipWithError("the SVG could not be written");
            return;
        }
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["median_ms"] = Median(samples);
}

// A screen on which the maximised window has a drawing area of 3840 x 2160: the control column
// is 175 pixels wide, the title bar and the bottom strip take 29 rows.
void UseLargeOffscreenScreen() {
    const QString path = QDir::temp().filePath(QStringLiteral("quirinel-bench-screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    file.write(R"({"windowFrameMargins": false, "screens": [{"name": "bench", "x": 0, "y": 0,
        "width": 4015, "height": 2189, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

} // namespace

BENCHMARK(BM_Floor)->Args({826, 661})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpFigure)->Args({826, 661})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpFigureShown)->Args({826, 661})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hyperbola)->Args({826, 661})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Args({1652, 1322})->Unit(benchmark::kMillisecond);
// Ratios in hundredths.
BENCHMARK(BM_SetUpFigureAtRatio)->Args({826, 661, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgExport)->Args({826, 661})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUpFigure)->Args({3840, 2160})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) UseLargeOffscreenScreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto window = std::make_unique<TFInter>();
    window->show();
    QApplication::processEvents();
    Window = window.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
