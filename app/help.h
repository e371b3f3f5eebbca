// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// Help context of this applet's page, set by the applet script.
inline constexpr int AppletHelpContext = 309;

// The help page (HTML, German) for a help context; any context other than the applet's gives
// the general page of the window.
QString HelpText(int context);

// Shows the help page of `context` in the non-modal help dialog of `owner`, created on first
// use and kept as its child.
void ShowHelp(QWidget* owner, int context);
