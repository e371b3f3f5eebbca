// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/finter.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real window, set up and shown at its design size on the test platform.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<TFInter>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        if (w) w->ui().Timer1->setInterval(0);
    }
    // A click on the box when its state differs, as the learner would tick it.
    static void setCheck(QCheckBox* box, bool checked) {
        if (box->isChecked() != checked) box->click();
    }

    std::unique_ptr<TFInter> w;
};

// The window active (shortcuts act only there) at its design size, with what a learner does to
// it: keys typed to the widget with the focus and drags on the drawing area.
class ActiveWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        if (modifiers & Qt::ControlModifier) {
            EXPECT_TRUE(w->isActiveWindow());
        }
        for (int i = 0; i < times; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w.get(), k, modifiers);
        }
    }
    void drag(QPoint from, QPoint to) {
        QWidget* box = w->ui().PaintBox1;
        QTest::mousePress(box, Qt::LeftButton, {}, from);
        QTest::mouseMove(box, to);
        QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    }
};
