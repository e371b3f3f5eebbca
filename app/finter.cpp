#include "app/finter.h"

#include "app/pictures.h"
#include "core/applet29.h"
#include "drawing/picture.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb LightGrey = 0xFFF0F0F0;
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Black = 0xFF000000;

// Client area of the window in its normal (not maximised) state.
constexpr QSize DesignSize(1001, 690);
constexpr int ColumnWidth = 175;

// Time the window manager gets to report a maximised state before a size that differs from
// the design size is taken for a border drag and undone, in milliseconds.
constexpr int SnapBackDelayMs = 200;

// Turns everything typed into upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

tk::Panel* addPanel(tk::Panel* parent, tk::Align align, int width, int height,
                    QRgb color = LightGrey) {
    auto* panel = new tk::Panel(parent, color);
    panel->resize(width, height);
    parent->addAligned(panel, align);
    return panel;
}

template <class W> W* placed(W* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A label as wide as the room to the right of it in the control column, so that captions
// set later by the applet script are never cut off.
QLabel* addLabel(QWidget* parent, int x, int y, const QString& text = {}, int fontPixels = 12,
                 int lines = 1) {
    auto* label = new QLabel(text, parent);
    label->setFont(tk::pixelFont(fontPixels));
    const int lineHeight = QFontMetrics(label->font()).height();
    label->setGeometry(x, y, ColumnWidth - x, lineHeight * lines);
    return label;
}

QCheckBox* addCheckBox(QWidget* parent, int x, int y, int width, const QString& text = {}) {
    auto* box = placed(new QCheckBox(text, parent), x, y, width, 17);
    box->setFont(tk::pixelFont(12));
    return box;
}

QRadioButton* addRadio(QWidget* parent, int y, int width, const QString& text = {}) {
    auto* radio = placed(new QRadioButton(text, parent), 12, y, width, 17);
    radio->setFont(tk::pixelFont(12));
    return radio;
}

QLineEdit* addEdit(QWidget* parent, int x, int y, int width) {
    auto* edit = placed(new QLineEdit(parent), x, y, width, 22);
    edit->setFont(tk::pixelFont(12));
    return edit;
}

QPushButton* addButton(QWidget* parent, int x, int y, int width, const QString& text) {
    return placed(new QPushButton(text, parent), x, y, width, 25);
}

QToolButton* addSpeedButton(QWidget* parent, int x, int y, int width, const QPixmap& picture) {
    auto* button = placed(new QToolButton(parent), x, y, width, 24);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    return button;
}

void setBaseColor(QWidget* widget, QRgb color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(color));
    widget->setPalette(palette);
}

// One trackbar row as in P23: name and value label above the bar, the spin button at its right.
void addTrackRow(tk::Panel* panel, int top, QLabel*& name, QLabel*& value, tk::TrackBar*& bar,
                 tk::SpinButton*& spin) {
    name = addLabel(panel, 16, top - 14);
    value = addLabel(panel, 112, top - 14);
    bar = placed(new tk::TrackBar(panel), 12, top, 128, 30);
    spin = placed(new tk::SpinButton(panel), 140, top + 2, 20, 20);
}

bool isMaximised(Qt::WindowStates states) {
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

TFInter::TFInter(QWidget* parent) : QWidget(parent) {
    buildWindow();
    connectHandlers();
    FormCreate();
    // The script changes panel heights while nothing is shown yet; settle the column once.
    P5->layoutChildren();
}

TFInter::~TFInter() {
    FormDestroy();
}

void TFInter::buildWindow() {
    using tk::Align;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Lumetra: Quirinel"));
    setWindowIcon(ProgramIcon());
    setFont(tk::pixelFont(12));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(White));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(Black));
    palette.setColor(QPalette::Base, QColor::fromRgb(White));
    palette.setColor(QPalette::Text, QColor::fromRgb(Black));
    palette.setColor(QPalette::Button, QColor::fromRgb(LightGrey));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(Black));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(DesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.x() + (available.width() - DesignSize.width()) / 2,
             available.y() + (available.height() - DesignSize.height()) / 2);
    }

    P5 = placed(new tk::Panel(this, White), 0, 0, DesignSize.width(), DesignSize.height());
    P5->setFont(tk::pixelFont(11));
    P7 = addPanel(P5, Align::Client, DesignSize.width(), DesignSize.height(), White);

    // Top bar with the applet title; S14 stands just beyond its right edge at the design size.
    P14 = addPanel(P7, Align::Top, DesignSize.width(), 27);
    P14->setFont(tk::pixelFont(16, true, true));
    P14->setTextColor(Navy);
    S14 = addSpeedButton(P14, 1001, 2, 24, AxesPicture());
    S10 = addSpeedButton(P14, 976, 2, 25, GridPicture(Qt::black));
    S10->hide();
    S16 = addSpeedButton(P14, 952, 2, 24, GridPicture(QColor(0x80, 0x80, 0x00)));
    S16->hide();
    SpeedButton1 = addSpeedButton(P14, 928, 2, 24, AxesPicture());
    SpeedButton1->hide();
    ListBox1 = new QListWidget(P14);
    ListBox1->hide();
    for (const std::string& line : Applet29Script())
        ListBox1->addItem(QString::fromStdString(line));

    P11 = addPanel(P7, Align::Bottom, DesignSize.width(), 2, White);
    P17 = addPanel(P7, Align::Right, ColumnWidth, 661);
    P12 = addPanel(P7, Align::Client, 826, 661, White);

    // Value table, shown only by the script.
    P18 = addPanel(P12, Align::Bottom, 826, 118);
    P18->hide();
    SG1 = placed(new QTableWidget(6, 9, P18), 12, 6, 661, 105);
    SG1->setFrameShape(QFrame::NoFrame);
    setBaseColor(SG1, LightGrey);
    SG1->horizontalHeader()->hide();
    SG1->verticalHeader()->hide();
    SG1->horizontalHeader()->setDefaultSectionSize(70);
    SG1->verticalHeader()->setMinimumSectionSize(1);
    SG1->verticalHeader()->setDefaultSectionSize(16);
    SG1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    L20 = addLabel(P18, 678, 8,
                   QStringLiteral("In farbige Zellen können \nWerte eingegeben werden."), 12, 2);
    L20->resize(150, L20->height());
    D3 = addButton(P18, 678, 48, 121, QStringLiteral("Tabelle kopieren"));

    PaintBox1 = new tk::PaintBox(P12);
    PaintBox1->setBitmap(&Offscreen);
    P12->addAligned(PaintBox1, Align::Client);

    Timer1 = new tk::Timer(this);

    // The control column, from the top.
    P22 = addPanel(P17, Align::Top, ColumnWidth, 8);

    P23 = addPanel(P17, Align::Top, ColumnWidth, 48);
    addTrackRow(P23, 16, L2, L7, TB1, s13);
    P24 = addPanel(P17, Align::Top, ColumnWidth, 48);
    addTrackRow(P24, 16, L3, L8, TB2, s15);
    P21 = addPanel(P17, Align::Top, ColumnWidth, 48);
    addTrackRow(P21, 16, L9, L10, TB3, Rx3);
    P20 = addPanel(P17, Align::Top, ColumnWidth, 201);
    addTrackRow(P20, 16, L11, L12, TB4, Rx4);
    addTrackRow(P20, 64, L14, L15, TB6, Rx5);
    addTrackRow(P20, 112, L17, L18, TB7, Rx6);
    addTrackRow(P20, 160, tb8x, tb8y, TB8, Rx8);

    P25 = addPanel(P17, Align::Top, ColumnWidth, 41);
    L4 = addLabel(P25, 12, 8);
    E1 = addEdit(P25, 48, 5, 116);
    E1->setValidator(new UpperCaseValidator(E1));
    L5 = addLabel(P25, 12, 32);
    E2 = addEdit(P25, 64, 29, 100);
    L19 = addLabel(P25, 12, 56, QStringLiteral("."));
    E3 = addEdit(P25, 64, 53, 100);
    L13 = addLabel(P25, 12, 80, QStringLiteral("."));
    E4 = addEdit(P25, 122, 77, 42);

    P15 = addPanel(P17, Align::Top, ColumnWidth, 26);
    CB7 = addCheckBox(P15, 16, 6, 153, QStringLiteral("Tabelle anzeigen"));

    P27 = addPanel(P17, Align::Top, ColumnWidth, 31);
    D1 = addButton(P27, 34, 3, 105, QStringLiteral("Darstellung"));

    P28 = addPanel(P17, Align::Top, ColumnWidth, 80);
    Rx1 = placed(new tk::SpinEdit(P28, 1, 50, 1), 24, 8, 40, 19);
    rx2 = placed(new tk::SpinEdit(P28, 0, 20, 1), 104, 8, 40, 19);
    for (tk::SpinEdit* edit : {Rx1, rx2}) setBaseColor(edit, LightGrey);
    L6 = addLabel(P28, 8, 32, QStringLiteral("Verzögerung    Schrittweite"), 11);
    D2 = addButton(P28, 34, 50, 105, QStringLiteral("Simulation"));

    P13 = addPanel(P17, Align::Top, ColumnWidth, 39);
    r1 = addRadio(P13, 8, 150);
    R2 = addRadio(P13, 24, 150);
    R3 = addRadio(P13, 40, 150);
    R4 = addRadio(P13, 56, 150);
    R5 = addRadio(P13, 72, 150);
    R6 = addRadio(P13, 88, 150);
    r7 = addRadio(P13, 104, 130, QStringLiteral("kepler-galileisch"));

    P19 = addPanel(P17, Align::Top, ColumnWidth, 63);
    CB1 = addCheckBox(P19, 16, 1, 153);
    CB2 = addCheckBox(P19, 16, 20, 153);
    CB3 = addCheckBox(P19, 16, 39, 153);
    CB4 = addCheckBox(P19, 16, 58, 161);
    CB5 = addCheckBox(P19, 16, 77, 161);
    CB6 = addCheckBox(P19, 16, 96, 153);

    P29 = addPanel(P17, Align::Top, ColumnWidth, 20);
    P26 = addPanel(P29, Align::Top, ColumnWidth, 20);
    P26->setCaption(QStringLiteral("Ergebnisse"));
    P32 = addPanel(P29, Align::Left, 8, 0);
    P31 = addPanel(P29, Align::Right, 8, 0);
    LB2 = new QListWidget(P29);
    LB2->setFrameShape(QFrame::NoFrame);
    setBaseColor(LB2, LightGrey);
    LB2->setUniformItemSizes(true);
    LB2->setStyleSheet(QStringLiteral("QListWidget::item { height: 14px; }"));
    P29->addAligned(LB2, Align::Client);

    P30 = addPanel(P17, Align::Client, ColumnWidth, 0, White);
    P16 = addPanel(P30, Align::Top, ColumnWidth, 24);
    P16->setFont(tk::pixelFont(12));
    P16->setTextColor(Navy);
    P16->setCaption(QStringLiteral("Beschreibung"));
    P10 = addPanel(P30, Align::Left, 7, 0);
    P30Right = addPanel(P30, Align::Right, 8, 0);
    M2 = new QPlainTextEdit(P30);
    M2->setReadOnly(true);
    M2->setFrameShape(QFrame::NoFrame);
    setBaseColor(M2, LightGrey);
    M2->setFont(tk::pixelFont(11));
    M2->setFocusPolicy(Qt::ClickFocus);
    M2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    M2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    P30->addAligned(M2, Align::Client);

    P5->layoutChildren();
}

void TFInter::connectHandlers() {
    connect(TB1, &tk::TrackBar::valueChanged, this, &TFInter::TB1C);
    connect(s13, &tk::SpinButton::topClick, this, &TFInter::S13C);
    connect(s13, &tk::SpinButton::bottomClick, this, &TFInter::S13C);
    connect(Rx1, &tk::SpinEdit::valueChanged, this, &TFInter::Rx1C);
    connect(rx2, &tk::SpinEdit::valueChanged, this, &TFInter::Rx2C);
    connect(D2, &QPushButton::clicked, this, &TFInter::S2C);
    connect(CB1, &QCheckBox::clicked, this, &TFInter::CB1Click);
    for (QCheckBox* box : {CB2, CB3, CB4, CB5, CB6})
        connect(box, &QCheckBox::clicked, this, &TFInter::Darstellung);
    connect(S14, &QToolButton::clicked, this, &TFInter::ksclick);
    connect(PaintBox1, &tk::PaintBox::mouseDown, this, &TFInter::PB1MD);
    connect(PaintBox1, &tk::PaintBox::mouseMove, this, &TFInter::PB1MM);
    connect(PaintBox1, &tk::PaintBox::mouseUp, this, &TFInter::PB1MU);
    connect(P12, &tk::Panel::resized, this, &TFInter::onP12Resized);
    connect(Timer1, &tk::Timer::tick, this, &TFInter::Timer1Timer);

    // Controls of the panels this applet keeps hidden.
    connect(TB2, &tk::TrackBar::valueChanged, this, &TFInter::TB2C);
    connect(TB3, &tk::TrackBar::valueChanged, this, &TFInter::TB3C);
    connect(TB4, &tk::TrackBar::valueChanged, this, &TFInter::TB4C);
    connect(TB6, &tk::TrackBar::valueChanged, this, &TFInter::TB6C);
    connect(TB7, &tk::TrackBar::valueChanged, this, &TFInter::TB7C);
    connect(TB8, &tk::TrackBar::valueChanged, this, &TFInter::TB8C);
    const std::pair<tk::SpinButton*, void (TFInter::*)()> spins[] = {
        {s15, &TFInter::S15C}, {Rx3, &TFInter::S17C}, {Rx4, &TFInter::S22C},
        {Rx5, &TFInter::S24C}, {Rx6, &TFInter::S26C}, {Rx8, &TFInter::Rx8BC},
    };
    for (const auto& [spin, handler] : spins) {
        connect(spin, &tk::SpinButton::topClick, this, handler);
        connect(spin, &tk::SpinButton::bottomClick, this, handler);
    }
    connect(CB7, &QCheckBox::clicked, this, &TFInter::CB7Click);
    connect(S10, &QToolButton::clicked, this, &TFInter::S4C);
    connect(S16, &QToolButton::clicked, this, &TFInter::miC);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFInter::ksclick);
    connect(D1, &QPushButton::clicked, this, &TFInter::B1C);
    for (QRadioButton* radio : {r1, R2, R3, R4, R5, R6, r7})
        connect(radio, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(E1, &QLineEdit::textChanged, this, &TFInter::E1Change);
    connect(E2, &QLineEdit::textChanged, this, &TFInter::E1Change);
}

// Qt paints every widget through a double-buffered backing store, so the list box LB2 and the
// control column need no buffering switched on.
void TFInter::FormCreate() {
    Offscreen = QImage(P12->size(), QImage::Format_RGB32);
    TitleList.clear();
    State.Configuring = true;
    State.ConfiguredApplet.clear();
    State.ScriptLines.clear();
    State.ScriptLines.reserve(static_cast<std::size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i)
        State.ScriptLines.push_back(ListBox1->item(i)->text().toStdString());
    listeerstellen();
    State.SimStep = 1;
    State.AppletId = 29;
    lastP12Size_ = P12->size();
    Neuwert();
    Darstellung();
    State.Configuring = false;
}

void TFInter::FormShow() {
    Darstellung();
    State.Configuring = false;
}

void TFInter::FormDestroy() {
    TitleList.clear();
    State.ScriptLines.clear();
    Offscreen = QImage();
    State.ConfiguredApplet.clear();
}

// The bitmap keeps its memory while P12 keeps its size, so a rendering allocates nothing but
// its canvas.
void TFInter::Darstellung() {
    const QSize area(std::max(P12->width(), 1), std::max(P12->height(), 1));
    if (Offscreen.size() != area) Offscreen = QImage(area, QImage::Format_RGB32);
    {
        tk::Canvas canvas(Offscreen);
        Darstellungx(canvas);
    }
    PaintBox1->update();
    ++renderCount_;
}

void TFInter::Darstellungx(tk::Canvas& canvas) {
    DrawContext dc;
    dc.Canvas = &canvas;
    dc.FormHeight = frameGeometry().height();
    dc.AreaWidth = P12->width();
    dc.AreaHeight = P12->height();
    dc.BoxWidth = PaintBox1->width();
    dc.BoxHeight = PaintBox1->height();
    dc.Cb1Checked = CB1->isChecked();
    dc.Cb3Checked = CB3->isChecked();
    DrawPicture(dc, State);
}

// Qt reports a resize also when only the position or the stacking changed; the figure is set
// up again only for a real change of size.
void TFInter::onP12Resized() {
    if (P12->size() == lastP12Size_) return;
    lastP12Size_ = P12->size();
    Neuwert();
}

void TFInter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

void TFInter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The border cannot resize the window: outside the maximised state the content keeps the
// design size, and the window is put back to it. Fixed size hints would do the same, but
// window managers then offer no maximise button either.
void TFInter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeClientArea();
    keepDesignSize();
}

void TFInter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    placeClientArea();
    keepDesignSize();
}

void TFInter::placeClientArea() {
    const QSize area = isMaximised(windowState()) ? size() : DesignSize;
    if (P5->size() != area) P5->setGeometry(0, 0, area.width(), area.height());
    P5->layoutChildren();
}

void TFInter::keepDesignSize() {
    if (isMaximised(windowState()) || size() == DesignSize) return;
    QTimer::singleShot(SnapBackDelayMs, this, [this] {
        const Qt::WindowStates states = windowState();
        if (isMaximised(states) || (states & Qt::WindowMinimized) || size() == DesignSize) return;
        resize(DesignSize);
    });
}
