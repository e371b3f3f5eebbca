// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's side of tasks with real events: the panel "Aufgabe" the window grows by, the
// learning path and its progress on this device, the solution on request, "Neu beginnen", and
// "Geschafft!" said once to screen readers.
#include "app/finter.h"
#include "app/task_dialog.h"
#include "app/task_panel.h"
#include "applet/learning_path.h"
#include "tests/support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Tasks : public ActiveWindow {
protected:
    void SetUp() override {
        // Progress of a test device, never the learner's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("QuirinelTest"));
        QSettings().clear();
        ActiveWindow::SetUp();
    }
    TaskPanel* panel() const { return w->taskPanel(); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

QString Text(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

TEST_F(Tasks, LearningPathPanelSolveAndProgress) {
    // No task: the window as it always was, the menu bar above the client area of 1001 x 690.
    const int bar = w->designWindowSize().height() - 690;
    const QSize Design(1001, 690 + bar);
    EXPECT_EQ(w->size(), Design);
    EXPECT_FALSE(panel()->isVisible());
    ASSERT_EQ(w->learningPathAction()->objectName(), QStringLiteral("actionLernpfad"));

    QSignalSpy said(w.get(), &TFInter::drawingDescribed);
    w->learningPathAction()->trigger();
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->accessibleName(), QStringLiteral("Aufgabe"));
    EXPECT_EQ(w->session().pathIndex(), 0);
    // The window grows to the right by the panel; the drawing area keeps its size.
    EXPECT_EQ(w->size(), Design + QSize(TaskPanel::PanelWidth, 0));
    EXPECT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
    EXPECT_EQ(panel()->geometry(), QRect(Design.width(), bar, TaskPanel::PanelWidth, 690));
    EXPECT_EQ(panel()->promptLabel()->text(), QString::fromStdString(w->session().taskPrompt()));
    EXPECT_EQ(panel()->goalLabel()->text(), QStringLiteral("Ziel: a = 5"));
    EXPECT_EQ(panel()->stateLabel()->text(), QStringLiteral("Stand: offen"));
    // The solution only on request.
    EXPECT_FALSE(panel()->solutionLabel()->isVisible());
    click(panel()->solutionButton());
    EXPECT_TRUE(panel()->solutionLabel()->isVisible());
    EXPECT_EQ(panel()->solutionLabel()->text(), Text(LearningPath()[0].solution));
    EXPECT_FALSE(panel()->backButton()->isEnabled());

    // Task 1 starts at a = 4 (A 200 pixels left of O at canvas 381) and asks for a = 5.
    said.clear();
    drag(QPoint(181, 331), QPoint(131, 331));
    EXPECT_EQ(w->session().taskState(), Session::TaskState::Solved);
    EXPECT_EQ(panel()->stateLabel()->text(), QStringLiteral("Geschafft! a = 5,00"));
    const auto geschafft = [&] {
        int n = 0;
        for (const QList<QVariant>& args : said) n += args[0].toString().startsWith("Geschafft!");
        return n;
    };
    EXPECT_EQ(geschafft(), 1);
    drag(QPoint(131, 331), QPoint(141, 331));
    EXPECT_EQ(geschafft(), 1);
    EXPECT_EQ(panel()->stateLabel()->text(), QStringLiteral("Geschafft! a = 5,00"));
    EXPECT_EQ(QSettings().value(QStringLiteral("lernpfad/geloest")).toStringList(),
              QStringList{Text(LearningPath()[0].title)});

    // "Neu beginnen": the start figure, open again; the progress stays.
    click(panel()->restartButton());
    EXPECT_EQ(w->session().taskState(), Session::TaskState::Open);
    EXPECT_EQ(w->state().A().x, w->state().Centre.x - 200);
    // "Lernpfad" goes on at the first task not solved; "Zurück" and "Weiter" move along.
    w->learningPathAction()->trigger();
    EXPECT_EQ(w->session().pathIndex(), 1);
    EXPECT_FALSE(panel()->solutionLabel()->isVisible()); // a new task hides it again
    click(panel()->nextButton());
    EXPECT_EQ(w->session().pathIndex(), 2);
    click(panel()->backButton());
    click(panel()->backButton());
    EXPECT_EQ(w->session().pathIndex(), 0);
    w->clearProgressAction()->trigger();
    w->learningPathAction()->trigger();
    EXPECT_EQ(w->session().pathIndex(), 0);

    // A plain figure closes the task: the window is as before.
    ASSERT_TRUE(w->takeFigureText("a=4&e=2").error.empty());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(w->session().taskState(), Session::TaskState::None);
    QTest::qWait(300); // the window's snap back to its size
    EXPECT_EQ(w->size(), Design);
}

TEST_F(Tasks, ATaskForbiddingValuesDisablesTheDialog) {
    EXPECT_TRUE(w->valuesAction()->isEnabled());
    const QString link =
        QStringLiteral("https://example.org/#a=5&e=3&aufgabe=Ziehe%20F1.&ziel=eps:0,5&eingabe=0");
    ASSERT_TRUE(w->takeFigureText(link.toStdString()).error.empty());
    EXPECT_FALSE(w->valuesAction()->isEnabled());
    EXPECT_EQ(panel()->promptLabel()->text(), QStringLiteral("Ziehe F1."));
    // Not from the learning path: no path buttons, no solution.
    EXPECT_FALSE(panel()->nextButton()->isVisible());
    EXPECT_FALSE(panel()->solutionButton()->isVisible());
    // F1 from 150 towards 125 pixels left of O by the arrow keys: solved on the way, once ε
    // lies within one pixel's change of the goal.
    QTest::qWait(100); // the window grown by the panel
    drag(QPoint(231, 331), QPoint(231, 331));
    ASSERT_EQ(w->session().selected(), PointF1);
    key(Qt::Key_Right, {}, 25);
    EXPECT_EQ(w->session().taskState(), Session::TaskState::Solved);
    EXPECT_TRUE(panel()->stateLabel()->text().startsWith(QStringLiteral("Geschafft! ε = 0,50")))
        << panel()->stateLabel()->text().toStdString() << " " << w->session().figureText()
        << " selected " << w->session().selected();
}

// "Aufgabe stellen …": typed and chosen conditions, the preview, the link and the file open the
// same task as a pupil gets it.
TEST_F(Tasks, TheTeachersDialogGivesALinkAFileAndTheText) {
    drag(QPoint(157, 331), QPoint(131, 331)); // a = 5, e stays 2,32
    w->composeTaskAction()->trigger();
    auto* dialog = w->findChild<TaskDialog*>(QStringLiteral("TaskDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    QTest::keyClicks(dialog->promptEdit(), QStringLiteral("Ziehe F1, bis eps = 0,5 ist."));
    EXPECT_EQ(dialog->preview()->text(),
              QStringLiteral("Die Aufgabe braucht ein Ziel wie eps:0,5."));
    dialog->quantityBox()->setCurrentIndex(dialog->quantityBox()->findData(QStringLiteral("eps")));
    QTest::keyClicks(dialog->valueEdit(), QStringLiteral("0,5"));
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->goalEdit()->text(), QStringLiteral("eps:0,5"));
    EXPECT_TRUE(dialog->preview()->text().startsWith(QStringLiteral("Ziel: ε = 0,5\n")));
    dialog->addressEdit()->setText(QStringLiteral("https://schule.example/quirinel/"));
    const QString link = dialog->linkEdit()->text();
    EXPECT_TRUE(link.startsWith(QStringLiteral("https://schule.example/quirinel/#a=5&")))
        << link.toStdString();
    EXPECT_TRUE(dialog->textEdit()->toPlainText().contains(QStringLiteral("\nziel=eps:0,5")));
    // A goal no figure reaches: the reader's sentence, no link.
    QTest::keyClicks(dialog->goalEdit(), QStringLiteral(";art:kreis"));
    EXPECT_EQ(dialog->preview()->text(),
              QStringLiteral("Die Bedingung „eps:0,5“ im Ziel kann keine Figur erfüllen, zusammen "
                             "mit „art:kreis“: ein Kreis hat ε = 0."));
    EXPECT_TRUE(dialog->linkEdit()->text().isEmpty());
    dialog->goalEdit()->setText(QStringLiteral("eps:0,5"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aufgabe.quirinel"));
    QString error;
    ASSERT_TRUE(dialog->saveTo(path, &error)) << error.toStdString();
    // The link and the file open the same task, open at its start.
    auto pupil = std::make_unique<TFInter>();
    ASSERT_TRUE(pupil->takeFigureText(link.toStdString()).error.empty());
    EXPECT_EQ(pupil->session().taskPrompt(), "Ziehe F1, bis eps = 0,5 ist.");
    EXPECT_EQ(pupil->session().taskState(), Session::TaskState::Open);
    const std::string fromLink = pupil->session().figureText();
    ASSERT_TRUE(pupil->openFigureFile(path));
    EXPECT_EQ(pupil->session().taskPrompt(), "Ziehe F1, bis eps = 0,5 ist.");
    EXPECT_EQ(pupil->session().figureText(), fromLink);
    dialog->close();
}

} // namespace
