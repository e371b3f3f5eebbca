// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The side panel of an open task (accessible name "Aufgabe"): the prompt, the goal in words, the
// state ("Stand: offen" or "Geschafft!" with what was reached), "Neu beginnen", for the learning
// path "Zurück" and "Weiter", and "Lösung zeigen" with the solution, shown only on request or
// once the task is solved. It shows what the window gives it and emits what is pressed.
class TaskPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 260;

    explicit TaskPanel(QWidget* parent);

    struct Shown {
        QString prompt, goal, reached, solution;
        bool solved = false;
        int pathIndex = -1; // -1: not from the learning path
        int pathCount = 0;
    };
    void display(const Shown& task);

    QLabel* promptLabel() const { return prompt_; }
    QLabel* goalLabel() const { return goal_; }
    QLabel* stateLabel() const { return state_; }
    QLabel* solutionLabel() const { return solution_; }
    QPushButton* restartButton() const { return restart_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* solutionButton() const { return showSolution_; }

signals:
    void restartPressed();
    void pathStep(int by); // -1 "Zurück", +1 "Weiter"

private:
    QLabel* title_;
    QLabel* prompt_;
    QLabel* goal_;
    QLabel* state_;
    QLabel* solution_;
    QPushButton* restart_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* showSolution_;
    QString solutionText_;
    bool requested_ = false; // "Lösung zeigen" pressed for the task shown
};
