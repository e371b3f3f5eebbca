// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/value_form.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Werte eingeben" (core/value_form.h) in a dialog, prefilled from the window's figure: on every
// edit the reader checks the fields; while it refuses them, OK is disabled and its German
// message stands under the fields.
class ValueDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the window's figure as its canonical text.
    explicit ValueDialog(const std::string& current, QWidget* parent = nullptr);

    // The figure of the fields while the reader takes them.
    const std::optional<FigureValues>& figure() const { return figure_; }

private:
    ValueFields fields() const;
    void check();

    std::string others_; // the current figure's keys beside a, b, e, art and t
    QLineEdit* a_ = nullptr;
    QComboBox* second_ = nullptr; // "e" or "b"
    QLineEdit* value_ = nullptr;
    QComboBox* kind_ = nullptr; // with b only
    QSpinBox* anomaly_ = nullptr;
    QLabel* message_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::optional<FigureValues> figure_;
};
