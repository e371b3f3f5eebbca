// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class Session;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Aufgabe stellen": the current figure as a task's start, a prompt, conditions chosen from the
// quantities and relations with values (or typed), the tolerance and whether values may be
// typed in; a preview of the check, and the task as a link, as text and as a figure file.
class TaskDialog : public QDialog {
    Q_OBJECT
public:
    TaskDialog(const Session& session, QWidget* parent);

    QLineEdit* promptEdit() const { return prompt_; }
    QLineEdit* goalEdit() const { return goal_; }
    QComboBox* quantityBox() const { return quantity_; }
    QComboBox* relationBox() const { return relation_; }
    QLineEdit* valueEdit() const { return value_; }
    QPushButton* addButton() const { return add_; }
    QLineEdit* addressEdit() const { return address_; }
    QLabel* preview() const { return preview_; }
    QLineEdit* linkEdit() const { return link_; }
    QPlainTextEdit* textEdit() const { return text_; }
    QPushButton* saveButton() const { return save_; }
    // The task's figure text, empty while the dialog's entries are refused.
    const QString& taskText() const { return taskText_; }
    // Writes the task as a figure file; false with the German sentence in `error`.
    bool saveTo(const QString& path, QString* error) const;

private:
    void update();
    void addCondition();

    const Session& session_;
    QLineEdit* prompt_;
    QComboBox* quantity_;
    QComboBox* relation_;
    QLineEdit* value_;
    QPushButton* add_;
    QLineEdit* goal_;
    QLineEdit* tolerance_;
    QCheckBox* input_;
    QLineEdit* address_;
    QLabel* preview_;
    QLineEdit* link_;
    QPlainTextEdit* text_;
    QPushButton* save_;
    QString taskText_;
};
