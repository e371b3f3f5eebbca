// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/finter.h"
#include "app/help.h"
#include "app/pictures.h"
#include "core/figure_text.h"
#include "core/numbers.h"
#include "tests/support/state_access.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The client area alone. The menu bar comes on top of it, so a whole window is 1001 wide and 690
// plus the bar's height high.
constexpr QSize DesignSize(1001, 690);

// Each call gives a fresh window owned by the test, so nothing set in one test reaches the next
// through it. The constructor alone lays the window out and draws the figure; several tests below
// rely on that and do not show it.
std::unique_ptr<TFInter> makeWindow() {
    return std::make_unique<TFInter>();
}

// ASSERT_TRUE needs a function returning void, hence no result here. A failure leaves this helper
// but not the calling test, which goes on with an unexposed window.
void showAndWait(TFInter& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

} // namespace

TEST(Window, DesignSizesAfterSetUp) {
    auto w = makeWindow();
    struct Case {
        const char* name;
        QWidget* widget;
        QRect expected;
    };
    // The visible column of this applet: P22, P23, P28, P19 from the top, P30 below them; the
    // client area P5 below the menu bar.
    const int bar = w->menuBar()->sizeHint().height();
    // Geometries are relative to the parent widget, so the rows can be checked by adding up: 826 +
    // 175 = 1001 across, 27 + 661 + 2 = 690 down, and in the column 8 + 48 + 80 + 59 + 466 = 661.
    // A change to one height must be made good in another row.
    const Case cases[] = {
        {"P5", w->ui().P5, QRect(0, bar, 1001, 690)},
        {"P14", w->ui().P14, QRect(0, 0, 1001, 27)},
        {"P11", w->ui().P11, QRect(0, 688, 1001, 2)},
        {"P17", w->ui().P17, QRect(826, 27, 175, 661)},
        {"P12", w->ui().P12, QRect(0, 27, 826, 661)},
        {"PaintBox1", w->ui().PaintBox1, QRect(0, 0, 826, 661)},
        {"S14", w->ui().S14, QRect(1001, 2, 24, 24)},
        {"P22", w->ui().P22, QRect(0, 0, 175, 8)},
        {"P23", w->ui().P23, QRect(0, 8, 175, 48)},
        {"P28", w->ui().P28, QRect(0, 56, 175, 80)},
        {"P19", w->ui().P19, QRect(0, 136, 175, 59)},
        {"P30", w->ui().P30, QRect(0, 195, 175, 466)},
        {"TB1", w->ui().TB1, QRect(12, 16, 128, 30)},
        {"s13", w->ui().s13, QRect(140, 18, 20, 20)},
        {"Rx1", w->ui().Rx1, QRect(24, 8, 40, 19)},
        {"rx2", w->ui().rx2, QRect(104, 8, 40, 19)},
        {"D2", w->ui().D2, QRect(34, 50, 105, 25)},
        {"CB1", w->ui().CB1, QRect(16, 1, 153, 17)},
        {"CB4", w->ui().CB4, QRect(16, 58, 161, 17)},
        {"P16", w->ui().P16, QRect(0, 0, 175, 24)},
        {"M2", w->ui().M2, QRect(7, 24, 160, 442)},
    };
    // The margins are left, top, right, bottom, so the bar adds to the height and leaves the width
    // at 1001.
    EXPECT_EQ(w->size(), DesignSize.grownBy({0, bar, 0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.expected);
    }
    // The value labels above TB1: their places are fixed, their sizes follow the font.
    const struct {
        const char* name;
        QWidget* widget;
        QPoint topLeft;
    } labels[] = {{"L2", w->ui().L2, {16, 2}}, {"L7", w->ui().L7, {112, 2}}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.widget->pos(), l.topLeft);
    }
    const std::pair<const char*, QWidget*> hidden[] = {
        {"P24", w->ui().P24}, {"P21", w->ui().P21}, {"P20", w->ui().P20},
        {"P25", w->ui().P25}, {"P15", w->ui().P15}, {"P27", w->ui().P27},
        {"P13", w->ui().P13}, {"P29", w->ui().P29}, {"P18", w->ui().P18},
        {"S10", w->ui().S10}, {"S16", w->ui().S16}, {"ListBox1", w->ui().ListBox1},
    };
    // isHidden() rather than !isVisible(): in a window not yet shown isVisible() is false for its
    // children anyway and would prove nothing, while isHidden() tells which ones were hidden
    // explicitly.
    for (const auto& [name, widget] : hidden) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(widget->isHidden());
    }
}

TEST(Window, WindowDefinition) {
    auto w = makeWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumetra: Quirinel"));
    const Qt::WindowFlags flags = w->windowFlags();
    // The window can be maximised but not minimised, and keeps its system menu.
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w->font().pixelSize(), 12);
    EXPECT_EQ(w->ui().P5->font().pixelSize(), 11);
    EXPECT_EQ(w->ui().P14->font().pixelSize(), 16);
    EXPECT_TRUE(w->ui().P14->font().bold() && w->ui().P14->font().italic());
    EXPECT_EQ(w->ui().P14->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    // Colours are compared as 0xAARRGGBB, so the leading FF also demands full opacity.
    EXPECT_EQ(w->ui().P17->color(), 0xFFF0F0F0);
    EXPECT_EQ(w->ui().P12->color(), 0xFFFFFFFF);
    EXPECT_EQ(w->ui().L6->text(), QStringLiteral("Verzögerung    Schrittweite"));
    EXPECT_EQ(w->ui().L6->font().pixelSize(), 11);
    EXPECT_EQ(w->ui().CB1->font().pixelSize(), 12);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
    EXPECT_EQ(w->ui().P16->caption(), QStringLiteral("Beschreibung"));
    EXPECT_EQ(w->ui().r7->text(), QStringLiteral("kepler-galileisch"));
    EXPECT_EQ(w->ui().CB7->text(), QStringLiteral("Tabelle anzeigen"));
    EXPECT_EQ(w->ui().D3->text(), QStringLiteral("Tabelle kopieren"));
    struct Spin {
        const char* name;
        tk::SpinEdit* edit;
        int minimum, maximum, value;
    };
    // After the name and the edit come minimum, maximum and start value. Rx1 starts at its lower
    // limit of 1, while rx2 starts at 1 but may go down to 0.
    for (const Spin& s : {Spin{"Rx1", w->ui().Rx1, 1, 50, 1}, Spin{"rx2", w->ui().rx2, 0, 20, 1}}) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.edit->minimum(), s.minimum);
        EXPECT_EQ(s.edit->maximum(), s.maximum);
        EXPECT_EQ(s.edit->value(), s.value);
    }
    EXPECT_EQ(w->ui().Timer1->interval(), 0);
    EXPECT_FALSE(w->ui().Timer1->isTicking());
    // With tracking on, Qt delivers mouse moves even while no button is held.
    EXPECT_TRUE(w->ui().PaintBox1->hasMouseTracking());

    // The upper-casing must hold for text set by the program too, not just for typed keys.
    w->ui().E1->setText(QStringLiteral("abc"));
    EXPECT_EQ(w->ui().E1->text(), QStringLiteral("ABC"));
}

TEST(Window, FormCreateSetsUpTheApplet) {
    auto w = makeWindow();
    // A reference to the window's own state, not a copy, so it must not outlive w.
    const AppletState& s = w->state();
    EXPECT_EQ(s.AppletId, 29);
    EXPECT_EQ(s.SimStep, 1);
    EXPECT_FALSE(w->script().Configuring);
    EXPECT_EQ(w->script().ConfiguredApplet, "29");
    // Both size checks are ASSERTs because the lines are indexed next: an EXPECT would let a short
    // list be read past its end at 2 or 11.
    ASSERT_EQ(w->script().ScriptLines.size(), static_cast<std::size_t>(w->ui().ListBox1->count()));
    ASSERT_EQ(w->script().ScriptLines.size(), 32u);
    EXPECT_EQ(w->script().ScriptLines[2], "[29");
    EXPECT_EQ(w->script().ScriptLines[11], "45\xC2\xB0"); // UTF-8 of "45°"
    EXPECT_EQ(w->titleList(), QStringList{QStringLiteral("Quirinel")});
    EXPECT_EQ(w->ui().P14->caption(), QStringLiteral("Quirinel"));
    EXPECT_EQ(w->helpContext(), AppletHelpContext);

    EXPECT_EQ(w->offscreen().format(), QImage::Format_RGB32);
    EXPECT_EQ(w->offscreen().size(), QSize(826, 661));
    // A lower bound, since set-up may render more often; tests that count renderings therefore
    // take the count first and compare against it.
    EXPECT_GE(w->renderCount(), 2);
    // The scale is the shorter side of the 826 x 661 drawing area over 400, here 1.6525. O at 200
    // then falls on 330.5, rounded to 331, and A at 65 on 107.4, rounded to 107.
    EXPECT_DOUBLE_EQ(s.ViewScale, 661.0 / 400.0);
    EXPECT_EQ(s.Centre, (Point{331, 331}));
    EXPECT_EQ(s.A(), (Point{107, 331}));
    EXPECT_EQ(s.B(), (Point{331, 139}));
    EXPECT_EQ(s.F1(), (Point{215, 331}));
    EXPECT_EQ(s.OffsetX, 50);
}

// The start of the figure text is the window's: the anomaly trackbar, the three check boxes,
// the probe, the axes and both spin edits as the window starts.
TEST(Window, StartsAsTheFigureTextsStart) {
    auto w = makeWindow();
    // The expected values are taken from StartFigure() instead of being written out, so changing a
    // default on one side alone makes this test fail.
    const FigureValues start = StartFigure();
    EXPECT_EQ(w->ui().TB1->value(), start.anomaly);
    // The slider's value is held twice, in the widget and in the state; both are checked because
    // either could be left behind.
    EXPECT_EQ(w->state().Tb1Value, start.anomaly);
    EXPECT_EQ(w->ui().CB1->isChecked(), start.switches[Switch::Leitlinie]);
    EXPECT_EQ(w->ui().CB2->isChecked(), start.switches[Switch::PunktBewegen]);
    EXPECT_EQ(w->ui().CB3->isChecked(), start.switches[Switch::Ergebnisse]);
    EXPECT_EQ(w->probeShown(), start.switches[Switch::Probe]);
    EXPECT_EQ(w->state().ShowAxes, start.switches[Switch::Achsen]);
    EXPECT_EQ(w->ui().rx2->value(), start.step);
    EXPECT_EQ(w->state().SimStep, start.step);
    EXPECT_EQ(w->ui().Rx1->value(), start.delay);
}

TEST(Window, DarstellungReusesTheBitmapAndThePaintBoxShowsIt) {
    auto w = makeWindow();
    // constBits() reads the address without detaching. bits() could copy a shared image first and
    // so return a different address.
    const uchar* bits = w->offscreen().constBits();
    const int before = w->renderCount();
    w->Darstellung();
    w->Darstellung();
    EXPECT_EQ(w->renderCount(), before + 2);
    // The same address after two renderings shows that the pixels were redrawn in place at an
    // unchanged size.
    EXPECT_EQ(w->offscreen().constBits(), bits);

    // The grab is brought to the bitmap's own format before the two images are compared pixel by
    // pixel.
    const QImage shown = w->ui().PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, w->offscreen().copy(0, 0, 826, 661));
}

TEST(Window, ShowingRendersAndKeepsTheFigure) {
    auto w = makeWindow();
    const int before = w->renderCount();
    showAndWait(*w);
    EXPECT_GT(w->renderCount(), before);
    EXPECT_FALSE(w->script().Configuring);
    EXPECT_EQ(w->ui().P12->size(), QSize(826, 661));
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
}

TEST(Window, TheValueTablePanelTakesItsRoomFromThePaintBox) {
    auto w = makeWindow();
    w->ui().P18->show();
    // The layout follows show() at once, with no event loop in between: 543 + 118 = 661, so the
    // paint box gives up exactly the height of P18, and P12 around both keeps its size.
    EXPECT_EQ(w->ui().PaintBox1->geometry(), QRect(0, 0, 826, 543));
    EXPECT_EQ(w->ui().P18->geometry(), QRect(0, 543, 826, 118));
    EXPECT_EQ(w->ui().P12->size(), QSize(826, 661));
    w->ui().P18->hide();
    EXPECT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
}

// The start figure, unchanged, is set up anew at the new scale; the anomaly and the switches stay.
TEST(Window, MaximisingAndRestoringSetTheStartFigureUpAtTheNewScale) {
    auto w = makeWindow();
    showAndWait(*w);
    // Anomaly and check box are changed first, so that a set-up at the new scale which also reset
    // the controls would be noticed. Neither counts as a change to the figure.
    w->ui().TB1->setValue(100);
    w->ui().CB1->click();

    w->setWindowState(Qt::WindowMaximized);
    // The window system may apply the new state later, so the test runs the event loop until P12
    // has changed. The sizes below are read from the window because the screen decides them.
    QTRY_VERIFY(w->ui().P12->size() != QSize(826, 661));
    // The client area below the menu bar.
    const QSize client = w->size().shrunkBy({0, w->menuBar()->height(), 0, 0});
    EXPECT_EQ(w->ui().P5->size(), client);
    // 175 is the width of the right column, and 29 is the 27 pixels of P14 plus the 2 of P11.
    EXPECT_EQ(w->ui().P12->size(), QSize(client.width() - 175, client.height() - 29));
    EXPECT_EQ(w->ui().PaintBox1->size(), w->ui().P12->size());
    EXPECT_EQ(w->ui().P17->geometry(), QRect(client.width() - 175, 27, 175, client.height() - 29));
    EXPECT_EQ(w->ui().P14->width(), client.width());

    const QSize box = w->ui().PaintBox1->size();
    const double scale = std::min(box.width(), box.height()) / 400.0;
    EXPECT_DOUBLE_EQ(w->state().ViewScale, scale);
    const int m = ToPixels(200, scale);
    EXPECT_EQ(w->state().Centre, (Point{m, m}));
    // A's distance from O grows with the scale here, unlike that of a learner's figure, which
    // stays at its pixel distance in the next test.
    EXPECT_EQ(w->state().A(), (Point{ToPixels(65, scale), m}));
    EXPECT_EQ(w->offscreen().size(), w->ui().P12->size());
    EXPECT_EQ(w->ui().TB1->value(), 100);
    EXPECT_EQ(w->state().Tb1Value, 100);
    EXPECT_TRUE(w->ui().CB1->isChecked());

    w->setWindowState(Qt::WindowNoState);
    // Going back must give the design numbers exactly: positions are worked out anew from the
    // scale, so no rounding error from the large size may remain.
    QTRY_COMPARE(w->ui().P12->size(), QSize(826, 661));
    EXPECT_DOUBLE_EQ(w->state().ViewScale, 661.0 / 400.0);
    EXPECT_EQ(w->state().A(), (Point{107, 331}));
    EXPECT_EQ(w->ui().TB1->value(), 100);
}

// A figure the learner made keeps its text, its anomaly on the slider and its switches through a
// maximise and a restore, at O of each size; a simulation under way stops at a new size (started
// only after the figure was compared, since each of its ticks moves A).
TEST(Window, MaximisingAndRestoringKeepTheLearnersFigure) {
    auto w = makeWindow();
    showAndWait(*w);
    // An empty error means the text was accepted; without that the comparisons below would be
    // about the start figure.
    ASSERT_EQ(w->takeFigureText("a=5&e=3&t=60&leitlinie=1").error, "");
    const std::string text = w->session().figureText();

    w->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(w->ui().P12->size() != QSize(826, 661));
    const int m = ToPixels(200, w->state().ViewScale);
    // One unit is 50 pixels at either size, so a = 5 puts A 250 left of O. Only O moves: at the
    // design size A is at 331 - 250 = 81.
    EXPECT_EQ(w->state().A(), (Point{m - 250, m}));
    EXPECT_EQ(w->session().figureText(), text);
    EXPECT_EQ(w->ui().TB1->value(), 60);
    EXPECT_TRUE(w->ui().CB1->isChecked());

    w->setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(w->ui().P12->size(), QSize(826, 661));
    EXPECT_EQ(w->state().A(), (Point{331 - 250, 331}));
    EXPECT_EQ(w->session().figureText(), text);
    EXPECT_EQ(w->ui().TB1->value(), 60);

    w->ui().D2->click();
    // Checked before the resize, as the later check for a stopped simulation would also pass if it
    // had never started.
    ASSERT_TRUE(w->state().SimRunning);
    w->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(w->ui().P12->size() != QSize(826, 661));
    EXPECT_FALSE(w->state().SimRunning);
    EXPECT_EQ(w->ui().D2->text(), QStringLiteral("Simulation"));
}

TEST(Window, TheBorderDoesNotResizeTheWindow) {
    auto w = makeWindow();
    showAndWait(*w);
    // Written straight into the state, past the window's own methods; 5 is far from the 107 of the
    // start figure.
    StateOf(*w).A().x = 5; // a reset would put A back
    w->resize(1400, 900);
    // The new size does hold for a moment, yet P12 must not follow it. The window returns to its
    // design size later through the event loop, hence the wait below.
    EXPECT_EQ(w->size(), QSize(1400, 900));
    EXPECT_EQ(w->ui().P12->size(), QSize(826, 661));
    QTRY_COMPARE(w->size(), w->designWindowSize());
    EXPECT_EQ(w->ui().P12->size(), QSize(826, 661));
    EXPECT_EQ(w->state().A().x, 5);
}

TEST(Window, F1OpensTheHelpOfTheApplet) {
    auto w = makeWindow();
    showAndWait(*w);
    w->ui().TB1->setFocus();
    // The key goes to the focused slider, not to the window, so this checks that F1 in a child
    // control still opens the help.
    QTest::keyClick(w->ui().TB1, Qt::Key_F1);
    auto* dialog = w->findChild<QDialog*>(QStringLiteral("HelpDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    QString text;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) text += label->text();
    for (const char* word : {"Leitlinie", "Punkt bewegen", "Ergebnisse", "Anomalie", "Verzögerung",
                             "Schrittweite", "Simulation", "Stopp", "Koordinatenachsen"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(text.contains(QString::fromUtf8(word)));
    }
    // This time the window itself gets the key. A second F1 must not leave two dialogs;
    // findChildren() searches all levels below the window.
    QTest::keyClick(w.get(), Qt::Key_F1);
    EXPECT_EQ(w->findChildren<QDialog*>().size(), 1);
}

TEST(Help, GeneralPageForTheWindowsOwnContext) {
    // 101 and 0 both lead to the general page, which must differ from the applet's own page.
    EXPECT_NE(HelpText(101), HelpText(AppletHelpContext));
    EXPECT_TRUE(HelpText(101).contains(QStringLiteral("Quirinel")));
    EXPECT_EQ(HelpText(0), HelpText(101));
}

TEST(Pictures, ButtonPicturesAreTwentyPixelsSquare) {
    const QImage axes = AxesPicture().toImage();
    // pixel() takes x before y: (6, 10) lies on the row through the middle, (10, 6) on the column.
    EXPECT_EQ(axes.size(), QSize(20, 20));
    EXPECT_EQ(axes.pixel(6, 10), 0xFF000000u) << "horizontal axis";
    EXPECT_EQ(axes.pixel(10, 6), 0xFF000000u) << "vertical axis";
    EXPECT_EQ(qAlpha(axes.pixel(1, 1)), 0) << "transparent corner";
    // No place is fixed for the blue part, so the whole picture is searched and one hit is enough.
    bool blue = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QRgb p = axes.pixel(x, y);
            // Blue must be strong, red weak and the pixel more than half opaque. 0xFF0000FF
            // passes; black fails on blue, white on its red of 255, and a faint edge pixel on its
            // alpha.
            blue = blue || (qAlpha(p) > 128 && qBlue(p) > 128 && qRed(p) < 100);
        }
    EXPECT_TRUE(blue);
    EXPECT_EQ(GridPicture(Qt::black).size(), QSize(20, 20));
    EXPECT_FALSE(ProgramIcon().isNull());
}
