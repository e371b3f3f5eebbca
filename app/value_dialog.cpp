// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/value_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Edits a figure's values as form fields and holds a figure only while those fields pass the
// check. The constructor splits the current text with FieldsOf(), fills the widgets and connects
// their edits to check(). From then on check() collects the widgets through fields(), passes them
// to CheckFields() and keeps the outcome in figure_, which also decides whether OK is enabled.
// Keys without a widget wait in others_ and rejoin the fields at every check.
ValueDialog::ValueDialog(const std::string& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ValueDialog"));
    setWindowTitle(QStringLiteral("Werte eingeben"));
    const ValueFields start = FieldsOf(current);
    others_ = start.others;

    a_ = new QLineEdit(QString::fromStdString(start.a), this);
    a_->setObjectName(QStringLiteral("ValueA"));
    second_ = new QComboBox(this);
    second_->setObjectName(QStringLiteral("ValueChoice"));
    // The second string is the item's data, which fields() and check() compare with, so the label
    // may change freely but the data may not. The order counts too: setCurrentIndex() below takes
    // index 1 to be b.
    second_->addItem(QStringLiteral("Exzentrizität e"), QStringLiteral("e"));
    second_->addItem(QStringLiteral("Halbachse b"), QStringLiteral("b"));
    second_->setCurrentIndex(start.withB ? 1 : 0);
    value_ = new QLineEdit(QString::fromStdString(start.length), this);
    value_->setObjectName(QStringLiteral("ValueLength"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ValueKind"));
    kind_->addItem(QStringLiteral("Ellipse"), QStringLiteral("ellipse"));
    kind_->addItem(QStringLiteral("Hyperbel"), QStringLiteral("hyperbel"));
    kind_->setCurrentIndex(start.hyperbola ? 1 : 0);
    anomaly_ = new QSpinBox(this);
    anomaly_->setObjectName(QStringLiteral("ValueAnomaly"));
    // The range must be set before the value, because a spin box clamps to its range and starts
    // with 0 to 99: a value of 180 set first would be cut to 99.
    anomaly_->setRange(CarriedSettings().AnomalyMinimum, CarriedSettings().AnomalyMaximum);
    anomaly_->setSuffix(QStringLiteral("°"));
    // toInt() gives 0 for text that is not a whole number, and the spin box then clamps that into
    // its range.
    anomaly_->setValue(QString::fromStdString(start.anomaly).toInt());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Halbachse &a:"), a_);
    form->addRow(second_, value_);
    form->addRow(QStringLiteral("&Art (mit b):"), kind_);
    form->addRow(QStringLiteral("A&nomalie:"), anomaly_);
    auto* hint = new QLabel(QStringLiteral("Längen in Achseneinheiten, mit Komma oder Punkt; "
                                           "ein Minuszeichen legt den Punkt auf die andere "
                                           "Seite von O."),
                            this);
    hint->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("ValueMessage"));
    message_->setWordWrap(true);
    // As plain text, a character such as "<" in a message appears as it is instead of being read
    // as markup.
    message_->setTextFormat(Qt::PlainText);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(message_);
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The connections come after all widgets are built and filled, because check() reads every
    // field and also uses message_ and buttons_.
    connect(a_, &QLineEdit::textEdited, this, &ValueDialog::check);
    connect(value_, &QLineEdit::textEdited, this, &ValueDialog::check);
    connect(second_, &QComboBox::currentIndexChanged, this, &ValueDialog::check);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ValueDialog::check);
    connect(anomaly_, &QSpinBox::valueChanged, this, &ValueDialog::check);
    // Filling the fields triggered no check, so without this call figure_ would be empty while OK
    // was enabled.
    check();
}

// The texts are passed on as typed, so comma or point is left to CheckFields(). The kind is read
// even while its box is disabled, since a disabled box keeps its choice.
ValueFields ValueDialog::fields() const {
    ValueFields f;
    f.a = a_->text().toStdString();
    f.withB = second_->currentData().toString() == QLatin1String("b");
    f.length = value_->text().toStdString();
    f.hyperbola = kind_->currentData().toString() == QLatin1String("hyperbel");
    f.anomaly = std::to_string(anomaly_->value());
    f.others = others_;
    return f;
}

void ValueDialog::check() {
    kind_->setEnabled(second_->currentData().toString() == QLatin1String("b"));
    ValueCheck checked = CheckFields(fields());
    // Replaced on every check, with nothing if the fields are refused, so that figure() cannot
    // return the result of an earlier edit.
    figure_ = std::move(checked.figure);
    message_->setText(QString::fromStdString(checked.message));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(figure_.has_value());
}
