// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/task_panel.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows one task with its goal, state and solution, and refreshes all of it whenever display()
// receives a new Shown record. The path buttons only emit a step; the panel changes its position
// when the next record arrives. The one decision it remembers itself is the request for the
// solution: requested_ and solutionText_ connect the button's click with later display() calls, so
// a revealed solution stays open until the prompt or the solution changes.
QLabel* Wrapped(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow setTextInteractionFlags, which sets a focus policy of its own; StrongFocus
    // lets Tab reach the text.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TaskPanel::TaskPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TaskPanel"));
    setAccessibleName(QStringLiteral("Aufgabe"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    title_ = Wrapped(this, "TaskTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    prompt_ = Wrapped(this, "TaskPrompt");
    goal_ = Wrapped(this, "TaskGoal");
    state_ = Wrapped(this, "TaskState");
    state_->setFont(bold);
    solution_ = Wrapped(this, "TaskSolution");
    restart_ = Button(this, "TaskRestart", QStringLiteral("Neu beginnen"));
    back_ = Button(this, "TaskBack", QStringLiteral("Zurück"));
    next_ = Button(this, "TaskNext", QStringLiteral("Weiter"));
    showSolution_ = Button(this, "TaskShowSolution", QStringLiteral("Lösung zeigen"));
    layout->addWidget(title_);
    layout->addWidget(prompt_);
    layout->addWidget(goal_);
    layout->addWidget(state_);
    layout->addWidget(restart_);
    auto* path = new QHBoxLayout;
    path->addWidget(back_);
    path->addWidget(next_);
    layout->addLayout(path);
    layout->addWidget(showSolution_);
    layout->addWidget(solution_);
    // Takes up the spare height, so the contents stay together at the top.
    layout->addStretch(1);
    connect(restart_, &QPushButton::clicked, this, &TaskPanel::restartPressed);
    // The steps are relative, -1 back and 1 forward; the panel does not compute the new index.
    connect(back_, &QPushButton::clicked, this, [this] { emit pathStep(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { emit pathStep(1); });
    connect(showSolution_, &QPushButton::clicked, this, [this] {
        // Remembered so that the next display() of the same task does not hide the solution again.
        requested_ = true;
        solution_->setText(solutionText_);
        solution_->show();
        showSolution_->hide();
    });
}

void TaskPanel::display(const Shown& task) {
    // Read before the property is overwritten below. On the first call it is not set yet and
    // counts as false.
    const bool wasSolved = state_->property("solved").toBool();
    // Compares with what is still on show, so it must come before the new prompt and solution are
    // stored. A different task withdraws the request.
    if (task.prompt != prompt_->text() || task.solution != solutionText_) requested_ = false;
    // The index counts from 0 and is negative outside a learning path: index 0 of 5 reads "Aufgabe
    // 1 von 5".
    title_->setText(task.pathIndex >= 0 ? QStringLiteral("Lernpfad: Aufgabe %1 von %2")
                                              .arg(task.pathIndex + 1)
                                              .arg(task.pathCount)
                                        : QStringLiteral("Aufgabe"));
    prompt_->setText(task.prompt);
    goal_->setText(task.goal);
    state_->setText(task.solved ? QStringLiteral("Geschafft! ") + task.reached
                                : QStringLiteral("Stand: offen"));
    state_->setProperty("solved", task.solved);
    state_->setAccessibleName(state_->text());
    back_->setVisible(task.pathIndex >= 0);
    next_->setVisible(task.pathIndex >= 0);
    back_->setEnabled(task.pathIndex > 0);
    // At index 4 of 5 the test 5 < 5 fails, so the last task has no way forward.
    next_->setEnabled(task.pathIndex >= 0 && task.pathIndex + 1 < task.pathCount);
    solutionText_ = task.solution;
    // The solution only on request or once solved.
    const bool solutionShown = !task.solution.isEmpty() && (task.solved || requested_);
    // The label stays empty while hidden, so the solution's text is not in it before its time.
    solution_->setText(solutionShown ? task.solution : QString());
    solution_->setVisible(solutionShown);
    showSolution_->setVisible(!task.solution.isEmpty() && !solutionShown);
    // Only the change from open to solved is announced to assistive technology; further refreshes
    // of a solved task stay silent. The accessible name is already the new one here.
    if (task.solved && !wasSolved) {
        QAccessibleEvent changed(state_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
