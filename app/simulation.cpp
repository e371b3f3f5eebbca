#include "core/sim.h"
#include "app/finter.h"

void TFInter::S2C() {
    State.SimRunning = !State.SimRunning;
    if (State.SimRunning) {
        Timer1->setInterval(Rx1->value());
        D2->setText(QStringLiteral("Stopp"));
    } else {
        Timer1->setInterval(0);
        D2->setText(QStringLiteral("Simulation"));
    }
}

void TFInter::Rx1C() {
    if (Timer1->interval() != 0) Timer1->setInterval(Rx1->value());
}

void TFInter::Rx2C() {
    State.SimStep = rx2->value();
}

void TFInter::Timer1Timer() {
    if (CB2->isChecked()) {
        // The anomaly wraps to 0, not to the minimum; a change of TB1 runs TB1C at once.
        int p = TB1->value() + State.SimStep;
        if (p > TB1->maximum()) p = 0;
        TB1->setValue(p);
    } else {
        PointModeStep(State, PaintBox1->width());
    }
    Darstellung();
}
