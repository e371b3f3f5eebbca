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

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// Well-formed UTF-8 (no overlong forms, no surrogates) without C0 controls or DEL.
bool IsCleanText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        char32_t code = c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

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
        back.task = f.task; // the state holds no task
        if (inside) Check(back == f);
    }
    return 0;
}
