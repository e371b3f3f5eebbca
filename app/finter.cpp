// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "app/task_panel.h"

#include "app/accessibility.h"
#include "app/cone_panel.h"
#include "app/pictures.h"
#include "app/placement.h"
#include "core/applet29.h"
#include "core/figure.h"
#include "core/numbers.h"
#include "core/script.h"
#include "drawing/picture.h"
#include "player/canvasplayer.h"
#include "player/export.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr QSize DesignSize = FInterUi::DesignSize;

// Time the window manager gets to report a maximised state before a size that differs from
// the design size is taken for a border drag and undone, in milliseconds.
constexpr int SnapBackDelayMs = 200;

bool IsMaximised(Qt::WindowStates states) {
    return states & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

TFInter::TFInter(QWidget* parent) : QWidget(parent) {
    InstallAccessibleInterfaces();
    ui_.setupUi(this, &Offscreen);
    clock_.start();
    // The fields' ranges come from the session; the signals are connected later.
    const AppletSettings& settings = session_.settings();
    ui_.Rx1->setRange(settings.DelayMinimum, settings.DelayMaximum);
    ui_.Rx1->setValue(session_.delay());
    ui_.rx2->setRange(settings.StepMinimum, settings.StepMaximum);
    ui_.rx2->setValue(State.SimStep);
    // Before the first rendering, which asks for the check.
    probeAction_ = new QAction(QStringLiteral("Probe"), this);
    probeAction_->setObjectName(QStringLiteral("ProbeAction"));
    probeAction_->setCheckable(true);
    addAction(probeAction_);
    cone_ = new ConePanel(session_, this);
    cone_->hide();
    connect(cone_, &ConePanel::changed, this, [this](unsigned c) { showChanges(c); });
    setUpSwitchControls();
    connectHandlers();
    setUpPictureActions();
    setUpFigureActions();
    setUpTasks();
    setUpKeyboard();
    setUpFamilyActions();
    setUpMenuBar();
    resize(designWindowSize());
    placeClientArea();
    FormCreate();
    // The script changes panel heights while nothing is shown yet; settle the column once.
    ui_.P5->layoutChildren();
    SetUpAccessibility(*this);
}

TFInter::~TFInter() {
    FormDestroy();
}

// ---- The switches ----

// Each switch's control as the table of figure keys names it: the "Anzeigen" menu's actions are
// made here, the others exist already. A check box or an action follows its checked state (a
// screen reader's toggle sets a box without a click; a box set from the session finds it as it
// is and does nothing), a tool button toggles.
void TFInter::setUpSwitchControls() {
    overlayMenu_ = new QMenu(QStringLiteral("Anzeigen"), this);
    for (const FigureKey& k : FigureKeys()) {
        if (k.kind != KeyKind::Flag || k.window.empty()) continue;
        const QString name = QString::fromUtf8(k.window.data(), qsizetype(k.window.size()));
        const Switch which = k.which;
        if (k.inMenu) {
            auto* action =
                new QAction(QString::fromUtf8(k.name.data(), qsizetype(k.name.size())), this);
            action->setObjectName(name);
            action->setCheckable(true);
            overlayMenu_->addAction(action);
        }
        if (auto* action = findChild<QAction*>(name)) {
            connect(action, &QAction::toggled, this,
                    [this, which](bool on) { showSwitch(which, on); });
            switchActions_.push_back({action, which});
            // A switch with a key of its own takes it wherever the focus is in the window.
            if (!k.keys.empty()) {
                action->setShortcut(
                    QKeySequence(QString::fromUtf8(k.keys.data(), qsizetype(k.keys.size())),
                                 QKeySequence::PortableText));
                addAction(action);
            }
        } else if (auto* box = findChild<QCheckBox*>(name)) {
            connect(box, &QCheckBox::toggled, this,
                    [this, which](bool on) { showSwitch(which, on); });
            switchBoxes_.push_back({box, which});
        } else if (auto* button = findChild<QToolButton*>(name)) {
            connect(button, &QToolButton::clicked, this, [this, which] { toggleSwitch(which); });
        }
    }
}

void TFInter::showSwitch(Switch which, bool on) {
    if (on != session_.switchOn(which)) showChanges(session_.setSwitch(which, on));
}

void TFInter::toggleSwitch(Switch which) {
    showChanges(session_.setSwitch(which, !session_.switchOn(which)));
}

void TFInter::showSwitchControls() {
    for (const auto& [action, which] : switchActions_) action->setChecked(session_.switchOn(which));
    for (const auto& [box, which] : switchBoxes_) box->setChecked(session_.switchOn(which));
}

// Qt paints every widget through a double-buffered backing store, so the list box LB2 and the
// control column need no buffering switched on.
void TFInter::FormCreate() {
    Offscreen = QImage(ui_.P12->size(), QImage::Format_RGB32);
    TitleList.clear();
    Script.Configuring = true;
    Script.ConfiguredApplet.clear();
    Script.ScriptLines.clear();
    Script.ScriptLines.reserve(static_cast<std::size_t>(ui_.ListBox1->count()));
    for (int i = 0; i < ui_.ListBox1->count(); ++i)
        Script.ScriptLines.push_back(ui_.ListBox1->item(i)->text().toStdString());
    listeerstellen();
    lastP12Size_ = ui_.P12->size();
    Neuwert();
    Darstellung();
    Script.Configuring = false;
}

void TFInter::FormShow() {
    Darstellung();
    Script.Configuring = false;
}

void TFInter::FormDestroy() {
    TitleList.clear();
    Script.ScriptLines.clear();
    Offscreen = QImage();
    Script.ConfiguredApplet.clear();
}

QString TFInter::ReadScriptLine() {
    return script_.readLine();
}

int TFInter::ReadScriptNumber() {
    return script_.readNumber();
}

void TFInter::listeerstellen() {
    TitleList.clear();
    for (const std::string& title : ReadTitleList(Script))
        TitleList.append(QString::fromStdString(title));
    TitleIndex = 0;
}

// Stops the simulation, puts the figure back to its start at the paint box's scale and, the
// first time, sets the window up from the applet's section of the script; then draws.
void TFInter::Neuwert() {
    Script.Configuring = true;
    const auto finish = [this] {
        const auto clearConfiguring = qScopeGuard([this] { Script.Configuring = false; });
        Darstellung();
    };
    try {
        ui_.D1->setText(QStringLiteral("Darstellung"));
        // Stops the simulation, ends a drag and sets the figure up as one step of the history.
        const Changes changes = session_.neuwert(currentArea());
        showControls();
        if (changes & Changed::Selection) emit handleSelected(session_.selected());
        ui_.P14->setCaption(TitleList.value(TitleIndex));

        // The widgets from the script; the values and switches from its settings.
        const int applet = session_.settings().AppletId;
        if (script_.configure(applet)) {
            session_.setUp(ReadAppletSettings(Script.ScriptLines, applet));
            showSwitchControls();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// At ratio 1 the pixel-exact canvas draws into a bitmap that keeps its memory while P12 keeps
// its size, so a rendering allocates nothing but its canvas. Above 1 the recorded picture is
// drawn at device resolution into a bitmap of device size, likewise kept, that the paint box
// shows 1:1; should that bitmap not fit into memory, the picture is drawn at ratio 1. The
// figure, the mouse and the read-outs stay in logical pixels either way.
void TFInter::Darstellung() {
    session_.setArea(currentArea());
    showChanges(session_.render());
}

void TFInter::paintPicture() {
    const DrawList& picture = session_.picture();
    const qreal ratio = ui_.PaintBox1->devicePixelRatio();
    const QSize panel = ui_.P12->size();
    bool drawn = false;
    if (ratio != 1.0 && !panel.isEmpty()) {
        const QSize device(static_cast<int>(std::lround(panel.width() * ratio)),
                           static_cast<int>(std::lround(panel.height() * ratio)));
        if (Offscreen.size() != device || Offscreen.devicePixelRatio() != ratio) {
            Offscreen = QImage(device, QImage::Format_RGB32);
            Offscreen.setDevicePixelRatio(ratio);
        }
        if (!Offscreen.isNull()) {
            RenderInto(picture, Offscreen);
            drawn = true;
        }
    }
    if (!drawn) {
        const QSize area(std::max(panel.width(), 1), std::max(panel.height(), 1));
        if (Offscreen.size() != area || Offscreen.devicePixelRatio() != 1.0)
            Offscreen = QImage(area, QImage::Format_RGB32);
        tk::Canvas canvas(Offscreen);
        PlayOnCanvas(picture, canvas);
    }
    ui_.PaintBox1->update();
    ++renderCount_;
}

// The session derives the figure once, stores what the handlers need and records the picture.
void TFInter::recordPicture() {
    session_.setArea(currentArea());
    session_.render();
}

DrawArea TFInter::currentArea() const {
    // The window's outer height without the menu bar, as before the window had one.
    return {ui_.P12->width(), ui_.P12->height(), ui_.PaintBox1->width(), ui_.PaintBox1->height(),
            frameGeometry().height() - menuBarHeight()};
}

void TFInter::showChanges(Changes changes) {
    if (changes & Changed::Picture) {
        paintPicture();
        if (!cone_->isHidden()) cone_->record();
    }
    if (changes & Changed::Selection) emit handleSelected(session_.selected());
    if (changes & Changed::Controls) {
        showControls();
        showCone();
    }
    // The shape is set only when it changes, so that plain moves stay cheap.
    if (changes & Changed::Cursor)
        ui_.PaintBox1->setCursor(session_.hovering() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (changes & Changed::Marks) ui_.PaintBox1->setKeyboardFrame(session_.marksShown());
    if (changes & Changed::Task) showTask();
    announceDescription();
}

// The controls as the session keeps them. Setting a control to the value it has emits nothing,
// and its handler finds the session unchanged.
void TFInter::showControls() {
    const int anomaly = State.Tb1Value;
    if (ui_.TB1->value() != anomaly) ui_.TB1->setValue(anomaly);
    ui_.L7->setText(QString::number(anomaly) + QStringLiteral("°"));
    if (ui_.Rx1->value() != session_.delay()) ui_.Rx1->setValue(session_.delay());
    if (ui_.rx2->value() != State.SimStep) ui_.rx2->setValue(State.SimStep);
    showSwitchControls();
    showFamilyControls();
    const bool running = State.SimRunning;
    ui_.Timer1->setInterval(running ? session_.delay() : 0);
    ui_.D2->setText(running ? QStringLiteral("Stopp") : QStringLiteral("Simulation"));
}

// The drawing area's description when the session says it is due: Qt tells the screen readers.
void TFInter::announceDescription() {
    const std::optional<std::string> text = session_.announcement(clock_.elapsed());
    if (!text) return;
    QString description = QString::fromStdString(*text);
    if (!cone_->isHidden() && !cone_->viewer().description().empty())
        description += QStringLiteral("\n") + QString::fromStdString(cone_->viewer().description());
    ui_.PaintBox1->setAccessibleDescription(description);
    emit drawingDescribed(description);
}

// A screen of another device pixel ratio needs the picture drawn anew.
void TFInter::onScreenChanged() {
    if (ui_.PaintBox1->devicePixelRatio() != Offscreen.devicePixelRatio()) Darstellung();
}

// Qt reports a resize also when only the position or the stacking changed; only a real change
// of size is a new size for the session, which keeps the learner's figure.
void TFInter::onP12Resized() {
    if (ui_.P12->size() == lastP12Size_) return;
    lastP12Size_ = ui_.P12->size();
    showChanges(session_.resize(currentArea()));
}

void TFInter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    PlaceOnScreen(this);
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &TFInter::onScreenChanged);
    FormShow();
}

void TFInter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    // Escape that no drag took leaves the full screen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        fullScreenShown()) {
        setFullScreenShown(false);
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) onScreenChanged();
#endif
    if (event->type() != QEvent::WindowStateChange) return;
    showFullScreenLayout();
    placeClientArea();
    keepDesignSize();
}

// The menu bar along the top, the client area below it. The bar spans the width the window is
// given: a window system may resize the window later than asked, and without a resize event when
// the size it reports was asked for already, so outside the maximised state the bar takes the
// client size the window is meant to have.
void TFInter::placeClientArea() {
    const int bar = menuBarHeight();
    const int wide = IsMaximised(windowState()) ? width() : std::max(width(), clientSize().width());
    if (menuBar_ && bar > 0) menuBar_->setGeometry(0, 0, wide, bar);
    const int cone = cone_->isHidden() ? 0 : ConeViewer::Width;
    const int panel = std::max(clientSize().width() - designWindowSize().width() - cone, 0);
    const QSize area =
        IsMaximised(windowState()) ? size().shrunkBy({0, bar, panel + cone, 0}) : DesignSize;
    const QRect place(QPoint(0, bar), area);
    if (ui_.P5->geometry() != place) ui_.P5->setGeometry(place);
    if (taskPanel_ && panel > 0)
        taskPanel_->setGeometry(area.width() + cone, bar, panel, area.height());
    ui_.P5->layoutChildren();
    if (cone > 0)
        cone_->setGeometry(area.width(), ui_.P12->mapTo(this, QPoint(0, 0)).y(), cone,
                           ui_.P12->height());
}

// The view of the cone shown or taken away as its switch says, the window growing by it.
void TFInter::showCone() {
    const bool on = session_.switchOn(Switch::Kegel);
    if (on == !cone_->isHidden()) return;
    if (!on && cone_->hasFocus()) ui_.PaintBox1->setFocus(Qt::OtherFocusReason);
    cone_->setVisible(on);
    if (on) cone_->record();
    // The description gains or loses the legend now, not only at the next change of the figure.
    QString description = QString::fromStdString(session_.description());
    if (on && !cone_->viewer().description().empty())
        description += QStringLiteral("\n") + QString::fromStdString(cone_->viewer().description());
    ui_.PaintBox1->setAccessibleDescription(description);
    if (!IsMaximised(windowState())) {
        const QSize before = frameGeometry().size();
        resize(clientSize());
        KeepOnScreen(this, before);
    }
    placeClientArea();
}

void TFInter::keepDesignSize() {
    if (IsMaximised(windowState()) || size() == clientSize()) return;
    QTimer::singleShot(SnapBackDelayMs, this, [this] {
        const Qt::WindowStates states = windowState();
        if (IsMaximised(states) || (states & Qt::WindowMinimized) || size() == clientSize()) return;
        resize(clientSize());
    });
}
