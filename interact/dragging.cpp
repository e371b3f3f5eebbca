/*
 * Mouse-button and position members of TFInter that ignore their arguments.
 */
#include "shell/finter.h"

void TFInter::PB1MD(Qt::MouseButton, int, int) {}
void TFInter::PB1MM(int, int) {}
void TFInter::PB1MU(Qt::MouseButton, int, int) {}
