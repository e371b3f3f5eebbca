#pragma once

#include "core/state.h"
#include "drawing/drawcontext.h"
#include "player/canvas.h"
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
#include <QStringList>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

// The applet window. Its controls keep the short names of the window definition; the
// handlers are named after their control and event.
class TFInter : public QWidget {
    Q_OBJECT
public:
    explicit TFInter(QWidget* parent = nullptr);
    ~TFInter() override;

    AppletState State;
    QImage Offscreen;
    QStringList TitleList; // sorted, without duplicates
    int TitleIndex = 0;
    int HelpContext = 101;

    // Set-up and rendering.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void listeerstellen();
    void Neuwert();
    QString ReadScriptLine();
    int ReadScriptNumber();
    void Darstellung();
    void Darstellungx(tk::Canvas& canvas);
    int renderCount() const { return renderCount_; }

    // Mouse on the paint box, square-independent paint-box pixels.
    void PB1MD(Qt::MouseButton button, int x, int y);
    void PB1MM(int x, int y);
    void PB1MU(Qt::MouseButton button, int x, int y);

    // Controls and simulation.
    void TB1C();
    void S13C();
    void CB1Click();
    void ksclick();
    void S2C();
    void Rx1C();
    void Rx2C();
    void Timer1Timer();

    // Handlers of the controls this applet keeps hidden.
    void TB2C();
    void TB3C();
    void TB4C();
    void TB6C();
    void TB7C();
    void TB8C();
    void S15C();
    void S17C();
    void S22C();
    void S24C();
    void S26C();
    void Rx8BC();
    void r1Click() {}
    void E1Change() {}
    void B1C();
    void CB7Click();
    void S4C();
    void miC();

    void showHelp();

    // Window definition.
    tk::Panel* P5;
    tk::Panel* P7;
    tk::Panel* P14; // top bar with the applet title
    QToolButton* S14;
    QToolButton* S10;
    QToolButton* S16;
    QToolButton* SpeedButton1;
    QListWidget* ListBox1; // the applet script
    tk::Panel* P11;
    tk::Panel* P17; // control column
    tk::Panel* P12; // drawing panel
    tk::Panel* P18;
    QTableWidget* SG1;
    QLabel* L20;
    QPushButton* D3;
    tk::PaintBox* PaintBox1;
    tk::Timer* Timer1;

    tk::Panel* P22;
    tk::Panel* P23;
    QLabel* L2;
    QLabel* L7;
    tk::TrackBar* TB1;
    tk::SpinButton* s13;
    tk::Panel* P24;
    QLabel* L3;
    QLabel* L8;
    tk::TrackBar* TB2;
    tk::SpinButton* s15;
    tk::Panel* P21;
    QLabel* L9;
    QLabel* L10;
    tk::TrackBar* TB3;
    tk::SpinButton* Rx3;
    tk::Panel* P20;
    QLabel* L11;
    QLabel* L12;
    tk::TrackBar* TB4;
    tk::SpinButton* Rx4;
    QLabel* L14;
    QLabel* L15;
    tk::TrackBar* TB6;
    tk::SpinButton* Rx5;
    QLabel* L17;
    QLabel* L18;
    tk::TrackBar* TB7;
    tk::SpinButton* Rx6;
    QLabel* tb8x;
    QLabel* tb8y;
    tk::TrackBar* TB8;
    tk::SpinButton* Rx8;
    tk::Panel* P25;
    QLabel* L4;
    QLineEdit* E1;
    QLabel* L5;
    QLineEdit* E2;
    QLabel* L19;
    QLineEdit* E3;
    QLabel* L13;
    QLineEdit* E4;
    tk::Panel* P15;
    QCheckBox* CB7;
    tk::Panel* P27;
    QPushButton* D1;
    tk::Panel* P28;
    tk::SpinEdit* Rx1;
    tk::SpinEdit* rx2;
    QLabel* L6;
    QPushButton* D2;
    tk::Panel* P13;
    QRadioButton* r1;
    QRadioButton* R2;
    QRadioButton* R3;
    QRadioButton* R4;
    QRadioButton* R5;
    QRadioButton* R6;
    QRadioButton* r7;
    tk::Panel* P19;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB4;
    QCheckBox* CB5;
    QCheckBox* CB6;
    tk::Panel* P29;
    tk::Panel* P26;
    QListWidget* LB2;
    tk::Panel* P32;
    tk::Panel* P31;
    tk::Panel* P30;
    tk::Panel* P16;
    tk::Panel* P10;
    tk::Panel* P30Right; // the unnamed 8-pixel right margin of the description
    QPlainTextEdit* M2;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void applyPanelFlags(const QString& flags);
    void runCommand(const QString& line);
    void trackbarSetup(tk::TrackBar* bar, int& value, QLabel* valueLabel, QLabel* nameLabel,
                       bool degreeLabel = false);
    void storeTrackbar(tk::TrackBar* bar, int& value);
    void stepTrackbar(tk::TrackBar* bar, tk::SpinButton* button);
    void onP12Resized();
    void placeClientArea();
    void keepDesignSize();

    QString currentLine_; // the interpreter's current line
    QSize lastP12Size_;
    int renderCount_ = 0;
    bool shownOnce_ = false;
};
