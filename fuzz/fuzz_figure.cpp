// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the reader of the figure text on arbitrary bytes, without Qt, and checks what it
// promises, aborting when a promise is broken: it gives a figure or one message, never both;
// a text beyond the limit gives a message; a message and every notice are UTF-8 without control
// characters; a figure keeps every value within its range; the canonical text of a figure reads
// back as the identical figure without notices and is written again the same; and the figure
// on a state at the first byte's size of the model square is taken back unchanged. A task's
// prompt is clean UTF-8 within its limit and its goal reads again as the same goal.
#include "core/figure_text.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/task.h"
#include "fuzz/checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fuzz::Check;
using fuzz::IsCleanText;

bool Within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

void CheckRanges(const FigureValues& f) {
    const AppletSettings& s = CarriedSettings();
    Check(Within(f.anomaly, s.AnomalyMinimum, s.AnomalyMaximum));
    Check(Within(f.step, s.StepMinimum, s.StepMaximum));
    Check(Within(f.delay, s.DelayMinimum, s.DelayMaximum));
    if (f.offsets)
        for (const int v : {f.offsets->ax, f.offsets->by, f.offsets->fx})
            Check(Within(v, -CoordinateLimit, CoordinateLimit));
    if (f.family)
        Check(f.family->eps >= 0 && f.family->eps <= FamilyEpsMaximum &&
              f.family->p >= FamilyPMinimum && f.family->p <= FamilyPMaximum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FigureReading r = ReadFigure(text);
    Check(r.figure.has_value() == r.error.empty());
    if (size > FigureTextLimit) Check(!r.figure);
    if (!r.figure) {
        Check(IsCleanText(r.error) && r.notices.empty());
        return 0;
    }
    for (const std::string& notice : r.notices) Check(!notice.empty() && IsCleanText(notice));

    const FigureValues& f = *r.figure;
    CheckRanges(f);
    Check(IsCleanText(f.task.prompt) && f.task.prompt.size() <= 4 * TaskPromptLimit);
    Check(f.task.goal.empty() || ReadGoal(f.task.goal).canonical == f.task.goal);
    for (const char separator : {'&', '\n'}) {
        const std::string written = WriteFigure(f, separator);
        Check(written.size() <= FigureTextLimit);
        const FigureReading again = ReadFigure(written);
        Check(again.figure == f && again.notices.empty());
        Check(WriteFigure(*again.figure, separator) == written);
    }

    // On a state whose O lies at 0..255 x 8 pixels; the lengths stay within the limit there.
    const int m = size > 0 ? data[0] * 8 : 0;
    AppletState s;
    ApplyFigure(s, f, m);
    Check(s.Tb1Value == f.anomaly && s.SimStep == f.step);
    if (f.offsets) {
        const FigureOffsets& o = *f.offsets;
        const bool inside = Within(m + o.ax, -CoordinateLimit, CoordinateLimit) &&
                            Within(m + o.by, -CoordinateLimit, CoordinateLimit) &&
                            Within(m + o.fx, -CoordinateLimit, CoordinateLimit);
        FigureValues back = FigureFromState(s, m, f.switches, f.delay);
        back.family = f.family; // the state holds the centre form only, without its zoom
        back.zoom = f.zoom;
        back.task = f.task; // the state holds no task
        back.view = f.view; // nor the direction the cone is seen from
        if (inside) Check(back == f);
    }
    return 0;
}
