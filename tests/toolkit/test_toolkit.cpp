// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/controls.h"
#include "toolkit/paintbox.h"
#include "toolkit/panel.h"
#include "toolkit/spinbutton.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// ASSERT_TRUE returns only from this helper, which has to be void for that, so a window that never
// appears is recorded as a failure but the calling test still runs on.
void showAndWait(QWidget& widget) {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

// Top 10 and 20 high, bottom 5, left 7 and right 9 wide, one client, in a 200 x 100 panel.
struct PanelFixture {
    // Held by value and parent of the panels below, so Qt deletes them with it and the raw
    // pointers own nothing.
    tk::Panel outer{nullptr};
    tk::Panel* top1;
    tk::Panel* top2;
    tk::Panel* bottom;
    tk::Panel* left;
    tk::Panel* right;
    tk::Panel* client;
    QWidget* inner; // client of `client`, a plain widget

    // Each child gets a size of 1 in the direction the layout decides, so a right result there
    // can't come from the starting size: top1 goes in 1 wide and is expected 200 wide.
    PanelFixture() {
        outer.resize(200, 100);
        const auto add = [this](tk::Align align, int w, int h) {
            auto* p = new tk::Panel(&outer);
            p->resize(w, h);
            outer.addAligned(p, align);
            return p;
        };
        top1 = add(tk::Align::Top, 1, 10);
        top2 = add(tk::Align::Top, 1, 20);
        bottom = add(tk::Align::Bottom, 1, 5);
        left = add(tk::Align::Left, 7, 1);
        right = add(tk::Align::Right, 9, 1);
        client = add(tk::Align::Client, 1, 1);
        inner = new QWidget(client);
        client->addAligned(inner, tk::Align::Client);
    }
};

// With top2 hidden its 20 pixels are given up: the middle band is 100 - 10 - 5 = 85 high from y =
// 10, the client is 200 - 7 - 9 = 184 wide, and the right panel starts at 200 - 9 = 191. The inner
// widget's rectangle counts from the client's corner, hence (0, 0).
TEST(Panel, LaysOutAlignedChildrenBeforeTheWindowIsShown) {
    PanelFixture f;
    f.top2->hide();
    f.outer.layoutChildren();
    struct Case {
        const char* name;
        QWidget* widget;
        QRect expected;
    };
    const Case cases[] = {
        {"top1", f.top1, QRect(0, 0, 200, 10)},      {"bottom", f.bottom, QRect(0, 95, 200, 5)},
        {"left", f.left, QRect(0, 10, 7, 85)},       {"right", f.right, QRect(191, 10, 9, 85)},
        {"client", f.client, QRect(7, 10, 184, 85)}, {"inner", f.inner, QRect(0, 0, 184, 85)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.expected);
    }
    // Guards the premise: the rectangles above were reached without the window ever being visible.
    EXPECT_FALSE(f.outer.isVisible());
}

// The steps build on one another, each starting from the geometry the last one left, and none
// calls layoutChildren itself; their order can't be changed without new expected rectangles.
TEST(Panel, ShowingHidingAndResizingAChildLaysTheParentOutAgain) {
    PanelFixture f;
    f.top2->hide();
    EXPECT_EQ(f.client->geometry(), QRect(7, 10, 184, 85));

    // The 20 pixels come back between top1 and the client, which now starts at 10 + 20 = 30 and
    // keeps 100 - 30 - 5 = 65 of height.
    f.top2->show();
    EXPECT_EQ(f.top2->geometry(), QRect(0, 10, 200, 20));
    EXPECT_EQ(f.client->geometry(), QRect(7, 30, 184, 65));
    EXPECT_EQ(f.inner->size(), QSize(184, 65));

    // The client takes over the 9 pixels of the right panel: 184 + 9 = 193.
    f.right->hide();
    EXPECT_EQ(f.client->geometry(), QRect(7, 30, 193, 65));

    // Qt holds back the resize event of a widget that isn't visible, so the window is shown before
    // the resizing steps.
    showAndWait(f.outer);
    // Shrinking top1 from 10 to 4 pulls everything below it up by 6: the client starts at 4 + 20 =
    // 24 and is 100 - 24 - 5 = 71 high.
    f.top1->resize(200, 4);
    EXPECT_EQ(f.top2->geometry(), QRect(0, 4, 200, 20));
    EXPECT_EQ(f.client->geometry(), QRect(7, 24, 193, 71));

    QSignalSpy resized(f.client, &tk::Panel::resized);
    f.outer.resize(300, 120);
    EXPECT_EQ(f.bottom->geometry(), QRect(0, 115, 300, 5));
    EXPECT_EQ(f.client->geometry(), QRect(7, 24, 293, 91));
    EXPECT_EQ(f.inner->size(), QSize(293, 91));
    // A lower bound, so that a layout passing through intermediate sizes is accepted too.
    EXPECT_GE(resized.count(), 1);
}

// The bars need 500 + 20 + 5 pixels of the 100 there are, which would leave -425 for the middle
// band; the height has to stop at 0 instead.
TEST(Panel, ChildrenThatDoNotFitGetNoNegativeSize) {
    PanelFixture f;
    f.top1->resize(1, 500);
    f.outer.layoutChildren();
    EXPECT_EQ(f.client->height(), 0);
    EXPECT_EQ(f.left->height(), 0);
}

TEST(Panel, PaintsItsColourAndCaption) {
    tk::Panel panel(nullptr, 0xFFF0F0F0);
    panel.resize(120, 27);
    panel.setFont(tk::PixelFont(16, true, true));
    panel.setTextColor(0xFF000080);
    // grab() renders the panel without showing it. Font and text colour are already set here, so
    // the missing caption is the only difference from the second picture.
    const QImage plain = panel.grab().toImage();
    EXPECT_EQ(plain.pixel(0, 0), 0xFFF0F0F0);
    EXPECT_EQ(plain.pixel(60, 13), 0xFFF0F0F0);

    panel.setCaption(QStringLiteral("Quirinel"));
    const QImage captioned = panel.grab().toImage();
    EXPECT_EQ(captioned.pixel(0, 0), 0xFFF0F0F0);
    // The background has red 240 and fails the test for red below 100, while the pure text colour
    // has blue 128 and red 0 and passes. Smoothed edge pixels lie between the two and count only
    // when they are mostly text. Asking for more than 20 keeps the check independent of the exact
    // glyph shapes.
    int navyish = 0;
    for (int y = 0; y < captioned.height(); ++y)
        for (int x = 0; x < captioned.width(); ++x)
            if (qBlue(captioned.pixel(x, y)) > 100 && qRed(captioned.pixel(x, y)) < 100) ++navyish;
    EXPECT_GT(navyish, 20);
}

TEST(SpinButton, ClicksAtOnceAndRepeatsWhileHeld) {
    struct Case {
        const char* name;
        QPoint at;
        tk::SpinButton::Part part;
    };
    // The points lie in the upper and the lower part of a button 20 pixels high.
    const Case cases[] = {{"up", QPoint(10, 4), tk::SpinButton::Part::Up},
                          {"down", QPoint(10, 16), tk::SpinButton::Part::Down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tk::SpinButton button(nullptr);
        button.resize(20, 20);
        showAndWait(button);
        std::vector<tk::SpinButton::Part> seenUp;
        std::vector<tk::SpinButton::Part> seenDown;
        // The pressed part is read inside the handler, so the loop over `seen` further down proves
        // it was already set at the first click and still set at each repeat.
        QObject::connect(&button, &tk::SpinButton::topClick,
                         [&] { seenUp.push_back(button.pressedPart()); });
        QObject::connect(&button, &tk::SpinButton::bottomClick,
                         [&] { seenDown.push_back(button.pressedPart()); });
        auto& seen = c.part == tk::SpinButton::Part::Up ? seenUp : seenDown;
        const auto& other = c.part == tk::SpinButton::Part::Up ? seenDown : seenUp;

        QTest::mousePress(&button, Qt::LeftButton, {}, c.at);
        // The first click has to come with the press itself, as no wait lies between the two.
        // Later counts build on it, hence ASSERT.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(button.pressedPart(), c.part);

        // Before the repeat delay has passed nothing more arrives.
        QTest::qWait(tk::SpinButton::RepeatDelayMs / 2);
        EXPECT_EQ(seen.size(), 1u);

        // Measures the real length of the second wait, since a busy machine may stretch it and let
        // more repeats through than planned.
        QElapsedTimer held;
        held.start();
        QTest::qWait(tk::SpinButton::RepeatDelayMs / 2 + 4 * tk::SpinButton::RepeatIntervalMs);
        const qint64 heldMs = held.elapsed() + tk::SpinButton::RepeatDelayMs / 2;
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.at);
        const auto atRelease = seen.size();
        // One click at the press, one after the delay and at least one of about four further
        // repeats; the slack allows for late timers.
        EXPECT_GE(atRelease, 3u);
        // At most one click at the press, one when the delay ends and one for each full interval
        // after it. If the delay were 400 ms and the interval 100 ms, a hold of 850 ms would allow
        // 2 + 450 / 100 = 6.
        EXPECT_LE(atRelease,
                  2u + static_cast<std::size_t>((heldMs - tk::SpinButton::RepeatDelayMs) /
                                                tk::SpinButton::RepeatIntervalMs));
        EXPECT_EQ(button.pressedPart(), tk::SpinButton::Part::None);
        for (const auto part : seen) EXPECT_EQ(part, c.part);
        EXPECT_TRUE(other.empty());

        // Three intervals are long enough for a repeat that survived the release to show up.
        QTest::qWait(3 * tk::SpinButton::RepeatIntervalMs);
        EXPECT_EQ(seen.size(), atRelease);
    }
}

TEST(SpinButton, IgnoresButtonsOtherThanTheLeft) {
    tk::SpinButton button(nullptr);
    button.resize(20, 20);
    showAndWait(button);
    QSignalSpy up(&button, &tk::SpinButton::topClick);
    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(10, 4));
    EXPECT_EQ(up.count(), 0);
    // Checked while the right button is still down, as a release could clear the pressed part and
    // hide a wrong one.
    EXPECT_EQ(button.pressedPart(), tk::SpinButton::Part::None);
    QTest::mouseRelease(&button, Qt::RightButton, {}, QPoint(10, 4));
}

TEST(Timer, IntervalZeroIsStoppedAndAnyOtherRuns) {
    QObject owner;
    tk::Timer timer(&owner);
    QSignalSpy ticks(&timer, &tk::Timer::tick);

    timer.setInterval(0);
    EXPECT_FALSE(timer.isTicking());
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), 0);

    timer.setInterval(5);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.interval(), 5);
    // Polls for up to two seconds instead of counting ticks in a fixed time, so a slow machine
    // delays the test but doesn't fail it.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 2000);

    timer.setInterval(0);
    EXPECT_FALSE(timer.isTicking());
    // Taken after the stop, so any further tick would show as a difference.
    const auto stoppedAt = ticks.count();
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), stoppedAt);

    // A long interval replaced by a short one ticks at the short pace.
    timer.setInterval(10000);
    // Were the old interval still running, the first tick would come after 10 s, far beyond the 2
    // s limit below.
    timer.setInterval(2);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= stoppedAt + 2, 2000);
    timer.setInterval(0);
}

TEST(TrackBar, ClampsAndReportsEveryChange) {
    tk::TrackBar bar(nullptr);
    bar.setMinimum(0);
    bar.setMaximum(360);
    bar.setFrequency(30);
    EXPECT_EQ(bar.pageStep(), 5);
    EXPECT_EQ(bar.tickInterval(), 30);
    EXPECT_EQ(bar.tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(bar.orientation(), Qt::Horizontal);

    QSignalSpy changes(&bar, &tk::TrackBar::valueChanged);
    struct Case {
        int set;
        int expected;
        int reports;
    };
    // Each case starts from the value the one before left. After 400 is clamped to 360, setting
    // 361 clamps to 360 again and so reports nothing.
    const Case cases[] = {{45, 45, 1}, {45, 45, 0}, {400, 360, 1}, {361, 360, 0}, {-5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        changes.clear();
        bar.setValue(c.set);
        EXPECT_EQ(bar.value(), c.expected);
        // ASSERT, because reading the first report below needs an entry in the spy.
        ASSERT_EQ(changes.count(), c.reports);
        if (c.reports) {
            EXPECT_EQ(changes.at(0).at(0).toInt(), c.expected);
        }
    }

    // A maximum below the position moves the thumb and reports it.
    bar.setValue(300);
    // Drops the report of the move to 300, so that the one counted below can come only from the
    // new maximum.
    changes.clear();
    bar.setMaximum(100);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(changes.count(), 1);

    changes.clear();
    // Page Down takes off the page step of 5, from 100 to 95, and Left a single step of 1, to 94,
    // with one report each.
    QTest::keyClick(&bar, Qt::Key_PageDown);
    EXPECT_EQ(bar.value(), 95);
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(bar.value(), 94);
    EXPECT_EQ(changes.count(), 2);
}

TEST(SpinEdit, ChangesOnlyByArrowsWithinItsRange) {
    tk::SpinEdit edit(nullptr, 1, 50, 1);
    showAndWait(edit);
    EXPECT_FALSE(edit.hasFrame());
    QSignalSpy changes(&edit, &QSpinBox::valueChanged);

    // An accepted 7 could give 17, which is within the range, so it is the typing that must be
    // refused and not the value.
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_EQ(edit.value(), 1);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.value(), 1);
    EXPECT_EQ(changes.count(), 0);

    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.value(), 2);
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.value(), 1);
    // Three key presses but two changes: 1 to 2, back to 1, and the second Down stays at the lower
    // end.
    EXPECT_EQ(changes.count(), 2);

    edit.setValue(50);
    // At the upper end the value stays put and doesn't wrap round to 1.
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.value(), 50);
}

TEST(PaintBox, ShowsTheBitmapAndReportsTheMouseInItsPixels) {
    QImage bitmap(60, 40, QImage::Format_RGB32);
    bitmap.fill(0xFFFFFFFF);
    bitmap.setPixel(0, 0, 0xFFFF0000);
    // The two marked pixels, one in the corner and one inside, give away a shifted or scaled
    // picture.
    bitmap.setPixel(29, 17, 0xFF0000FF);
    tk::PaintBox box(nullptr);
    box.setBitmap(&bitmap);
    box.resize(50, 30);
    EXPECT_TRUE(box.hasMouseTracking());

    // Comparing images in Qt includes their format, hence the conversion. The box is smaller than
    // the bitmap and must show its top-left 50 x 30 pixels unscaled.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, bitmap.copy(0, 0, 50, 30));

    showAndWait(box);
    QSignalSpy down(&box, &tk::PaintBox::mouseDown);
    QSignalSpy move(&box, &tk::PaintBox::mouseMove);
    QSignalSpy up(&box, &tk::PaintBox::mouseUp);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(12, 7));
    QTest::mouseMove(&box, QPoint(20, 9));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(21, 8));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(down.at(0).at(1).toInt(), 12);
    EXPECT_EQ(down.at(0).at(2).toInt(), 7);
    // Extra moves are tolerated and only the last has to match. A move carries x and y alone,
    // whereas press and release put the button first.
    ASSERT_GE(move.count(), 1);
    EXPECT_EQ(move.last().at(0).toInt(), 20);
    EXPECT_EQ(move.last().at(1).toInt(), 9);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(up.at(0).at(1).toInt(), 21);
    EXPECT_EQ(up.at(0).at(2).toInt(), 8);
}
