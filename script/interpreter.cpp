/*
 * Leaves the TFInter object and the arguments unchanged in every call.
 */
#include "shell/finter.h"

void TFInter::listeerstellen() {}
void TFInter::Neuwert() {}
// A null QString, for which isEmpty() is true as well.
QString TFInter::ReadScriptLine() { return {}; }
int TFInter::ReadScriptNumber() { return 0; }
void TFInter::applyPanelFlags(const QString&) {}
void TFInter::runCommand(const QString&) {}
void TFInter::trackbarSetup(tk::TrackBar*, int&, QLabel*, QLabel*, bool) {}
