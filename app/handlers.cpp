#include "app/finter.h"
#include "app/help.h"

void TFInter::TB1C() {
    if (State.Configuring) return;
    const int old = State.Tb1Value;
    State.Tb1Value = TB1->value();
    if (State.Tb1Value == old) return;
    L7->setText(QString::number(State.Tb1Value) + QStringLiteral("°"));
    Darstellung();
}

void TFInter::S13C() {
    stepTrackbar(TB1, s13);
}

void TFInter::CB1Click() {
    Darstellung();
}

void TFInter::ksclick() {
    State.ShowAxes = !State.ShowAxes;
    Darstellung();
}

void TFInter::TB2C() {
    storeTrackbar(TB2, State.Tb2Value);
}
void TFInter::TB3C() {
    storeTrackbar(TB3, State.Tb3Value);
}
void TFInter::TB4C() {
    storeTrackbar(TB4, State.Tb4Value);
}
void TFInter::TB6C() {
    storeTrackbar(TB6, State.Tb6Value);
}
void TFInter::TB7C() {
    storeTrackbar(TB7, State.Tb7Value);
}
void TFInter::TB8C() {
    storeTrackbar(TB8, State.Tb8Value);
}

void TFInter::S15C() {
    stepTrackbar(TB2, s15);
}
void TFInter::S17C() {
    stepTrackbar(TB3, Rx3);
}
void TFInter::S22C() {
    stepTrackbar(TB4, Rx4);
}
void TFInter::S24C() {
    stepTrackbar(TB6, Rx5);
}
void TFInter::S26C() {
    stepTrackbar(TB7, Rx6);
}
void TFInter::Rx8BC() {
    stepTrackbar(TB8, Rx8);
}

void TFInter::B1C() {
    D1->setText(QStringLiteral("Abbruch"));
    D1->setText(QStringLiteral("Darstellung"));
}

void TFInter::CB7Click() {
    P18->setVisible(CB7->isChecked());
}

void TFInter::S4C() {
    State.ShowGrid = !State.ShowGrid;
    if (State.ShowGrid) State.ShowFineGrid = false;
    Darstellung();
}

void TFInter::miC() {
    State.ShowFineGrid = !State.ShowFineGrid;
    if (State.ShowFineGrid) State.ShowGrid = false;
    Darstellung();
}

void TFInter::showHelp() {
    ShowHelp(this, HelpContext);
}

// A hidden trackbar's value is stored and, when it changed, the picture redrawn.
void TFInter::storeTrackbar(tk::TrackBar* bar, int& value) {
    if (State.Configuring) return;
    const int old = value;
    value = bar->value();
    if (value != old) Darstellung();
}

// One step of a trackbar by the pressed part of its spin button; the trackbar clamps.
void TFInter::stepTrackbar(tk::TrackBar* bar, tk::SpinButton* button) {
    switch (button->pressedPart()) {
    case tk::SpinButton::Part::Down: bar->setValue(bar->value() - 1); break;
    case tk::SpinButton::Part::Up: bar->setValue(bar->value() + 1); break;
    case tk::SpinButton::Part::None: break;
    }
}
