// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile input on the real window: a reproducible storm of mouse, keyboard, control, timer,
// resize, copy and export events, keys on the drawing area among them (arrows, Tab, Escape,
// undo, redo and reset), with the figure and every read-out checked after each event.
// The environment variables QUIRINEL_STORM_SEED and QUIRINEL_STORM_EVENTS replace the seed and
// the number of events (100,000).
#include "app/export_file.h"
#include "app/finter.h"
#include "core/drag.h"
#include "core/figure.h"
#include "core/geometry.h"
#include "core/numbers.h"
#include "core/sim.h"
#include "tests/support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// Width and height the control column and the title bar take from the client area P5.
constexpr QSize ChromeSize(175, 29);

// Limits of a coordinate that a handler computes, and of a rounded drawing position.
constexpr std::int64_t CoordinateLimit = 100000;
constexpr std::int64_t DrawingLimit = 1000000000;

// How far outside the paint box the storm's mouse goes, in pixels.
constexpr int FarOutside = 1000000;

// Long enough for another repeat of the spin button and many ticks, in milliseconds.
constexpr int SpinButtonRepeatWait = tk::SpinButton::RepeatDelayMs;

// A panel above this many pixels is slow to get a new bitmap for (7680 x 4320 takes up to a
// second here), so the storm keeps such a panel for a few events only.
constexpr std::int64_t LargeArea = 2000000;

// The offscreen platform reports every raise() of the help window that F1 brings up; those
// notices are dropped, all other messages are passed on.
QtMessageHandler PreviousHandler = nullptr;
void QuietPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (PreviousHandler) PreviousHandler(type, context, text);
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// Reproducible across standard libraries: the engine is fully specified, the mapping is ours.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // Uniform integer in lo..hi.
    int between(std::int64_t lo, std::int64_t hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(engine_() % span));
    }
    bool chance(int percent) { return between(0, 99) < percent; }
    // Log-uniform extent in 0..max, so that tiny and huge panels both come up often.
    int extent(int max) {
        const double u = static_cast<double>(engine_() >> 11) / 9007199254740992.0;
        return std::clamp(static_cast<int>(std::exp(u * std::log(max + 1.0))) - 1, 0, max);
    }

private:
    std::mt19937_64 engine_;
};

// The drawing panel takes the client area less the control column and the title bar; P12
// itself cannot be resized, since its parent lays it out again at once.
void SetPanelSize(TFInter& w, QSize panel) {
    w.ui().P5->resize(panel + ChromeSize);
}

std::string Text(QPoint p) {
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

std::string Text(QSize s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

bool HasNanOrInf(const QString& text) {
    return text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

// What must hold after every event: the handles within the handlers' limits, every derived
// point (directrix handle, F2, P, O) a saturated drawing position, the bitmap as large as the
// panel, no read-out of the picture showing nan or inf, and the controls in step with the
// state. Empty when all holds.
std::string FigureFault(TFInter& w) {
    const AppletState& s = w.state();
    const auto within = [](Point p, std::int64_t limit) {
        return std::llabs(p.x) <= limit && std::llabs(p.y) <= limit;
    };
    if (!within(s.Centre, CoordinateLimit)) return "Centre out of range";
    for (int i = 1; i <= PointTableSize; ++i) {
        const bool derived = i >= PointHandle && i <= PointO;
        if (!within(s.Points[i], derived ? DrawingLimit : CoordinateLimit))
            return "Points[" + std::to_string(i) + "] = (" + std::to_string(s.Points[i].x) + ", " +
                   std::to_string(s.Points[i].y) + ")";
    }
    if (!std::isfinite(s.ViewScale) || s.ViewScale < 0) return "ViewScale not a scale";
    const QSize area(std::max(w.ui().P12->width(), 1), std::max(w.ui().P12->height(), 1));
    if (w.offscreen().size() != area) return "bitmap not the panel's size";

    // P as the scene places it.
    const int m = ToPixels(200, s.ViewScale);
    const ConicOffsets o = OffsetsOf(s, m);
    const RealPoint p =
        AnomalyPoint(KindOf(o.ax, o.fx), std::abs(o.ax), std::abs(o.by), s.Tb1Value, m);
    for (const std::string& line : ReadoutTexts(QuantitiesOf(s, m, p)))
        if (HasNanOrInf(QString::fromStdString(line))) return "read-out \"" + line + "\"";
    if (HasNanOrInf(w.ui().L7->text())) return "L7 \"" + w.ui().L7->text().toStdString() + "\"";

    // The controls and the state agree.
    if (s.Configuring) return "still configuring";
    const std::vector<int> handles = KeyboardHandles(s);
    if (w.selectedHandle() != 0 &&
        std::find(handles.begin(), handles.end(), w.selectedHandle()) == handles.end())
        return "selected handle " + std::to_string(w.selectedHandle()) + " not shown";
    if (s.Tb1Value != w.ui().TB1->value()) return "Tb1Value differs from TB1";
    if (w.ui().L7->text() != QString::number(s.Tb1Value) + QStringLiteral("°")) return "L7 stale";
    if (s.SimStep != w.ui().rx2->value()) return "SimStep differs from rx2";
    const int interval = s.SimRunning ? w.ui().Rx1->value() : 0;
    if (w.ui().Timer1->interval() != interval || w.ui().Timer1->isTicking() != s.SimRunning)
        return "timer does not match SimRunning";
    if (w.ui().D2->text() !=
        (s.SimRunning ? QStringLiteral("Stopp") : QStringLiteral("Simulation")))
        return "D2 caption does not match SimRunning";
    return {};
}

// A dragged to the coordinate limit used to step past it on the next point-mode tick.
TEST(StormRegression, TickKeepsADraggedToTheLimitWithinIt) {
    struct Case {
        int ax;
        bool forward;
        int expectedAx;
        bool expectedForward;
    };
    const Case cases[] = {
        {100000, true, 100000, false},
        {100000, false, 99980, false},
        {-100000, false, -100000, true},
        {99990, true, 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << (c.forward ? " forward" : " back"));
        AppletState s;
        s.ViewScale = static_cast<double>(661.0L / 400.0L);
        s.OffsetX = 50;
        s.A() = {c.ax, 331};
        s.B() = {331, 132};
        s.F1() = {215, 331};
        s.SimStep = 20;
        s.SimForward = c.forward;
        PointModeStep(s, 826);
        EXPECT_EQ(s.A(), (Point{c.expectedAx, 331}));
        EXPECT_EQ(s.SimForward, c.expectedForward);
        EXPECT_GE(s.B().y, -100000 + 331);
    }
}

class Storm : public ShownWindow {
protected:
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), QPointF(w->ui().PaintBox1->mapToGlobal(p)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(w->ui().PaintBox1, &e);
    }
};

// Panels of no or one pixel: the scale is 0 or tiny, and set-up, drags, ticks and the
// controls still render a figure of valid points.
TEST_F(Storm, TinyPanelsSetUpAndRender) {
    const QSize sizes[] = {{0, 0}, {1, 1}, {0, 661}, {826, 0}, {1, 4320}, {7680, 1}, {2, 2}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(Text(size));
        const int before = w->renderCount();
        SetPanelSize(*w, size);
        ASSERT_EQ(w->ui().P12->size(), size);
        EXPECT_GT(w->renderCount(), before); // Neuwert drew
        EXPECT_EQ(w->state().ViewScale, std::min(size.width(), size.height()) / 400.0);
        EXPECT_EQ(FigureFault(*w), "");

        // Drag whatever lies on top at A far out and back, with a tick in each mode.
        const QPoint a(w->state().A().x + w->state().OffsetX, w->state().A().y);
        mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(w->state().Dragging);
        for (const QPoint to :
             {QPoint(FarOutside, -FarOutside), QPoint(-FarOutside, FarOutside), a}) {
            const int renders = w->renderCount();
            mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(w->renderCount(), renders + 1);
            EXPECT_EQ(FigureFault(*w), "");
        }
        mouse(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
        for (const bool anomaly : {false, true}) {
            if (w->ui().CB2->isChecked() != anomaly) w->ui().CB2->click();
            w->ui().rx2->setValue(20);
            w->Timer1Timer();
            EXPECT_EQ(FigureFault(*w), "");
        }
        w->ui().CB1->click();
        w->ui().S14->click();
        EXPECT_EQ(FigureFault(*w), "");
        w->ui().CB1->click();
        w->ui().S14->click();
    }
}

// Closing the window in the middle of everything: the simulation ticking, a handle held by
// the mouse, the spin button held down and the help open. Nothing may call back into the
// window once it is gone.
TEST_F(Storm, ClosingWhileEverythingRuns) {
    w->ui().Rx1->setValue(1);
    w->ui().D2->click();
    ASSERT_TRUE(w->state().SimRunning);
    QTest::mousePress(w->ui().s13, Qt::LeftButton, {}, QPoint(w->ui().s13->width() / 2, 2));
    const QPoint a(w->state().A().x + w->state().OffsetX, w->state().A().y);
    mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(w->state().Dragging);
    w->showHelp();
    const int before = w->renderCount();
    const int anomaly = w->ui().TB1->value(); // the press itself stepped once
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->renderCount() > before + 20 && w->ui().TB1->value() > anomaly; }, 5000));
    mouse(QEvent::MouseMove, a + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);

    const QPointer<TFInter> window = w.get();
    w->close();
    w.reset();
    // Neither the window nor its help dialog is left.
    EXPECT_TRUE(window.isNull());
    for (const QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<const TFInter*>(top) || top->objectName() == "HelpDialog");
    QTest::qWait(SpinButtonRepeatWait);
}

// Drives the window with random events; each event is drawn from the seed alone, except the
// ticks of the real timer, which depend on the clock during the rare waits, maximisations and
// activations before a copy.
class EventStorm {
public:
    enum Kind {
        Press,
        Move,
        Release,
        TrackBar,
        Spin,
        CheckBox,
        Axes,
        Start,
        Tick,
        Delay,
        Step,
        Key,
        HandleKey,
        Wait,
        Maximise,
        Resize,
        Copy,
        Export,
        KindCount
    };
    static constexpr const char* Names[KindCount] = {
        "press", "move", "release", "trackbar", "spin", "check box", "axes",   "start", "tick",
        "delay", "step", "key",     "area key", "wait", "maximise",  "resize", "copy",  "export"};

    // Exports go into `folder`, which must be empty.
    EventStorm(TFInter& w, std::uint64_t seed, QString folder)
        : w_(w), rnd_(seed), folder_(std::move(folder)) {}

    // Weights per mille; a move takes what is left.
    Kind next() {
        static constexpr std::array<int, KindCount> weights = {
            120, 0, 100, 50, 50, 60, 20, 20, 150, 20, 10, 30, 80, 3, 1, 5, 2, 2};
        // A large panel is kept for a few events only, then shrinks.
        if (largeEventsLeft_ > 0 && --largeEventsLeft_ == 0) return Resize;
        int roll = rnd_.between(0, 999);
        for (int k = 0; k < KindCount; ++k) {
            if (roll < weights[static_cast<std::size_t>(k)]) return static_cast<Kind>(k);
            roll -= weights[static_cast<std::size_t>(k)];
        }
        return Move;
    }

    // Sends one event of the kind; returns what it did.
    std::string fire(Kind kind) {
        ++done[kind];
        std::string what = Names[kind];
        switch (kind) {
        case Press: return what + press();
        case Move: {
            const QPoint p = position();
            mouse(QEvent::MouseMove, p, Qt::NoButton);
            return what + " to " + Text(p);
        }
        case Release: {
            const Qt::MouseButton b = button();
            held_ &= ~Qt::MouseButtons(b);
            const QPoint p = position();
            mouse(QEvent::MouseButtonRelease, p, b);
            return what + " " + std::to_string(b) + " at " + Text(p);
        }
        case TrackBar: {
            const int v = rnd_.chance(5)    ? (rnd_.chance(50) ? INT_MIN : INT_MAX)
                          : rnd_.chance(30) ? rnd_.between(-100000, 100000)
                                            : rnd_.between(-10, 370);
            w_.ui().TB1->setValue(v);
            return what + " " + std::to_string(v);
        }
        case Spin: {
            // A click in the upper or lower half of s13.
            const bool up = rnd_.chance(50);
            const QPoint p(w_.ui().s13->width() / 2,
                           up ? w_.ui().s13->height() / 4 : w_.ui().s13->height() * 3 / 4);
            QTest::mouseClick(w_.ui().s13, Qt::LeftButton, {}, p);
            return what + (up ? " up" : " down");
        }
        case CheckBox: {
            QCheckBox* const boxes[] = {w_.ui().CB1, w_.ui().CB2, w_.ui().CB3};
            const int i = rnd_.between(0, 2);
            boxes[i]->click();
            return what + " CB" + std::to_string(i + 1);
        }
        case Axes: w_.ui().S14->click(); return what;
        case Start: w_.ui().D2->click(); return what;
        case Tick: {
            if (rnd_.chance(10)) w_.ui().CB2->click();
            w_.ui().rx2->setValue(rnd_.chance(10) ? rnd_.between(-1000, 1000)
                                                  : rnd_.between(0, 20));
            w_.Timer1Timer();
            return what + (w_.ui().CB2->isChecked() ? " anomaly" : " point") + " step " +
                   std::to_string(w_.state().SimStep);
        }
        case Delay: {
            const int v = rnd_.between(-5, 60);
            w_.ui().Rx1->setValue(v);
            return what + " " + std::to_string(v);
        }
        case Step: w_.ui().rx2->setValue(rnd_.between(-5, 30)); return what;
        case Key: return what + key();
        case HandleKey: return what + handleKey();
        case Wait: QTest::qWait(2); return what;
        case Maximise:
            if (w_.isMaximized())
                w_.showNormal();
            else
                w_.showMaximized();
            QApplication::processEvents();
            return what;
        case Resize: return what + resize();
        case Copy: return what + copy();
        case Export: return what + exportPicture();
        case KindCount: break;
        }
        return what;
    }

    std::array<std::uint64_t, KindCount> done{};
    std::string fault; // what a copy or an export did wrong; empty while all went well
    std::uint64_t resizes = 0, largePanels = 0, emptyPanels = 0;
    std::int64_t largestArea = 0;

private:
    Qt::MouseButton button() {
        static constexpr Qt::MouseButton buttons[] = {
            Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
        return buttons[rnd_.between(0, 4)];
    }

    // A position on or beside a handle, anywhere inside the paint box, or up to 1e6 pixels
    // outside it.
    QPoint position() {
        const int width = w_.ui().PaintBox1->width(), height = w_.ui().PaintBox1->height();
        const auto clamp = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, -FarOutside, FarOutside));
        };
        switch (rnd_.between(0, 2)) {
        case 0: {
            const int i = rnd_.between(0, std::max(w_.state().PointCount, 0));
            const Point h = i == 0 ? w_.state().Centre : w_.state().Points[i];
            return {clamp(std::int64_t{h.x} + w_.state().OffsetX + rnd_.between(-5, 5)),
                    clamp(std::int64_t{h.y} + rnd_.between(-5, 5))};
        }
        case 1:
            return {rnd_.between(0, std::max(width - 1, 0)),
                    rnd_.between(0, std::max(height - 1, 0))};
        default:
            return {rnd_.between(-FarOutside, std::int64_t{width} + FarOutside),
                    rnd_.between(-FarOutside, std::int64_t{height} + FarOutside)};
        }
    }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton b) {
        QMouseEvent e(type, QPointF(p), QPointF(w_.ui().PaintBox1->mapToGlobal(p)), b, held_,
                      Qt::NoModifier);
        QApplication::sendEvent(w_.ui().PaintBox1, &e);
    }

    // Any button, with the ones still held; one in ten is the second press of a double click.
    std::string press() {
        const Qt::MouseButton b = button();
        const QPoint p = position();
        held_ |= b;
        const bool twice = rnd_.chance(10);
        mouse(twice ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, p, b);
        return std::string(twice ? " double " : " ") + std::to_string(b) + " at " + Text(p) +
               " held " + std::to_string(held_.toInt());
    }

    // Arrow, page and end keys or the wheel on the trackbar and the spin edits, or F1.
    std::string key() {
        QWidget* const targets[] = {w_.ui().TB1, w_.ui().Rx1, w_.ui().rx2, &w_};
        const int t = rnd_.between(0, 3);
        QWidget* target = targets[t];
        if (t == 3) {
            QTest::keyClick(target, Qt::Key_F1);
            return " F1";
        }
        if (rnd_.chance(20)) {
            const int delta = rnd_.between(-3, 3) * 120;
            const QPointF at(target->width() / 2.0, target->height() / 2.0);
            QWheelEvent e(at, target->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &e);
            return " wheel " + std::to_string(delta) + " on " + std::to_string(t);
        }
        static constexpr Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                           Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                           Qt::Key_Home, Qt::Key_End};
        const Qt::Key k = keys[rnd_.between(0, 7)];
        QTest::keyClick(target, k);
        return " " + std::to_string(k) + " on " + std::to_string(t);
    }

    // Arrows and Shift+arrows, Tab and Shift+Tab, Escape, undo, redo and reset, typed to the
    // window's focus widget; now and then the drawing area is first tabbed into. The shortcuts
    // act only in the active window, so the window is made active for them (the help may be).
    std::string handleKey() {
        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static constexpr Qt::KeyboardModifiers None = Qt::NoModifier, Shift = Qt::ShiftModifier,
                                               Ctrl = Qt::ControlModifier;
        static const Press presses[] = {
            {Qt::Key_Left, None, "Left"},
            {Qt::Key_Right, None, "Right"},
            {Qt::Key_Up, None, "Up"},
            {Qt::Key_Down, None, "Down"},
            {Qt::Key_Left, Shift, "Shift+Left"},
            {Qt::Key_Right, Shift, "Shift+Right"},
            {Qt::Key_Up, Shift, "Shift+Up"},
            {Qt::Key_Down, Shift, "Shift+Down"},
            {Qt::Key_Tab, None, "Tab"},
            {Qt::Key_Tab, Shift, "Shift+Tab"},
            {Qt::Key_Escape, None, "Escape"},
            {Qt::Key_Z, Ctrl, "Ctrl+Z"},
            {Qt::Key_Z, Ctrl | Shift, "Ctrl+Shift+Z"},
            {Qt::Key_Y, Ctrl, "Ctrl+Y"},
            {Qt::Key_R, Ctrl, "Ctrl+R"},
        };
        QWidget* box = w_.ui().PaintBox1;
        std::string into;
        if (rnd_.chance(10)) {
            const bool back = rnd_.chance(50);
            box->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            into = back ? " into the area backwards," : " into the area,";
        }
        const Press& p = presses[rnd_.between(0, std::size(presses) - 1)];
        if ((p.modifiers & Qt::ControlModifier) && QApplication::activeWindow() != &w_) {
            w_.activateWindow();
            if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &w_; }, 1000))
                fault = "the window does not become active";
        }
        QWidget* target = w_.focusWidget() ? w_.focusWidget() : box;
        QTest::keyClick(target, p.key, p.modifiers);
        return into + " " + p.name + (target == box ? " on the area" : " elsewhere") +
               ", selected " + std::to_string(w_.selectedHandle());
    }

    // Log-uniform sizes from 0 x 0 up to 7680 x 4320, that largest one now and then.
    std::string resize() {
        const bool shrink = shrinkNext_;
        shrinkNext_ = false;
        QSize size(rnd_.extent(7680), rnd_.extent(4320));
        if (rnd_.chance(2)) size = QSize(7680, 4320);
        const auto areaOf = [](QSize z) { return std::int64_t{z.width()} * z.height(); };
        while (shrink && areaOf(size) > LargeArea) size /= 2;
        const std::int64_t area = areaOf(size);
        if (area > LargeArea) {
            largeEventsLeft_ = rnd_.between(2, 6);
            shrinkNext_ = true;
            ++largePanels;
        }
        SetPanelSize(w_, size);
        largestArea = std::max(largestArea, area);
        if (area == 0) ++emptyPanels;
        ++resizes;
        return " " + Text(size);
    }

    // Ctrl+C on the window, made active as by a click on it (the help may have the focus): the
    // clipboard gets the bitmap as shown, as PNG bytes too.
    std::string copy() {
        QGuiApplication::clipboard()->clear();
        // The help is a child window, which counts as active for QTest, so wait for Qt's own
        // active window.
        w_.activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &w_; }, 1000)) {
            fault = "the window does not become active";
            return {};
        }
        QTest::keyClick(&w_, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(QStringLiteral("image/png")))
            fault = "no PNG on the clipboard";
        else if (QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").size() !=
                 w_.offscreen().size())
            fault = "the copied PNG is not the bitmap's size";
        return {};
    }

    // The picture written as the dialog would write it: either the file is there and holds
    // something, or the export says why and left no file; the folder never keeps anything else.
    std::string exportPicture() {
        static constexpr const char* names[] = {"storm.png", "storm.svg", "storm.pdf"};
        const QString name = QLatin1String(names[rnd_.between(0, 2)]);
        // A PNG at 2x only of a panel of ordinary size, to keep the storm quick.
        const bool small = std::int64_t{w_.ui().P12->width()} * w_.ui().P12->height() <= 1000000;
        const double scale = small && rnd_.chance(50) ? 2.0 : 1.0;
        const QString path = QDir(folder_).filePath(name);
        for (const char* old : names) QFile::remove(QDir(folder_).filePath(QLatin1String(old)));
        QString error;
        const bool written = ExportToFile(w_.picture(), path, scale, &error);
        const QStringList left =
            QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (written && (QFileInfo(path).size() == 0 || left != QStringList{name}))
            fault = "export said done but left " + left.join(' ').toStdString();
        if (!written && (error.isEmpty() || !left.isEmpty()))
            fault = "failed export \"" + error.toStdString() + "\" left " +
                    left.join(' ').toStdString();
        return " " + name.toStdString() + " at " + std::to_string(scale) +
               (written ? "" : " failed: " + error.toStdString());
    }

    TFInter& w_;
    Random rnd_;
    QString folder_;
    Qt::MouseButtons held_;
    int largeEventsLeft_ = 0; // events still to run on a large panel
    bool shrinkNext_ = false;
};

TEST_F(Storm, RandomEventsKeepTheFigureValid) {
    const std::uint64_t seed = EnvNumber("QUIRINEL_STORM_SEED", 20240611);
    const std::uint64_t count = EnvNumber("QUIRINEL_STORM_EVENTS", 100000);
    std::printf("storm: seed %llu, %llu events\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(count));
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    EventStorm storm(*w, seed, exports.path());
    PreviousHandler = qInstallMessageHandler(QuietPlatformNotices);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(PreviousHandler); });

    std::deque<std::string> recent; // the last events, for the failure message
    const auto remember = [&recent](std::string what) {
        recent.push_back(std::move(what));
        if (recent.size() > 12) recent.pop_front();
    };
    std::uint64_t realTicks = 0;
    QObject::connect(w->ui().Timer1, &tk::Timer::tick, w.get(), [&] {
        ++realTicks;
        remember("  real tick");
    });

    std::uint64_t renders = 0;
    std::int64_t farthest = 0; // largest coordinate of a derived point
    QElapsedTimer clock, eventClock;
    clock.start();
    qint64 slowestNs = 0;
    std::string slowest;
    for (std::uint64_t n = 0; n < count; ++n) {
        const int before = w->renderCount();
        const EventStorm::Kind kind = storm.next();
        eventClock.start();
        const std::string what = std::to_string(n) + ": " + storm.fire(kind);
        if (const qint64 ns = eventClock.nsecsElapsed(); ns > slowestNs && kind != storm.Wait) {
            slowestNs = ns;
            slowest = what + " on " + Text(w->ui().P12->size());
        }
        remember(what);
        if (w->renderCount() != before) ++renders;
        for (int i = PointHandle; i <= PointO; ++i)
            farthest = std::max<std::int64_t>(
                {farthest, std::llabs(w->state().Points[i].x), std::llabs(w->state().Points[i].y)});
        std::string fault = FigureFault(*w);
        if (fault.empty()) fault = std::exchange(storm.fault, {});
        if (!fault.empty()) {
            std::string trail;
            for (const std::string& line : recent) trail += "\n  " + line;
            FAIL() << fault << " after event " << n << " (seed " << seed
                   << "), last events:" << trail;
        }
    }
    w->ui().Timer1->setInterval(0);

    std::printf("storm: %llu renderings, %llu real timer ticks in %.1f s\n",
                static_cast<unsigned long long>(renders),
                static_cast<unsigned long long>(realTicks), clock.elapsed() / 1000.0);
    std::printf("storm: %llu resizes, %llu to an empty panel, %llu large, largest %lld pixels\n",
                static_cast<unsigned long long>(storm.resizes),
                static_cast<unsigned long long>(storm.emptyPanels),
                static_cast<unsigned long long>(storm.largePanels),
                static_cast<long long>(storm.largestArea));
    std::printf("storm: farthest derived point coordinate %lld\n",
                static_cast<long long>(farthest));
    std::printf("storm: slowest event %.1f ms: %s\n", slowestNs / 1e6, slowest.c_str());
    for (int k = 0; k < EventStorm::KindCount; ++k)
        std::printf("storm:   %-9s %llu\n", EventStorm::Names[k],
                    static_cast<unsigned long long>(storm.done[static_cast<std::size_t>(k)]));
    EXPECT_GT(renders, count / 4);
}

} // namespace
