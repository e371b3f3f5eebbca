// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// What the commands of the applet script may change in the window, by the names of the
// controls they address. The window carries the operations out on its widgets; the values and
// switches the script sets reach the applet session through its settings (core/settings.h).
// The commands know nothing else of the window.
class ScriptTarget {
public:
    enum class Trackbar { TB1, TB2, TB3, TB4, TB6, TB7, TB8 };
    // Controls with a caption or text.
    // clang-format off
    enum class Caption {
        L2, L3, L4, L5, L7, L8, L9, L10, L11, L12, L13, L14, L15, L17, L18, L19, tb8x, tb8y,
        E1, E2, E3, E4, CB1, CB2, CB3, CB4, CB5, CB6, r1, R2, R3, R4, R5, R6, D1
    };
    // clang-format on
    // Panels of the control column from the top, and the value table's panel.
    enum class Panel { P23, P24, P21, P20, P25, P15, P27, P28, P13, P19, P29, P18 };
    // Check boxes and radio buttons.
    enum class Check { CB1, CB2, CB3, CB4, CB5, CB6, CB7, r1, R2 };
    enum class Button { S10, S14, S16 };

    virtual ~ScriptTarget() = default;

    virtual void setHelpContext(int context) = 0;

    // The minimum goes to 0 first, so that a maximum below the old minimum is taken; a minimum
    // above the maximum leaves an empty range at the minimum.
    virtual void setTrackbarRange(Trackbar bar, int maximum, int minimum) = 0;
    // Maximum minus minimum, as the bar holds them.
    virtual std::int64_t trackbarSpan(Trackbar bar) const = 0;
    virtual void setTrackbarFrequency(Trackbar bar, int ticks) = 0;
    // The applet's value of the bar takes `position` as it is, the bar clamps it to its range.
    virtual void setTrackbarPosition(Trackbar bar, int position) = 0;
    virtual void setTrackbarShown(Trackbar bar, bool shown) = 0;

    virtual void setCaption(Caption control, const QString& text) = 0;
    virtual void setLeftAndWidth(Caption control, int left, int width) = 0;
    // The column lays its panels out again at once.
    virtual void setHeight(Panel panel, int pixels) = 0;
    virtual void setShown(Panel panel, bool shown) = 0;
    virtual void setShown(Button button, bool shown) = 0;
    virtual void setChecked(Check control, bool checked) = 0;

    // The value table: its row count, and the cells of its first row (beyond the last column
    // nothing happens).
    virtual void setTableRows(int rows) = 0;
    virtual void setTableHeading(int column, const QString& text) = 0;
    virtual void setDescription(const QStringList& lines) = 0;
};
