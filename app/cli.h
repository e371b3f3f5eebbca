// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/session.h"
#include "core/figure_text.h"
#include "player/export.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct DrawList;

// The command line of the batch export: what it asks for, read without a window or a Qt
// application, so that it can be checked before Qt starts.

// Sizes the drawing area may have on the command line, per side, in logical pixels; a PNG at
// its scale keeps to the same limit.
inline constexpr int MaxExportSide = 16384;

// One handle moved on the command line, as a drag of it would move it. `offset` is the
// handle's distance from O in square pixels: to the right for A and F1, upward for B.
struct HandleMove {
    int point = 0; // PointA, PointB or PointF1
    int offset = 0;
};

struct ExportRequest {
    QString file;
    int width = 826; // the drawing area of the window at its normal size
    int height = 661;
    int scale = 1;
    int anomaly = CarriedSettings().AnomalyStart;
    std::vector<HandleMove> moves; // in the order given
    // The switches of the picture: those of the figure (or the start), where an option of
    // FigureKeys sets one, the option's.
    SwitchSet switches = StartFigure().switches;
    // The figure of --figure: its lengths set the figure up before the handle moves; its switches
    // are already merged into those above.
    std::optional<FigureValues> figure;
    bool print = false; // the print style; also with a page
    std::optional<PrintPage::Size> page;
    QString title; // with a page only
};

enum class CliMode { Window, Export, Help, Version, UsageError };

struct CliCommand {
    CliMode mode = CliMode::Window;
    ExportRequest request; // Export only
    QString error;         // UsageError only: one German sentence
    QStringList notices;   // Export only: keys of --figure passed over, one German sentence each
};

// The arguments after the program name. Without any argument that starts with "--" the
// window opens (and Qt takes its own options, such as -platform); otherwise every argument
// belongs to the command line: --help or --version anywhere wins, else the first fault found
// from the left is the usage error.
CliCommand ParseCommandLine(const QStringList& args);

// For the window: the German sentence saying that a display is missing, or an empty string
// when the platform Qt would load (from "-platform" among the window's arguments, else from
// QT_QPA_PLATFORM, else the system's default) needs no display or has one.
QString DisplayMissingMessage(const QStringList& args, const QString& platformVariable,
                              bool haveX11Display, bool haveWaylandDisplay);

// The German text of --help and --version.
QString CommandLineHelp();
QString VersionText();

// The window's outer height for a drawing area of height h, the window being framed by its
// platform without a title bar: the top bar (27 pixels) and the strip below (2).
inline constexpr int WindowChromeHeight = 29;

// The reader's message for "quirinel ARGUMENT" where no window can show it, empty when the
// argument gives a figure: the same check as the window's, on a figure of the design size.
QString FigureArgumentError(const QString& argument);

// The picture the request describes: the window's set-up figure for a drawing area of the
// requested size, the anomaly and switches set, and the handle moves applied one after the
// other as drags, each recomputing what its drag recomputes. For a page, the read-outs go into
// `table` as names and values instead of into the picture.
void BuildExportPicture(const ExportRequest& request, DrawList& list,
                        std::vector<std::pair<QString, QString>>* table = nullptr);

// A read-out line as a name and a value: split at " = ", else at the last blank.
std::pair<QString, QString> ReadoutRow(const QString& line);
