#pragma once

#include <QString>

// The text of the dialog "Über Quirinel", as rich text: the program's name, one German line on
// what it is for, its version and its licence.
QString AboutText();
