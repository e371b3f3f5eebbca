// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/interpreter.h"

#include "core/script.h"

#include <QStringView>

#include <algorithm>
#include <string>
#include <utility>

namespace {

using Trackbar = ScriptTarget::Trackbar;
using Caption = ScriptTarget::Caption;
using Panel = ScriptTarget::Panel;
using Check = ScriptTarget::Check;
using Button = ScriptTarget::Button;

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

// The script's tick frequency, raised where the bar's range (`span`, maximum minus minimum)
// would otherwise hold more than MaxTicks marks; 0 (the style picks the step) is kept for
// ranges of up to MaxTicks.
int TickFrequency(int frequency, std::int64_t span) {
    if (span <= MaxTicks) return frequency;
    return static_cast<int>(std::max<std::int64_t>(frequency, (span + MaxTicks - 1) / MaxTicks));
}

int ClampExtent(std::int64_t pixels) {
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 0, MaxScriptExtent));
}

} // namespace

ScriptInterpreter::ScriptInterpreter(AppletState& state, ScriptTarget& target)
    : state_(state), target_(target) {}

QString ScriptInterpreter::readLine() {
    return QString::fromStdString(ReadScriptLine(state_));
}

int ScriptInterpreter::readNumber() {
    std::string line;
    const int number = ReadScriptNumber(state_, line);
    currentLine_ = QString::fromStdString(line);
    return number;
}

// A script without the section head of `appletId` counts as an empty section: every panel of
// the flag string is hidden, no command runs and the description stays empty.
bool ScriptInterpreter::configure(int appletId) {
    const std::string appletText = std::to_string(appletId);
    state_.CursorIndex = SectionStart(state_.ScriptLines, appletId);
    currentLine_ = readLine();
    if (state_.ConfiguredApplet == appletText) return false;

    applyPanelFlags(currentLine_);
    state_.ConfiguredApplet = appletText;
    target_.setTableRows(6);

    do runCommand(readLine());
    while (currentLine_ != u"[");

    QStringList description;
    for (const std::string& line : ReadScriptBlock(state_))
        description.append(QString::fromStdString(line));
    target_.setDescription(description);
    return true;
}

// Positions count from 1; a panel is shown only when its character is "1", so a short string
// hides the panels beyond its end.
void ScriptInterpreter::applyPanelFlags(const QString& flags) {
    const std::pair<Panel, int> panels[] = {
        {Panel::P23, 2},  {Panel::P24, 3},  {Panel::P21, 9},  {Panel::P20, 10},
        {Panel::P28, 6},  {Panel::P29, 7},  {Panel::P27, 5},  {Panel::P25, 4},
        {Panel::P13, 12}, {Panel::P15, 13}, {Panel::P19, 11},
    };
    for (const auto& [panel, position] : panels)
        target_.setShown(panel, position <= flags.size() && flags[position - 1] == u'1');
}

// Maximum, minimum, tick frequency and position, then the name. The value label shows the
// script's position even where the bar clamps it.
void ScriptInterpreter::trackbarSetup(const TrackbarRow& row) {
    const int maximum = TrackNumber(readNumber());
    const int minimum = TrackNumber(readNumber());
    target_.setTrackbarRange(row.bar, maximum, minimum);
    const int frequency = TrackNumber(readNumber());
    target_.setTrackbarFrequency(row.bar, TickFrequency(frequency, target_.trackbarSpan(row.bar)));
    const int position = readNumber();
    target_.setTrackbarPosition(row.bar, position);
    target_.setCaption(row.value,
                       QString::number(position) + (row.degrees ? QStringLiteral("°") : QString()));
    readCaption(row.name);
}

void ScriptInterpreter::readCaption(Caption control) {
    target_.setCaption(control, readLine());
}

void ScriptInterpreter::setHeight(Panel panel, std::int64_t pixels) {
    target_.setHeight(panel, ClampExtent(pixels));
}

// One pass of the command loop: `line` becomes the current line and is compared with every
// command in turn. A number argument replaces the current line, so the later comparisons of
// the same pass see the argument's text.
void ScriptInterpreter::runCommand(const QString& line) {
    currentLine_ = line;
    using Self = ScriptInterpreter;
    using Target = ScriptTarget;
    using Action = void (*)(Self&, Target&);
    struct Command {
        QStringView name;
        Action run;
    };
    static const Command commands[] = {
        {u"#H", [](Self& s, Target& t) { t.setHelpContext(s.readNumber()); }},
        {u"#1",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB1, Caption::L7, Caption::L2});
         }},
        {u"#2",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB2, Caption::L8, Caption::L3});
         }},
        {u"#3",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB3, Caption::L10, Caption::L9});
         }},
        {u"#4",
         [](Self& s, Target& t) {
             const int rows = s.readNumber();
             s.setHeight(Panel::P20, std::int64_t{48} * rows);
             t.setTrackbarShown(Trackbar::TB6, rows > 1);
             s.trackbarSetup({Trackbar::TB4, Caption::L12, Caption::L11});
         }},
        {u"#RX",
         [](Self& s, Target&) {
             s.setHeight(Panel::P13, s.readNumber());
             for (Caption r : {Caption::r1, Caption::R2, Caption::R3, Caption::R4, Caption::R5})
                 s.readCaption(r);
         }},
        {u"#R6", [](Self& s, Target&) { s.readCaption(Caption::R6); }},
        {u"#13",
         [](Self& s, Target& t) {
             t.setLeftAndWidth(Caption::E1, 48, 116);
             t.setLeftAndWidth(Caption::E2, 64, 100);
             t.setLeftAndWidth(Caption::E3, 64, 100);
             s.setHeight(Panel::P25, s.readNumber());
             for (Caption c :
                  {Caption::L4, Caption::E1, Caption::L5, Caption::E2, Caption::L19, Caption::E3})
                 s.readCaption(c);
         }},
        {u"#14",
         [](Self& s, Target&) {
             s.readCaption(Caption::L13);
             s.readCaption(Caption::E4);
         }},
        {u"#10",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB6, Caption::L15, Caption::L14});
         }},
        {u"#12",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB7, Caption::L18, Caption::L17});
         }},
        {u"#15",
         [](Self& s, Target&) {
             s.trackbarSetup({Trackbar::TB8, Caption::tb8y, Caption::tb8x, true});
         }},
        {u"#5",
         [](Self& s, Target&) {
             s.readCaption(Caption::CB1);
             s.setHeight(Panel::P19, s.readNumber());
         }},
        {u"#12S", [](Self& s, Target&) { s.readCaption(Caption::L18); }},
        {u"#1S", [](Self& s, Target&) { s.readNumber(); }},
        {u"#6", [](Self& s, Target&) { s.readCaption(Caption::CB2); }},
        {u"#7", [](Self& s, Target&) { s.readCaption(Caption::CB3); }},
        {u"#8", [](Self& s, Target&) { s.readCaption(Caption::CB4); }},
        {u"#8b", [](Self& s, Target&) { s.readCaption(Caption::CB5); }},
        {u"#8c", [](Self& s, Target&) { s.readCaption(Caption::CB6); }},
        {u"#9", [](Self& s, Target&) { s.setHeight(Panel::P29, s.readNumber()); }},
        {u"#11",
         [](Self& s, Target& t) {
             // D1's right edge stays at 163 whatever its width.
             s.readCaption(Caption::D1);
             const int width = ClampExtent(s.readNumber());
             t.setLeftAndWidth(Caption::D1, 163 - width, width);
         }},
        {u"#C1", [](Self&, Target& t) { t.setChecked(Check::CB1, true); }},
        {u"#C1a", [](Self&, Target& t) { t.setChecked(Check::CB1, false); }},
        {u"#C2", [](Self&, Target& t) { t.setChecked(Check::CB2, true); }},
        {u"#C2a", [](Self&, Target& t) { t.setChecked(Check::CB2, false); }},
        {u"#C3", [](Self&, Target& t) { t.setChecked(Check::CB3, true); }},
        {u"#C4a", [](Self&, Target& t) { t.setChecked(Check::CB4, true); }},
        {u"#C4b", [](Self&, Target& t) { t.setChecked(Check::CB4, false); }},
        {u"#C4",
         [](Self&, Target& t) {
             t.setChecked(Check::CB4, true);
             t.setChecked(Check::CB5, true);
         }},
        {u"#C5", [](Self&, Target& t) { t.setChecked(Check::CB5, true); }},
        {u"#C6", [](Self&, Target& t) { t.setChecked(Check::CB6, true); }},
        {u"#R1", [](Self&, Target& t) { t.setChecked(Check::r1, true); }},
        {u"#R2", [](Self&, Target& t) { t.setChecked(Check::R2, true); }},
        {u"#L5", [](Self& s, Target&) { s.readCaption(Caption::L15); }},
        {u"#L6", [](Self& s, Target&) { s.readCaption(Caption::L18); }},
        {u"#L4", [](Self& s, Target&) { s.readCaption(Caption::L12); }},
        {u"#L3", [](Self& s, Target&) { s.readCaption(Caption::L10); }},
        {u"#L2", [](Self& s, Target&) { s.readCaption(Caption::L8); }},
        {u"#L1", [](Self& s, Target&) { s.readCaption(Caption::L7); }},
        {u"#L21a",
         [](Self&, Target& t) {
             t.setChecked(Check::CB7, false);
             t.setShown(Panel::P18, false);
         }},
        {u"#L21b",
         [](Self&, Target& t) {
             t.setChecked(Check::CB7, true);
             t.setShown(Panel::P18, true);
         }},
        {u"#L22",
         [](Self& s, Target& t) {
             for (int column = 0; column < 9; ++column) t.setTableHeading(column, s.readLine());
         }},
        {u"#R",
         [](Self& s, Target&) {
             s.setHeight(Panel::P13, 90);
             for (Caption r : {Caption::r1, Caption::R2, Caption::R3, Caption::R4, Caption::R5})
                 s.readCaption(r);
         }},
        {u"#Sa", [](Self&, Target& t) { t.setShown(Button::S14, true); }},
        {u"#Sb", [](Self&, Target& t) { t.setShown(Button::S14, true); }},
        {u"#D10", [](Self&, Target& t) { t.setShown(Button::S10, false); }},
        {u"#D16", [](Self&, Target& t) { t.setShown(Button::S16, false); }},
    };
    for (const Command& command : commands)
        if (currentLine_ == command.name) command.run(*this, target_);
}
