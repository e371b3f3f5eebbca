#pragma once

#include "app/finter.h"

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
