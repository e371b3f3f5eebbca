// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's side of tasks: the learning path's actions, its progress kept on this device, and
// the side panel "Aufgabe" that shows the session's open task.
#include "app/finter.h"
#include "app/placement.h"
#include "app/task_dialog.h"
#include "app/task_panel.h"
#include "applet/cone_viewer.h"
#include "applet/learning_path.h"

#include <QAction>
#include <QSettings>
#include <QStringList>

namespace {

// Ties the session's task to the window: the actions and the panel's signals become session calls,
// and showTask() carries the resulting task state back into the panel, the stored progress and the
// window's size. Both openLearningPath() and the panel's steps go through openPathTask(), which
// checks the index. Changes that session calls report are handed to showChanges(). setUpTasks()
// has to run before showTask(), which uses the panel without a null check.
constexpr QSize DesignSize = FInterUi::DesignSize;

// The tasks of the learning path solved on this device, by their titles, so that a new order of
// the path keeps them.
const QString SolvedKey = QStringLiteral("lernpfad/geloest");

// A key never written reads as an empty list, so on a fresh device no task counts as solved.
QStringList Solved() {
    return QSettings().value(SolvedKey).toStringList();
}

// There is no range check: the caller must pass 0 <= i < LearningPath().size(). The size goes
// along with the pointer because a string_view need not end in a null character.
QString Title(int i) {
    const std::string_view title = LearningPath()[static_cast<std::size_t>(i)].title;
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString Text(const std::string& v) {
    return QString::fromStdString(v);
}

} // namespace

void TFInter::setUpTasks() {
    taskPanel_ = new TaskPanel(this);
    taskPanel_->hide();
    connect(taskPanel_, &TaskPanel::restartPressed, this,
            [this] { showChanges(session_.restartTask()); });
    // The index is read when the signal arrives, not when it is connected: at task 3, "Weiter"
    // asks for 4. "Zurück" at task 0 asks for -1, which openPathTask() ignores.
    connect(taskPanel_, &TaskPanel::pathStep, this,
            [this](int by) { openPathTask(session_.pathIndex() + by); });
    learningPathAction_ = new QAction(QStringLiteral("Lernpfad"), this);
    learningPathAction_->setObjectName(QStringLiteral("actionLernpfad"));
    connect(learningPathAction_, &QAction::triggered, this, &TFInter::openLearningPath);
    clearProgressAction_ = new QAction(QStringLiteral("Fortschritt löschen"), this);
    clearProgressAction_->setObjectName(QStringLiteral("actionFortschrittLoeschen"));
    // Removes only the stored titles and leaves the open task alone; with nothing solved since,
    // openLearningPath() then starts at task 0 again.
    connect(clearProgressAction_, &QAction::triggered, this, [] { QSettings().remove(SolvedKey); });
    composeTaskAction_ = new QAction(QStringLiteral("Aufgabe stellen …"), this);
    composeTaskAction_->setObjectName(QStringLiteral("actionAufgabeStellen"));
    connect(composeTaskAction_, &QAction::triggered, this, &TFInter::composeTask);
}

void TFInter::composeTask() {
    showChanges(session_.pointerCancel());
    // One dialog at a time: it is a child of the window, so an open one is found here and brought
    // to the front. This relies on WA_DeleteOnClose below; a closed dialog that lived on would
    // still be found, and no new one would be made.
    if (auto* open = findChild<TaskDialog*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new TaskDialog(session_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once while the dialog stays up, so the dialog must live on the heap and
    // not in this scope.
    dialog->open();
}

void TFInter::openLearningPath() {
    const QStringList solved = Solved();
    const int count = static_cast<int>(LearningPath().size());
    // Finds the first unsolved task: with 0, 1 and 3 solved it stops at 2. The bound first + 1 <
    // count ends the search at the last index, so a path solved completely opens its last task
    // rather than none.
    int first = 0;
    while (first + 1 < count && solved.contains(Title(first))) ++first;
    openPathTask(first);
}

void TFInter::openPathTask(int i) {
    if (i < 0 || i >= static_cast<int>(LearningPath().size())) return;
    showChanges(session_.pointerCancel());
    showChanges(session_.openPathTask(i));
}

// Only the width varies: with the cone view on and a task open it is 420 + 260 = 680 pixels more
// than designWindowSize() gives.
QSize TFInter::clientSize() const {
    const bool open = session_.taskState() != Session::TaskState::None;
    const int cone = session_.switchOn(Switch::Kegel) ? ConeViewer::Width : 0;
    return designWindowSize() + QSize(cone + (open ? TaskPanel::PanelWidth : 0), 0);
}

// The panel as the session's task is; the window grows by it or gives it back.
void TFInter::showTask() {
    const Session::TaskState state = session_.taskState();
    valuesAction_->setEnabled(session_.taskInputAllowed());
    // The order of the conditions matters: takeJustSolved() is called only in the solved state,
    // but then also for tasks outside the path. Their index is -1, which must not reach Title().
    if (state == Session::TaskState::Solved && session_.takeJustSolved() &&
        session_.pathIndex() >= 0) {
        QStringList solved = Solved();
        const QString title = Title(session_.pathIndex());
        // Solving a task again must not store its title twice.
        if (!solved.contains(title)) {
            solved << title;
            QSettings().setValue(SolvedKey, solved);
        }
    }
    if (state == Session::TaskState::None) {
        taskPanel_->hide();
    } else {
        // The braces fill TaskPanel::Shown by position: prompt, goal, reached, solution, solved,
        // pathIndex, pathCount. Two strings swapped here would still compile.
        taskPanel_->display({Text(session_.taskPrompt()), Text(session_.taskGoalWords()),
                             Text(session_.taskReached()), Text(session_.taskSolution()),
                             state == Session::TaskState::Solved, session_.pathIndex(),
                             static_cast<int>(LearningPath().size())});
        taskPanel_->setVisible(true);
    }
    const QSize wanted = clientSize();
    if (isMaximized() || isFullScreen()) {
        placeClientArea();
    } else if (size() != wanted) {
        // The old frame size has to be read before resize() changes it, since KeepOnScreen() is
        // given it for comparison.
        const QSize before = frameGeometry().size();
        resize(wanted);
        KeepOnScreen(this, before);
    }
    placeClientArea();
}
