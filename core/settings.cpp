#include "core/settings.h"

#include "core/numbers.h"
#include "core/script.h"

#include <algorithm>
#include <cstddef>

AppletSettings ReadAppletSettings(const std::vector<std::string>& script, int appletId) {
    AppletSettings s;
    const std::size_t start = static_cast<std::size_t>(SectionStart(script, appletId));
    const auto number = [&](std::size_t i) { return i < script.size() ? TextToInt(script[i]) : 0; };
    // The first line of the section holds the panel flags.
    for (std::size_t i = start + 1; i < script.size(); ++i) {
        const std::string& line = script[i];
        if (!line.empty() && line.front() == '[') break;
        if (line == "#1") {
            const int maximum = number(i + 1);
            s.AnomalyMinimum = number(i + 2);
            s.AnomalyMaximum = std::max(maximum, s.AnomalyMinimum);
            s.AnomalyStart = std::clamp(number(i + 4), s.AnomalyMinimum, s.AnomalyMaximum);
            i += 4;
        } else if (line == "#C1") {
            s.Directrix = true;
        } else if (line == "#C1a") {
            s.Directrix = false;
        } else if (line == "#C2") {
            s.PunktBewegen = true;
        } else if (line == "#C2a") {
            s.PunktBewegen = false;
        } else if (line == "#C3") {
            s.Readouts = true;
        } else if (line == "#Sa") {
            s.Axes = true;
        } else if (line == "#Sb") {
            s.Axes = false;
        } else if (line == "#G") {
            s.Grid = true;
            s.FineGrid = false;
        } else if (line == "#U") {
            s.Grid = s.FineGrid = false;
        } else if (line == "#M") {
            s.FineGrid = true;
        }
    }
    return s;
}
