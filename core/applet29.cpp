// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/applet29.h"

// Builds a new vector at each call, so a caller may change its copy. The order of the entries
// carries the structure, and a command's values stand in entries of their own after it. The
// adjacent literals without a comma between them join into one entry.
std::vector<std::string> Applet29Script() {
    return {
        ("["),
        ("Quirinel"),
        ("[29"),
        ("11000101001"),
        ("#1"),
        ("360"),
        ("0"),
        ("30"),
        ("45"),
        ("Anomalie"),
        ("#L1"),
        ("45°"),
        ("#5"),
        ("Leitlinie"),
        ("59"),
        ("#6"),
        ("Punkt bewegen"),
        ("#7"),
        ("Ergebnisse"),
        ("#C3"),
        ("#9"),
        ("140"),
        ("#Sb"),
        ("#U"),
        ("#H"),
        ("309"),
        ("["),
        ("Quirinel"),
        (" "),
        ("Lage der Punkte A, B und F und der Leitlinie mittels Maus verändern"),
        ("Während der Simulation wird der Punkt A kontinuierlich waagerecht "
         "verschoben oder die Anomalie verändert"),
        ("[#]"),
    };
}
