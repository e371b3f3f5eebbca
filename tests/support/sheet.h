// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/session.h"
#include "core/figure.h"
#include "core/frame.h"
#include "drawing/drawcontext.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"
#include "tests/support/state_access.h"

#include <QImage>

#include <cstddef>

// A bitmap in one colour with a context for the drawing routines: they record into a list,
// which the canvas player draws onto a copy of the background whenever the picture is looked
// at. The frame's sizes are the bitmap's; the figure's points are the ones drawn by number.
struct Sheet {
    QImage background;
    DrawList list;
    Recorder rec{list};
    DerivedFigure fig;
    DrawContext dc;

    Sheet(int w, int h, QRgb color = colors::clWhite) : background(w, h, QImage::Format_RGB32) {
        background.fill(color);
        dc.Canvas = &rec;
        dc.Figure = &fig;
        dc.frame.AreaWidth = dc.frame.BoxWidth = w;
        dc.frame.AreaHeight = dc.frame.BoxHeight = h;
    }
    Sheet(const Sheet&) = delete;
    Recorder& c() { return rec; }
    Frame& frame() { return dc.frame; }

    const QImage& image() const {
        if (playedOps_ != list.ops.size()) {
            played_ = background.copy();
            tk::Canvas canvas(played_);
            PlayOnCanvas(list, canvas);
            playedOps_ = list.ops.size();
        }
        return played_;
    }
    QRgb at(int x, int y) const { return image().pixel(x, y) | 0xFF000000u; }

private:
    mutable QImage played_;
    mutable std::size_t playedOps_ = static_cast<std::size_t>(-1);
};

// One whole picture as the window renders it, through an applet session holding `s`: the frame
// of the area, the derived figure, what the handlers need stored into the state, the list
// recorded and played onto a bitmap of the area's size filled with `background` first.
inline QImage RenderPicture(AppletState& s, const DrawArea& area, bool cb1, bool cb3,
                            QRgb background = 0xFF808080) {
    Session session;
    session.setSwitch(Switch::Leitlinie, cb1);
    session.setSwitch(Switch::Ergebnisse, cb3);
    // The state as given, its grid and axes flags too, which a switch would set from its own.
    StateOf(session) = s;
    session.setArea(area);
    session.render();
    s = session.state();
    QImage image(area.AreaWidth, area.AreaHeight, QImage::Format_RGB32);
    image.fill(background);
    tk::Canvas canvas(image);
    PlayOnCanvas(session.picture(), canvas);
    return image;
}
