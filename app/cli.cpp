#include "app/cli.h"

#include "app/export_file.h"
#include "core/drag.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/numbers.h"
#include "core/state.h"
#include "drawing/picture.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

std::optional<int> IntegerIn(const QString& text, int lo, int hi) {
    // Digits with an optional leading minus only: no blanks, no plus, no other base.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!integer.match(text).hasMatch()) return std::nullopt;
    const int v = text.toInt();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

CliCommand UsageError(const QString& text) {
    CliCommand c;
    c.mode = CliMode::UsageError;
    c.error = text;
    return c;
}

QString Quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

} // namespace

CliCommand ParseCommandLine(const QStringList& args) {
    CliCommand command;
    if (!std::any_of(args.begin(), args.end(),
                     [](const QString& a) { return a.startsWith(QLatin1String("--")); }))
        return command;
    if (args.contains(QStringLiteral("--help"))) {
        command.mode = CliMode::Help;
        return command;
    }
    if (args.contains(QStringLiteral("--version"))) {
        command.mode = CliMode::Version;
        return command;
    }

    ExportRequest& r = command.request;
    bool haveFile = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        // The value of an option; an argument that is itself an option is no value.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                return std::nullopt;
            return args[++i];
        };
        const auto missing = [&] {
            return UsageError(QStringLiteral("Bei %1 fehlt der Wert.").arg(Quoted(option)));
        };
        if (option == QLatin1String("--export")) {
            const auto v = value();
            if (!v) return missing();
            if (!ExportFormatFor(*v))
                return UsageError(QStringLiteral("Unbekannte Dateiendung bei %1: möglich sind "
                                                 ".png, .svg und .pdf.")
                                      .arg(Quoted(*v)));
            r.file = *v;
            haveFile = true;
        } else if (option == QLatin1String("--size")) {
            const auto v = value();
            if (!v) return missing();
            const QStringList sides = v->split(QLatin1Char('x'));
            const auto w = sides.size() == 2 ? IntegerIn(sides[0], 1, MaxExportSide) : std::nullopt;
            const auto h = sides.size() == 2 ? IntegerIn(sides[1], 1, MaxExportSide) : std::nullopt;
            if (!w || !h)
                return UsageError(QStringLiteral("Ungültige Größe %1: erwartet BREITExHÖHE, je "
                                                 "Seite 1 bis %2 Pixel.")
                                      .arg(Quoted(*v))
                                      .arg(MaxExportSide));
            r.width = *w;
            r.height = *h;
        } else if (option == QLatin1String("--scale")) {
            const auto v = value();
            if (!v) return missing();
            const auto n = IntegerIn(*v, 1, 4);
            if (!n || *n == 3)
                return UsageError(QStringLiteral("Ungültiger Maßstab %1: erlaubt sind 1, 2 und 4.")
                                      .arg(Quoted(*v)));
            r.scale = *n;
        } else if (option == QLatin1String("--anomaly")) {
            const auto v = value();
            if (!v) return missing();
            const AppletSettings& settings = CarriedSettings();
            const auto deg = IntegerIn(*v, settings.AnomalyMinimum, settings.AnomalyMaximum);
            if (!deg)
                return UsageError(QStringLiteral("Ungültige Anomalie %1: erwartet ganze Grad "
                                                 "von %2 bis %3.")
                                      .arg(Quoted(*v))
                                      .arg(settings.AnomalyMinimum)
                                      .arg(settings.AnomalyMaximum));
            r.anomaly = *deg;
        } else if (option == QLatin1String("--a") || option == QLatin1String("--b") ||
                   option == QLatin1String("--f1")) {
            const auto v = value();
            if (!v) return missing();
            const auto px = IntegerIn(*v, -CoordinateLimit, CoordinateLimit);
            if (!px)
                return UsageError(QStringLiteral("Ungültiger Abstand %1 bei %2: erwartet ganze "
                                                 "Pixel von %3 bis %4.")
                                      .arg(Quoted(*v), Quoted(option))
                                      .arg(-CoordinateLimit)
                                      .arg(CoordinateLimit));
            const int point = option == QLatin1String("--a")   ? PointA
                              : option == QLatin1String("--b") ? PointB
                                                               : PointF1;
            r.moves.push_back({point, *px});
        } else if (option == QLatin1String("--directrix")) {
            r.directrix = true;
        } else if (option == QLatin1String("--axes")) {
            r.axes = true;
        } else if (option == QLatin1String("--no-readouts")) {
            r.readouts = false;
        } else if (option.startsWith(QLatin1Char('-'))) {
            return UsageError(QStringLiteral("Unbekannte Option %1.").arg(Quoted(option)));
        } else {
            return UsageError(QStringLiteral("Unerwartetes Argument %1.").arg(Quoted(option)));
        }
    }
    if (!haveFile) return UsageError(QStringLiteral("Es fehlt --export DATEI."));
    if (ExportFormatFor(r.file) == ExportFormat::Png &&
        (r.width > MaxExportSide / r.scale || r.height > MaxExportSide / r.scale))
        return UsageError(QStringLiteral("Das PNG-Bild wäre mit --scale %1 größer als %2 Pixel "
                                         "je Seite.")
                              .arg(r.scale)
                              .arg(MaxExportSide));
    command.mode = CliMode::Export;
    return command;
}

QString CommandLineHelp() {
    return QStringLiteral(
               "Aufruf: quirinel --export DATEI [Optionen]\n"
               "        quirinel --help | --version\n"
               "\n"
               "Ohne Optionen öffnet Quirinel sein Fenster. Mit --export schreibt es das Bild der\n"
               "Zeichenfläche in DATEI, ohne ein Fenster zu öffnen, und endet. Das Bild ist das "
               "des\n"
               "Fensters nach dem Start, verändert durch die folgenden Optionen.\n"
               "\n"
               "  --export DATEI   Zieldatei; das Format folgt aus der Endung: .png (Bitmap), "
               ".svg\n"
               "                   oder .pdf (Vektorgrafik). Eine vorhandene Datei wird ersetzt.\n"
               "  --size BxH       Größe der Zeichenfläche in logischen Pixeln, Breite x Höhe, je\n"
               "                   Seite 1 bis 16384. Vorgabe 826x661, die Zeichenfläche des\n"
               "                   Fensters in normaler Größe.\n"
               "  --scale N        Bildpixel je logisches Pixel eines PNG-Bildes: 1, 2 oder 4\n"
               "                   (Vorgabe 1). Das Bild hat B·N x H·N Pixel, je Seite höchstens\n"
               "                   16384. Auf SVG und PDF (Vektoren) wirkt --scale nicht.\n"
               "  --anomaly GRAD   Anomalie in ganzen Grad, %1 bis %2 (Vorgabe %3).\n"
               "  --a PX           Scheitel A: waagerechter Abstand von O, nach rechts positiv.\n"
               "                   Wie ein Ziehen von A: B wird so gesetzt, dass b² = |a² - e²|,\n"
               "                   über O oder auf der Waagerechten durch O.\n"
               "  --b PX           Nebenscheitel B: senkrechter Abstand von O, nach OBEN positiv\n"
               "                   (auf dem Bildschirm wächst y nach unten). Wie ein Ziehen von "
               "B:\n"
               "                   F1 wird so gesetzt, dass e² = |a² - b²|, links von O oder auf "
               "O.\n"
               "  --f1 PX          Brennpunkt F1: waagerechter Abstand von O, nach rechts "
               "positiv.\n"
               "                   Wie ein Ziehen von F1: B wird gesetzt wie bei --a.\n"
               "  --directrix      Die Leitlinie zeigen (Kästchen „Leitlinie“).\n"
               "  --axes           Die Koordinatenachsen zeigen.\n"
               "  --no-readouts    Die Ergebnisse (Halbachsen, Exzentrizität, Abstände) nicht "
               "zeigen.\n"
               "  --help           Diese Hilfe zeigen.\n"
               "  --version        Die Version zeigen.\n"
               "\n"
               "PX sind ganze Pixel von -100000 bis 100000, quadratisch, gemessen von O bei der\n"
               "gewählten Größe; a, b und e sind die Beträge der Abstände von A, B und F1 zu O.\n"
               "Die Figur beginnt wie im Fenster: O in der Mitte des Modellquadrats (Seite = die\n"
               "kleinere Seite der Zeichenfläche), bei 826x661 A bei -224, B bei 199, F1 bei "
               "-116.\n"
               "--a, --b und --f1 wirken in der angegebenen Reihenfolge, jede wie ein Ziehen mit "
               "der\n"
               "Maus, auch mehrfach. Steht eine andere Option mehrfach da, zählt die letzte.\n"
               "\n"
               "Rückgabewert: 0 geschrieben, 1 Fehler beim Schreiben (nichts wurde angelegt),\n"
               "2 falscher Aufruf.\n")
        .arg(CarriedSettings().AnomalyMinimum)
        .arg(CarriedSettings().AnomalyMaximum)
        .arg(CarriedSettings().AnomalyStart);
}

QString VersionText() {
    return QStringLiteral("quirinel %1\n").arg(QStringLiteral(QUIRINEL_VERSION));
}

void BuildExportPicture(const ExportRequest& r, DrawList& list) {
    Session s;
    s.start({r.width, r.height, r.width, r.height, r.height + WindowChromeHeight});
    s.state().Tb1Value = r.anomaly;
    s.setSwitch(Switch::Achsen, r.axes);
    s.setSwitch(Switch::Leitlinie, r.directrix);
    s.setSwitch(Switch::Ergebnisse, r.readouts);
    // The drags go through the frame the handles were drawn in.
    const Frame frame = HandleFrame(s.state());
    const int m = frame.ModelMid;
    for (const HandleMove& move : r.moves) {
        const Point at = s.state().Points[static_cast<std::size_t>(move.point)];
        if (move.point == PointB)
            s.drag(move.point, frame.CanvasX(at.x), m - move.offset);
        else
            s.drag(move.point, frame.CanvasX(m + move.offset), at.y);
    }
    s.render();
    list = s.picture();
}
