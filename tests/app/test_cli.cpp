// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The batch export on the command line: the parser on its own, then the real program run as a
// user would run it, with its exit codes, its one line on stderr and the files it leaves.
#include "app/cli.h"
#include "app/finter.h"
#include "applet/cone_viewer.h"
#include "core/figure_text.h"
#include "core/inflate.h"
#include "core/state.h"
#include "drawing/style.h"
#include "tests/support/figures.h"
#include "tests/support/window_fixture.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

#ifndef QUIRINEL_EXE
#error "QUIRINEL_EXE must name the built program"
#endif
#ifndef QUIRINEL_GOLDEN_DIR
#error "QUIRINEL_GOLDEN_DIR must name the folder of the reference bitmaps"
#endif

namespace {

// ---- The parser ----

// Arguments without a double dash leave the window to Qt; "-h" asks for help wherever it stands.
TEST(CommandLine, TheModeTheArgumentsAskFor) {
    const struct {
        QStringList args;
        CliMode mode;
    } cases[] = {
        {{}, CliMode::Window},
        {{"-platform", "xcb"}, CliMode::Window},
        {{"bild.png"}, CliMode::Window},
        {{"-style", "fusion"}, CliMode::Window},
        {{"-h"}, CliMode::Help},
        {{"--export", "x.png", "-h"}, CliMode::Help},
        {{"-platform", "xcb", "-h"}, CliMode::Help},
        {{"-h", "--frobnicate"}, CliMode::Help},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(ParseCommandLine(c.args).mode, c.mode);
    }
}

TEST(CommandLine, ReadsTheRequestAndKeepsTheOrderOfTheHandles) {
    struct Case {
        QStringList args;
        int width, height, scale, anomaly;
        std::vector<std::pair<int, int>> moves;
        bool directrix, axes, readouts;
    };
    const Case cases[] = {
        {{"--export", "x.png"}, 826, 661, 1, 45, {}, false, false, true},
        {{"--size", "10x16384", "--export", "x.svg", "--scale", "4", "--anomaly", "360"},
         10,
         16384,
         4,
         360,
         {},
         false,
         false,
         true},
        {{"--export", "x.PDF", "--f1", "-5", "--a", "0", "--b", "100000", "--a", "-100000"},
         826,
         661,
         1,
         45,
         {{PointF1, -5}, {PointA, 0}, {PointB, 100000}, {PointA, -100000}},
         false,
         false,
         true},
        {{"--export", "x.png", "--no-readouts", "--axes", "--directrix", "--anomaly", "0"},
         826,
         661,
         1,
         0,
         {},
         true,
         true,
         false},
        // The last of a repeated option counts.
        {{"--export", "a.png", "--size", "5x5", "--export", "b.png", "--size", "7x9"},
         7,
         9,
         1,
         45,
         {},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliCommand command = ParseCommandLine(c.args);
        ASSERT_EQ(command.mode, CliMode::Export) << command.error.toStdString();
        const ExportRequest& r = command.request;
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.scale, c.scale);
        EXPECT_EQ(r.anomaly, c.anomaly);
        ASSERT_EQ(r.moves.size(), c.moves.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(r.moves[i].point, c.moves[i].first);
            EXPECT_EQ(r.moves[i].offset, c.moves[i].second);
        }
        EXPECT_EQ(r.switches[Switch::Leitlinie], c.directrix);
        EXPECT_EQ(r.switches[Switch::Achsen], c.axes);
        EXPECT_EQ(r.switches[Switch::Ergebnisse], c.readouts);
    }
}

// Every option that takes a value takes it as the next argument or after "=" in the same one,
// the value whole: the first "=" ends the option's name, a later one belongs to the value.
TEST(CommandLine, EveryValueAsTheNextArgumentOrAfterAnEqualsSign) {
    struct Case {
        const char* option;
        const char* value;
        std::function<bool(const ExportRequest&)> taken;
    };
    const Case cases[] = {
        {"--export", "y.svg", [](const ExportRequest& r) { return r.file == "y.svg"; }},
        {"--size", "7x9", [](const ExportRequest& r) { return r.width == 7 && r.height == 9; }},
        {"--scale", "2", [](const ExportRequest& r) { return r.scale == 2; }},
        {"--anomaly", "200", [](const ExportRequest& r) { return r.anomaly == 200; }},
        {"--a", "-10",
         [](const ExportRequest& r) {
             return r.moves.size() == 1 && r.moves[0].point == PointA && r.moves[0].offset == -10;
         }},
        {"--b", "20",
         [](const ExportRequest& r) {
             return r.moves.size() == 1 && r.moves[0].point == PointB && r.moves[0].offset == 20;
         }},
        {"--f1", "-30",
         [](const ExportRequest& r) {
             return r.moves.size() == 1 && r.moves[0].point == PointF1 && r.moves[0].offset == -30;
         }},
        {"--figure", "a=5&e=3&t=90",
         [](const ExportRequest& r) {
             return r.figure && r.figure->offsets &&
                    *r.figure->offsets == FigureOffsets{-250, -200, -150} && r.anomaly == 90;
         }},
        {"--page", "a5",
         [](const ExportRequest& r) { return r.page == PrintPage::Size::A5 && r.print; }},
        {"--title", "Aufgabe 3", [](const ExportRequest& r) { return r.title == "Aufgabe 3"; }},
        {"--title", "x = 2", [](const ExportRequest& r) { return r.title == "x = 2"; }},
    };
    for (const Case& c : cases) {
        const QString option = QLatin1String(c.option), value = QString::fromUtf8(c.value);
        // The rest of a command that runs: a PDF file, and the page a title needs.
        QStringList rest;
        if (option != QLatin1String("--export")) rest += QStringList{"--export", "x.pdf"};
        if (option == QLatin1String("--title")) rest += QStringList{"--page", "a4"};
        for (const QStringList& given :
             {QStringList{option, value}, QStringList{option + '=' + value}}) {
            SCOPED_TRACE(given.join(' ').toStdString());
            const CliCommand command = ParseCommandLine(given + rest);
            EXPECT_EQ(command.mode, CliMode::Export) << command.error.toStdString();
            EXPECT_TRUE(command.mode == CliMode::Export && c.taken(command.request));
        }
    }
    // Only after "=" may a value start with "--".
    EXPECT_EQ(ParseCommandLine({"--export", "x.pdf", "--page", "a4", "--title=--Entwurf--"})
                  .request.title,
              QStringLiteral("--Entwurf--"));
}

// Whether the window's platform lacks its display: "-platform" before QT_QPA_PLATFORM, the
// plugin's options after a colon, and the default needing X11 or Wayland.
TEST(CommandLine, KnowsWhenTheWindowHasNoDisplay) {
    struct Case {
        QStringList args;
        const char* variable;
        bool x11, wayland, missing;
    };
    const Case cases[] = {
        {{}, "", false, false, true},
        {{}, "", true, false, false},
        {{}, "", false, true, false},
        {{}, "xcb", false, true, true},
        {{}, "xcb", true, false, false},
        {{}, "wayland", true, false, true},
        {{}, "wayland-egl", false, true, false},
        {{}, "offscreen", false, false, false},
        {{}, "minimal", false, false, false},
        {{}, "xcb:nograb", false, false, true},
        {{"-platform", "offscreen"}, "xcb", false, false, false},
        {{"-platform", "xcb"}, "offscreen", false, false, true},
        {{"-platform"}, "offscreen", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " / " + c.variable);
        const QString message =
            DisplayMissingMessage(c.args, QLatin1String(c.variable), c.x11, c.wayland);
        EXPECT_EQ(!message.isEmpty(), c.missing) << message.toStdString();
    }
}

// ---- The program ----

// How the program is started besides its arguments.
enum class Start {
    Plain,
    NoPlatform,   // no QT_QPA_PLATFORM and no display
    XcbNoDisplay, // QT_QPA_PLATFORM=xcb and no display
    SmallFiles,   // files may not grow beyond 4 KiB: a write fails part way, like a full disk
    Unprivileged, // as an ordinary user, so that a folder without write permission holds
};

struct Outcome {
    int code = -1; // -1: crashed or hung
    QString out, err;
};

// Whether every user may pass through each folder above `path`.
bool EveryoneReaches(const QString& path) {
    for (QDir up = QFileInfo(path).absoluteDir();;) {
        if (!QFileInfo(up.path()).permission(QFile::ExeOther)) return false;
        if (!up.cdUp()) return true;
    }
}

// The program for a run as an ordinary user: a copy in a folder of its own that every user may
// enter, since the build may lie below a folder only its owner may enter. Empty when the
// temporary folder itself lies out of reach.
QString ProgramForEveryone() {
    static std::unique_ptr<QTemporaryDir> dir;
    static const QString program = []() -> QString {
        dir = std::make_unique<QTemporaryDir>();
        const QString copy = dir->filePath(QStringLiteral("quirinel"));
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!dir->isValid() || !QFile::setPermissions(dir->path(), open) ||
            !QFile::copy(QStringLiteral(QUIRINEL_EXE), copy) ||
            !QFile::setPermissions(copy, open) || !EveryoneReaches(copy))
            return {};
        return copy;
    }();
    return program;
}

Outcome Quirinel(const QStringList& args, Start start) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (start == Start::NoPlatform || start == Start::XcbNoDisplay)
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
    if (start == Start::XcbNoDisplay) env.insert(QStringLiteral("QT_QPA_PLATFORM"), "xcb");
    p.setProcessEnvironment(env);
    if (start == Start::SmallFiles)
        p.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN); // a failing write, not a killed process
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    if (start == Start::Unprivileged)
        p.setChildProcessModifier([] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        });
    p.start(start == Start::Unprivileged ? ProgramForEveryone() : QStringLiteral(QUIRINEL_EXE),
            args);
    Outcome run;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    if (p.exitStatus() == QProcess::NormalExit) run.code = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Every file and folder below `dir`, hidden ones too, with a digest of each file's content.
std::map<std::string, std::string> Listing(const QString& dir) {
    std::map<std::string, std::string> listing;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest = "folder";
        if (!it.fileInfo().isDir()) {
            QFile f(path);
            digest = f.open(QIODevice::ReadOnly)
                         ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                         : QByteArray("unreadable");
        }
        listing[QDir(dir).relativeFilePath(path).toStdString()] = digest.toHex().toStdString();
    }
    return listing;
}

std::string Names(const std::map<std::string, std::string>& listing) {
    std::string names;
    for (const auto& [name, digest] : listing) names += " " + name;
    return names;
}

// A folder to write into with a few things to fail on: a folder "ro" without write permission,
// a folder named "taken.png" and a file "keep.png" that must survive every failed write.
class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The unprivileged runs must reach the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther |
                                              QFile::ReadGroup | QFile::ExeGroup);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
        ASSERT_TRUE(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther |
                                                          QFile::ReadGroup | QFile::ExeGroup));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
        QFile keep(path("keep.png"));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("the picture of yesterday");
    }
    void TearDown() override {
        QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The arguments with "@" at the start of a value standing for the folder.
    QStringList inFolder(const QStringList& args) const {
        QStringList out;
        for (const QString& a : args) out.append(a.startsWith('@') ? path(a.mid(1)) : a);
        return out;
    }

    QTemporaryDir dir;
};

// Bad arguments: exit code 2, or 1 when the writing fails; one line on stderr that names the
// problem; nothing written, nothing changed, nothing left behind.
TEST_F(CommandLineRun, BadInputIsReportedInOneLineAndLeavesNothingBehind) {
    struct Case {
        QStringList args;
        Start start;
        int code;
        QStringList words; // what the line must name
    };
    const Case cases[] = {
        {{"--export"}, Start::Plain, 2, {"--export", "Wert"}},
        {{"--export", "--size", "10x10"}, Start::Plain, 2, {"--export", "Wert"}},
        {{"--export", "@x.png", "--size"}, Start::Plain, 2, {"--size", "Wert"}},
        {{"--export", "@x.png", "--a", "--b", "3"}, Start::Plain, 2, {"--a", "Wert"}},
        {{"--export", "@x.jpg"}, Start::Plain, 2, {"Dateiendung", "x.jpg"}},
        {{"--export", "@x"}, Start::Plain, 2, {"Dateiendung"}},
        {{"--export", "@x.png.tmp"}, Start::Plain, 2, {"Dateiendung"}},
        {{"--export", "@x.png", "--frobnicate"},
         Start::Plain,
         2,
         {"Unbekannte Option", "--frobnicate"}},
        {{"--export", "@x.png", "-v"}, Start::Plain, 2, {"Unbekannte Option", "-v"}},
        {{"--export", "@x.png", "--axes=1"}, Start::Plain, 2, {"--axes", "keinen Wert"}},
        {{"--export", "@x.png", "--size="}, Start::Plain, 2, {"Größe", "„“"}},
        {{"--export", "@x.png", "stray"}, Start::Plain, 2, {"Unerwartetes Argument", "stray"}},
        {{"--size", "10x10"}, Start::Plain, 2, {"--export"}},
        {{"--export", "@x.png", "--size", "0x661"}, Start::Plain, 2, {"Größe", "0x661"}},
        {{"--export", "@x.png", "--size", "826x0"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--size", "-826x661"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--size", "826x-661"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--size", "16385x10"}, Start::Plain, 2, {"Größe", "16384"}},
        {{"--export", "@x.png", "--size", "10x99999999999"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--size", "826"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--size", "8 x 6"}, Start::Plain, 2, {"Größe"}},
        {{"--export", "@x.png", "--scale", "3"}, Start::Plain, 2, {"Maßstab", "3"}},
        {{"--export", "@x.png", "--scale", "0"}, Start::Plain, 2, {"Maßstab"}},
        {{"--export", "@x.png", "--scale", "1.5"}, Start::Plain, 2, {"Maßstab"}},
        {{"--export", "@x.png", "--size", "4097x10", "--scale", "4"},
         Start::Plain,
         2,
         {"16384", "--scale 4"}},
        {{"--export", "@x.png", "--anomaly", "361"}, Start::Plain, 2, {"Anomalie", "361"}},
        {{"--export", "@x.png", "--anomaly", "-1"}, Start::Plain, 2, {"Anomalie"}},
        {{"--export", "@x.png", "--anomaly", "4.5"}, Start::Plain, 2, {"Anomalie"}},
        {{"--export", "@x.png", "--a", "100001"}, Start::Plain, 2, {"Abstand", "--a"}},
        {{"--export", "@x.png", "--b", "zwei"}, Start::Plain, 2, {"Abstand", "--b"}},
        {{"--export", "@x.png", "--f1", "+3"}, Start::Plain, 2, {"Abstand", "--f1"}},
        {{"--export", "@x.png", "--page", "a4"}, Start::Plain, 2, {"--page", "PDF"}},
        {{"--export", "@x.pdf", "--page", "a3"}, Start::Plain, 2, {"Seitenformat", "a3"}},
        {{"--export", "@x.pdf", "--page"}, Start::Plain, 2, {"--page", "Wert"}},
        {{"--export", "@x.pdf", "--title", "Aufgabe"}, Start::Plain, 2, {"--title", "--page"}},
        {{"--export", "@missing/x.png"}, Start::Plain, 1, {"Ordner", "missing", "existiert nicht"}},
        {{"--export", "@taken.png"}, Start::Plain, 1, {"taken.png", "Ordner"}},
        {{"--export", "@ro/x.png"}, Start::Unprivileged, 1, {"Ordner", "ro", "geschrieben"}},
        {{"--export", "@big.png"}, Start::SmallFiles, 1, {"big.png", "geschrieben"}},
        {{"--export", "@keep.png"}, Start::SmallFiles, 1, {"keep.png", "geschrieben"}},
    };
    for (const Case& c : cases) {
        const QStringList args = inFolder(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        if (c.start == Start::Unprivileged &&
            (ProgramForEveryone().isEmpty() || !EveryoneReaches(path("ro/x.png")))) {
            std::printf("Skipped as an ordinary user: the temporary folder %s lies below a "
                        "folder that only its owner may enter.\n",
                        qPrintable(dir.path()));
            continue;
        }
        const auto before = Listing(dir.path());
        const Outcome run = Quirinel(args, c.start);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        // One line, in German, naming the problem.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quirinel: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n'));
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        for (const QString& word : c.words)
            EXPECT_TRUE(run.err.contains(word))
                << word.toStdString() << " not in " << run.err.toStdString();
        const auto after = Listing(dir.path());
        EXPECT_TRUE(after == before) << "before:" << Names(before) << "\nafter: " << Names(after);
    }
}

// Good runs write the picture at the size asked for, and nothing else; the platform is chosen
// by the program when none is given.
TEST_F(CommandLineRun, GoodRunsWriteJustTheFile) {
    struct Case {
        QStringList args;
        Start start;
        const char* file;
        QSize bitmap;
    };
    const Case cases[] = {
        {{"--export", "@a.png"}, Start::Plain, "a.png", {826, 661}},
        {{"--export", "@b.png", "--size", "200x100", "--scale", "2"},
         Start::Plain,
         "b.png",
         {400, 200}},
        {{"--scale", "4", "--size", "1x3", "--export", "@c.PNG"}, Start::Plain, "c.PNG", {4, 12}},
        {{"--export", "@d.png", "--size", "4096x7", "--scale", "4"},
         Start::Plain,
         "d.png",
         {16384, 28}},
        {{"--export", "@e.png", "--a", "-100000", "--b", "100000", "--f1", "100000"},
         Start::Plain,
         "e.png",
         {826, 661}},
        {{"--export", "@f.png", "--size", "300x200"}, Start::NoPlatform, "f.png", {300, 200}},
        {{"--export", "@keep.png", "--size", "2x2"}, Start::Plain, "keep.png", {2, 2}},
        // Vectors: no bitmap, --scale has no effect.
        {{"--export", "@g.svg", "--scale", "4"}, Start::Plain, "g.svg", {}},
        {{"--export", "@h.PDF", "--size", "16384x16384"}, Start::Plain, "h.PDF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        auto expected = Listing(dir.path());
        const Outcome run = Quirinel(inFolder(c.args), c.start);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        QFile written(path(QLatin1String(c.file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const QString suffix = QFileInfo(written).suffix().toLower();
        if (suffix == QLatin1String("png")) {
            EXPECT_EQ(QImage::fromData(bytes, "PNG").size(), c.bitmap);
        } else if (suffix == QLatin1String("svg")) {
            EXPECT_TRUE(bytes.left(300).contains("<svg"));
        } else {
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
        }
        expected[c.file] =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
        const auto after = Listing(dir.path());
        EXPECT_TRUE(after == expected) << "after:" << Names(after);
    }
}

TEST_F(CommandLineRun, HelpAndVersion) {
    const Outcome help = Quirinel({"--help"}, Start::Plain);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, QString());
    for (const char* word :
         {"--export", "--size", "826x661", "16384", "--scale", "--anomaly", "--a", "--b", "--f1",
          "--directrix", "--axes", "--no-readouts", "--version", "rechts positiv", "OBEN positiv",
          "logischen Pixeln", "quirinel [FIGUR]"})
        EXPECT_TRUE(help.out.contains(QLatin1String(word))) << word;
    // --help wins over everything else and writes nothing.
    EXPECT_EQ(Quirinel(inFolder({"--export", "@h.png", "--help"}), Start::Plain).out, help.out);
    EXPECT_FALSE(QFile::exists(path("h.png")));

    // -h is --help, the window's Qt options beside it too.
    EXPECT_EQ(Quirinel({"-h"}, Start::Plain).out, help.out);
    EXPECT_EQ(Quirinel({"-style", "fusion", "-h"}, Start::NoPlatform).out, help.out);

    const Outcome version = Quirinel({"--version"}, Start::Plain);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, VersionText());
}

// The window without a display: one German line that points to --export, exit code 1, instead
// of Qt's abort; nothing is written.
TEST_F(CommandLineRun, TheWindowWithoutADisplaySaysSoInOneLine) {
    const struct {
        QStringList args;
        Start start;
    } cases[] = {{{}, Start::NoPlatform},
                 {{"-style", "fusion"}, Start::NoPlatform},
                 {{}, Start::XcbNoDisplay},
                 {{"-platform", "xcb"}, Start::NoPlatform}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto before = Listing(dir.path());
        const Outcome run = Quirinel(c.args, c.start);
        EXPECT_EQ(run.code, 1) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quirinel: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        for (const char* word : {"Anzeige", "--export"})
            EXPECT_TRUE(run.err.contains(QLatin1String(word))) << run.err.toStdString();
        EXPECT_TRUE(Listing(dir.path()) == before);
    }
}

// A figure file opened from a file manager where no display is: a bad one gives the reader's
// sentence in one line and exit code 2, a good one the line on the missing display.
TEST_F(CommandLineRun, TheWindowsFigureWithoutADisplay) {
    QFile wrong(path(QStringLiteral("wrong.quirinel")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("# Aufgabe\na=5\ne=9\nart=ellipse\n");
    wrong.close();
    QFile good(path(QStringLiteral("good.quirinel")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("a=5&e=3\n");
    good.close();
    const struct {
        QString argument;
        Start start;
        int code;
        QString message;
    } cases[] = {
        {path(QStringLiteral("wrong.quirinel")), Start::NoPlatform, 2,
         QString::fromStdString(ReadFigure("a=5\ne=9\nart=ellipse").error)},
        {path(QStringLiteral("wrong.quirinel")), Start::XcbNoDisplay, 2,
         QString::fromStdString(ReadFigure("a=5\ne=9\nart=ellipse").error)},
        {QStringLiteral("a=5&e=zwei"), Start::NoPlatform, 2,
         QString::fromStdString(ReadFigure("a=5&e=zwei").error)},
        {path(QStringLiteral("good.quirinel")), Start::NoPlatform, 1, QStringLiteral("Anzeige")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        const Outcome run = Quirinel({c.argument}, c.start);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quirinel: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

// A figure text of 5000 bytes whose first 4096 read as a good figure: "a=5&e=3", blank pairs up
// to the limit, and "t=123" across it, so that the text cut at the limit ends in "t=1".
std::string TooLongFigureText() {
    std::string text = "a=5&e=3";
    text.append(FigureTextLimit - text.size() - 3, '&');
    text += "t=123";
    text.append(5000 - text.size(), '&');
    return text;
}

// "quirinel FIGURE" with a figure the reader refuses, or a file that gives none, exits 2 before
// any window shows, with the message in one line; so does a second argument.
TEST_F(CommandLineRun, TheWindowsBadFigureExitsBeforeTheWindow) {
    QFile wrong(path(QStringLiteral("wrong.quirinel")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("# Aufgabe\na=5\ne=9\nart=ellipse\n");
    wrong.close();
    // Over 4 KB, refused whole: cut at the limit it would read as a good figure with t = 1.
    const std::string tooLong = TooLongFigureText();
    const FigureReading cut = ReadFigure(std::string_view(tooLong).substr(0, FigureTextLimit));
    ASSERT_TRUE(cut.figure);
    ASSERT_EQ(cut.figure->anomaly, 1);
    QFile big(path(QStringLiteral("big.quirinel")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray::fromStdString(tooLong));
    big.close();
    const QString tooLongMessage = QString::fromStdString(ReadFigure(tooLong).error);
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"a=5&e=zwei"}, QString::fromStdString(ReadFigure("a=5&e=zwei").error)},
        {{"https://schule.example/index.html#t=400"},
         QString::fromStdString(ReadFigure("t=400").error)},
        {{"@wrong.quirinel"}, QString::fromStdString(ReadFigure("a=5\ne=9\nart=ellipse").error)},
        {{"@keep.png"}, QStringLiteral("ist kein lesbares PNG-Bild")},
        {{QString::fromStdString(tooLong)}, tooLongMessage},
        {{"@big.quirinel"}, tooLongMessage},
        {{"a=5&e=3", "t=90"}, QStringLiteral("Unerwartetes Argument „t=90“")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').left(80).toStdString()); // the long text's start
        ASSERT_FALSE(c.message.isEmpty());
        const auto before = Listing(dir.path());
        const Outcome run = Quirinel(inFolder(c.args), Start::Plain);
        EXPECT_EQ(run.code, 2) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quirinel: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(Listing(dir.path()) == before);
    }
}

// The output of a poppler tool run on `file`, empty when it cannot be run.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pixels of `image` within `tolerance` of `colour` in each channel.
int PixelsNear(const QImage& image, QRgb colour, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                 std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                 std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return n;
}

// The figure of the PDF `file`, rendered by pdftoppm, in the print style: the curve in its dark
// blue and A, B and F1 filled with its light red; none of the screen's pure red (A, B, F1),
// yellow (F2, P, O), blue (the curve) or green (the focal lines).
void ExpectPrintColours(const QString& file) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        std::printf("Colours not checked: pdftoppm is not installed.\n");
        return;
    }
    const QString base = file + QStringLiteral("-bild");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "300", "-png", "-singlefile", file, base});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QImage image =
        QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QFile::remove(base + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(PixelsNear(image, PrintStyle.curve.color, 16), 2000) << "the curve's dark blue";
    EXPECT_GT(PixelsNear(image, PrintStyle.movableFill, 16), 20) << "the points' light red";
    for (const QRgb screen : {ScreenStyle.movableFill, ScreenStyle.fixedFill,
                              ScreenStyle.curve.color, ScreenStyle.focalLines.color})
        EXPECT_EQ(PixelsNear(image, screen, 48), 0) << std::hex << screen;
}

// A worksheet page: the page size by pdfinfo, the title and the read-outs as a table of real
// text by pdftotext. The figure: A 200 pixels left of O (a = 4), F1 as set up 116 left
// (e = 2,32), B on the whole pixel nearest √(200² − 116²) = 162,92 above O, so b = 163 / 50 =
// 3,26, ε = 116 / 200 = 0,58 and p/2 = b² / (2a) = 163² / 400 / 50 = 1,328 (worked out by
// hand); PF1 + PF2 = 2a = 8 up to the rounding of each to hundredths.
TEST_F(CommandLineRun, APageForAWorksheet) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed";
    struct Case {
        const char* size;
        const char* pageName;
        bool readouts;
    };
    for (const Case& c :
         {Case{"a4", "(A4)", true}, Case{"a5", "(A5)", true}, Case{"a4", "(A4)", false}}) {
        SCOPED_TRACE(std::string(c.size) + (c.readouts ? "" : " --no-readouts"));
        const QString file = path(QStringLiteral("blatt.pdf"));
        QStringList args{"--export", file, "--page", c.size, "--title", "Aufgabe 3", "--a", "-200"};
        if (!c.readouts) args << "--no-readouts";
        const Outcome run = Quirinel(args, Start::NoPlatform);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString info = Poppler(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*") +
                                                     QRegularExpression::escape(c.pageName))))
            << info.toStdString();
        ExpectPrintColours(file);
        const QString text = Poppler(QStringLiteral("pdftotext"), {"-layout", file, "-"});
        EXPECT_TRUE(text.trimmed().startsWith(QStringLiteral("Aufgabe 3"))) << text.toStdString();
        // Name and value on one line each.
        const auto value = [&](const QString& name) -> QString {
            const QRegularExpression row(QStringLiteral("^\\s*") +
                                             QRegularExpression::escape(name) +
                                             QStringLiteral("\\s+(\\S+)\\s*$"),
                                         QRegularExpression::MultilineOption);
            return row.match(text).captured(1);
        };
        if (!c.readouts) {
            EXPECT_EQ(value(QStringLiteral("Halbachse a")), QString());
            continue;
        }
        EXPECT_EQ(value(QStringLiteral("Halbachse a")), QStringLiteral("4"));
        EXPECT_EQ(value(QStringLiteral("Halbachse b")), QStringLiteral("3,26"));
        EXPECT_EQ(value(QStringLiteral("Exzentrizität e")), QStringLiteral("2,32"));
        EXPECT_TRUE(value(QStringLiteral("numer.Exzentrizität"))
                        .contains(QRegularExpression(QStringLiteral("^0,580?$"))))
            << text.toStdString();
        EXPECT_EQ(value(QStringLiteral("Halbparameter p/2")), QStringLiteral("1,328"));
        const auto number = [&](const char* name) {
            return value(QLatin1String(name)).replace(',', '.').toDouble();
        };
        EXPECT_NEAR(number("PF1") + number("PF2"), 8.0, 0.011) << text.toStdString();
        EXPECT_GT(number("PO"), 0.0);
    }
}

// The pictures the window draws after the same drags and clicks: each command line against
// the window's reference bitmap of tests/golden (made by test_identity from the window). The
// offsets are the drags' end points less O at canvas (381, 331).
TEST_F(CommandLineRun, PicturesEqualTheWindowsAfterTheSameDrags) {
    struct Case {
        const char* golden;
        QStringList args;
    };
    const Case cases[] = {
        {"setup", {}},
        {"drag_a", {"--a", "-244"}},   // A to canvas x 137
        {"drag_b", {"--b", "131"}},    // B to canvas y 200
        {"drag_f1", {"--f1", "-81"}},  // F1 to canvas x 300
        {"hyperbola", {"--a", "100"}}, // A to 481
        {"hyperbola_directrix", {"--directrix", "--a", "100"}},
        {"hyperbola_f1_right_directrix_axes",
         {"--f1", "116", "--a", "100", "--directrix", "--axes"}},
        {"f1_on_o_directrix", {"--f1", "0", "--directrix"}},
        {"a_on_o", {"--directrix", "--a", "0"}},
        {"b_zero_a_equals_e", {"--a", "116"}},
        {"b_on_axis", {"--b", "0"}},
        {"directrix", {"--directrix"}},
        {"axes", {"--axes"}},
        {"readouts_off", {"--no-readouts"}},
        {"anomaly_200", {"--anomaly", "200"}},
        {"hyperbola_anomaly_200", {"--anomaly", "200", "--a", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString file = path(QLatin1String(c.golden) + ".png");
        const Outcome run = Quirinel(QStringList{"--export", file} + c.args, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QImage golden = QImage(QStringLiteral(QUIRINEL_GOLDEN_DIR "/") + c.golden + ".png")
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull());
        EXPECT_TRUE(written == golden);
    }
}

// The form by focus and directrix at ratio 1: the parabola ε = 1, p = 2 and the hyperbola ε = 2,
// p = 2 against their reference bitmaps (made by this command line and looked at), and places
// worked out by hand. F lies at three fifths of 826 and half of 661 pixels, rounded: (496, 331);
// 50 pixels a unit. The parabola y² = 4x from S = (-1, 0) passes (3, ±4) from F and L is x = -2;
// the hyperbola's near branch (x + 4/3)² / (2/3)² − y² / (4/3) = 1 about its centre (-4/3, 0)
// passes y = ±2 at x = -4/3 + (2/3)·√(1 + 3) = 0, its L is x = -1 and its second branch passes
// (-8/3, ±2).
TEST_F(CommandLineRun, TheFamilysParabolaAndHyperbola) {
    struct Case {
        const char* golden;
        const char* eps;
        std::vector<std::pair<double, double>> curve; // units from F, y up
        double directrix;
    };
    const Case cases[] = {
        {"family_parabola", "1", {{3, 4}, {3, -4}, {0, 2}, {0, -2}}, -2},
        {"family_hyperbola", "2", {{0, 2}, {0, -2}, {-8.0 / 3, 2}, {-8.0 / 3, -2}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString file = path(QLatin1String(c.golden) + ".png");
        QStringList args{"--export", file,  "--form", "leitlinie",  "--eps",
                         c.eps,      "--p", "2",      "--directrix"};
        if (QLatin1String(c.eps) == QLatin1String("2")) args << "--equation";
        const Outcome run = Quirinel(args, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
        const QImage golden = QImage(QStringLiteral(QUIRINEL_GOLDEN_DIR "/") + c.golden + ".png")
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull());
        EXPECT_TRUE(written == golden);
        // A blue pixel of the curve within one pixel of each place.
        for (const auto& [x, y] : c.curve) {
            const int cx = static_cast<int>(std::lround(496 + 50 * x));
            const int cy = static_cast<int>(std::lround(331 - 50 * y));
            bool blue = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    blue = blue || written.pixel(cx + dx, cy + dy) == qRgb(0, 0, 255);
            EXPECT_TRUE(blue) << x << "," << y;
        }
        const int lx = static_cast<int>(std::lround(496 + 50 * c.directrix));
        EXPECT_EQ(written.pixel(lx, 600), qRgb(255, 0, 0));
        EXPECT_EQ(written.pixel(lx, 100), qRgb(255, 0, 0));
    }
}

// A few places of the set-up picture worked out by hand: O's dot at canvas (381, 331) is
// yellow; the directrix of the set-up ellipse (a = 224, e = 116, so 224²/116 = 432.6 right of
// O) is the red column 814; the read-outs fill the top left corner.
TEST_F(CommandLineRun, PlacesOfTheSetUpPicture) {
    struct Case {
        QStringList args;
        QRgb column814;
        bool readouts;
    };
    const Case cases[] = {
        {{}, qRgb(255, 255, 255), true},
        {{"--directrix"}, qRgb(255, 0, 0), true},
        {{"--no-readouts"}, qRgb(255, 255, 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString file = path(QStringLiteral("places.png"));
        ASSERT_EQ(Quirinel(QStringList{"--export", file} + c.args, Start::Plain).code, 0);
        const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.pixel(381, 331), qRgb(255, 255, 0));
        for (const int y : {200, 400, 600}) EXPECT_EQ(image.pixel(814, y), c.column814) << y;
        int ink = 0;
        for (int y = 10; y < 80; ++y)
            for (int x = 10; x < 150; ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(ink > 0, c.readouts) << ink;
    }
}

// ---- The figure on the command line ----

// The picture's file carries the whole figure: its simulation's settings and its probe too, with
// the options merged in the order of the canonical text.
TEST(CommandLineFigure, ThePictureCarriesTheWholeFigure) {
    const CliCommand command =
        ParseCommandLine({"--export", "x.svg", "--axes", "--figure",
                          "verzoegerung=9&modus=anomalie&schritt=4&probe=1&a=5&e=3&t=90"});
    ASSERT_EQ(command.mode, CliMode::Export) << command.error.toStdString();
    DrawList list;
    BuildExportPicture(command.request, list);
    EXPECT_EQ(list.figureText,
              "a=5&e=3&t=90&probe=1&achsen=1&modus=anomalie&schritt=4&verzoegerung=9");
}

// The figure comes first and the other options act after it, wherever they stand: --anomaly
// replaces its anomaly, --directrix and --axes switch on, --no-readouts switches off.
TEST(CommandLineFigure, OptionsActAfterTheFigure) {
    struct Case {
        QStringList args;
        int anomaly;
        bool directrix, axes, readouts, probe;
    };
    const Case cases[] = {
        {{"--export", "x.pdf", "--figure", "a=5&e=3&t=90"}, 90, false, false, true, false},
        {{"--anomaly", "10", "--export", "x.pdf", "--figure", "a=5&e=3&t=90"},
         10,
         false,
         false,
         true,
         false},
        {{"--export", "x.pdf", "--figure", "leitlinie=1&achsen=1&ergebnisse=0&probe=1"},
         45,
         true,
         true,
         false,
         true},
        {{"--figure", "t=0", "--directrix", "--axes", "--no-readouts", "--export", "x.pdf"},
         0,
         true,
         true,
         false,
         false},
        // The last --figure counts.
        {{"--export", "x.pdf", "--figure", "t=5", "--figure", "t=6"}, 6, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliCommand command = ParseCommandLine(c.args);
        ASSERT_EQ(command.mode, CliMode::Export) << command.error.toStdString();
        const ExportRequest& r = command.request;
        ASSERT_TRUE(r.figure.has_value());
        EXPECT_EQ(r.anomaly, c.anomaly);
        EXPECT_EQ(r.switches[Switch::Leitlinie], c.directrix);
        EXPECT_EQ(r.switches[Switch::Achsen], c.axes);
        EXPECT_EQ(r.switches[Switch::Ergebnisse], c.readouts);
        EXPECT_EQ(r.switches[Switch::Probe], c.probe);
        EXPECT_TRUE(command.notices.isEmpty());
    }
    // The lengths of a = 5, e = 3: 250 and 150 pixels, b = sqrt(250^2 - 150^2) = 200.
    const CliCommand teacher = ParseCommandLine({"--export", "x.pdf", "--figure", "a=5&e=3"});
    ASSERT_TRUE(teacher.request.figure && teacher.request.figure->offsets);
    EXPECT_EQ(*teacher.request.figure->offsets, (FigureOffsets{-250, -200, -150}));
    EXPECT_FALSE(ParseCommandLine({"--export", "x.pdf"}).request.figure.has_value());
    // The figure's overlays switch on, like their options.
    const ExportRequest overlays =
        ParseCommandLine({"--export", "x.pdf", "--figure", "gleichung=1&tangente=1", "--circles"})
            .request;
    EXPECT_TRUE(overlays.switches[Switch::Gleichung] && overlays.switches[Switch::Tangente] &&
                overlays.switches[Switch::Scheitelkreise]);
    EXPECT_FALSE(overlays.switches[Switch::Asymptoten]);

    const CliCommand unknown = ParseCommandLine({"--export", "x.pdf", "--figure", "t=1&farbe=rot"});
    EXPECT_EQ(unknown.mode, CliMode::Export);
    EXPECT_EQ(unknown.notices,
              QStringList{QStringLiteral("Unbekannter Schlüssel „farbe“ wird übergangen.")});
    // A bad figure is a usage error with the reader's own sentence, also before a bad option.
    for (const QStringList& args : {QStringList{"--export", "x.pdf", "--figure", "a=5"},
                                    QStringList{"--figure", "a=5", "--export", "x.jpg"}}) {
        const CliCommand bad = ParseCommandLine(args);
        EXPECT_EQ(bad.mode, CliMode::UsageError);
        EXPECT_EQ(bad.error, QStringLiteral("Zu a fehlt e oder b."));
    }
}

// The text of a PDF, one trimmed line each.
QStringList PdfLines(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        lines.append(line.trimmed());
    return lines;
}

// --cone puts the view of the cone right of the figure: the PNG is wider by the view and its
// left part is the picture without it, pixel for pixel; the PDF's text holds the legend, for
// a = 5, e = 3 (ε = 0,6 < 1: α stays 30°, cos β = ε cos α = 0,6 · 0,866 = 0,520, β = 58,7°).
TEST_F(CommandLineRun, TheConeBesideTheFigure) {
    const QString plain = path(QStringLiteral("plain.png"));
    const QString cone = path(QStringLiteral("cone.png"));
    ASSERT_EQ(Quirinel({"--figure", "a=5&e=3", "--export", plain}, Start::NoPlatform).code, 0);
    const Outcome run =
        Quirinel({"--figure", "a=5&e=3", "--cone", "--export", cone}, Start::NoPlatform);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage without = QImage(plain).convertToFormat(QImage::Format_RGB32);
    const QImage with = QImage(cone).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(without.isNull());
    EXPECT_EQ(with.size(), without.size() + QSize(ConeViewer::Width, 0));
    EXPECT_EQ(with.copy(QRect(QPoint(0, 0), without.size())), without);
    EXPECT_NE(with.copy(QRect(without.width(), 0, ConeViewer::Width, with.height())),
              QImage(ConeViewer::Width, with.height(), QImage::Format_RGB32));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    const QString pdf = path(QStringLiteral("cone.pdf"));
    ASSERT_EQ(Quirinel({"--figure", "a=5&e=3", "--cone", "--export", pdf}, Start::NoPlatform).code,
              0);
    const QString text = PdfLines(pdf).join('|');
    for (const char* line : {"α = 30,0°", "β = 58,7°", "r₁ = ", "r₂ = "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << " in " << text.toStdString();
}

// The figure by focus and directrix from the command line, read back from the PDF by pdftotext:
// the parabola p = 2 is y² = 2px = 4x; the ellipse ε = 0,5, p = 2 has a = p / (1 − ε²) = 8/3,
// b = p / √(1 − ε²) = 2,31 and e = ε·a = 4/3 (worked out by hand).
TEST_F(CommandLineRun, TheFormByFocusAndDirectrixInAPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    struct Case {
        const char* eps;
        QStringList lines;
    };
    const Case cases[] = {
        {"1", {"Parabel", "p = 2", "y² = 4x", "r = 2 / (1 + 1·cos φ)"}},
        {"0,5",
         {"Ellipse", "a = 2,67", "b = 2,31", "e = 1,33", "r = 2 / (1 + 0,5·cos φ)",
          "x²/2,67² + y²/2,31² = 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eps);
        const QString file = path(QStringLiteral("x.pdf"));
        const Outcome run = Quirinel(
            {"--form", "leitlinie", "--eps", c.eps, "--p", "2", "--equation", "--export", file},
            Start::NoPlatform);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // pdftotext leaves out the blanks of some short lines ("p=2"): compared without blanks.
        QStringList lines = PdfLines(file);
        for (QString& line : lines) line.remove(QLatin1Char(' '));
        for (QString line : c.lines)
            EXPECT_TRUE(lines.contains(line.remove(QLatin1Char(' '))))
                << line.toStdString() << " in " << lines.join('|').toStdString();
    }
    // The options give their values to the one reader of the figure text, never more pairs.
    struct Refused {
        QStringList args;
        const char* error;
    };
    for (const Refused& r : {
             Refused{{"--export", "x.pdf", "--eps", "1"}, "eps gilt nur mit --form leitlinie."},
             Refused{{"--export", "x.pdf", "--form", "leitlinie", "--eps", "1&a=5"},
                     "Ungültiger Wert „1&a=5“ bei „--eps“."},
             Refused{{"--export", "x.pdf", "--form", "leitlinie", "--p", "0"},
                     "p = 0 liegt außerhalb von 0,02 bis 2000."},
         }) {
        const CliCommand bad = ParseCommandLine(r.args);
        EXPECT_EQ(bad.mode, CliMode::UsageError);
        EXPECT_EQ(bad.error.toStdString(), r.error);
    }
    // After --figure its ε stays where only p is given.
    const CliCommand both =
        ParseCommandLine({"--export", "x.pdf", "--figure", "form=leitlinie&eps=1,5", "--p", "3"});
    ASSERT_EQ(both.mode, CliMode::Export) << both.error.toStdString();
    EXPECT_EQ(both.request.figure->family, (FocusDirectrix{1.5, 3.0}));
}

// a = 5, e = 3 at t = 90 degrees, by hand: b = sqrt(5^2 - 3^2) = 4, P = (0, 4) from O, so
// PF1 = PF2 = sqrt(3^2 + 4^2) = 5 and PO = 4, at every size that holds the figure (O at least
// 250 pixels from the left and right and 200 from the top and bottom); the figure as a file,
// one key a line with a comment, gives the same text.
// Every file carries the figure as its canonical text, which the reader takes back: the PNG in a
// text chunk, the SVG in its metadata, the PDF (also a worksheet page) in its XMP metadata, read
// by pdfinfo. a = 5, e = 3 at t = 90 with the directrix and the tangent: the start has neither.
TEST_F(CommandLineRun, FilesCarryTheFigureText) {
    const std::string text = "a=5&e=3&t=90&leitlinie=1&tangente=1";
    const QString escaped = QString::fromStdString(text).toHtmlEscaped();
    for (const char* name : {"f.png", "f.svg", "f.pdf", "page.pdf"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        QStringList args{"--export", file, "--figure", QString::fromStdString(text)};
        if (QLatin1String(name) == QLatin1String("page.pdf"))
            args << "--page"
                 << "a4";
        const Outcome run = Quirinel(args, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        if (file.endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(QImage(file).text(QStringLiteral("Quirinel-Figur")).toStdString(), text);
        } else if (file.endsWith(QLatin1String(".svg"))) {
            QFile svg(file);
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            EXPECT_TRUE(
                QString::fromUtf8(svg.readAll())
                    .contains("<metadata id=\"quirinel-figur\">" + escaped + "</metadata>"));
        } else {
            if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
                GTEST_SKIP() << "pdfinfo is not installed";
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
            ASSERT_TRUE(info.waitForFinished(60000));
            const QString meta = QString::fromUtf8(info.readAllStandardOutput());
            EXPECT_TRUE(meta.contains("<rdf:li xml:lang=\"x-default\">" + escaped + "</rdf:li>"))
                << meta.toStdString();
        }
    }
    const FigureReading back = ReadFigure(text);
    ASSERT_TRUE(back.figure);
    EXPECT_EQ(WriteFigure(*back.figure), text);
}

TEST_F(CommandLineRun, FigureGivesItsReadoutsAtEverySize) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QFile file(path(QStringLiteral("aufgabe3.quirinel")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Aufgabe 3: die Ellipse mit a = 5 und e = 3\na=5\ne = 3\n\nt=90\n");
    file.close();
    for (const char* size : {"600x500", "826x661", "1001x690", "1600x1200", "4000x3000"}) {
        SCOPED_TRACE(size);
        const QString pdf = path(QStringLiteral("f.pdf"));
        const Outcome run =
            Quirinel({"--export", pdf, "--size", size, "--figure", "a=5&e=3&t=90"}, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        const QStringList lines = PdfLines(pdf);
        for (const char* line : {"Halbachse a = 5", "Halbachse b = 4", "Exzentrizität e = 3",
                                 "PF1 = 5", "PF2 = 5", "PO = 4"})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line)))
                << line << " not in " << lines.join('|').toStdString();

        const QString fromFile = path(QStringLiteral("g.pdf"));
        const Outcome again = Quirinel(
            {"--export", fromFile, "--size", size, "--figure", file.fileName()}, Start::Plain);
        ASSERT_EQ(again.code, 0) << again.err.toStdString();
        EXPECT_EQ(PdfLines(fromFile), lines);
    }
}

// A bad figure or figure file: exit code 2, one line with the reader's or the file's sentence,
// nothing written, the figure file untouched; a named pipe is not waited for.
TEST_F(CommandLineRun, BadFiguresAreReportedInOneLine) {
    QFile big(path(QStringLiteral("big.quirinel")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("a=5&e=3" + QByteArray(4090, ' ')); // 4097 bytes
    big.close();
    QFile locked(path(QStringLiteral("locked.quirinel")));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("a=5&e=3");
    locked.close();
    ASSERT_TRUE(locked.setPermissions(QFile::WriteOwner));
    QFile wrong(path(QStringLiteral("wrong.quirinel")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("a=5\ne=9\nart=ellipse\n");
    wrong.close();
    // The pipe lies outside the folder, whose listing reads every file.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString pipe = elsewhere.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case {
        QStringList args;
        Start start;
        QStringList words;
    };
    const Case cases[] = {
        {{"--figure", "a=5&e=9&art=ellipse"},
         Start::Plain,
         {"art=ellipse passt nicht zu a = 5 und e = 9: passend wäre art=hyperbel."}},
        {{"--figure", "t=400"}, Start::Plain, {"t = 400 liegt außerhalb von 0 bis 360."}},
        {{"--figure", "@wrong.quirinel"},
         Start::Plain,
         {"wrong.quirinel", "art=ellipse passt nicht zu a = 5 und e = 9"}},
        {{"--figure", "@big.quirinel"}, Start::Plain, {"big.quirinel", "4 KB"}},
        {{"--figure", "@missing.quirinel"},
         Start::Plain,
         {"Die Figurdatei", "missing.quirinel", "gibt es nicht"}},
        {{"--figure", "a5e3"}, Start::Plain, {"„a5e3“", "gibt es nicht", "a=5&e=3"}},
        {{"--figure", "@ro"}, Start::Plain, {"ro“ ist keine Datei"}},
        {{"--figure", pipe}, Start::Plain, {"pipe“ ist keine Datei"}},
        {{"--figure", "@locked.quirinel"},
         Start::Unprivileged,
         {"locked.quirinel", "darf nicht gelesen werden"}},
        {{"--figure"}, Start::Plain, {"--figure", "Wert"}},
    };
    for (const Case& c : cases) {
        const QStringList args = inFolder(QStringList{"--export", "@x.pdf"} + c.args);
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto before = Listing(dir.path());
        const Outcome run = Quirinel(args, c.start);
        EXPECT_EQ(run.code, 2) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("quirinel: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        for (const QString& word : c.words)
            EXPECT_TRUE(run.err.contains(word))
                << word.toStdString() << " not in " << run.err.toStdString();
        EXPECT_TRUE(Listing(dir.path()) == before);
    }
    // Unknown keys are passed over with a notice on stderr, and the picture is written.
    const Outcome notice =
        Quirinel(inFolder({"--export", "@n.pdf", "--figure", "a=5&e=3&farbe=rot"}), Start::Plain);
    EXPECT_EQ(notice.code, 0);
    EXPECT_EQ(notice.err,
              QStringLiteral("quirinel: Unbekannter Schlüssel „farbe“ wird übergangen.\n"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("n.pdf"))));
}

// --figure FILE takes the pictures either edition saved (tests/support/pictures): the page's
// a = 4, e = 5 of a hyperbola, b = sqrt(250^2 - 200^2) = 150 pixels, with the axes, and the
// desktop's a = 5, e = 3, b = 200 with the directrix; a picture without a figure is refused.
TEST(CommandLine, FigureFromPicturesOfEitherEdition) {
    struct Case {
        const char* file;
        FigureOffsets offsets;
        bool axes, directrix;
    };
    const Case cases[] = {
        {"page.png", {-200, -150, -250}, true, false},
        {"page.svg", {-200, -150, -250}, true, false},
        {"desktop.png", {-250, -200, -150}, false, true},
        {"desktop.svg", {-250, -200, -150}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CliCommand command = ParseCommandLine(
            {"--export", "x.pdf", "--figure", QStringLiteral(QUIRINEL_PICTURES "/") + c.file});
        ASSERT_TRUE(command.request.figure && command.request.figure->offsets)
            << command.error.toStdString();
        EXPECT_EQ(*command.request.figure->offsets, c.offsets);
        EXPECT_EQ(command.request.switches[Switch::Achsen], c.axes);
        EXPECT_EQ(command.request.switches[Switch::Leitlinie], c.directrix);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(plain));
    const CliCommand refused = ParseCommandLine({"--export", "x.pdf", "--figure", plain});
    EXPECT_EQ(refused.mode, CliMode::UsageError);
    EXPECT_EQ(refused.error,
              QStringLiteral("Das Bild „%1“ trägt keine Figur von Quirinel.").arg(plain));
}

// ---- The overlays on the command line ----

TEST(CommandLine, OverlaySwitchesAreOffUnlessGiven) {
    const ExportRequest none = ParseCommandLine({"--export", "x.png"}).request;
    EXPECT_FALSE(none.switches[Switch::Gleichung] || none.switches[Switch::Asymptoten] ||
                 none.switches[Switch::Tangente] || none.switches[Switch::Scheitelkreise]);
    const std::pair<const char*, Switch> flags[] = {
        {"--equation", Switch::Gleichung},
        {"--asymptotes", Switch::Asymptoten},
        {"--tangent", Switch::Tangente},
        {"--circles", Switch::Scheitelkreise},
    };
    for (const auto& [flag, field] : flags) {
        SCOPED_TRACE(flag);
        const CliCommand c = ParseCommandLine({"--export", "x.pdf", QLatin1String(flag)});
        ASSERT_EQ(c.mode, CliMode::Export);
        for (const auto& [other, otherField] : flags)
            EXPECT_EQ(c.request.switches[otherField], other == flag);
    }
    // No value is taken: the next argument is read on its own.
    EXPECT_EQ(ParseCommandLine({"--export", "x.png", "--tangent", "stray"}).mode,
              CliMode::UsageError);
}

// The equation is text in the PDF, as pdftotext reads it back, only with --equation. The figures
// are set by drags: F1 to 250 left of O, then A to 150 right of O, gives b = sqrt(|150² - 250²|)
// = 200, a hyperbola with a = 3 and b = 4 units; A to 250 left of O with e = 116 gives b =
// R(sqrt(250² - 116²)) = R(221.46) = 221, so 4,42 units.
TEST_F(CommandLineRun, EquationIsTextInThePdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    struct Case {
        QStringList args;
        const char* equation; // null: none
    };
    const Case cases[] = {
        {{"--a", "-250", "--equation"}, "x²/5² + y²/4,42² = 1"},
        {{"--f1", "-250", "--a", "150", "--equation", "--asymptotes", "--tangent"},
         "x²/3² − y²/4² = 1"},
        {{"--a", "-250", "--tangent", "--circles"}, nullptr},
        {{"--a", "0", "--f1", "-120", "--equation", "--no-readouts"}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString file = path(QStringLiteral("gleichung.pdf"));
        const Outcome run = Quirinel(QStringList{"--export", file} + c.args, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        QProcess p;
        p.start(pdftotext, {file, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        if (c.equation)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(c.equation)))
                << lines.join(" | ").toStdString();
        else
            EXPECT_FALSE(lines.join(' ').contains(QStringLiteral("x²")))
                << lines.join(" | ").toStdString();
    }
}

// ---- Copying from the window ----

class Copy : public ShownWindow {};

TEST_F(Copy, CtrlCPutsThePictureOnTheClipboardAsPngAndSvg) {
    QGuiApplication::clipboard()->clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == w->offscreen());
    EXPECT_TRUE(qvariant_cast<QImage>(data->imageData()) == w->offscreen());
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("Halbachse a = 4,48")) << "the read-outs as text";
}

// ---- The projector's style and pictures without flaws ----

// A word pdftotext found, with its box in points.
struct PdfWord {
    QString text;
    double x1, y1, x2, y2;
    bool overlaps(const PdfWord& o) const {
        return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
    }
};

// The words of the PDF `file` and the size of its page, by pdftotext's boxes.
std::vector<PdfWord> PdfWords(const QString& file, double* pageWidth = nullptr,
                              double* pageHeight = nullptr) {
    const QString html = Poppler(QStringLiteral("pdftotext"), {"-bbox", file, "-"});
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    if (const auto m = page.match(html); m.hasMatch()) {
        if (pageWidth) *pageWidth = m.captured(1).toDouble();
        if (pageHeight) *pageHeight = m.captured(2).toDouble();
    }
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)"
        "</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The widths of every line the PDF `file` strokes, in canvas pixels: its content streams
// inflated, the width set by "w" at each stroking operator, scaled by the matrices set with "cm"
// (saved and restored by "q" and "Q") and from points to pixels.
std::vector<double> PdfStrokeWidths(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    std::vector<double> widths;
    const QRegularExpression streamAt(QStringLiteral("/FlateDecode[^>]*>>\\s*stream\\r?\\n"));
    for (qsizetype at = 0;;) {
        const auto m = streamAt.match(QString::fromLatin1(pdf), at);
        if (!m.hasMatch()) break;
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        at = end;
        const auto content = Inflated(
            std::string_view(pdf.constData() + begin, static_cast<std::size_t>(end - begin)),
            1 << 24);
        if (!content) continue;
        std::vector<std::pair<double, double>> saved; // scale and width
        double scale = 1, width = 1;
        const QStringList tokens =
            QString::fromLatin1(content->data(), qsizetype(content->size()))
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        static const QStringList stroking{"S", "s", "B", "B*", "b", "b*"};
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString& t = tokens[i];
            if (t == QLatin1String("q")) saved.emplace_back(scale, width);
            if (t == QLatin1String("Q") && !saved.empty()) {
                std::tie(scale, width) = saved.back();
                saved.pop_back();
            }
            if (t == QLatin1String("cm") && i >= 6) scale *= tokens[i - 6].toDouble();
            if (t == QLatin1String("w") && i >= 1) width = tokens[i - 1].toDouble();
            if (stroking.contains(t)) widths.push_back(width * scale / 0.75);
        }
    }
    return widths;
}

// The projector's style in every export: the PNG pixel for pixel as its reference (an ellipse
// and a hyperbola with the directrix and the read-outs, and with the overlays: the ellipse's
// tangent and vertex circles, the hyperbola's asymptotes and tangent; looked at when they were
// made), the PDF with the read-outs as text and every stroke at least 3 pixels wide.
TEST_F(CommandLineRun, TheProjectorsStyleInEveryExport) {
    const struct {
        const char* golden;
        QStringList args;
    } cases[] = {
        {"projector_ellipse", {"--directrix"}},
        {"projector_hyperbola", {"--directrix", "--a", "100"}},
        {"projector_overlays_ellipse", {"--tangent", "--circles"}},
        {"projector_overlays_hyperbola", {"--asymptotes", "--tangent", "--a", "100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString png = path(QLatin1String(c.golden) + ".png");
        const Outcome run =
            Quirinel(QStringList{"--export", png, "--projector"} + c.args, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QImage written = QImage(png).convertToFormat(QImage::Format_RGB32);
        const QImage golden = QImage(QStringLiteral(QUIRINEL_GOLDEN_DIR "/") + c.golden + ".png")
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull());
        EXPECT_TRUE(written == golden);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    const QString pdf = path(QStringLiteral("beamer.pdf"));
    ASSERT_EQ(Quirinel({"--export", pdf, "--projector", "--directrix"}, Start::Plain).code, 0);
    const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, "-"});
    // The read-outs of the set-up figure that do not depend on the anomaly, and the second block.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(text.contains(QString::fromUtf8(SetUpReadouts[i]))) << SetUpReadouts[i];
    for (const char* name : {"PF1 = ", "PF2 = ", "PO = "})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    const std::vector<double> widths = PdfStrokeWidths(pdf);
    EXPECT_GT(widths.size(), 3u);
    for (const double w : widths) EXPECT_GE(w, 3 - 1e-6);
    // The screen's export draws its lines 1 pixel wide, which the reading finds.
    const QString screen = path(QStringLiteral("screen.pdf"));
    ASSERT_EQ(Quirinel({"--export", screen, "--directrix"}, Start::Plain).code, 0);
    const std::vector<double> thin = PdfStrokeWidths(screen);
    EXPECT_TRUE(std::any_of(thin.begin(), thin.end(), [](double w) { return w < 1.5; }));
}

// The print and projector styles' PDFs as pdftotext reads them: no "Leitlinie" while the
// directrix lies outside the picture (F1 60 pixels left of O puts it 224² / 60 = 836 right of
// O, past the edge 445 pixels away); the whole word inside the page while the line lies 10
// pixels from the right edge (the set-up: 224² / 116 = 433 right of O at canvas 381); A on the
// tick of -4 (A 200 left of O) or of 3 (150 right of O, a hyperbola) apart from the tick
// numbers, so that no word runs letter and number together.
TEST_F(CommandLineRun, PrintedPicturesWithoutFlaws) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    const QRegularExpression number(QStringLiteral("^[−-]?\\d+$"));
    // A tick number and a letter in one word; F1, F2, PF1 and PF2 are names.
    const QRegularExpression runTogether(QStringLiteral("\\d[A-Z]|[A-EG-Z][−-]?\\d|F[−-]\\d"));
    for (const char* style : {"--print", "--projector"}) {
        const struct {
            QStringList args;
            bool directrixLabel;
        } cases[] = {
            {{"--directrix", "--f1", "-60"}, false},
            {{"--directrix"}, true},
            {{"--axes", "--a", "-200"}, false},
            {{"--axes", "--directrix", "--a", "150"}, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(style) + " " + c.args.join(' ').toStdString());
            const QString pdf = path(QStringLiteral("blatt.pdf"));
            const Outcome run =
                Quirinel(QStringList{"--export", pdf, QLatin1String(style)} + c.args, Start::Plain);
            ASSERT_EQ(run.code, 0) << run.err.toStdString();
            double width = 0, height = 0;
            const std::vector<PdfWord> words = PdfWords(pdf, &width, &height);
            ASSERT_GT(width, 600);
            int labels = 0;
            const PdfWord* a = nullptr;
            for (const PdfWord& w : words) {
                EXPECT_FALSE(w.text.contains(runTogether)) << w.text.toStdString();
                EXPECT_TRUE(w.x1 >= 0 && w.y1 >= 0 && w.x2 <= width && w.y2 <= height)
                    << w.text.toStdString();
                if (w.text.startsWith(QLatin1String("Leitl"))) {
                    EXPECT_EQ(w.text, QStringLiteral("Leitlinie"));
                    ++labels;
                }
                if (w.text == QLatin1String("A")) a = &w;
            }
            EXPECT_EQ(labels, c.directrixLabel ? 1 : 0);
            if (!c.args.contains(QLatin1String("--axes"))) continue;
            ASSERT_NE(a, nullptr);
            for (const PdfWord& w : words)
                if (w.text.contains(number)) {
                    EXPECT_FALSE(a->overlaps(w)) << w.text.toStdString();
                }
        }
    }
}

// A long title wraps within the page, every word of it shown and none past the margin; one
// that would take more than a quarter of the page is refused with a message, and no file is
// left.
TEST_F(CommandLineRun, ALongTitleWrapsOrIsRefused) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    QString title = QStringLiteral("Aufgabe 7:");
    for (int i = 1; title.size() < 190; ++i) title += QStringLiteral(" Brennpunkt%1").arg(i);
    const QString pdf = path(QStringLiteral("titel.pdf"));
    for (const char* size : {"a4", "a5"}) {
        SCOPED_TRACE(size);
        const Outcome run =
            Quirinel({"--export", pdf, "--page", size, "--title", title}, Start::Plain);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        double width = 0;
        const std::vector<PdfWord> words = PdfWords(pdf, &width);
        QStringList shown;
        double lowest = 0;
        for (const PdfWord& w : words) {
            if (!title.contains(w.text) || w.text.size() < 5) continue;
            shown << w.text;
            // The margins: 15 mm (A4) or 12 mm (A5) in points.
            EXPECT_LE(w.x2, width - (size[1] == '4' ? 15 : 12) * 72 / 25.4 + 0.5)
                << w.text.toStdString();
            lowest = std::max(lowest, w.y2);
        }
        for (const QString& w : title.split(' '))
            if (w.size() >= 5) {
                EXPECT_TRUE(shown.contains(w)) << w.toStdString();
            }
        EXPECT_GT(lowest, 0);
    }
    QFile::remove(pdf);
    const QString wide(200, QLatin1Char('W'));
    const Outcome refused =
        Quirinel({"--export", pdf, "--page", "a5", "--title", wide}, Start::Plain);
    // Refused as a usage error, as every other refused argument is: exit code 2, the help's hint.
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Der Titel passt nicht auf die Seite")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.trimmed().endsWith(QStringLiteral("Hilfe: quirinel --help")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // The same title fits on A4, in lines that stay within its width.
    ASSERT_EQ(Quirinel({"--export", pdf, "--page", "a4", "--title", wide}, Start::Plain).code, 0);
    double width = 0;
    int lines = 0;
    for (const PdfWord& w : PdfWords(pdf, &width))
        if (w.text.startsWith(QLatin1String("WWW"))) {
            ++lines;
            EXPECT_LE(w.x2, width - 15 * 72 / 25.4 + 0.5);
        }
    EXPECT_GE(lines, 3);
}

} // namespace
