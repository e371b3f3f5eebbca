// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter_ui.h"

#include "app/pictures.h"
#include "core/applet29.h"

#include <QHeaderView>
#include <QValidator>

namespace {

using tk::Align;

// QRgb is laid out as alpha, red, green, blue; the leading FF makes each colour opaque.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb LightGrey = 0xFFF0F0F0;
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Black = 0xFF000000;

// Repeated here because the panel structs are bases of FInterUi and cannot see its constants
// unqualified.
constexpr QSize DesignSize = FInterUi::DesignSize;
constexpr int ColumnWidth = FInterUi::ColumnWidth;

// Turns everything typed into upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place through the reference and never refused: "a1" becomes "A1". The
    // result can be longer than the input, as "ß" becomes "SS".
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The parent owns the new panel and places it by its alignment. Callers pass 0 for a dimension
// that the alignment is to supply, such as the height of a left margin.
tk::Panel* AddPanel(tk::Panel* parent, Align align, int width, int height, QRgb color = LightGrey) {
    auto* panel = new tk::Panel(parent, color);
    panel->resize(width, height);
    parent->addAligned(panel, align);
    return panel;
}

// Hands back the same pointer with its full type, so a widget can be created, placed and stored in
// one expression.
template <class W> W* Placed(W* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A label as wide as the room to the right of it in the control column, so that captions
// set later by the applet script are never cut off.
QLabel* AddLabel(QWidget* parent, int x, int y, const QString& text = {}, int fontPixels = 12,
                 int lines = 1) {
    auto* label = new QLabel(text, parent);
    label->setFont(tk::PixelFont(fontPixels));
    // Measured after the font is set, since the height depends on it. At x = 112 the width becomes
    // 175 - 112 = 63.
    const int lineHeight = QFontMetrics(label->font()).height();
    label->setGeometry(x, y, ColumnWidth - x, lineHeight * lines);
    return label;
}

QCheckBox* AddCheckBox(QWidget* parent, int x, int y, int width, const QString& text = {}) {
    auto* box = Placed(new QCheckBox(text, parent), x, y, width, 17);
    box->setFont(tk::PixelFont(12));
    return box;
}

// All radio buttons share one x and are given the same parent, which makes them one exclusive
// group in Qt.
QRadioButton* AddRadio(QWidget* parent, int y, int width, const QString& text = {}) {
    auto* radio = Placed(new QRadioButton(text, parent), 12, y, width, 17);
    radio->setFont(tk::PixelFont(12));
    return radio;
}

QLineEdit* AddEdit(QWidget* parent, int x, int y, int width) {
    auto* edit = Placed(new QLineEdit(parent), x, y, width, 22);
    edit->setFont(tk::PixelFont(12));
    return edit;
}

QPushButton* AddButton(QWidget* parent, int x, int y, int width, const QString& text) {
    return Placed(new QPushButton(text, parent), x, y, width, 25);
}

QToolButton* AddSpeedButton(QWidget* parent, int x, int y, int width, const QPixmap& picture) {
    auto* button = Placed(new QToolButton(parent), x, y, width, 24);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(picture);
    // Without this the icon would take the style's default size instead of the picture's own.
    button->setIconSize(picture.size());
    return button;
}

void SetBaseColor(QWidget* widget, QRgb color) {
    // Works on a copy of the palette, so the widget's other colours stay; Base is the background
    // of lists, tables and edits.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(color));
    widget->setPalette(palette);
}

// One trackbar row as in P23: name and value label above the bar, the spin button at its right.
void AddTrackRow(tk::Panel* panel, int top, QLabel*& name, QLabel*& value, tk::TrackBar*& bar,
                 tk::SpinButton*& spin) {
    // The name label reaches to the column's edge and so runs under the value label, which is
    // created later and lies on top. With top = 16 both stand at y = 2, the bar covers 16 to 46,
    // and the spin button starts at x = 12 + 128 = 140.
    name = AddLabel(panel, 16, top - 14);
    value = AddLabel(panel, 112, top - 14);
    bar = Placed(new tk::TrackBar(panel), 12, top, 128, 30);
    spin = Placed(new tk::SpinButton(panel), 140, top + 2, 20, 20);
}

} // namespace

// Builds the tree from the outside in: P5 fills the window, P7 fills P5, and the top bar, bottom
// strip, control column and drawing panel share P7. The groups must be set up after the panel they
// are given as parent.
void FInterUi::setupUi(QWidget* window, QImage* bitmap) {
    // CustomizeWindowHint switches the default decorations off, so only those listed appear; there
    // is no minimise button.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(QStringLiteral("Lumetra: Quirinel"));
    window->setWindowIcon(ProgramIcon());
    window->setFont(tk::PixelFont(12));
    // Colours are set role by role so that a dark system theme does not show through.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(White));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(Black));
    palette.setColor(QPalette::Base, QColor::fromRgb(White));
    palette.setColor(QPalette::Text, QColor::fromRgb(Black));
    palette.setColor(QPalette::Button, QColor::fromRgb(LightGrey));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(Black));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(DesignSize);

    P5 = Placed(new tk::Panel(window, White), 0, 0, DesignSize.width(), DesignSize.height());
    P5->setFont(tk::PixelFont(11));
    P7 = AddPanel(P5, Align::Client, DesignSize.width(), DesignSize.height(), White);
    TopBarUi::setupUi(P7);
    P11 = AddPanel(P7, Align::Bottom, DesignSize.width(), 2, White);
    // 661 is what the design height leaves beside the bars: 690 - 27 - 2.
    P17 = AddPanel(P7, Align::Right, ColumnWidth, 661);
    DrawingPanelUi::setupUi(P7, bitmap);
    Timer1 = new tk::Timer(window);

    // The control column, from the top.
    TrackbarPanelsUi::setupUi(P17);
    EditPanelUi::setupUi(P17);
    ButtonPanelsUi::setupUi(P17);
    ChoicePanelsUi::setupUi(P17);
    TextPanelsUi::setupUi(P17);

    // Runs last, when all panels have been added.
    P5->layoutChildren();
}

// S14 stands just beyond the bar's right edge at the design size.
void TopBarUi::setupUi(tk::Panel* parent) {
    P14 = AddPanel(parent, Align::Top, DesignSize.width(), 27);
    P14->setFont(tk::PixelFont(16, true, true));
    P14->setTextColor(Navy);
    // The buttons adjoin from right to left: 976 + 25 = 1001, 952 + 24 = 976, 928 + 24 = 952.
    S14 = AddSpeedButton(P14, 1001, 2, 24, AxesPicture());
    S10 = AddSpeedButton(P14, 976, 2, 25, GridPicture(Qt::black));
    S10->hide();
    S16 = AddSpeedButton(P14, 952, 2, 24, GridPicture(QColor(0x80, 0x80, 0x00)));
    S16->hide();
    // The window finds the switches' controls by these names (core/figure_keys.cpp).
    S14->setObjectName(QStringLiteral("S14"));
    S10->setObjectName(QStringLiteral("S10"));
    S16->setObjectName(QStringLiteral("S16"));
    SpeedButton1 = AddSpeedButton(P14, 928, 2, 24, AxesPicture());
    SpeedButton1->hide();
    // Never shown; it only holds the script, one line to an item.
    ListBox1 = new QListWidget(P14);
    ListBox1->hide();
    for (const std::string& line : Applet29Script())
        ListBox1->addItem(QString::fromStdString(line));
}

void DrawingPanelUi::setupUi(tk::Panel* parent, QImage* bitmap) {
    // 826 is the design width less the control column: 1001 - 175.
    P12 = AddPanel(parent, Align::Client, 826, 661, White);

    // Value table, shown only by the script.
    P18 = AddPanel(P12, Align::Bottom, 826, 118);
    P18->hide();
    // Nine columns of 70 pixels take 630 of the 661, which leaves room for the scroll bar that
    // always shows; six rows of 16 take 96 of the 105.
    SG1 = Placed(new QTableWidget(6, 9, P18), 12, 6, 661, 105);
    SG1->setFrameShape(QFrame::NoFrame);
    SetBaseColor(SG1, LightGrey);
    SG1->horizontalHeader()->hide();
    SG1->verticalHeader()->hide();
    SG1->horizontalHeader()->setDefaultSectionSize(70);
    // Lowered so that the style's minimum does not stand above the 16-pixel rows.
    SG1->verticalHeader()->setMinimumSectionSize(1);
    SG1->verticalHeader()->setDefaultSectionSize(16);
    SG1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    L20 = AddLabel(P18, 678, 8,
                   QStringLiteral("In farbige Zellen können \nWerte eingegeben werden."), 12, 2);
    // AddLabel reckons its width from the control column, which at x = 678 gives 175 - 678, a
    // negative number; the real width is set here.
    L20->resize(150, L20->height());
    D3 = AddButton(P18, 678, 48, 121, QStringLiteral("Tabelle kopieren"));

    PaintBox1 = new tk::PaintBox(P12);
    PaintBox1->setBitmap(bitmap);
    P12->addAligned(PaintBox1, Align::Client);
}

void TrackbarPanelsUi::setupUi(tk::Panel* column) {
    P22 = AddPanel(column, Align::Top, ColumnWidth, 8);

    P23 = AddPanel(column, Align::Top, ColumnWidth, 48);
    AddTrackRow(P23, 16, L2, L7, TB1, s13);
    P24 = AddPanel(column, Align::Top, ColumnWidth, 48);
    AddTrackRow(P24, 16, L3, L8, TB2, s15);
    P21 = AddPanel(column, Align::Top, ColumnWidth, 48);
    AddTrackRow(P21, 16, L9, L10, TB3, Rx3);
    // Four rows at the 48-pixel pitch of the single-row panels; the last bar ends at 160 + 30 =
    // 190, inside the 201.
    P20 = AddPanel(column, Align::Top, ColumnWidth, 201);
    AddTrackRow(P20, 16, L11, L12, TB4, Rx4);
    AddTrackRow(P20, 64, L14, L15, TB6, Rx5);
    AddTrackRow(P20, 112, L17, L18, TB7, Rx6);
    AddTrackRow(P20, 160, tb8x, tb8y, TB8, Rx8);
}

void EditPanelUi::setupUi(tk::Panel* column) {
    // At 41 pixels only the first row shows whole. Showing all four needs at least 77 + 22 = 99,
    // which the script can set through setHeight.
    P25 = AddPanel(column, Align::Top, ColumnWidth, 41);
    L4 = AddLabel(P25, 12, 8);
    E1 = AddEdit(P25, 48, 5, 116);
    // The edit is the validator's parent and deletes it.
    E1->setValidator(new UpperCaseValidator(E1));
    L5 = AddLabel(P25, 12, 32);
    E2 = AddEdit(P25, 64, 29, 100);
    L19 = AddLabel(P25, 12, 56, QStringLiteral("."));
    E3 = AddEdit(P25, 64, 53, 100);
    L13 = AddLabel(P25, 12, 80, QStringLiteral("."));
    E4 = AddEdit(P25, 122, 77, 42);
}

void ButtonPanelsUi::setupUi(tk::Panel* column) {
    P15 = AddPanel(column, Align::Top, ColumnWidth, 26);
    CB7 = AddCheckBox(P15, 16, 6, 153, QStringLiteral("Tabelle anzeigen"));

    P27 = AddPanel(column, Align::Top, ColumnWidth, 31);
    D1 = AddButton(P27, 34, 3, 105, QStringLiteral("Darstellung"));

    P28 = AddPanel(column, Align::Top, ColumnWidth, 80);
    // Their ranges and values come from the applet session.
    Rx1 = Placed(new tk::SpinEdit(P28, 0, 0, 0), 24, 8, 40, 19);
    rx2 = Placed(new tk::SpinEdit(P28, 0, 0, 0), 104, 8, 40, 19);
    for (tk::SpinEdit* edit : {Rx1, rx2}) SetBaseColor(edit, LightGrey);
    // One label serves both spin edits; the blanks put each word near its field.
    L6 = AddLabel(P28, 8, 32, QStringLiteral("Verzögerung    Schrittweite"), 11);
    D2 = AddButton(P28, 34, 50, 105, QStringLiteral("Simulation"));
}

void ChoicePanelsUi::setupUi(tk::Panel* column) {
    // The buttons stand 16 pixels apart, and 39 pixels hold little more than the first two; the
    // last, r7, ends at 104 + 17 = 121.
    P13 = AddPanel(column, Align::Top, ColumnWidth, 39);
    r1 = AddRadio(P13, 8, 150);
    R2 = AddRadio(P13, 24, 150);
    R3 = AddRadio(P13, 40, 150);
    R4 = AddRadio(P13, 56, 150);
    R5 = AddRadio(P13, 72, 150);
    R6 = AddRadio(P13, 88, 150);
    r7 = AddRadio(P13, 104, 130, QStringLiteral("kepler-galileisch"));

    // Three boxes fit, the third ending at 39 + 17 = 56. All six need 96 + 17 = 113.
    P19 = AddPanel(column, Align::Top, ColumnWidth, 63);
    CB1 = AddCheckBox(P19, 16, 1, 153);
    CB2 = AddCheckBox(P19, 16, 20, 153);
    CB3 = AddCheckBox(P19, 16, 39, 153);
    // These three are found by object name, like the speed buttons of the top bar; CB4 to CB6 have
    // their clicks connected directly.
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2->setObjectName(QStringLiteral("CB2"));
    CB3->setObjectName(QStringLiteral("CB3"));
    CB4 = AddCheckBox(P19, 16, 58, 161);
    CB5 = AddCheckBox(P19, 16, 77, 161);
    CB6 = AddCheckBox(P19, 16, 96, 153);
}

void TextPanelsUi::setupUi(tk::Panel* column) {
    // As tall as its heading P26 alone, so the list has no room until the panel is made higher.
    P29 = AddPanel(column, Align::Top, ColumnWidth, 20);
    P26 = AddPanel(P29, Align::Top, ColumnWidth, 20);
    P26->setCaption(QStringLiteral("Ergebnisse"));
    P32 = AddPanel(P29, Align::Left, 8, 0);
    P31 = AddPanel(P29, Align::Right, 8, 0);
    LB2 = new QListWidget(P29);
    LB2->setFrameShape(QFrame::NoFrame);
    SetBaseColor(LB2, LightGrey);
    // Holds because the style sheet below gives each item the same height; Qt then need not
    // measure them one by one.
    LB2->setUniformItemSizes(true);
    LB2->setStyleSheet(QStringLiteral("QListWidget::item { height: 14px; }"));
    P29->addAligned(LB2, Align::Client);

    // Takes what the top-aligned panels leave of the column, so it shrinks as they grow.
    P30 = AddPanel(column, Align::Client, ColumnWidth, 0, White);
    P16 = AddPanel(P30, Align::Top, ColumnWidth, 24);
    P16->setFont(tk::PixelFont(12));
    P16->setTextColor(Navy);
    P16->setCaption(QStringLiteral("Beschreibung"));
    // This panel and the next are empty margins that keep the text off the edges.
    P10 = AddPanel(P30, Align::Left, 7, 0);
    P30Right = AddPanel(P30, Align::Right, 8, 0);
    M2 = new QPlainTextEdit(P30);
    M2->setReadOnly(true);
    M2->setFrameShape(QFrame::NoFrame);
    SetBaseColor(M2, LightGrey);
    M2->setFont(tk::PixelFont(11));
    // Tab passes the description by, but a click still allows selecting and copying.
    M2->setFocusPolicy(Qt::ClickFocus);
    // Goes with the hidden horizontal scroll bar: long lines wrap at the width, so nothing lies
    // out of reach to the right.
    M2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    M2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    P30->addAligned(M2, Align::Client);
}
