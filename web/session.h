#pragma once

#include "core/drag.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/state.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"

// The applet in a browser page: the state, the switches and the last picture that the window
// TFInter keeps on the desktop, driven by the page's events through the same core rules.
// Positions are drawing-area pixels (CSS pixels of the canvas, origin top-left, y down).

// The anomaly trackbar of this applet: 0..360 degrees, 45 at the start.
inline constexpr int AnomalyMinimum = 0;
inline constexpr int AnomalyMaximum = 360;
inline constexpr int AnomalyStart = 45;
// The step spin edit: degrees or pixels per tick.
inline constexpr int StepMinimum = 0;
inline constexpr int StepMaximum = 20;

// The check boxes of the control column.
enum class WebSwitch { Leitlinie = 1, PunktBewegen = 2, Ergebnisse = 3 };

struct WebSession {
    AppletState State;
    PictureSwitches Switches{false, true}; // CB1 off, CB3 on, as the applet script sets them
    bool Cb2Checked = false;               // "Punkt bewegen": the simulation turns the anomaly
    DrawArea Area;
    DerivedFigure Figure;
    DrawList Picture; // its memory is kept for the next picture
    // Added to the pointer while a handle grabbed by the touch radius is dragged, so that the
    // handle keeps its place under the finger instead of jumping to it.
    Point GrabOffset;
    KeyRun Run; // arrow keys in a row on one handle; any other action ends the run
};

// The window's start: the applet's set-up values and the set-up figure for a drawing area of
// width x height; pageHeight bounds the hyperbola like the window's outer height. Draws.
void StartSession(WebSession& w, int width, int height, int pageHeight);

// Neuwert on a new size of the drawing area: stops the simulation, sets the figure up again for
// the new size and draws. Sizes below 0 count as 0.
void Neuwert(WebSession& w, int width, int height, int pageHeight);

// Derives the figure in the frame of the drawing area, stores what the handlers need and records
// the picture.
void Darstellung(WebSession& w);

// A press: the desktop's rule (the last 9 x 9 box hit), and for grabRadius > 0 (touch) the
// nearest of O and the grab points within grabRadius pixels when no box is hit. Only the primary
// button (0) drags; a press on nothing redraws. Gives the candidate or -1.
int PB1MD(WebSession& w, int button, int x, int y, int grabRadius);

// A move: drags the grabbed candidate and draws (2), else tells whether the pointer lies over a
// handle (1) or not (0).
int PB1MM(WebSession& w, int x, int y);

void PB1MU(WebSession& w);

// One step of the simulation: the anomaly steps in "Punkt bewegen" mode, else A does. Nothing
// is drawn, so that a page can draw once per frame of the screen however fast the timer runs.
void SimulationStep(WebSession& w);

// One tick of the simulation timer as on the desktop: the step, then Darstellung.
void Timer1Timer(WebSession& w);

// The anomaly trackbar: the value is kept within its range; draws when it changed.
bool SetAnomaly(WebSession& w, int value);

// The step spin edit, kept within its range.
void SetStep(WebSession& w, int step);

void SetSwitch(WebSession& w, WebSwitch which, bool on);

// The axes button: switches the axes and draws.
void ToggleAxes(WebSession& w);

// The keyboard: a key step of handle k by (dx, dy) pixels through the drag rule, within the run
// of key steps under way; draws when the figure changed.
void KeyMove(WebSession& w, int k, int dx, int dy);
