// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli.h"

#include "app/export_file.h"
#include "app/figure_file.h"
#include "applet/cone_viewer.h"
#include "core/drag.h"
#include "core/family.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/numbers.h"
#include "core/state.h"
#include "drawing/picture.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// At most nine digits keep the value below the int limit (999999999 < 2147483647), so toInt()
// cannot overflow; a tenth digit is refused even if it is a leading zero. Both bounds are
// inclusive.
std::optional<int> IntegerIn(const QString& text, int lo, int hi) {
    // Digits with an optional leading minus only: no blanks, no plus, no other base.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!integer.match(text).hasMatch()) return std::nullopt;
    const int v = text.toInt();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Starts from a fresh CliCommand, so the request and notices the parser has gathered so far are
// dropped with the first error.
CliCommand UsageError(const QString& text) {
    CliCommand c;
    c.mode = CliMode::UsageError;
    c.error = text;
    return c;
}

QString Quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

// ---- The figure of --figure ----

// The figure text of a file, a figure file or a picture the applet saved (FigureOfFile), or
// the German sentence why there is none.
std::optional<QString> ReadFigureText(const QString& path, std::string& text) {
    const QString hint = QStringLiteral(": --figure nimmt eine Figur wie a=5&e=3 oder eine Datei.");
    std::string bytes;
    // A bounded start is enough whatever the file's size: one byte past the limit tells a text
    // that just fills it from a longer one.
    const FileFault fault = ReadFileStart(path, FigureFileLimit + 1, bytes);
    if (fault != FileFault::None) {
        const QString sentence = FileFaultText(fault, path);
        // A figure text with its "=" forgotten arrives here as a file name: --figure a5 is looked
        // up as the file a5. These two faults therefore get the hint on what --figure takes.
        return fault == FileFault::Missing || fault == FileFault::NotAFile
                   ? sentence + hint
                   : sentence + QLatin1Char('.');
    }
    FigureSource source = FigureOfFile(bytes, QDir::toNativeSeparators(path).toStdString());
    if (!source.error.empty()) return QString::fromStdString(source.error);
    text = std::move(source.text);
    // The sense is turned round here: nullopt means success, and only then has text been written.
    return std::nullopt;
}

QString Text(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

// The row of FigureKeys whose command-line option is `option`, if any.
const FigureKey* SwitchOption(const QString& option) {
    // Rows without an option are skipped. The pointer leads into the table of FigureKeys(), and
    // ParseCommandLine() uses it until after its loop, so the table has to outlive the parse.
    for (const FigureKey& k : FigureKeys())
        if (!k.flag.empty() && option == Text(k.flag)) return &k;
    return nullptr;
}

// The help of an option: the option, then its text from column 19, wrapped before column 88.
QString OptionHelp(const QString& option, const QString& text) {
    // For "  --eps E" nine characters are padded to 18 and one blank follows, so the text starts
    // after 19 characters. leftJustified() does not cut; a longer option just pushes its first
    // line to the right.
    constexpr qsizetype Indent = 19, Width = 88;
    QString help;
    QString line = (QStringLiteral("  ") + option).leftJustified(Indent - 1) + QLatin1Char(' ');
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // The line carries a trailing blank, which chopped(1) takes off. A word that would bring
        // the line to 88 characters goes to the next one, so wrapped lines hold at most 87.
        if (line.size() + word.size() >= Width) {
            help += line.chopped(1) + QLatin1Char('\n');
            line = QString(Indent, QLatin1Char(' '));
        }
        line += word + QLatin1Char(' ');
    }
    return help + line.chopped(1) + QLatin1Char('\n');
}

// The keys of the figure text beyond the lengths, as --figure's help names them.
QString FigureKeysHelp() {
    QStringList numbers, flags, words;
    for (const FigureKey& k : FigureKeys()) {
        // Numbers are listed with their names, flags written 0 and 1 by key alone, other flags
        // with both words as key=off|on. A flag without a key cannot stand in the figure text and
        // is left out, as are rows of other kinds.
        if (k.kind == KeyKind::Number)
            numbers << QStringLiteral("%1 (%2)").arg(Text(k.key), Text(k.name));
        else if (k.kind == KeyKind::Flag && !k.key.empty() && k.off == "0" && k.on == "1")
            flags << Text(k.key);
        else if (k.kind == KeyKind::Flag && !k.key.empty())
            words << QStringLiteral("%1=%2|%3").arg(Text(k.key), Text(k.off), Text(k.on));
    }
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" ganze Zahlen; ") +
           flags.join(QStringLiteral(", ")) + QStringLiteral(" 0 oder 1; ") +
           words.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// The help of --figure and of the switches' options.
QString FigureOptionsHelp() {
    QString help = OptionHelp(
        QStringLiteral("--figure FIGUR"),
        QStringLiteral("Die Figur als Text wie a=5&e=3&t=90, gleich auf jeder Größe: Längen a, b, "
                       "e in Achseneinheiten zu 50 Pixeln (positiv: A und F1 links von O, B "
                       "darüber), a mit e oder a mit b und art=ellipse|hyperbel; ") +
            FigureKeysHelp() +
            QStringLiteral(" Ohne „=“ ist FIGUR eine Datei: eine Figurdatei mit diesem Text "
                           "(ein Schlüssel je Zeile, Kommentarzeilen mit #, höchstens 4 KB) oder "
                           "ein PNG- oder SVG-Bild, das Quirinel mit seiner Figur gespeichert hat. "
                           "Die übrigen Optionen wirken danach."));
    // SwitchOption() searches the same rows, so the switch options in the help are the ones the
    // parser takes.
    for (const FigureKey& k : FigureKeys())
        if (!k.flag.empty()) help += OptionHelp(Text(k.flag), Text(k.flagHelp));
    help += OptionHelp(QStringLiteral("--form F"),
                       QStringLiteral("mitte (Vorgabe) oder leitlinie: die Figur durch "
                                      "Brennpunkt F und Leitlinie L, alle Punkte mit PF : PL = ε, "
                                      "von Kreis und Ellipse über die Parabel zur Hyperbel."));
    help += OptionHelp(QStringLiteral("--eps E"),
                       QStringLiteral("Mit --form leitlinie: die numerische Exzentrizität ε, "
                                      "0 bis 3 (Vorgabe 0,5; 1 ist die Parabel)."));
    help += OptionHelp(QStringLiteral("--p P"),
                       QStringLiteral("Mit --form leitlinie: der Halbparameter p in "
                                      "Achseneinheiten, 0,02 bis 2000 (Vorgabe 2)."));
    return help;
}

} // namespace

// Help wins over everything; arguments without any "--" option then leave the command at its
// defaults; next comes the version, and only then is an export parsed. The loop checks one option
// at a time. What depends on several options, such as merging the figure or --title needing
// --page, waits until after it, so their order does not matter there. The first error ends the
// parse.
CliCommand ParseCommandLine(const QStringList& args) {
    CliCommand command;
    // "-h" is the one short option: the usual way to ask for help, which no Qt option takes.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        command.mode = CliMode::Help;
        return command;
    }
    if (!std::any_of(args.begin(), args.end(),
                     [](const QString& a) { return a.startsWith(QLatin1String("--")); }))
        return command;
    if (args.contains(QStringLiteral("--version"))) {
        command.mode = CliMode::Version;
        return command;
    }

    ExportRequest& r = command.request;
    bool haveFile = false;
    bool haveAnomaly = false;
    // Held back until the loop is done, because --anomaly and the switch options win over the
    // figure even when they stand before it.
    std::optional<FigureReading> figure;
    std::vector<const FigureKey*> switchOptions; // in the order given
    // --form, --eps and --p: the pairs of the figure text they stand for.
    std::optional<QString> formOption, epsOption, pOption;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "--option=VALUE" is "--option VALUE" in one argument; only this form takes a value
        // that starts with "--".
        const qsizetype is = args[i].startsWith(QLatin1String("--")) ? args[i].indexOf('=') : -1;
        // The split is at the first "=", so --figure=a=5&e=3 gives the option --figure and the
        // value a=5&e=3.
        const QString option = is < 0 ? args[i] : args[i].left(is);
        std::optional<QString> attached;
        if (is >= 0) attached = args[i].mid(is + 1);
        // The value of an option; an argument that is itself an option is no value.
        const auto value = [&]() -> std::optional<QString> {
            // Taking the attached value also clears it; one still there at the end of the round
            // belongs to an option that takes none.
            if (attached) return std::exchange(attached, std::nullopt);
            // Only a double dash marks the next argument as an option, so negative numbers such as
            // --a -224 get through.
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
            // Exactly two parts are wanted: 600x400 passes, 600x400x2 has three, and 600X400 only
            // one because the split is case-sensitive.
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
            haveAnomaly = true;
        } else if (option == QLatin1String("--a") || option == QLatin1String("--b") ||
                   option == QLatin1String("--f1")) {
            const auto v = value();
            if (!v) return missing();
            // The sign gives the direction, to the right for A and F1 and upwards for B;
            // BuildExportPicture() turns the offset into a position.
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
            // Moves are collected, not overwritten, because a drag also resets another point: --a
            // then --b can give another figure than --b then --a.
            r.moves.push_back({point, *px});
        } else if (option == QLatin1String("--figure")) {
            // A value with "=" (or none at all) is the figure's text, any other one its file.
            const auto v = value();
            if (!v) return missing();
            // An empty value goes to ReadFigure() and is not looked up as a nameless file. A path
            // that contains "=" counts as text too.
            const bool isText = v->isEmpty() || v->contains(QLatin1Char('='));
            std::string text = isText ? v->toStdString() : std::string();
            if (!isText)
                if (const auto fault = ReadFigureText(*v, text)) return UsageError(*fault);
            figure = ReadFigure(text);
            if (!figure->figure) {
                const QString message = QString::fromStdString(figure->error);
                return UsageError(isText ? message
                                         : QStringLiteral("In %1: %2").arg(Quoted(*v), message));
            }
        } else if (option == QLatin1String("--form") || option == QLatin1String("--eps") ||
                   option == QLatin1String("--p")) {
            const auto v = value();
            if (!v) return missing();
            // One value, never further pairs of the figure text.
            static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z.,+-]{1,40}$"));
            // Neither "&" nor "=" gets through, so the value 1&a=5 for --eps is refused here and
            // cannot bring a length into the text put together below.
            if (!plain.match(*v).hasMatch())
                return UsageError(
                    QStringLiteral("Ungültiger Wert %1 bei %2.").arg(Quoted(*v), Quoted(option)));
            (option == QLatin1String("--form")  ? formOption
             : option == QLatin1String("--eps") ? epsOption
                                                : pOption) = *v;
        } else if (const FigureKey* k = SwitchOption(option)) {
            switchOptions.push_back(k);
        } else if (option == QLatin1String("--print")) {
            r.print = true;
        } else if (option == QLatin1String("--page")) {
            const auto v = value();
            if (!v) return missing();
            if (*v == QLatin1String("a4"))
                r.page = PrintPage::Size::A4;
            else if (*v == QLatin1String("a5"))
                r.page = PrintPage::Size::A5;
            else
                return UsageError(QStringLiteral("Unbekanntes Seitenformat %1: möglich sind a4 "
                                                 "und a5.")
                                      .arg(Quoted(*v)));
            // A page implies the print look, so --page needs no --print beside it.
            r.print = true;
        } else if (option == QLatin1String("--title")) {
            const auto v = value();
            if (!v) return missing();
            r.title = *v;
        } else if (option.startsWith(QLatin1Char('-'))) {
            return UsageError(QStringLiteral("Unbekannte Option %1.").arg(Quoted(option)));
        } else {
            return UsageError(QStringLiteral("Unerwartetes Argument %1.").arg(Quoted(option)));
        }
        // --print=1 ends here: its branch does not call value(), so the 1 is still attached.
        if (attached)
            return UsageError(QStringLiteral("%1 nimmt keinen Wert.").arg(Quoted(option)));
    }
    if (!haveFile) return UsageError(QStringLiteral("Es fehlt --export DATEI."));
    // The other options act after the figure: they switch on, or the read-outs off.
    if (figure) {
        const FigureValues& f = *figure->figure;
        // The figure's anomaly counts only where --anomaly was not given. Its switches replace
        // those of the request as a whole, which is why the switch options are applied after this
        // block.
        if (!haveAnomaly) r.anomaly = f.anomaly;
        r.switches = f.switches;
        r.figure = f;
        for (const std::string& notice : figure->notices)
            command.notices.append(QString::fromStdString(notice));
    }
    for (const FigureKey* k : switchOptions) r.switches.set(k->which, k->flagSets);
    // The three options become one figure text, so that ranges and error sentences come from
    // ReadFigure() as they do for --figure.
    if (formOption || epsOption || pOption) {
        // Through the one reader of the figure text, after the figure of --figure.
        const std::optional<FocusDirectrix> had = r.figure ? r.figure->family : std::nullopt;
        // Without --form the figure keeps its own form, and with neither it is mitte. A lone --eps
        // 1 thus gives form=mitte&eps=1, and ReadFigure() decides whether that is allowed.
        const QString form =
            formOption.value_or(had ? QStringLiteral("leitlinie") : QStringLiteral("mitte"));
        QString text = QStringLiteral("form=") + form;
        const bool byFocus = form.toLower() == QLatin1String("leitlinie");
        // For a figure with eps 0.5 and p 2, --eps 1 replaces eps and carries p over; --form mitte
        // carries neither. value_or() evaluates its argument even when it is not used, hence the
        // test of had before the dereference. The 0 does not reach the text, because without the
        // option this branch needs had.
        if (epsOption || (had && byFocus))
            text += QStringLiteral("&eps=") +
                    epsOption.value_or(QString::fromStdString(EpsText(had ? had->eps : 0)));
        if (pOption || (had && byFocus))
            text += QStringLiteral("&p=") +
                    pOption.value_or(QString::fromStdString(FormatNumber(had ? had->p : 0, 1, 3)));
        const FigureReading reading = ReadFigure(text.toStdString());
        // ReadFigure() speaks of the pair form=leitlinie, which the user may never have typed, so
        // the sentence is changed to name the option.
        if (!reading.figure)
            return UsageError(
                QString::fromStdString(reading.error)
                    .replace(QLatin1String("form=leitlinie"), QLatin1String("--form leitlinie")));
        // Only the family is taken from this reading; the lengths and the rest stay those of
        // --figure or of the start figure.
        if (!r.figure) r.figure = StartFigure();
        r.figure->family = reading.figure->family;
    }
    if (r.page && ExportFormatFor(r.file) != ExportFormat::Pdf)
        return UsageError(QStringLiteral("--page gibt es nur für PDF-Dateien (.pdf)."));
    if (!r.title.isEmpty() && !r.page)
        return UsageError(QStringLiteral("--title gibt es nur zusammen mit --page."));
    if (r.title.size() > 200)
        return UsageError(QStringLiteral("Der Titel ist länger als 200 Zeichen."));
    // Dividing the limit gives the same answer as multiplying the side: with 16384 and scale 4,
    // sides up to 4096 pass. SVG and PDF are vector formats that --scale does not act on, so only
    // PNG is checked.
    if (ExportFormatFor(r.file) == ExportFormat::Png &&
        (r.width > MaxExportSide / r.scale || r.height > MaxExportSide / r.scale))
        return UsageError(QStringLiteral("Das PNG-Bild wäre mit --scale %1 größer als %2 Pixel "
                                         "je Seite.")
                              .arg(r.scale)
                              .arg(MaxExportSide));
    // Set last, so a command in Export mode has passed the checks above.
    command.mode = CliMode::Export;
    return command;
}

// Anomaly bounds and start value come from CarriedSettings(), as in the parser's check. The block
// for %4 goes in last, so a percent sign with a digit inside it is not taken for a marker by a
// later arg(). The size 826x661 and the start offsets are plain text and do not follow a change in
// the code.
QString CommandLineHelp() {
    return QStringLiteral(
               "Aufruf: quirinel [FIGUR]\n"
               "        quirinel --export DATEI [Optionen]\n"
               "        quirinel --help | --version\n"
               "\n"
               "Ohne Optionen öffnet Quirinel sein Fenster, mit FIGUR gleich mit dieser\n"
               "Figur: ein Text wie a=5&e=3&t=90, ein Link mit ihm hinter # oder eine\n"
               "Figurdatei (.quirinel) oder ein von Quirinel gespeichertes PNG- oder SVG-Bild.\n"
               "Mit --export schreibt es das Bild der Zeichenfläche in DATEI, ohne ein Fenster\n"
               "zu öffnen (auch ohne grafische Anzeige), und endet. Das Bild ist das des\n"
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
               "%4"
               "  --print          Druckfassung für Arbeitsblätter: Farben, die auch in "
               "Graustufen\n"
               "                   unterscheidbar sind, breitere und gestrichelte Linien, "
               "umrandete\n"
               "                   Punkte, Beschriftungen frei von Achsenzahlen und Bildrand.\n"
               "  --page a4|a5     Nur mit .pdf: die Druckfassung auf einer Seite A4 oder A5 mit\n"
               "                   Rändern, die Ergebnisse als Tabelle unter der Figur.\n"
               "  --title TEXT     Nur mit --page: Überschrift über der Figur.\n"
               "  -h, --help       Diese Hilfe zeigen.\n"
               "  --version        Die Version zeigen.\n"
               "\n"
               "PX sind ganze Pixel von -100000 bis 100000, quadratisch, gemessen von O bei der\n"
               "gewählten Größe; a, b und e sind die Beträge der Abstände von A, B und F1 zu O.\n"
               "Die Figur beginnt wie im Fenster: O in der Mitte des Modellquadrats (Seite = die\n"
               "kleinere Seite der Zeichenfläche), bei 826x661 A bei -224, F1 bei -116 und B bei "
               "192,\n"
               "wohin A und F1 es setzen.\n"
               "--a, --b und --f1 wirken in der angegebenen Reihenfolge, jede wie ein Ziehen mit "
               "der\n"
               "Maus, auch mehrfach. Steht eine andere Option mehrfach da, zählt die letzte.\n"
               "Ein Wert kann auch mit „=“ an seiner Option stehen, etwa --size=600x400; nur so\n"
               "darf er mit -- beginnen (--title=--Entwurf--).\n"
               "\n"
               "Rückgabewert: 0 geschrieben, 1 Fehler beim Schreiben (nichts wurde angelegt),\n"
               "2 falscher Aufruf oder eine Figur, die sich nicht lesen lässt.\n")
        .arg(CarriedSettings().AnomalyMinimum)
        .arg(CarriedSettings().AnomalyMaximum)
        .arg(CarriedSettings().AnomalyStart)
        .arg(FigureOptionsHelp());
}

// Returns an empty text when no display is missing. A platform that is neither xcb nor wayland,
// such as offscreen, counts as present because it needs neither display.
QString DisplayMissingMessage(const QStringList& args, const QString& platformVariable,
                              bool haveX11Display, bool haveWaylandDisplay) {
    // Qt takes "-platform NAME" before the variable; "NAME:options" carries the plugin's options.
    QString platform = platformVariable;
    // The argument overrides the variable only if a name follows it; a trailing -platform leaves
    // the variable's value in place.
    if (const qsizetype i = args.indexOf(QStringLiteral("-platform"));
        i >= 0 && i + 1 < args.size())
        platform = args[i + 1];
    platform = platform.section(QLatin1Char(':'), 0, 0);
    bool present = true;
    // The name xcb is compared whole, wayland only by its start, so that wayland-egl counts too.
    // On Windows and macOS an empty name matches no branch and present stays true.
    if (platform == QLatin1String("xcb"))
        present = haveX11Display;
    else if (platform.startsWith(QLatin1String("wayland")))
        present = haveWaylandDisplay;
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    else if (platform.isEmpty()) // the default chooses between the two
        present = haveX11Display || haveWaylandDisplay;
#endif
    if (present) return {};
    return QStringLiteral("Für das Fenster ist eine grafische Anzeige nötig, es ist aber keine "
                          "da (DISPLAY und WAYLAND_DISPLAY sind leer); Bilder schreibt "
                          "quirinel --export DATEI auch ohne Anzeige.");
}

// The version and the licence in the lines GNU programs print.
QString VersionText() {
    return QStringLiteral("quirinel %1\n"
                          "Copyright (C) 2026 Quirinel-Projekt\n"
                          "Lizenz GPLv3+: GNU GPL Version 3 oder neuer "
                          "<https://gnu.org/licenses/gpl.html>.\n"
                          "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
                          "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n")
        .arg(QStringLiteral(QUIRINEL_VERSION));
}

// "a = 4,48" becomes "a" and "4,48". The split is at the first " = ", so a further one stays in
// the value.
std::pair<QString, QString> ReadoutRow(const QString& line) {
    if (const qsizetype at = line.indexOf(QLatin1String(" = ")); at >= 0)
        return {line.left(at), line.mid(at + 3)};
    // Other lines are split at the last blank: the label may hold several words, the value is one.
    // Without a blank the whole line is the label and the value is empty.
    const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return {line, QString()};
    return {line.left(blank), line.mid(blank + 1)};
}

// Works in a session of its own: figure first, then the drags, then the render, as each step
// builds on the state the one before it left. The list is overwritten; table may be null, and
// otherwise rows are appended to what it already holds.
void BuildExportPicture(const ExportRequest& r, DrawList& list,
                        std::vector<std::pair<QString, QString>>* table) {
    Session s;
    s.start({r.width, r.height, r.width, r.height, r.height + WindowChromeHeight});
    // The drags go through the frame the handles were drawn in.
    const Frame frame = HandleFrame(s.state());
    const int m = frame.ModelMid;
    // The figure's lengths from this size's O; the anomaly and the switches merged with the
    // options, the read-outs in the page's table instead of the picture.
    FigureValues figure = r.figure.value_or(StartFigure());
    // ParseCommandLine() has already merged the figure's anomaly and switches into the request, so
    // overwriting them here loses nothing and lets the options win.
    figure.anomaly = r.anomaly;
    figure.switches = r.switches;
    // This also covers the null test on table that the push_back calls below rely on.
    const bool readoutsInTable = table && r.page && r.switches[Switch::Ergebnisse];
    if (readoutsInTable) figure.switches.set(Switch::Ergebnisse, false);
    s.setFigure(figure);
    for (const HandleMove& move : r.moves) {
        // Read anew for each move, because an earlier drag may have shifted this point.
        const Point at = s.state().Points[static_cast<std::size_t>(move.point)];
        // B moves only up and down, A and F1 only sideways; the other coordinate is kept. Since y
        // grows downwards, B's offset is subtracted: with m = 330, an offset of 192 gives y 138,
        // while -224 for A gives 106 before CanvasX().
        if (move.point == PointB)
            s.drag(move.point, frame.CanvasX(at.x), m - move.offset);
        else
            s.drag(move.point, frame.CanvasX(m + move.offset), at.y);
    }
    s.render();
    list = s.exportPicture(r.print ? PictureLook::Print : PictureLook::Screen);
    PutConeViewBeside(list, s);
    // The family form has read-outs of its own, so the table must take them from familyFigure()
    // while that form is on.
    if (readoutsInTable && s.familyForm())
        for (const std::string& line : s.familyFigure().readouts)
            table->push_back(ReadoutRow(QString::fromStdString(line)));
    else if (readoutsInTable)
        for (const std::string& line : s.figure().readouts)
            table->push_back(ReadoutRow(QString::fromStdString(line)));
    // The file carries the figure with the read-outs as asked, in the picture or the table.
    s.setSwitch(Switch::Ergebnisse, r.switches[Switch::Ergebnisse]);
    // Taken last, once the switch is back to what was asked for. The picture in list is already
    // drawn by then, so the read-outs do not return to it.
    list.figureText = s.figureText();
}

// An empty result means that the figure can be opened. An argument can fail at two points: in
// FigureArgument(), before its text is used, and in openFigure(), when the text is read. The
// session is local, so the figure is only tried out and not kept.
QString FigureArgumentError(const QString& argument) {
    const FigureSource source = FigureArgument(argument);
    if (!source.error.empty()) return QString::fromStdString(source.error);
    Session s;
    s.start({826, 661, 826, 661, 661 + WindowChromeHeight});
    return QString::fromStdString(s.openFigure(source.text).error);
}
