#pragma once

#include "core/figure_text.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Werte eingeben": the semi-axis a, then e or b with the kind of curve, and the anomaly in
// degrees, prefilled from the window's figure. On every edit the fields become a figure text
// that the reader of figure texts checks: while it refuses the text, OK is disabled and its
// German message stands under the fields. The text keeps every other key of the figure.
class ValueDialog : public QDialog {
    Q_OBJECT
public:
    // `current`: the window's figure as its canonical text.
    explicit ValueDialog(const std::string& current, QWidget* parent = nullptr);

    // The figure of the fields while the reader takes them.
    const std::optional<FigureValues>& figure() const { return figure_; }
    // The figure text the fields give.
    std::string text() const;

private:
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
