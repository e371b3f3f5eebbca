#pragma once

#include <QStringList>

// The applet script the window carries: a head with the applet titles, the section "[29"
// (panel flags, commands, description) and the end marker "[#]", one entry per line.
QStringList Applet29Script();
