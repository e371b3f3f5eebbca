// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/help.h"

#include "toolkit/panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

const char* const GeneralPage = R"(
<h2>Quirinel</h2>
<p>Quirinel zeigt Ellipsen und Hyperbeln als Kegelschnitte um den festen Mittelpunkt O.
Die Figur wird im weißen Zeichenbereich links gezeigt, die Bedienelemente stehen in der
grauen Spalte rechts.</p>
<p>Mit der Maus lassen sich die Punkte A, B und F1 verschieben. Zeigt der Mauszeiger eine
Hand, kann der Punkt darunter gegriffen werden.</p>
<p>Unter <b>Beschreibung</b> steht, was man in dieser Anwendung untersuchen kann.</p>
<p>Die Taste F1 öffnet diese Hilfe.</p>
)";

// The page of the applet's context and the general page's keyboard section come from one HTML
// fragment, the page's help too (resources/help.html, compiled in as a resource).
QString AppletHelp() {
    static const QString text = [] {
        QFile file(QStringLiteral(":/help.html"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        // The page's own passages are left out.
        static const QRegularExpression pageOnly(
            QStringLiteral(R"(<(span|li|p|ul)\s+class="web">.*?</\1>)"),
            QRegularExpression::DotMatchesEverythingOption);
        return QString::fromUtf8(file.readAll()).remove(pageOnly);
    }();
    return text;
}

// The keys, on every page: the applet's section from its heading up to the next one.
QString KeyboardSection() {
    const QString all = AppletHelp();
    const qsizetype start = all.indexOf(QStringLiteral("<h3>Tastatur</h3>"));
    if (start < 0) return QString();
    const qsizetype end = all.indexOf(QStringLiteral("<h3>"), start + 1);
    return all.mid(start, end < 0 ? -1 : end - start);
}

// A heading of the help, told to assistive technology as a heading, so that a screen reader
// can jump from section to section.
class HelpHeading : public QLabel {
public:
    using QLabel::QLabel;
};

class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Heading) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* HeadingFactory(const QString&, QObject* object) {
    if (auto* heading = dynamic_cast<HelpHeading*>(object)) return new HeadingAccessible(heading);
    return nullptr;
}

// The page in sections: each h2 or h3 a heading of its own, the text up to the next heading one
// rich-text block below it.
void FillHelp(QWidget* sheet, const QString& html) {
    auto* layout = static_cast<QVBoxLayout*>(sheet->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QRegularExpression heading(QStringLiteral(R"(<h([23])>(.*?)</h\1>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const auto addBody = [&](const QString& body) {
        if (QTextDocumentFragment::fromHtml(body).toPlainText().trimmed().isEmpty()) return;
        auto* label = new QLabel(body, sheet);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFont(tk::PixelFont(13));
        layout->addWidget(label);
    };
    qsizetype at = 0;
    for (const auto& m : heading.globalMatch(html)) {
        addBody(html.mid(at, m.capturedStart() - at));
        auto* title = new HelpHeading(
            QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified(), sheet);
        title->setObjectName(QStringLiteral("HelpHeading"));
        title->setProperty("level", m.captured(1).toInt());
        QFont font = tk::PixelFont(m.captured(1) == QLatin1String("2") ? 20 : 16);
        font.setBold(true);
        title->setFont(font);
        title->setWordWrap(true);
        // A section's heading stands apart from the text above it.
        title->setContentsMargins(0, 10, 0, 2);
        title->setFocusPolicy(Qt::TabFocus); // Tab walks from heading to heading
        title->setAccessibleName(title->text());
        // The label's interface may have been made while it was still being built, as a plain
        // label's; the next query makes it anew as a heading's.
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(title);
            made && made->role() != QAccessible::Heading)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        layout->addWidget(title);
        at = m.capturedEnd();
    }
    addBody(html.mid(at));
    layout->addStretch(1);
}

} // namespace

QString HelpText(int context) {
    if (context != AppletHelpContext) return QString::fromUtf8(GeneralPage) + KeyboardSection();
    return AppletHelp();
}

void ShowHelp(QWidget* owner, int context) {
    static const bool factory = (QAccessible::installFactory(HeadingFactory), true);
    Q_UNUSED(factory);
    auto* dialog =
        owner->findChild<QDialog*>(QStringLiteral("HelpDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QDialog(owner);
        dialog->setObjectName(QStringLiteral("HelpDialog"));
        dialog->setWindowTitle(QStringLiteral("Hilfe zu Quirinel"));
        dialog->setModal(false);
        dialog->resize(560, 620);
        auto* scroll = new QScrollArea(dialog);
        scroll->setObjectName(QStringLiteral("HelpScroll"));
        scroll->setWidgetResizable(true);
        scroll->setAccessibleName(QStringLiteral("Hilfetext"));
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("HelpSheet"));
        sheet->setBackgroundRole(QPalette::Base);
        sheet->setAutoFillBackground(true);
        new QVBoxLayout(sheet);
        scroll->setWidget(sheet);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(scroll);
        layout->addWidget(buttons);
    }
    auto* sheet = dialog->findChild<QWidget*>(QStringLiteral("HelpSheet"));
    const QString html = HelpText(context);
    if (sheet->property("html").toString() != html) {
        FillHelp(sheet, html);
        sheet->setProperty("html", html);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
