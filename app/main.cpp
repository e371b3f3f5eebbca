// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli.h"
#include "app/export_file.h"
#include "app/finter.h"
#include "app/pictures.h"
#include "app/translations.h"
#include "drawing/drawlist.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// The export reports its own failures in one line; Qt's notices about the environment (such as
// a missing XDG_RUNTIME_DIR) would only bury it. Critical and fatal messages still get through.
void OnlySeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, QStringLiteral("quirinel: %1\n").arg(text));
}

// The batch export: no window, and Qt sees none of the arguments. Without an explicit choice
// of platform the offscreen one serves, so that no display is needed.
int RunCommandLine(const CliCommand& command, char* program) {
    switch (command.mode) {
    case CliMode::Help: Print(stdout, CommandLineHelp()); return 0;
    case CliMode::Version: Print(stdout, VersionText()); return 0;
    case CliMode::UsageError:
        Print(stderr, QStringLiteral("quirinel: %1 Hilfe: quirinel --help\n").arg(command.error));
        return 2;
    case CliMode::Export:
    case CliMode::Window: break;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(OnlySeriousMessages);
    int qtArgc = 1;
    char* qtArgv[] = {program, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    for (const QString& notice : command.notices)
        Print(stderr, QStringLiteral("quirinel: %1\n").arg(notice));
    DrawList list;
    PrintPage page;
    BuildExportPicture(command.request, list, &page.rows);
    if (command.request.page) {
        page.size = *command.request.page;
        page.title = command.request.title;
        // A title too long for the page is a refused argument like any other; no file is made.
        if (const QString refused = TitleRefusal(page); !refused.isEmpty()) {
            Print(stderr, QStringLiteral("quirinel: %1 Hilfe: quirinel --help\n").arg(refused));
            return 2;
        }
    }
    QString error;
    if (!ExportToFile(list, command.request.file, command.request.scale, &error,
                      command.request.page ? &page : nullptr)) {
        Print(stderr, QStringLiteral("quirinel: %1\n").arg(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (const CliCommand command = ParseCommandLine(args); command.mode != CliMode::Window)
        return RunCommandLine(command, argv[0]);
    // Without a display Qt would abort with its own English message.
    if (const QString missing = DisplayMissingMessage(
            args, qEnvironmentVariable("QT_QPA_PLATFORM"), !qEnvironmentVariableIsEmpty("DISPLAY"),
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
        !missing.isEmpty()) {
        // A bad figure file opened from a file manager is told as such, not as a missing display.
        if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
            if (const QString error = FigureArgumentError(args[0]); !error.isEmpty()) {
                Print(stderr, QStringLiteral("quirinel: %1\n").arg(error));
                return 2;
            }
        Print(stderr, QStringLiteral("quirinel: %1\n").arg(missing));
        return 1;
    }

    // As in the batch export, Qt's notices about the environment would bury the one line on a
    // bad figure; with arguments they come through again once the window shows.
    if (!args.isEmpty()) qInstallMessageHandler(OnlySeriousMessages);
    QApplication app(argc, argv);
    LoadQtTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Quirinel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quirinel"));
    QApplication::setDesktopFileName(QStringLiteral("quirinel"));
    QApplication::setWindowIcon(ProgramIcon());
    // Qt has taken its own options out of the arguments; one more is the figure to open, set up
    // before the window shows.
    if (argc > 2) {
        Print(stderr,
              QStringLiteral("quirinel: Unerwartetes Argument „%1“. Hilfe: quirinel --help\n")
                  .arg(QString::fromLocal8Bit(argv[2])));
        return 2;
    }
    TFInter window;
    // On a screen someone sees, a bad figure shows its message over the start figure; on the
    // platforms that draw into memory only, nobody would see the box, so the line on stderr says
    // it.
    const QString platform = QGuiApplication::platformName();
    if (argc == 2 && platform != QLatin1String("offscreen") &&
        platform != QLatin1String("minimal")) {
        qInstallMessageHandler(nullptr);
        window.show();
        window.openArgumentShown(QString::fromLocal8Bit(argv[1]));
        return QApplication::exec();
    }
    if (argc == 2) {
        QStringList notices;
        const QString error = OpenFigureArgument(window, QString::fromLocal8Bit(argv[1]), &notices);
        if (!error.isEmpty()) {
            Print(stderr, QStringLiteral("quirinel: %1\n").arg(error));
            return 2;
        }
        for (const QString& notice : notices)
            Print(stderr, QStringLiteral("quirinel: %1\n").arg(notice));
    }
    qInstallMessageHandler(nullptr);
    window.show();
    return QApplication::exec();
}
