/*
 * Puts the build's version string, QUIRINEL_VERSION, into the heading of a fixed German rich-text
 * blurb on the program.
 */
#include "app/about.h"

QString AboutText() {
    return QStringLiteral("<h3>Quirinel %1</h3>"
                          "<p>Ein Lernprogramm zu den Kegelschnitten: Ellipse und Hyperbel mit "
                          "ihren Brennpunkten und ihrer Leitlinie zum Verschieben und Nachrechnen."
                          "</p>")
        .arg(QStringLiteral(QUIRINEL_VERSION));
}
