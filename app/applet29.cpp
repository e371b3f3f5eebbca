/*
 * Returns a fixed list of script lines, built from literals without reading a file. The list is
 * flat, so only its order ties an entry to the ones around it; a line moved, added or dropped
 * changes what its neighbours belong to.
 */
#include "app/applet29.h"

QStringList Applet29Script() {
    // The long sentence near the end is two adjacent literals in one QStringLiteral and so makes a
    // single entry.
    return {
        QStringLiteral("["),
        QStringLiteral("Quirinel"),
        QStringLiteral("[29"),
        QStringLiteral("11000101001"),
        QStringLiteral("#1"),
        QStringLiteral("360"),
        QStringLiteral("0"),
        QStringLiteral("30"),
        QStringLiteral("45"),
        QStringLiteral("Anomalie"),
        QStringLiteral("#L1"),
        QStringLiteral("45°"),
        QStringLiteral("#5"),
        QStringLiteral("Leitlinie"),
        QStringLiteral("59"),
        QStringLiteral("#6"),
        QStringLiteral("Punkt bewegen"),
        QStringLiteral("#7"),
        QStringLiteral("Ergebnisse"),
        QStringLiteral("#C3"),
        QStringLiteral("#9"),
        QStringLiteral("140"),
        QStringLiteral("#Sb"),
        QStringLiteral("#U"),
        QStringLiteral("#H"),
        QStringLiteral("309"),
        QStringLiteral("["),
        QStringLiteral("Quirinel"),
        QStringLiteral(" "),
        QStringLiteral("Lage der Punkte A, B und F und der Leitlinie mittels Maus verändern"),
        QStringLiteral("Während der Simulation wird der Punkt A kontinuierlich waagerecht "
                       "verschoben oder die Anomalie verändert"),
        QStringLiteral("[#]"),
    };
}
