// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/frame.h"

#include "core/numbers.h"

// Derives the model square's placement from scale and area width, or from the stored offset.
int ModelMidFor(double viewScale) {
    return ToPixels(200, viewScale);
}

// Width 930 with modelMid 200 gives 265, cut to 250; width 330 gives -35, cut to 0.
int OffsetXFor(int areaWidth, int modelMid) {
    return (areaWidth / 2 - modelMid) / 50 * 50;
}

// The order matters: OffsetX needs ModelMid, and OriginX needs both.
Frame MakeFrame(const DrawArea& area, double viewScale) {
    Frame f;
    f.ViewScale = viewScale;
    f.ModelMid = ModelMidFor(viewScale);
    f.OffsetX = OffsetXFor(area.AreaWidth, f.ModelMid);
    f.OriginX = f.ModelMid + f.OffsetX;
    f.AreaWidth = area.AreaWidth;
    f.AreaHeight = area.AreaHeight;
    f.BoxWidth = area.BoxWidth;
    f.BoxHeight = area.BoxHeight;
    f.FormHeight = area.FormHeight;
    return f;
}

// Takes OffsetX from the state, as no area width is available to recompute it.
Frame HandleFrame(const AppletState& s) {
    Frame f;
    f.ViewScale = s.ViewScale;
    f.ModelMid = ModelMidFor(s.ViewScale);
    f.OffsetX = s.OffsetX;
    f.OriginX = f.ModelMid + f.OffsetX;
    return f;
}
