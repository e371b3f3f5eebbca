// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/task_dialog.h"

#include "app/figure_file.h"
#include "applet/session.h"
#include "core/figure_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The quantities a condition names: its word in the goal and how the list shows it.
struct Named {
    // The key is what addCondition writes into the goal; the shown text appears only in the list.
    const char* key;
    const char* shown;
};
// The order here is the order in the list. The key "art" is special: addCondition gives it a fixed
// relation.
constexpr Named Quantities[] = {
    {"a", "a (Halbachse)"},
    {"b", "b (Halbachse)"},
    {"e", "e (Exzentrizität)"},
    {"eps", "ε (numer. Exzentrizität)"},
    {"p", "p = b²/a (Parameter)"},
    {"pf1", "PF1"},
    {"pf2", "PF2"},
    {"po", "PO"},
    {"t", "T (Anomalie in Grad)"},
    {"art", "Art der Kurve"},
};

const QString AddressKey = QStringLiteral("aufgabe/seitenadresse");

// Names the widget and hands back the same pointer with its own type, so that creating, naming and
// storing fit in one expression.
template <class T> T* Named_(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// Builds the fields from top to bottom, connects them last and then fills the outputs once. The
// session is held by reference and must outlive the dialog. Connecting last matters: update() uses
// the preview, link, text and save button, which do not exist yet while the first fields are set
// up.
TaskDialog::TaskDialog(const Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TaskDialog"));
    setWindowTitle(QStringLiteral("Aufgabe stellen"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    prompt_ = Named_(new QLineEdit(this), "TaskDialogPrompt");
    prompt_->setMaxLength(static_cast<int>(TaskPromptLimit));
    form->addRow(QStringLiteral("Aufgabentext:"), prompt_);
    auto* row = new QHBoxLayout;
    quantity_ = Named_(new QComboBox(this), "TaskDialogQuantity");
    // The key travels as the item's data, so the visible wording can change without touching the
    // goal's syntax.
    for (const Named& q : Quantities)
        quantity_->addItem(QString::fromUtf8(q.shown), QString::fromUtf8(q.key));
    relation_ = Named_(new QComboBox(this), "TaskDialogRelation");
    // Equality is shown as "=" but written as a colon in the goal, as in eps:0,5.
    relation_->addItem(QStringLiteral("="), QStringLiteral(":"));
    relation_->addItem(QStringLiteral("<"), QStringLiteral("<"));
    relation_->addItem(QStringLiteral(">"), QStringLiteral(">"));
    value_ = Named_(new QLineEdit(this), "TaskDialogValue");
    value_->setPlaceholderText(QStringLiteral("0,5 oder ellipse"));
    add_ = Named_(new QPushButton(QStringLiteral("Bedingung hinzufügen"), this), "TaskDialogAdd");
    quantity_->setAccessibleName(QStringLiteral("Größe"));
    relation_->setAccessibleName(QStringLiteral("Vergleich"));
    value_->setAccessibleName(QStringLiteral("Wert"));
    row->addWidget(quantity_);
    row->addWidget(relation_);
    row->addWidget(value_);
    row->addWidget(add_);
    form->addRow(QStringLiteral("Bedingung:"), row);
    goal_ = Named_(new QLineEdit(this), "TaskDialogGoal");
    goal_->setPlaceholderText(QStringLiteral("eps:0,5;art:ellipse"));
    form->addRow(QStringLiteral("Ziel:"), goal_);
    tolerance_ = Named_(new QLineEdit(this), "TaskDialogTolerance");
    tolerance_->setPlaceholderText(QStringLiteral("ein Bildpunkt"));
    form->addRow(QStringLiteral("Toleranz:"), tolerance_);
    input_ =
        Named_(new QCheckBox(QStringLiteral("„Werte eingeben“ erlauben"), this), "TaskDialogInput");
    // Set before the signal is connected, so this does not run update() too early.
    input_->setChecked(true);
    form->addRow(QString(), input_);
    address_ = Named_(new QLineEdit(this), "TaskDialogAddress");
    address_->setPlaceholderText(QStringLiteral("https://…/quirinel/"));
    address_->setText(QSettings().value(AddressKey).toString());
    form->addRow(QStringLiteral("Adresse der Seite:"), address_);
    layout->addLayout(form);
    preview_ = Named_(new QLabel(this), "TaskDialogPreview");
    preview_->setWordWrap(true);
    // Plain text keeps characters such as "<" in a goal or message from being taken for markup.
    preview_->setTextFormat(Qt::PlainText);
    layout->addWidget(preview_);
    link_ = Named_(new QLineEdit(this), "TaskDialogLink");
    link_->setReadOnly(true);
    link_->setAccessibleName(QStringLiteral("Link"));
    layout->addWidget(new QLabel(QStringLiteral("Link:"), this));
    layout->addWidget(link_);
    text_ = Named_(new QPlainTextEdit(this), "TaskDialogText");
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Text"));
    text_->setMaximumHeight(90);
    layout->addWidget(new QLabel(QStringLiteral("Text:"), this));
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* copyLink =
        Named_(buttons->addButton(QStringLiteral("Link kopieren"), QDialogButtonBox::ActionRole),
               "TaskDialogCopyLink");
    auto* copyText =
        Named_(buttons->addButton(QStringLiteral("Text kopieren"), QDialogButtonBox::ActionRole),
               "TaskDialogCopyText");
    // Kept as a member, unlike the copy buttons, because update() enables and disables it.
    save_ = Named_(
        buttons->addButton(QStringLiteral("Als Datei speichern …"), QDialogButtonBox::ActionRole),
        "TaskDialogSave");
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &TaskDialog::addCondition);
    connect(value_, &QLineEdit::returnPressed, this, &TaskDialog::addCondition);
    // The condition's own three fields are left out, as they take effect only once addCondition
    // has put them into the goal.
    for (QLineEdit* edit : {prompt_, goal_, tolerance_, address_})
        connect(edit, &QLineEdit::textChanged, this, &TaskDialog::update);
    connect(input_, &QCheckBox::toggled, this, &TaskDialog::update);
    // Stored when editing ends, not at each keystroke, and read back when the next dialog is
    // built.
    connect(address_, &QLineEdit::editingFinished, this,
            [this] { QSettings().setValue(AddressKey, address_->text().trimmed()); });
    connect(copyLink, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(link_->text()); });
    // Copies the composed text that also stands behind the # in the link, not the version with
    // line breaks shown in the text field.
    connect(copyText, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(taskText_); });
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Aufgabe speichern"), QStringLiteral("aufgabe.quirinel"),
            QStringLiteral("Figurdateien (*.quirinel)"));
        QString error;
        // A cancelled file dialog returns an empty path; then nothing is written and no warning
        // appears.
        if (!path.isEmpty() && !saveTo(path, &error))
            QMessageBox::warning(this, QStringLiteral("Aufgabe speichern"), error);
    });
    // No signal has fired so far, so the preview and the save button get their first state here.
    update();
}

// Appends one condition to the goal line, which is the only place conditions are kept, so typed
// and chosen ones mix freely. With the goal eps:0,5, the quantity "art" and the value ellipse, the
// result is eps:0,5;art:ellipse.
void TaskDialog::addCondition() {
    const QString key = quantity_->currentData().toString();
    // The kind of curve is a word, not a number, so the relation chosen in the list is ignored for
    // it.
    const QString relation =
        key == QStringLiteral("art") ? QStringLiteral(":") : relation_->currentData().toString();
    const QString value = value_->text().trimmed();
    if (value.isEmpty()) return;
    QString goal = goal_->text().trimmed();
    // A separator goes in only between conditions; a goal already ending in one does not get a
    // second.
    if (!goal.isEmpty() && !goal.endsWith(QLatin1Char(';'))) goal += QLatin1Char(';');
    // Changing the goal emits textChanged, which runs update(), so no explicit call is needed.
    goal_->setText(goal + key + relation + value);
    value_->clear();
}

// Derives all outputs anew from the entries; the session composes and checks the task. The name
// hides QWidget::update(), so an unqualified call in this class runs this method and does not
// request a repaint.
void TaskDialog::update() {
    std::string error;
    const std::string text =
        session_.composeTask(prompt_->text().toStdString(), goal_->text().toStdString(),
                             tolerance_->text().toStdString(), input_->isChecked(), &error);
    // Assigned before the test below, so that refused entries also empty taskText_ and no earlier
    // task remains in it.
    taskText_ = QString::fromStdString(text);
    save_->setEnabled(!text.empty());
    if (text.empty()) {
        preview_->setText(QString::fromStdString(error));
        link_->clear();
        text_->clear();
        return;
    }
    preview_->setText(QString::fromStdString(session_.composedTaskNote(text)));
    // Relies on composeTask returning, when not empty, a text that ReadFigure accepts, since the
    // figure is used directly below.
    const FigureReading reading = ReadFigure(text);
    // The task is the link's fragment, the part after # that a browser does not send to the
    // server.
    link_->setText(address_->text().trimmed() + QLatin1Char('#') + taskText_);
    text_->setPlainText(QString::fromStdString(WriteFigure(*reading.figure, '\n')));
}

// Works from the last composed text rather than from the fields, which update() keeps in step with
// them. A null `error` is allowed for an incomplete task.
bool TaskDialog::saveTo(const QString& path, QString* error) const {
    const FigureReading reading = ReadFigure(taskText_.toStdString());
    if (!reading.figure) {
        if (error) *error = QStringLiteral("Die Aufgabe ist noch nicht vollständig.");
        return false;
    }
    return WriteFigureFile(path, *reading.figure, error);
}
