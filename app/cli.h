#pragma once

#include "drawing/session.h"

#include <QString>
#include <QStringList>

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
    bool directrix = false;
    bool axes = false;
    bool readouts = true;
};

enum class CliMode { Window, Export, Help, Version, UsageError };

struct CliCommand {
    CliMode mode = CliMode::Window;
    ExportRequest request; // Export only
    QString error;         // UsageError only: one German sentence
};

// The arguments after the program name. Without any argument that starts with "--" the
// window opens (and Qt takes its own options, such as -platform); otherwise every argument
// belongs to the command line: --help or --version anywhere wins, else the first fault found
// from the left is the usage error.
CliCommand ParseCommandLine(const QStringList& args);

// The German text of --help and --version.
QString CommandLineHelp();
QString VersionText();

// The window's outer height for a drawing area of height h, the window being framed by its
// platform without a title bar: the top bar (27 pixels) and the strip below (2).
inline constexpr int WindowChromeHeight = 29;

// The picture the request describes: the window's set-up figure for a drawing area of the
// requested size, the anomaly and switches set, and the handle moves applied one after the
// other as drags, each recomputing what its drag recomputes.
void BuildExportPicture(const ExportRequest& request, DrawList& list);
