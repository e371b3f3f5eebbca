// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the applet set-up on arbitrary scripts: the input's lines, split at '\n', become the
// script of a shown window whose applet is not yet configured. Whatever the script holds, the
// set-up must end with Configuring cleared and the line cursor no further than the end, and
// the window must then paint.
#include "app/finter.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TFInter* window = nullptr;

std::vector<std::string> splitLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_script";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    window = new TFInter;
    window->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    window->script().ScriptLines = splitLines(data, size);
    window->script().ConfiguredApplet.clear();
    window->Neuwert();
    const AppletState& state = window->script();
    if (state.Configuring) std::abort();
    if (state.CursorIndex < 0 ||
        static_cast<std::size_t>(state.CursorIndex) > state.ScriptLines.size())
        std::abort();
    QCoreApplication::processEvents();
    return 0;
}
