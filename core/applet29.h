// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The applet script the window carries, UTF-8: a head with the applet titles, the section
// "[29" (panel flags, commands, description) and the end marker "[#]", one entry per line.
std::vector<std::string> Applet29Script();
