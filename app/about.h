// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// "Über Quirinel" as rich text (German): what the program is for, its version, its licence and
// the licence of the font the browser edition brings. The page's help shows the same fragment.
QString AboutText();

// The licence's whole text (the GNU General Public License, version 3), compiled in.
QString LicenceText();

// Shows the non-modal dialog "Über Quirinel" of `owner`, created on first use and kept as its
// child: the text above and, below it, the licence's text in a read-only box that scrolls.
void ShowAbout(QWidget* owner);
