// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/script_target.h"
#include "core/state.h"

#include <QString>

#include <cstdint>

// Sets a ScriptTarget up from the applet script. The script, its line cursor and the applet
// configured last are those of the applet state; the interpreter keeps only its current line,
// the line the commands are compared with.
class ScriptInterpreter {
public:
    ScriptInterpreter(AppletState& state, ScriptTarget& target);

    QString readLine();
    // Reads a line, which becomes the current line, and gives its number.
    int readNumber();

    // Goes to the section of `appletId` and reads its panel flags. Unless the applet is the one
    // configured last, the flags then show and hide the panels, the commands run up to the
    // next line "[" and the block after it becomes the description. Gives whether it did.
    bool configure(int appletId);

private:
    using Trackbar = ScriptTarget::Trackbar;
    using Caption = ScriptTarget::Caption;
    using Panel = ScriptTarget::Panel;

    // A trackbar with its value label and its name label.
    struct TrackbarRow {
        Trackbar bar;
        Caption value;
        Caption name;
        bool degrees = false;
    };

    void applyPanelFlags(const QString& flags);
    void runCommand(const QString& line);
    void trackbarSetup(const TrackbarRow& row);
    // The control takes the next line as its text.
    void readCaption(Caption control);
    void setHeight(Panel panel, std::int64_t pixels);

    AppletState& state_;
    ScriptTarget& target_;
    QString currentLine_;
};
