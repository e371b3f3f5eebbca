// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <vector>

// Square coordinates: integer pixels relative to the model square, x right, y down.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Entries of `Points` are numbered 1..60 as the handlers and the scene name them.
inline constexpr int PointTableSize = 60;

// Roles of the point table in this applet.
enum PointRole {
    PointA = 1,
    PointB = 2,
    PointF1 = 3,
    PointHandle = 4,
    PointF2 = 5,
    PointP = 6,
    PointO = 7
};

// The values every part of the applet shares; one instance lives in the main window.
struct AppletState {
    int AppletId = 0;
    // During set-up the index of the next script line; during a drag the grabbed candidate.
    int CursorIndex = 0;
    std::vector<std::string> ScriptLines; // UTF-8, numbered from 0
    int PointCount = 0;
    Point Centre;                                   // the model centre O, (m, m)
    std::array<Point, PointTableSize + 1> Points{}; // index 0 unused
    int Tb1Value = 0;                               // the anomaly in degrees
    int Tb2Value = 0;
    int Tb3Value = 0;
    int Tb4Value = 0;
    int Tb6Value = 0;
    int Tb7Value = 0;
    int Tb8Value = 0;
    int SimStep = 0;        // degrees per tick in anomaly mode, pixels per tick in point mode
    double ViewScale = 0.0; // pixels per model unit
    bool Configuring = false;
    int OffsetX = 0; // canvas x of the model square's left edge, a multiple of 50
    bool Dragging = false;
    std::string ConfiguredApplet;
    bool ShowGrid = false;
    bool ShowFineGrid = false;
    bool ShowAxes = false;
    bool SimRunning = false;
    bool SimForward = true; // direction of A in point mode: true is to the right

    Point& A() { return Points[PointA]; }
    Point& B() { return Points[PointB]; }
    Point& F1() { return Points[PointF1]; }
    const Point& A() const { return Points[PointA]; }
    const Point& B() const { return Points[PointB]; }
    const Point& F1() const { return Points[PointF1]; }
};
