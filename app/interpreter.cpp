#include "app/finter.h"
#include "core/numbers.h"
#include "core/script.h"

#include <QScopeGuard>
#include <QTableWidgetItem>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// Largest height or width a script may give a control, in pixels; keeps every widget inside
// the 16-bit coordinate range of the window systems.
constexpr int MaxScriptExtent = 32767;

// Largest magnitude of a trackbar bound or tick frequency a script may set. The style steps
// from tick to tick in int arithmetic and never ends on a range that reaches the top of int.
constexpr int MaxTrackValue = 1'000'000'000;

int TrackNumber(int value) {
    return std::clamp(value, -MaxTrackValue, MaxTrackValue);
}

// Most tick marks a trackbar may carry; the style draws them one by one on every repaint.
constexpr std::int64_t MaxTicks = 1000;

// The script's tick frequency, raised where the bar's range would otherwise hold more than
// MaxTicks marks; 0 (the style picks the step) is kept for ranges of up to MaxTicks.
int TickFrequency(int frequency, const QSlider* bar) {
    const std::int64_t range = std::int64_t{bar->maximum()} - bar->minimum();
    if (range <= MaxTicks) return frequency;
    return static_cast<int>(std::max<std::int64_t>(frequency, (range + MaxTicks - 1) / MaxTicks));
}

int ClampExtent(std::int64_t pixels) {
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 0, MaxScriptExtent));
}

// A new height for an aligned panel; its parent lays its children out again at once.
void SetHeight(QWidget* widget, std::int64_t pixels) {
    widget->resize(widget->width(), ClampExtent(pixels));
    if (auto* parent = qobject_cast<tk::Panel*>(widget->parentWidget())) parent->layoutChildren();
}

void SetLeftAndWidth(QWidget* widget, int left, int width) {
    widget->setGeometry(left, widget->y(), width, widget->height());
}

void SetCellText(QTableWidget* table, int row, int column, const QString& text) {
    if (row >= table->rowCount() || column >= table->columnCount()) return;
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

QString TFInter::ReadScriptLine() {
    return QString::fromStdString(::ReadScriptLine(State));
}

int TFInter::ReadScriptNumber() {
    std::string line;
    const int number = ::ReadScriptNumber(State, line);
    currentLine_ = QString::fromStdString(line);
    return number;
}

void TFInter::listeerstellen() {
    TitleList.clear();
    for (const std::string& title : ReadTitleList(State))
        TitleList.append(QString::fromStdString(title));
    TitleIndex = 0;
}

// A script without the section head of AppletId counts as an empty section: every panel of
// the flag string is hidden, no command runs and the description stays empty.
void TFInter::Neuwert() {
    State.Configuring = true;
    const auto finish = [this] {
        const auto clearConfiguring = qScopeGuard([this] { State.Configuring = false; });
        Darstellung();
    };
    try {
        ui_.D1->setText(QStringLiteral("Darstellung"));
        State.SimRunning = false;
        ui_.Timer1->setInterval(0);
        ui_.D2->setText(QStringLiteral("Simulation"));

        const auto byWidth =
            static_cast<double>(static_cast<long double>(ui_.PaintBox1->width()) / 400.0L);
        const auto byHeight =
            static_cast<double>(static_cast<long double>(ui_.PaintBox1->height()) / 400.0L);
        State.ViewScale = byHeight < byWidth ? byHeight : byWidth;
        const int m = ToPixels(200, State.ViewScale);

        ui_.P14->setCaption(TitleList.value(TitleIndex));

        State.PointCount = 0;
        State.Points.fill({});
        State.Centre = {m, m};
        State.A() = {ToPixels(65, State.ViewScale), m};
        State.B() = {m, ToPixels(80, State.ViewScale)};
        State.F1() = {ToPixels(130, State.ViewScale), m};
        State.PointCount = 3;

        const std::string appletText = std::to_string(State.AppletId);
        State.CursorIndex = SectionStart(State.ScriptLines, State.AppletId);
        currentLine_ = ReadScriptLine();

        if (State.ConfiguredApplet != appletText) {
            applyPanelFlags(currentLine_);
            State.ConfiguredApplet = appletText;
            ui_.SG1->setRowCount(6);

            do runCommand(ReadScriptLine());
            while (currentLine_ != u"[");

            ui_.M2->clear();
            for (const std::string& line : ReadScriptBlock(State))
                ui_.M2->appendPlainText(QString::fromStdString(line));
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Positions count from 1; a panel is shown only when its character is "1", so a short string
// hides the panels beyond its end.
void TFInter::applyPanelFlags(const QString& flags) {
    const std::pair<tk::Panel*, int> panels[] = {
        {ui_.P23, 2}, {ui_.P24, 3}, {ui_.P21, 9},  {ui_.P20, 10}, {ui_.P28, 6},  {ui_.P29, 7},
        {ui_.P27, 5}, {ui_.P25, 4}, {ui_.P13, 12}, {ui_.P15, 13}, {ui_.P19, 11},
    };
    for (const auto& [panel, position] : panels)
        panel->setVisible(position <= flags.size() && flags[position - 1] == u'1');
}

void TFInter::trackbarSetup(tk::TrackBar* bar, int& value, QLabel* valueLabel, QLabel* nameLabel,
                            bool degreeLabel) {
    bar->setMinimum(0);
    bar->setMaximum(TrackNumber(ReadScriptNumber()));
    bar->setMinimum(TrackNumber(ReadScriptNumber()));
    bar->setFrequency(TickFrequency(TrackNumber(ReadScriptNumber()), bar));
    value = ReadScriptNumber();
    bar->setValue(value);
    valueLabel->setText(QString::number(value) + (degreeLabel ? QStringLiteral("°") : QString()));
    nameLabel->setText(ReadScriptLine());
}

// One pass of the command loop: `line` becomes the current line and is compared with every
// command in turn. A number argument replaces the current line, so the later comparisons of
// the same pass see the argument's text.
void TFInter::runCommand(const QString& line) {
    currentLine_ = line;
    using Action = void (*)(TFInter&);
    struct Command {
        QStringView name;
        Action run;
    };
    static const Command commands[] = {
        {u"#H", [](TFInter& w) { w.HelpContext = w.ReadScriptNumber(); }},
        {u"#1",
         [](TFInter& w) { w.trackbarSetup(w.ui_.TB1, w.State.Tb1Value, w.ui_.L7, w.ui_.L2); }},
        {u"#2",
         [](TFInter& w) { w.trackbarSetup(w.ui_.TB2, w.State.Tb2Value, w.ui_.L8, w.ui_.L3); }},
        {u"#3",
         [](TFInter& w) { w.trackbarSetup(w.ui_.TB3, w.State.Tb3Value, w.ui_.L10, w.ui_.L9); }},
        {u"#4",
         [](TFInter& w) {
             const int rows = w.ReadScriptNumber();
             SetHeight(w.ui_.P20, std::int64_t{48} * rows);
             w.ui_.TB6->setVisible(rows > 1);
             w.trackbarSetup(w.ui_.TB4, w.State.Tb4Value, w.ui_.L12, w.ui_.L11);
         }},
        {u"#RX",
         [](TFInter& w) {
             SetHeight(w.ui_.P13, w.ReadScriptNumber());
             for (QRadioButton* r : {w.ui_.r1, w.ui_.R2, w.ui_.R3, w.ui_.R4, w.ui_.R5})
                 r->setText(w.ReadScriptLine());
         }},
        {u"#R6", [](TFInter& w) { w.ui_.R6->setText(w.ReadScriptLine()); }},
        {u"#13",
         [](TFInter& w) {
             SetLeftAndWidth(w.ui_.E1, 48, 116);
             SetLeftAndWidth(w.ui_.E2, 64, 100);
             SetLeftAndWidth(w.ui_.E3, 64, 100);
             SetHeight(w.ui_.P25, w.ReadScriptNumber());
             w.ui_.L4->setText(w.ReadScriptLine());
             w.ui_.E1->setText(w.ReadScriptLine());
             w.ui_.L5->setText(w.ReadScriptLine());
             w.ui_.E2->setText(w.ReadScriptLine());
             w.ui_.L19->setText(w.ReadScriptLine());
             w.ui_.E3->setText(w.ReadScriptLine());
         }},
        {u"#14",
         [](TFInter& w) {
             w.ui_.L13->setText(w.ReadScriptLine());
             w.ui_.E4->setText(w.ReadScriptLine());
         }},
        {u"#10",
         [](TFInter& w) { w.trackbarSetup(w.ui_.TB6, w.State.Tb6Value, w.ui_.L15, w.ui_.L14); }},
        {u"#12",
         [](TFInter& w) { w.trackbarSetup(w.ui_.TB7, w.State.Tb7Value, w.ui_.L18, w.ui_.L17); }},
        {u"#15",
         [](TFInter& w) {
             w.trackbarSetup(w.ui_.TB8, w.State.Tb8Value, w.ui_.tb8y, w.ui_.tb8x, true);
         }},
        {u"#5",
         [](TFInter& w) {
             w.ui_.CB1->setText(w.ReadScriptLine());
             SetHeight(w.ui_.P19, w.ReadScriptNumber());
         }},
        {u"#12S", [](TFInter& w) { w.ui_.L18->setText(w.ReadScriptLine()); }},
        {u"#1S", [](TFInter& w) { w.ReadScriptNumber(); }},
        {u"#6", [](TFInter& w) { w.ui_.CB2->setText(w.ReadScriptLine()); }},
        {u"#7", [](TFInter& w) { w.ui_.CB3->setText(w.ReadScriptLine()); }},
        {u"#8", [](TFInter& w) { w.ui_.CB4->setText(w.ReadScriptLine()); }},
        {u"#8b", [](TFInter& w) { w.ui_.CB5->setText(w.ReadScriptLine()); }},
        {u"#8c", [](TFInter& w) { w.ui_.CB6->setText(w.ReadScriptLine()); }},
        {u"#9", [](TFInter& w) { SetHeight(w.ui_.P29, w.ReadScriptNumber()); }},
        {u"#11",
         [](TFInter& w) {
             // D1's right edge stays at 163 whatever its width.
             w.ui_.D1->setText(w.ReadScriptLine());
             const int width = ClampExtent(w.ReadScriptNumber());
             SetLeftAndWidth(w.ui_.D1, 163 - width, width);
         }},
        {u"#G",
         [](TFInter& w) {
             w.State.ShowGrid = true;
             w.State.ShowFineGrid = false;
         }},
        {u"#U",
         [](TFInter& w) {
             w.State.ShowGrid = false;
             w.State.ShowFineGrid = false;
         }},
        {u"#M", [](TFInter& w) { w.State.ShowFineGrid = true; }},
        {u"#C1", [](TFInter& w) { w.ui_.CB1->setChecked(true); }},
        {u"#C1a", [](TFInter& w) { w.ui_.CB1->setChecked(false); }},
        {u"#C2", [](TFInter& w) { w.ui_.CB2->setChecked(true); }},
        {u"#C2a", [](TFInter& w) { w.ui_.CB2->setChecked(false); }},
        {u"#C3", [](TFInter& w) { w.ui_.CB3->setChecked(true); }},
        {u"#C4a", [](TFInter& w) { w.ui_.CB4->setChecked(true); }},
        {u"#C4b", [](TFInter& w) { w.ui_.CB4->setChecked(false); }},
        {u"#C4",
         [](TFInter& w) {
             w.ui_.CB4->setChecked(true);
             w.ui_.CB5->setChecked(true);
         }},
        {u"#C5", [](TFInter& w) { w.ui_.CB5->setChecked(true); }},
        {u"#C6", [](TFInter& w) { w.ui_.CB6->setChecked(true); }},
        {u"#R1", [](TFInter& w) { w.ui_.r1->setChecked(true); }},
        {u"#R2", [](TFInter& w) { w.ui_.R2->setChecked(true); }},
        {u"#L5", [](TFInter& w) { w.ui_.L15->setText(w.ReadScriptLine()); }},
        {u"#L6", [](TFInter& w) { w.ui_.L18->setText(w.ReadScriptLine()); }},
        {u"#L4", [](TFInter& w) { w.ui_.L12->setText(w.ReadScriptLine()); }},
        {u"#L3", [](TFInter& w) { w.ui_.L10->setText(w.ReadScriptLine()); }},
        {u"#L2", [](TFInter& w) { w.ui_.L8->setText(w.ReadScriptLine()); }},
        {u"#L1", [](TFInter& w) { w.ui_.L7->setText(w.ReadScriptLine()); }},
        {u"#L21a",
         [](TFInter& w) {
             w.ui_.CB7->setChecked(false);
             w.ui_.P18->setVisible(false);
         }},
        {u"#L21b",
         [](TFInter& w) {
             w.ui_.CB7->setChecked(true);
             w.ui_.P18->setVisible(true);
         }},
        {u"#L22",
         [](TFInter& w) {
             for (int column = 0; column < 9; ++column)
                 SetCellText(w.ui_.SG1, 0, column, w.ReadScriptLine());
         }},
        {u"#R",
         [](TFInter& w) {
             SetHeight(w.ui_.P13, 90);
             for (QRadioButton* r : {w.ui_.r1, w.ui_.R2, w.ui_.R3, w.ui_.R4, w.ui_.R5})
                 r->setText(w.ReadScriptLine());
         }},
        {u"#Sa",
         [](TFInter& w) {
             w.ui_.S14->setVisible(true);
             w.State.ShowAxes = true;
         }},
        {u"#Sb",
         [](TFInter& w) {
             w.ui_.S14->setVisible(true);
             w.State.ShowAxes = false;
         }},
        {u"#D10",
         [](TFInter& w) {
             w.ui_.S10->setVisible(false);
             w.State.ShowGrid = false;
         }},
        {u"#D16",
         [](TFInter& w) {
             w.ui_.S16->setVisible(false);
             w.State.ShowFineGrid = false;
         }},
    };
    for (const Command& command : commands)
        if (currentLine_ == command.name) command.run(*this);
}
