/*
 * Members of TFInter with empty bodies; calling them changes nothing.
 */
#include "shell/finter.h"

void TFInter::S2C() {}
void TFInter::Rx1C() {}
void TFInter::Rx2C() {}
void TFInter::Timer1Timer() {}
