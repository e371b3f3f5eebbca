// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/panel.h"
#include "toolkit/spinbutton.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

// The widgets of the window, one struct per panel group, with the short names of the window
// definition. The window owns them through Qt's parent chain; these structs only point at them.

// The frame: client area, the strip at the bottom, the control column and the timer.
struct FrameUi {
    tk::Panel* P5 = nullptr;
    tk::Panel* P7 = nullptr;
    tk::Panel* P11 = nullptr;
    tk::Panel* P17 = nullptr; // control column
    tk::Timer* Timer1 = nullptr;
};

// The top bar with the applet title, its speed buttons and the script it keeps hidden.
struct TopBarUi {
    tk::Panel* P14 = nullptr;
    QToolButton* S14 = nullptr;
    QToolButton* S10 = nullptr;
    QToolButton* S16 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QListWidget* ListBox1 = nullptr; // the applet script

    void setupUi(tk::Panel* parent);
};

// The drawing panel: the paint box and, below it, the value table shown only by the script.
struct DrawingPanelUi {
    tk::Panel* P12 = nullptr;
    tk::Panel* P18 = nullptr;
    QTableWidget* SG1 = nullptr;
    QLabel* L20 = nullptr;
    QPushButton* D3 = nullptr;
    tk::PaintBox* PaintBox1 = nullptr;

    void setupUi(tk::Panel* parent, QImage* bitmap);
};

// The trackbar panels of the control column: a spacer, P23, P24, P21 with one row each and
// P20 with four.
struct TrackbarPanelsUi {
    tk::Panel* P22 = nullptr;
    tk::Panel* P23 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* L7 = nullptr;
    tk::TrackBar* TB1 = nullptr;
    tk::SpinButton* s13 = nullptr;
    tk::Panel* P24 = nullptr;
    QLabel* L3 = nullptr;
    QLabel* L8 = nullptr;
    tk::TrackBar* TB2 = nullptr;
    tk::SpinButton* s15 = nullptr;
    tk::Panel* P21 = nullptr;
    QLabel* L9 = nullptr;
    QLabel* L10 = nullptr;
    tk::TrackBar* TB3 = nullptr;
    tk::SpinButton* Rx3 = nullptr;
    tk::Panel* P20 = nullptr;
    QLabel* L11 = nullptr;
    QLabel* L12 = nullptr;
    tk::TrackBar* TB4 = nullptr;
    tk::SpinButton* Rx4 = nullptr;
    QLabel* L14 = nullptr;
    QLabel* L15 = nullptr;
    tk::TrackBar* TB6 = nullptr;
    tk::SpinButton* Rx5 = nullptr;
    QLabel* L17 = nullptr;
    QLabel* L18 = nullptr;
    tk::TrackBar* TB7 = nullptr;
    tk::SpinButton* Rx6 = nullptr;
    QLabel* tb8x = nullptr;
    QLabel* tb8y = nullptr;
    tk::TrackBar* TB8 = nullptr;
    tk::SpinButton* Rx8 = nullptr;

    void setupUi(tk::Panel* column);
};

// The edit panel P25: four labelled edits.
struct EditPanelUi {
    tk::Panel* P25 = nullptr;
    QLabel* L4 = nullptr;
    QLineEdit* E1 = nullptr;
    QLabel* L5 = nullptr;
    QLineEdit* E2 = nullptr;
    QLabel* L19 = nullptr;
    QLineEdit* E3 = nullptr;
    QLabel* L13 = nullptr;
    QLineEdit* E4 = nullptr;

    void setupUi(tk::Panel* column);
};

// The button panels: the table switch P15, the drawing button P27 and the simulation panel P28.
struct ButtonPanelsUi {
    tk::Panel* P15 = nullptr;
    QCheckBox* CB7 = nullptr;
    tk::Panel* P27 = nullptr;
    QPushButton* D1 = nullptr;
    tk::Panel* P28 = nullptr;
    tk::SpinEdit* Rx1 = nullptr; // delay
    tk::SpinEdit* rx2 = nullptr; // step
    QLabel* L6 = nullptr;
    QPushButton* D2 = nullptr;

    void setupUi(tk::Panel* column);
};

// The radio buttons of P13 and the check boxes of P19.
struct ChoicePanelsUi {
    tk::Panel* P13 = nullptr;
    QRadioButton* r1 = nullptr;
    QRadioButton* R2 = nullptr;
    QRadioButton* R3 = nullptr;
    QRadioButton* R4 = nullptr;
    QRadioButton* R5 = nullptr;
    QRadioButton* R6 = nullptr;
    QRadioButton* r7 = nullptr;
    tk::Panel* P19 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QCheckBox* CB4 = nullptr;
    QCheckBox* CB5 = nullptr;
    QCheckBox* CB6 = nullptr;

    void setupUi(tk::Panel* column);
};

// The foot of the control column: the results list P29 and the description P30.
struct TextPanelsUi {
    tk::Panel* P29 = nullptr;
    tk::Panel* P26 = nullptr;
    QListWidget* LB2 = nullptr;
    tk::Panel* P32 = nullptr;
    tk::Panel* P31 = nullptr;
    tk::Panel* P30 = nullptr;
    tk::Panel* P16 = nullptr;
    tk::Panel* P10 = nullptr;
    tk::Panel* P30Right = nullptr; // the unnamed 8-pixel right margin of the description
    QPlainTextEdit* M2 = nullptr;

    void setupUi(tk::Panel* column);
};

// All widgets of the window under their own names.
struct FInterUi : FrameUi,
                  TopBarUi,
                  DrawingPanelUi,
                  TrackbarPanelsUi,
                  EditPanelUi,
                  ButtonPanelsUi,
                  ChoicePanelsUi,
                  TextPanelsUi {
    // Client area of the window in its normal (not maximised) state.
    static constexpr QSize DesignSize{1001, 690};
    static constexpr int ColumnWidth = 175;

    // Sets the window up and creates its widgets in the order of the window definition;
    // PaintBox1 shows `bitmap`.
    void setupUi(QWidget* window, QImage* bitmap);
};
