// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter_script.h"

#include <QTableWidgetItem>

// Carries out the applet script's operations on the window's widgets. Each call names a control by
// an enum value; the private `widget` overloads turn it into a pointer from FInterUi, and the
// calling method acts on that pointer. The ui, the script state and the help context are held by
// reference, so they must outlive this object, and the ui must be set up before the first call
// because its pointers start out null. Trackbar positions are the one setting kept twice, in the
// widget and in AppletState.
FInterScriptTarget::FInterScriptTarget(FInterUi& ui, AppletState& script, int& helpContext)
    : ui_(ui), state_(script), helpContext_(helpContext) {}

void FInterScriptTarget::setHelpContext(int context) {
    helpContext_ = context;
}

void FInterScriptTarget::setTrackbarRange(Trackbar bar, int maximum, int minimum) {
    // The minimum goes to 0 before the new maximum is set, so the maximum is not measured against
    // the old minimum: going from 50..100 to 10..20, the 20 meets 0 and not 50.
    tk::TrackBar* trackbar = widget(bar);
    trackbar->setMinimum(0);
    trackbar->setMaximum(maximum);
    trackbar->setMinimum(minimum);
}

std::int64_t FInterScriptTarget::trackbarSpan(Trackbar bar) const {
    const tk::TrackBar* trackbar = widget(bar);
    // Widened before the subtraction: from -2000000000 to 2000000000 the span is 4000000000, more
    // than a 32-bit int holds.
    return std::int64_t{trackbar->maximum()} - trackbar->minimum();
}

void FInterScriptTarget::setTrackbarFrequency(Trackbar bar, int ticks) {
    widget(bar)->setFrequency(ticks);
}

void FInterScriptTarget::setTrackbarPosition(Trackbar bar, int position) {
    // Stored before the widget moves, so that a storeTrackbar handler run by the change finds the
    // value already equal and draws nothing. The number stored is the one asked for, not read back
    // from the bar.
    storedValue(bar) = position;
    widget(bar)->setValue(position);
}

void FInterScriptTarget::setTrackbarShown(Trackbar bar, bool shown) {
    widget(bar)->setVisible(shown);
}

// Labels, edits and buttons have no common setText, so the real type is found by casting; the
// button branch also takes check boxes and radio buttons. Setting an edit emits textChanged, as
// typing does.
void FInterScriptTarget::setCaption(Caption control, const QString& text) {
    QWidget* target = widget(control);
    if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
}

void FInterScriptTarget::setLeftAndWidth(Caption control, int left, int width) {
    QWidget* target = widget(control);
    target->setGeometry(left, target->y(), width, target->height());
}

// An aligned panel's parent lays its children out again at once.
void FInterScriptTarget::setHeight(Panel panel, int pixels) {
    tk::Panel* target = widget(panel);
    target->resize(target->width(), pixels);
    // The cast gives null for a parent that is no tk::Panel, and then nothing is laid out.
    if (auto* parent = qobject_cast<tk::Panel*>(target->parentWidget())) parent->layoutChildren();
}

void FInterScriptTarget::setShown(Panel panel, bool shown) {
    widget(panel)->setVisible(shown);
}

void FInterScriptTarget::setShown(Button button, bool shown) {
    widget(button)->setVisible(shown);
}

// Qt emits `clicked` only for the user's click, so handlers bound to that signal do not run for a
// change made here.
void FInterScriptTarget::setChecked(Check control, bool checked) {
    widget(control)->setChecked(checked);
}

// Rows cut off lose their items, and added rows start without any.
void FInterScriptTarget::setTableRows(int rows) {
    ui_.SG1->setRowCount(rows);
}

// Headings are ordinary cells of row 0, because the table's own headers are hidden. The rows must
// therefore be set first.
void FInterScriptTarget::setTableHeading(int column, const QString& text) {
    QTableWidget* table = ui_.SG1;
    // With nine columns, column 8 is the last one written; column 9 is ignored.
    if (table->rowCount() < 1 || column >= table->columnCount()) return;
    // A cell has no item until one is set; from then on the table owns it and later headings reuse
    // it.
    if (QTableWidgetItem* item = table->item(0, column))
        item->setText(text);
    else
        table->setItem(0, column, new QTableWidgetItem(text));
}

void FInterScriptTarget::setDescription(const QStringList& lines) {
    // Cleared first, so the lines replace the old description; an empty list leaves it blank.
    ui_.M2->clear();
    for (const QString& line : lines) ui_.M2->appendPlainText(line);
}

tk::TrackBar* FInterScriptTarget::widget(Trackbar bar) const {
    switch (bar) {
    case Trackbar::TB1: return ui_.TB1;
    case Trackbar::TB2: return ui_.TB2;
    case Trackbar::TB3: return ui_.TB3;
    case Trackbar::TB4: return ui_.TB4;
    case Trackbar::TB6: return ui_.TB6;
    case Trackbar::TB7: return ui_.TB7;
    case Trackbar::TB8: return ui_.TB8;
    }
    // Callers use the result unchecked, so a new enumerator needs a case here and in storedValue.
    return nullptr;
}

int& FInterScriptTarget::storedValue(Trackbar bar) const {
    switch (bar) {
    case Trackbar::TB1: return state_.Tb1Value;
    case Trackbar::TB2: return state_.Tb2Value;
    case Trackbar::TB3: return state_.Tb3Value;
    case Trackbar::TB4: return state_.Tb4Value;
    case Trackbar::TB6: return state_.Tb6Value;
    case Trackbar::TB7: return state_.Tb7Value;
    case Trackbar::TB8: return state_.Tb8Value;
    }
    // A reference cannot be null, so a bar without a case would share the first bar's value.
    return state_.Tb1Value;
}

QWidget* FInterScriptTarget::widget(Caption control) const {
    switch (control) {
    case Caption::L2: return ui_.L2;
    case Caption::L3: return ui_.L3;
    case Caption::L4: return ui_.L4;
    case Caption::L5: return ui_.L5;
    case Caption::L7: return ui_.L7;
    case Caption::L8: return ui_.L8;
    case Caption::L9: return ui_.L9;
    case Caption::L10: return ui_.L10;
    case Caption::L11: return ui_.L11;
    case Caption::L12: return ui_.L12;
    case Caption::L13: return ui_.L13;
    case Caption::L14: return ui_.L14;
    case Caption::L15: return ui_.L15;
    case Caption::L17: return ui_.L17;
    case Caption::L18: return ui_.L18;
    case Caption::L19: return ui_.L19;
    case Caption::tb8x: return ui_.tb8x;
    case Caption::tb8y: return ui_.tb8y;
    case Caption::E1: return ui_.E1;
    case Caption::E2: return ui_.E2;
    case Caption::E3: return ui_.E3;
    case Caption::E4: return ui_.E4;
    case Caption::CB1: return ui_.CB1;
    case Caption::CB2: return ui_.CB2;
    case Caption::CB3: return ui_.CB3;
    case Caption::CB4: return ui_.CB4;
    case Caption::CB5: return ui_.CB5;
    case Caption::CB6: return ui_.CB6;
    case Caption::r1: return ui_.r1;
    case Caption::R2: return ui_.R2;
    case Caption::R3: return ui_.R3;
    case Caption::R4: return ui_.R4;
    case Caption::R5: return ui_.R5;
    case Caption::R6: return ui_.R6;
    case Caption::D1: return ui_.D1;
    }
    return nullptr;
}

tk::Panel* FInterScriptTarget::widget(Panel panel) const {
    switch (panel) {
    case Panel::P23: return ui_.P23;
    case Panel::P24: return ui_.P24;
    case Panel::P21: return ui_.P21;
    case Panel::P20: return ui_.P20;
    case Panel::P25: return ui_.P25;
    case Panel::P15: return ui_.P15;
    case Panel::P27: return ui_.P27;
    case Panel::P28: return ui_.P28;
    case Panel::P13: return ui_.P13;
    case Panel::P19: return ui_.P19;
    case Panel::P29: return ui_.P29;
    case Panel::P18: return ui_.P18;
    }
    return nullptr;
}

QToolButton* FInterScriptTarget::widget(Button button) const {
    switch (button) {
    case Button::S10: return ui_.S10;
    case Button::S14: return ui_.S14;
    case Button::S16: return ui_.S16;
    }
    return nullptr;
}

// CB7 can be checked by the script but has no Caption case, so its text stays as set up.
QAbstractButton* FInterScriptTarget::widget(Check control) const {
    switch (control) {
    case Check::CB1: return ui_.CB1;
    case Check::CB2: return ui_.CB2;
    case Check::CB3: return ui_.CB3;
    case Check::CB4: return ui_.CB4;
    case Check::CB5: return ui_.CB5;
    case Check::CB6: return ui_.CB6;
    case Check::CB7: return ui_.CB7;
    case Check::r1: return ui_.r1;
    case Check::R2: return ui_.R2;
    }
    return nullptr;
}
