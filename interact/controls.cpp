/*
 * Gives members of TFInter empty bodies, so calling them changes nothing: storeTrackbar leaves the
 * int it is handed as it was, and stepTrackbar touches neither of its controls.
 */
#include "shell/finter.h"

void TFInter::TB1C() {}
void TFInter::S13C() {}
void TFInter::CB1Click() {}
void TFInter::ksclick() {}
void TFInter::TB2C() {}
void TFInter::TB3C() {}
void TFInter::TB4C() {}
void TFInter::TB6C() {}
void TFInter::TB7C() {}
void TFInter::TB8C() {}
void TFInter::S15C() {}
void TFInter::S17C() {}
void TFInter::S22C() {}
void TFInter::S24C() {}
void TFInter::S26C() {}
void TFInter::Rx8BC() {}
void TFInter::B1C() {}
void TFInter::CB7Click() {}
void TFInter::S4C() {}
void TFInter::miC() {}
void TFInter::storeTrackbar(tk::TrackBar*, int&) {}
void TFInter::stepTrackbar(tk::TrackBar*, tk::SpinButton*) {}
