// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/about.h"

#include "toolkit/panel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString Resource(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString AboutText() {
    static const QString text = [] {
        // The page's own passages (the licence's address on the web) are left out; the window
        // shows the licence's text itself.
        static const QRegularExpression pageOnly(
            QStringLiteral(R"(<(span|p)\s+class="web">.*?</\1>)"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                                QRegularExpression::DotMatchesEverythingOption);
        return Resource(QStringLiteral(":/about.html")).remove(comment).remove(pageOnly).trimmed();
    }();
    return text;
}

QString LicenceText() {
    static const QString text = Resource(QStringLiteral(":/COPYING"));
    return text;
}

void ShowAbout(QWidget* owner) {
    auto* dialog =
        owner->findChild<QDialog*>(QStringLiteral("AboutDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QDialog(owner);
        dialog->setObjectName(QStringLiteral("AboutDialog"));
        dialog->setWindowTitle(QStringLiteral("Über Quirinel"));
        dialog->setModal(false);
        dialog->resize(600, 560);
        auto* layout = new QVBoxLayout(dialog);
        auto* about = new QLabel(AboutText(), dialog);
        about->setObjectName(QStringLiteral("AboutText"));
        about->setTextFormat(Qt::RichText);
        about->setWordWrap(true);
        about->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        about->setFont(tk::PixelFont(13));
        layout->addWidget(about);
        auto* licence = new QPlainTextEdit(LicenceText(), dialog);
        licence->setObjectName(QStringLiteral("LicenceText"));
        licence->setReadOnly(true);
        licence->setLineWrapMode(QPlainTextEdit::NoWrap);
        licence->setAccessibleName(QStringLiteral("Lizenztext"));
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPixelSize(12);
        licence->setFont(mono);
        layout->addWidget(licence, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        layout->addWidget(buttons);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
