// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the window, renders it the given number of times (default 1000) through the handlers,
// and closes it: the driver of the memory check. Each rendering varies the figure, so the
// ellipse, the hyperbola, the directrix, the axes and both read-out blocks all come up.
#include "app/finter.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    const int renderings = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto w = std::make_unique<TFInter>();
    w->show();
    QApplication::processEvents();

    const int start = w->renderCount();
    for (int i = 0; w->renderCount() - start < renderings; ++i) {
        switch (i % 8) {
        case 0: w->ui().TB1->setValue((w->ui().TB1->value() + 7) % 361); break;
        case 1: w->ui().CB1->click(); break;
        case 2: {
            // A swept from far left across F1 to the right: ellipse and hyperbola.
            const int x = w->state().OffsetX + (i * 37) % 900 - 20;
            w->PB1MD(Qt::LeftButton, w->state().A().x + w->state().OffsetX, w->state().A().y);
            w->PB1MM(x, w->state().A().y);
            w->PB1MU(Qt::LeftButton, x, w->state().A().y);
            break;
        }
        case 3: w->ui().S14->click(); break;
        case 4: w->Timer1Timer(); break;
        case 5: w->ui().CB3->click(); break;
        case 6: w->ui().CB2->click(); break;
        default: w->Darstellung(); break;
        }
        if (i % 50 == 0) QApplication::processEvents();
    }
    std::printf("render_loop: %d renderings\n", w->renderCount() - start);
    w->close();
    w.reset();
    return 0;
}
