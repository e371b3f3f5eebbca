// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

TFInter* Window = nullptr;

// Ticks per second that `timer` delivers while the event loop runs for `ms` milliseconds;
// start and stop switch it on and off.
template <class Start, class Stop>
double TickRate(tk::Timer* timer, int ms, Start start, Stop stop) {
    long ticks = 0;
    const auto counter = QObject::connect(timer, &tk::Timer::tick, [&] { ++ticks; });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    start();
    loop.exec();
    stop();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(counter);
    QApplication::processEvents();
    return static_cast<double>(ticks) / seconds;
}

constexpr int MeasureMs = 3000;

double MeasureEmptyTimer() {
    tk::Timer empty(nullptr);
    return TickRate(
        &empty, MeasureMs, [&] { empty.setInterval(1); }, [&] { empty.setInterval(0); });
}

// One move of a drag of A at 826 x 661, from the mouse event to the painted paint box.
void BM_DragMove(benchmark::State& st) {
    TFInter& w = *Window;
    w.Neuwert();
    QApplication::processEvents();
    if (w.ui().PaintBox1->size() != QSize(826, 661)) st.SkipWithError("paint box not 826 x 661");
    const QPoint a(w.state().A().x + w.state().OffsetX, w.state().A().y);
    QTest::mousePress(w.ui().PaintBox1, Qt::LeftButton, {}, a);
    if (!w.state().Dragging) st.SkipWithError("A not grabbed");
    bool back = false;
    for (auto _ : st) {
        QTest::mouseMove(w.ui().PaintBox1, a + QPoint(back ? 0 : -20, 0));
        back = !back;
        QApplication::processEvents();
    }
    QTest::mouseRelease(w.ui().PaintBox1, Qt::LeftButton, {}, a);
    w.Neuwert();
    QApplication::processEvents();
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// The simulation at a delay of 1 ms with step 1, in anomaly mode or point mode, against an
// empty 1 ms timer measured just before, so that both see the same load of the machine.
void BM_Simulation(benchmark::State& st) {
    TFInter& w = *Window;
    w.Neuwert();
    w.ui().Rx1->setValue(1);
    w.ui().rx2->setValue(1);
    w.ui().CB2->setChecked(st.range(0) == 1);
    QApplication::processEvents();
    double empty = 0.0, rate = 0.0;
    for (auto _ : st) {
        empty = MeasureEmptyTimer();
        rate = TickRate(
            w.ui().Timer1, MeasureMs, [&] { w.ui().D2->click(); }, [&] { w.ui().D2->click(); });
    }
    st.counters["ticks_per_s"] = rate;
    st.counters["empty_ticks_per_s"] = empty;
    st.counters["ratio_to_empty"] = rate / empty;
    st.SetLabel(st.range(0) == 1 ? "anomaly mode" : "point mode");
    w.Neuwert();
    QApplication::processEvents();
}
BENCHMARK(BM_Simulation)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFInter w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    Window = &w;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
