// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The figure kept and shared through the shown window with real events: figure files saved and
// opened, pictures exported by the command line's code opened as figures, bad files, the atomic
// write, the dialog "Werte eingeben", the figure text through the clipboard, files dropped on
// the window and the figure of the command line.
#include "app/cli.h"
#include "app/export_file.h"
#include "app/figure_file.h"
#include "app/finter.h"
#include "app/value_dialog.h"
#include "drawing/drawlist.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/resource.h>

namespace {

class FigureIo : public ActiveWindow {
protected:
    void SetUp() override {
        ActiveWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    std::string text() const { return w->session().figureText(); }
    std::size_t steps() const { return w->session().history().undoSteps(); }
    // Line i of the read-outs without its trailing blanks.
    std::string readout(std::size_t i) const {
        std::string line = w->session().figure().readouts.at(i);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    // The message box's text, which is then closed; empty without one.
    QString message() {
        auto* box = w->findChild<QMessageBox*>(QStringLiteral("FigureMessage"));
        if (box == nullptr) return {};
        const QString shown = box->text();
        delete box;
        return shown;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    QStringList listing() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void pasteFromClipboard() {
        w->ui().PaintBox1->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_V, Qt::ControlModifier);
    }

    QTemporaryDir dir;
};

// A picture of the figure a = 5, e = 3 at t = 90 exported at 600 x 500 to `file`, where O lies
// elsewhere than in the window; the figure text it carries.
std::string ExportFigurePicture(const QString& file) {
    ExportRequest r;
    r.file = file;
    r.width = 600;
    r.height = 500;
    const FigureReading reading = ReadFigure("a=5&e=3&t=90");
    EXPECT_TRUE(reading.figure);
    r.figure = reading.figure;
    r.anomaly = 90;
    DrawList list;
    BuildExportPicture(r, list);
    QString error;
    EXPECT_TRUE(ExportToFile(list, r.file, 1.0, &error)) << error.toStdString();
    return list.figureText;
}

// The PNG `file` rewritten as another program may save it: its text chunks moved behind the
// image data, just before the end. Each chunk moves whole, with the CRC over its type and data.
void MoveTextBehindPixels(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray png = f.readAll();
    f.close();
    QByteArray chunks, texts;
    bool pixelsSeen = false;
    int textsBeforePixels = 0;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray chunk = png.mid(at, 12 + length);
        at += chunk.size();
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            textsBeforePixels += pixelsSeen ? 0 : 1;
            texts += chunk;
            continue;
        }
        pixelsSeen = pixelsSeen || type == "IDAT";
        chunks += type == "IEND" ? texts + chunk : chunk;
    }
    ASSERT_GT(textsBeforePixels, 0) << "the applet writes its text before the pixels";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(png.left(8) + chunks), png.size());
}

// At the design size m = 331 and OffsetX = 50: A at canvas 157 is a = 331 - 107 = 224 pixels,
// F1 at 265 is e = 116; A dragged to canvas 137 gives a = 244. In axis units of 50 pixels the
// figure file holds a = 4,88 and e = 2,32.
TEST_F(FigureIo, SavedFileHoldsTheTextAndOpensTheSameFigure) {
    ASSERT_EQ(text(), "a=4,48&e=2,32");
    drag({157, 331}, {137, 331});
    const QString file = path(QStringLiteral("aufgabe.quirinel"));
    ASSERT_TRUE(w->saveFigureFile(file));
    EXPECT_EQ(read(file), "# Quirinel-Figur\na=4,88\ne=2,32\n");
    EXPECT_EQ(listing(), QStringList{QStringLiteral("aufgabe.quirinel")});

    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(text(), "a=4,48&e=2,32");
    const std::size_t before = steps();
    ASSERT_TRUE(w->openFigureFile(file));
    EXPECT_EQ(text(), "a=4,88&e=2,32");
    EXPECT_EQ(w->state().A(), (Point{87, 331}));
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(steps(), before + 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "a=4,48&e=2,32");

    // A file as a teacher writes it: a comment, blanks, a decimal comma, one key a line. With
    // a = 5 and e = 3, b = sqrt(250^2 - 150^2) = 200 pixels = 4.
    write(QStringLiteral("hand.quirinel"), "# Aufgabe 3\n a = 5,0 \ne=3\nt=90\nergebnisse=1\n");
    ASSERT_TRUE(w->openFigureFile(path(QStringLiteral("hand.quirinel"))));
    EXPECT_EQ(readout(0), "Halbachse a = 5");
    EXPECT_EQ(readout(1), "Halbachse b = 4");
    EXPECT_EQ(readout(2), "Exzentrizität e = 3");
    EXPECT_EQ(w->state().Tb1Value, 90);
    EXPECT_EQ(w->ui().TB1->value(), 90);
}

// A picture exported at 600 x 500, where O lies elsewhere than in the window, opens as the same
// figure: a = 5 and e = 3 are 250 and 150 pixels from O at any size, b = 4, P at t = 90 is B.
TEST_F(FigureIo, ExportedPicturesOpenAsTheirFigure) {
    // A PNG re-saved by another program may carry its text behind the pixels.
    for (const char* name : {"blatt.png", "blatt.svg", "spaet.png"}) {
        SCOPED_TRACE(name);
        key(Qt::Key_R, Qt::ControlModifier);
        const QString file = path(QLatin1String(name));
        const std::string figureText = ExportFigurePicture(file);
        if (QLatin1String(name) == QLatin1String("spaet.png")) MoveTextBehindPixels(file);
        ASSERT_TRUE(w->openFigureFile(file)) << message().toStdString();
        EXPECT_EQ(text(), figureText);
        EXPECT_EQ(readout(0), "Halbachse a = 5");
        EXPECT_EQ(readout(1), "Halbachse b = 4");
        EXPECT_EQ(readout(2), "Exzentrizität e = 3");
        EXPECT_EQ(w->state().Tb1Value, 90);
        const int m = w->state().Centre.x;
        EXPECT_EQ(w->state().A(), (Point{m - 250, m}));
        EXPECT_EQ(w->state().B(), (Point{m, m - 200}));
        EXPECT_EQ(w->state().F1(), (Point{m - 150, m}));
    }
    // The metadata element among others, its text with an escaped "&".
    write(QStringLiteral("hand.svg"),
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata "
          "id=\"andere\">a=1&amp;e=0</metadata><metadata id=\"quirinel-figur\">a=3&amp;e=5"
          "</metadata><rect width=\"1\" height=\"1\"/></svg>");
    ASSERT_TRUE(w->openFigureFile(path(QStringLiteral("hand.svg"))));
    EXPECT_EQ(text(), "a=3&e=5");
}

// The page's "Bild speichern" files (tests/support/pictures) open in the window as their
// figure: a = 4, e = 5 of a hyperbola with the axes, so b = sqrt(5^2 - 4^2) = 3 and F1 at
// 250 pixels from O; Qt's own PNG reader finds the same text in the page's text chunk.
TEST_F(FigureIo, PicturesOfThePageOpen) {
    const std::string figure = "a=4&e=5&t=30&achsen=1";
    const QString png = QStringLiteral(QUIRINEL_PICTURES "/page.png");
    EXPECT_EQ(QImageReader(png).text(QStringLiteral("Quirinel-Figur")).toStdString(), figure);
    for (const QString& file : {png, QStringLiteral(QUIRINEL_PICTURES "/page.svg")}) {
        SCOPED_TRACE(file.toStdString());
        key(Qt::Key_R, Qt::ControlModifier);
        ASSERT_NE(text(), figure);
        ASSERT_TRUE(w->openFigureFile(file)) << message().toStdString();
        EXPECT_EQ(text(), figure);
        EXPECT_EQ(w->session().figure().kind, ConicKind::Hyperbola);
        EXPECT_EQ(readout(0), "Halbachse a = 4");
        EXPECT_EQ(readout(1), "Halbachse b = 3");
        EXPECT_EQ(readout(2), "Exzentrizität e = 5");
        EXPECT_EQ(w->state().Tb1Value, 30);
        const int m = w->state().Centre.x;
        EXPECT_EQ(w->state().F1(), (Point{m - 250, m}));
    }
}

// Whatever is wrong with a file, a message says what, and the figure, its switches and the
// history stay as they were.
TEST_F(FigureIo, BadFilesChangeNothing) {
    drag({157, 331}, {137, 331});
    write(QStringLiteral("wrong.quirinel"), "a=5\ne=zwei\n");
    write(QStringLiteral("big.png"), QByteArray(FigureFileLimit + 1, 'x'));
    QImage plain(4, 4, QImage::Format_RGB32);
    plain.fill(Qt::white);
    ASSERT_TRUE(plain.save(path(QStringLiteral("plain.png"))));
    write(QStringLiteral("blatt.pdf"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    write(QStringLiteral("broken.svg"), "<svg><metadata id=\"quirinel-figur\">a=5&amp;e=3</svg>");
    write(QStringLiteral("other.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.quirinel")));
    struct Case {
        const char* file;
        QString words;
    };
    const Case cases[] = {
        {"wrong.quirinel", QString::fromStdString(ReadFigure("a=5\ne=zwei\n").error)},
        {"missing.quirinel", QStringLiteral("gibt es nicht")},
        {"big.png", QStringLiteral("größer als 8 MB")},
        {"plain.png", QStringLiteral("trägt keine Figur")},
        {"blatt.pdf", QStringLiteral("Aus einer PDF-Datei liest Quirinel keine Figur")},
        {"broken.svg", QStringLiteral("keine lesbare SVG-Grafik")},
        {"other.svg", QStringLiteral("trägt keine Figur")},
        {"folder.quirinel", QStringLiteral("ist keine Datei")},
    };
    ASSERT_FALSE(cases[0].words.isEmpty());
    const std::string before = text();
    const std::size_t history = steps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(w->openFigureFile(path(QLatin1String(c.file))));
        EXPECT_TRUE(message().contains(c.words)) << c.words.toStdString();
        EXPECT_EQ(text(), before);
        EXPECT_EQ(steps(), history);
    }
}

// A save that fails says so and leaves the folder as it was: no temporary file, an old file
// whole. A limit on the size of files makes the write fail part way, as a full disk does.
TEST_F(FigureIo, AFailedSaveLeavesNothingHalfDone) {
    EXPECT_FALSE(w->saveFigureFile(path(QStringLiteral("fehlt/figur.quirinel"))));
    EXPECT_TRUE(message().contains(QStringLiteral("existiert nicht")));
    EXPECT_TRUE(listing().isEmpty());

    write(QStringLiteral("alt.quirinel"), "# die Figur von gestern\na=1\ne=0\n");
    drag({157, 331}, {137, 331});
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{8, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = w->saveFigureFile(path(QStringLiteral("alt.quirinel")));
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(read(path(QStringLiteral("alt.quirinel"))), "# die Figur von gestern\na=1\ne=0\n");
    EXPECT_EQ(listing(), QStringList{QStringLiteral("alt.quirinel")});
}

// "Werte eingeben" checks the fields with the reader on every edit: OK only while it takes
// them, its message under the fields while it refuses them; OK sets the figure as one step.
TEST_F(FigureIo, ValueDialogTakesOnlyWhatTheReaderTakes) {
    key(Qt::Key_E, Qt::ControlModifier);
    auto* dialog = w->findChild<ValueDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto* a = dialog->findChild<QLineEdit*>(QStringLiteral("ValueA"));
    auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("ValueChoice"));
    auto* length = dialog->findChild<QLineEdit*>(QStringLiteral("ValueLength"));
    auto* kind = dialog->findChild<QComboBox*>(QStringLiteral("ValueKind"));
    auto* anomaly = dialog->findChild<QSpinBox*>(QStringLiteral("ValueAnomaly"));
    auto* shown = dialog->findChild<QLabel*>(QStringLiteral("ValueMessage"));
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(a && choice && length && kind && anomaly && shown && ok);
    // Prefilled from the set-up figure.
    EXPECT_EQ(a->text(), QStringLiteral("4,48"));
    EXPECT_EQ(length->text(), QStringLiteral("2,32"));
    EXPECT_EQ(anomaly->value(), w->state().Tb1Value);
    EXPECT_TRUE(ok->isEnabled());
    const int t = anomaly->value();
    const auto type = [](QLineEdit* field, const char* value) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(value));
    };
    struct Case {
        const char* a;
        int second; // 0 for e, 1 for b
        const char* value;
        int kind;          // 0 ellipse, 1 hyperbola
        const char* words; // in the message; none when the reader takes the fields
    };
    const Case cases[] = {
        // b > a: no ellipse has it.
        {"5", 1, "6", 0, "b"},
        {"3000", 0, "3", 0, "a"},
        {"5", 0, "zwei", 0, "e"},
        {"5&t=3", 0, "3", 0, "nur eine Zahl"},
        {"", 0, "3", 0, "a"},
        {"5", 0, "3", 0, nullptr},
        // What a link escapes or splits at, in either field: "4%2C5" would read as 4,5.
        {"4%2C5", 0, "3", 0, "nur eine Zahl"},
        {"5", 0, "3%", 0, "nur eine Zahl"},
        {"5#", 0, "3", 0, "nur eine Zahl"},
        {"5", 0, "3?t=1", 0, "nur eine Zahl"},
        {"5", 1, "=4", 0, "nur eine Zahl"},
        {"5", 1, "4&", 0, "nur eine Zahl"},
        {"5.0", 1, "4", 0, nullptr},
        {"5,0", 1, "4", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.value);
        choice->setCurrentIndex(c.second);
        kind->setCurrentIndex(c.kind);
        type(a, c.a);
        type(length, c.value);
        EXPECT_EQ(ok->isEnabled(), c.words == nullptr);
        if (c.words == nullptr) {
            EXPECT_TRUE(shown->text().isEmpty());
            continue;
        }
        EXPECT_TRUE(shown->text().contains(QString::fromUtf8(c.words)))
            << shown->text().toStdString();
        if (std::string(c.words) != "nur eine Zahl") {
            // The message is the reader's for the text the fields give.
            const std::string typed = std::string("a=") + c.a + (c.second ? "&b=" : "&e=") +
                                      c.value + (c.second ? "&art=ellipse" : "") +
                                      "&t=" + std::to_string(t);
            EXPECT_EQ(shown->text().toStdString(), ReadFigure(typed).error);
        }
    }
    const std::size_t before = steps();
    QTest::mouseClick(ok, Qt::LeftButton);
    // a = 5, b = 4 of a hyperbola: e = sqrt(25 + 16) = 6,40.
    EXPECT_EQ(w->session().figure().kind, ConicKind::Hyperbola);
    EXPECT_EQ(readout(0), "Halbachse a = 5");
    EXPECT_EQ(readout(1), "Halbachse b = 4");
    EXPECT_EQ(readout(2), "Exzentrizität e = 6,4");
    EXPECT_EQ(steps(), before + 1);
    QTest::qWait(0);
    EXPECT_EQ(w->findChild<ValueDialog*>(), nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "a=4,48&e=2,32");
}

// Ctrl+Shift+C copies the text, Ctrl+V on the drawing area pastes a text or a link, unknown keys
// with a notice; a bad text is refused with its message, a clipboard without text and Ctrl+V
// elsewhere do nothing.
TEST_F(FigureIo, FigureTextThroughTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    drag({157, 331}, {137, 331});
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("a=4,88&e=2,32"));
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(text(), "a=4,48&e=2,32");
    pasteFromClipboard();
    EXPECT_EQ(text(), "a=4,88&e=2,32");
    EXPECT_EQ(message(), QString());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "a=4,48&e=2,32");

    clipboard->setText(QStringLiteral("https://schule.example/quirinel/index.html#a=5&e=3&t=90"));
    pasteFromClipboard();
    EXPECT_EQ(text(), "a=5&e=3&t=90");

    // A key of a newer version is passed over with a notice.
    clipboard->setText(QStringLiteral("a=5&e=3&t=90&zukunft=1"));
    pasteFromClipboard();
    EXPECT_EQ(text(), "a=5&e=3&t=90");
    EXPECT_TRUE(message().contains(QStringLiteral("zukunft")));

    const std::size_t history = steps();
    clipboard->setText(QStringLiteral("a=5&e=zwei"));
    pasteFromClipboard();
    EXPECT_EQ(message(), QString::fromStdString(ReadFigure("a=5&e=zwei").error));
    EXPECT_EQ(text(), "a=5&e=3&t=90");
    EXPECT_EQ(steps(), history);

    clipboard->setImage(w->offscreen());
    pasteFromClipboard();
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(text(), "a=5&e=3&t=90");

    clipboard->setText(QStringLiteral("a=3&e=1"));
    w->ui().TB1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w->ui().TB1->hasFocus());
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "a=5&e=3&t=90");
    EXPECT_EQ(message(), QString());
    pasteFromClipboard();
    EXPECT_EQ(text(), "a=3&e=1");
}

// A figure file or a picture dropped on the window opens; other drops are not taken.
TEST_F(FigureIo, DroppedFilesOpen) {
    write(QStringLiteral("d.quirinel"), "a=5\ne=3\n");
    write(QStringLiteral("d.txt"), "a=5\ne=3\n");
    const auto enter = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent event({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &event);
        return event.isAccepted();
    };
    const QUrl figure = QUrl::fromLocalFile(path(QStringLiteral("d.quirinel")));
    EXPECT_TRUE(enter({figure}));
    EXPECT_TRUE(enter({QUrl::fromLocalFile(path(QStringLiteral("x.PNG")))}));
    EXPECT_FALSE(enter({QUrl::fromLocalFile(path(QStringLiteral("d.txt")))}));
    EXPECT_FALSE(enter({QUrl(QStringLiteral("https://schule.example/d.quirinel"))}));
    EXPECT_FALSE(enter({figure, figure}));

    QMimeData data;
    data.setUrls({figure});
    QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    EXPECT_EQ(text(), "a=5&e=3");
}

// "quirinel ARGUMENT" sets the figure before the window shows: a text, a link or a file; a bad
// one gives the reader's message and the window is not shown.
TEST(FigureArgument, TextLinkOrFileBeforeTheWindowShows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a=5&e=3"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a=3\ne=5\n");
    }
    const QString late = dir.filePath(QStringLiteral("spaet.png"));
    const std::string lateText = ExportFigurePicture(late);
    MoveTextBehindPixels(late);
    struct Case {
        QString argument;
        std::string figure; // the text after it, or the message
        bool good;
    };
    const Case cases[] = {
        {QStringLiteral("a=5&e=3&t=90"), "a=5&e=3&t=90", true},
        {QStringLiteral("http://schule.example/q/index.html#a=5&e=3"), "a=5&e=3", true},
        // A file whose name looks like a text is a file.
        {file, "a=3&e=5", true},
        {late, lateText, true},
        {QStringLiteral("a=5&e=zwei"), ReadFigure("a=5&e=zwei").error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        TFInter w;
        const std::string start = w.session().figureText();
        QStringList notices;
        const QString error = OpenFigureArgument(w, c.argument, &notices);
        EXPECT_EQ(error.isEmpty(), c.good);
        if (!c.good) {
            EXPECT_EQ(error.toStdString(), c.figure);
            EXPECT_EQ(w.session().figureText(), start);
            continue;
        }
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.session().figureText(), c.figure);
    }
    TFInter w;
    QStringList notices;
    EXPECT_TRUE(OpenFigureArgument(w, QStringLiteral("a=5&e=3&zukunft=1"), &notices).isEmpty());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.value(0).contains(QStringLiteral("zukunft")));
}

} // namespace

namespace {

// "quirinel ARGUMENT" on a screen: a bad file or text keeps the start figure and shows the
// reader's own sentence in a warning over the shown window; a good one opens without a box.
TEST_F(FigureIo, TheArgumentsMessageShowsOverTheStartFigure) {
    write(QStringLiteral("falsch.quirinel"), "# Aufgabe\na=5\ne=9\nart=ellipse\n");
    write(QStringLiteral("kaputt.png"), "\x89PNG\r\n\x1a\nkein Bild");
    write(QStringLiteral("gut.quirinel"), "a=4&e=2&t=30\n");
    const std::string start = text();
    const struct {
        QString argument;
        std::string message; // empty for a good figure
    } cases[] = {
        {path(QStringLiteral("falsch.quirinel")), ReadFigure("a=5\ne=9\nart=ellipse").error},
        {path(QStringLiteral("kaputt.png")), "ist kein lesbares PNG-Bild"},
        // A name that is no file reads as a figure text.
        {path(QStringLiteral("fehlt.quirinel")),
         ReadFigure(path(QStringLiteral("fehlt.quirinel")).toStdString()).error},
        {QStringLiteral("a=5&e=zwei"), ReadFigure("a=5&e=zwei").error},
        {path(QStringLiteral("gut.quirinel")), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        w->openArgumentShown(c.argument);
        auto* box = w->findChild<QMessageBox*>(QStringLiteral("FigureMessage"));
        if (c.message.empty()) {
            EXPECT_EQ(box, nullptr);
            EXPECT_EQ(text(), "a=4&e=2&t=30");
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->parentWidget(), w.get());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Figur öffnen"));
        const QString shown = message(); // closes the box
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.message))) << shown.toStdString();
        EXPECT_EQ(text(), start);
    }
}

} // namespace
