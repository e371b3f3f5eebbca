#include "app/value_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <map>
#include <sstream>

namespace {

// The pairs of a canonical figure text, key to value.
std::map<std::string, std::string> Pairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    std::istringstream in(text);
    for (std::string pair; std::getline(in, pair, '&');)
        if (const std::size_t is = pair.find('='); is != std::string::npos)
            pairs[pair.substr(0, is)] = pair.substr(is + 1);
    return pairs;
}

// A field holds one number: the characters that join or start pairs would add keys of their
// own to the text.
bool OneValue(const QString& field) {
    for (const QChar c : field)
        if (c == QLatin1Char('&') || c == QLatin1Char('=') || c == QLatin1Char('#') ||
            c == QLatin1Char('%') || c == QLatin1Char('?') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

ValueDialog::ValueDialog(const std::string& current, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ValueDialog"));
    setWindowTitle(QStringLiteral("Werte eingeben"));
    const std::map<std::string, std::string> pairs = Pairs(current);
    for (const auto& [key, value] : pairs)
        if (key != "a" && key != "b" && key != "e" && key != "art" && key != "t")
            others_ += "&" + key + "=" + value;
    const FigureReading reading = ReadFigure(current);
    const auto valueOf = [&](const char* key) {
        const auto found = pairs.find(key);
        return found == pairs.end() ? QString() : QString::fromStdString(found->second);
    };

    a_ = new QLineEdit(valueOf("a"), this);
    a_->setObjectName(QStringLiteral("ValueA"));
    second_ = new QComboBox(this);
    second_->setObjectName(QStringLiteral("ValueChoice"));
    second_->addItem(QStringLiteral("Exzentrizität e"), QStringLiteral("e"));
    second_->addItem(QStringLiteral("Halbachse b"), QStringLiteral("b"));
    const bool withB = !pairs.count("e") && pairs.count("b");
    second_->setCurrentIndex(withB ? 1 : 0);
    value_ = new QLineEdit(valueOf(withB ? "b" : "e"), this);
    value_->setObjectName(QStringLiteral("ValueLength"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("ValueKind"));
    kind_->addItem(QStringLiteral("Ellipse"), QStringLiteral("ellipse"));
    kind_->addItem(QStringLiteral("Hyperbel"), QStringLiteral("hyperbel"));
    kind_->setCurrentIndex(valueOf("art") == QLatin1String("hyperbel") ? 1 : 0);
    anomaly_ = new QSpinBox(this);
    anomaly_->setObjectName(QStringLiteral("ValueAnomaly"));
    anomaly_->setRange(CarriedSettings().AnomalyMinimum, CarriedSettings().AnomalyMaximum);
    anomaly_->setSuffix(QStringLiteral("°"));
    anomaly_->setValue(reading.figure ? reading.figure->anomaly : StartFigure().anomaly);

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
    connect(a_, &QLineEdit::textEdited, this, &ValueDialog::check);
    connect(value_, &QLineEdit::textEdited, this, &ValueDialog::check);
    connect(second_, &QComboBox::currentIndexChanged, this, &ValueDialog::check);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ValueDialog::check);
    connect(anomaly_, &QSpinBox::valueChanged, this, &ValueDialog::check);
    check();
}

std::string ValueDialog::text() const {
    const bool withB = second_->currentData().toString() == QLatin1String("b");
    std::string text = "a=" + a_->text().toStdString();
    text += (withB ? "&b=" : "&e=") + value_->text().toStdString();
    if (withB) text += "&art=" + kind_->currentData().toString().toStdString();
    text += "&t=" + std::to_string(anomaly_->value());
    return text + others_;
}

void ValueDialog::check() {
    kind_->setEnabled(second_->currentData().toString() == QLatin1String("b"));
    figure_.reset();
    QString message;
    if (!OneValue(a_->text()) || !OneValue(value_->text())) {
        message = QStringLiteral("Bitte in jedes Feld nur eine Zahl eingeben.");
    } else {
        FigureReading reading = ReadFigure(text());
        figure_ = reading.figure;
        message = QString::fromStdString(reading.error);
    }
    message_->setText(message);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(figure_.has_value());
}
