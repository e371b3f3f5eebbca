// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/figure.h"
#include "core/frame.h"
#include "core/state.h"
#include "drawing/style.h"

struct DrawList;

// Which of the figure's optional parts are drawn besides the state's grid and axes flags.
struct PictureSwitches {
    bool Cb1Checked = false; // the directrix
    bool Cb3Checked = false; // the read-outs
    // The overlays, each off unless switched on.
    bool Equation = false;   // "Gleichung": the normal form below the read-outs
    bool Asymptotes = false; // "Asymptoten" of the hyperbola
    bool Tangent = false;    // "Tangente": tangent and normal at P, the equal angles
    bool Circles = false;    // "Scheitelkreise": how P comes from the anomaly
    bool Projector = false;  // "Projektor": the picture in the projector's style
};

// The style of the picture a screen shows with these switches: the projector's or the screen's.
inline const SceneStyle& ShownStyle(const PictureSwitches& switches) {
    return switches.Projector ? ProjectorStyle : ScreenStyle;
}

// The whole picture as a list of drawing operations for the frame's drawing area, from a blank
// start: the area cleared to white with the default pen, brush and font, the grid layers and
// the scene in the given style. The list is cleared first; the state is only read.
void DrawPicture(DrawList& list, const AppletState& s, const Frame& f, const DerivedFigure& figure,
                 PictureSwitches switches, const SceneStyle& style = ScreenStyle);
