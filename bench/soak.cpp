// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Leaves the simulation running at a delay of 1 ms for the given minutes in each mode (default
// 10; a second argument "point" or "anomaly" runs one mode only) and reports the resident memory at
// the start, every tenth of the time and at the end of each mode. Exits with 1 when a mode grows by
// 1 MiB or more.
#include "app/finter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr long GrowthLimitKiB = 1024;

// Resident set size of this process in KiB, from the kernel's status file.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Runs the event loop for the given milliseconds.
void RunFor(qint64 ms) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::max<qint64>(ms, 0)), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string only = argc > 2 ? argv[2] : "";
    if (minutes <= 0 || (!only.empty() && only != "point" && only != "anomaly")) {
        std::fprintf(stderr, "usage: soak [minutes per mode, default 10] [point|anomaly]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFInter w;
    w.show();
    long ticks = 0;
    QObject::connect(w.ui().Timer1, &tk::Timer::tick, [&ticks] { ++ticks; });
    w.ui().Rx1->setValue(1);

    const qint64 durationMs = static_cast<qint64>(minutes * 60000.0);
    // The first seconds fill the font and glyph caches; they are not counted as growth.
    const qint64 warmUpMs = std::min<qint64>(5000, durationMs / 10);
    const qint64 sampleMs = std::max<qint64>(1000, durationMs / 10);
    std::printf("soak: %.2f min per mode, delay %d ms, step %d, platform %s\n", minutes,
                w.ui().Rx1->value(), w.ui().rx2->value(), qPrintable(QApplication::platformName()));

    bool withinLimit = true;
    for (const bool anomaly : {false, true}) {
        const char* mode = anomaly ? "anomaly" : "point";
        if (!only.empty() && only != mode) continue;
        if (w.ui().CB2->isChecked() != anomaly) w.ui().CB2->click();
        if (!w.state().SimRunning) w.ui().D2->click();
        RunFor(warmUpMs);

        const long startKiB = ResidentKiB();
        const long startTicks = ticks;
        const int startRenders = w.renderCount();
        std::printf("soak: %s mode: start %ld KiB\n", mode, startKiB);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < durationMs) {
            RunFor(std::min(sampleMs, durationMs - clock.elapsed()));
            std::printf("soak:   %7.1f s  %ld KiB  %ld ticks  %d renderings\n",
                        clock.elapsed() / 1000.0, ResidentKiB(), ticks - startTicks,
                        w.renderCount() - startRenders);
            std::fflush(stdout);
        }
        const long endKiB = ResidentKiB();
        if (w.state().SimRunning) w.ui().D2->click();
        const long growth = endKiB - startKiB;
        withinLimit = withinLimit && growth < GrowthLimitKiB;
        std::printf("soak: %s mode: start %ld KiB, end %ld KiB, growth %+ld KiB (%s), %.0f "
                    "ticks/s\n",
                    mode, startKiB, endKiB, growth, growth < GrowthLimitKiB ? "ok" : "too much",
                    (ticks - startTicks) / (clock.elapsed() / 1000.0));
    }
    return withinLimit ? 0 : 1;
}
