// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translator installed last is asked first.
bool Install(QCoreApplication& app, const QLocale& locale, QStringList& loaded) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator already belongs to `app`, so without this a failed load would leave it
        // there unused until the application ends.
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    loaded.append(translator->filePath());
    return true;
}

} // namespace

QStringList LoadQtTranslations(QCoreApplication& app, const QLocale& locale) {
    QStringList loaded;
    // For a French locale German is installed first and French second, so French is asked first.
    // For de_AT the second step is skipped, as German is already there. A failed load only leaves
    // the returned list shorter.
    Install(app, QLocale(QLocale::German, QLocale::Germany), loaded);
    if (locale.language() != QLocale::German) Install(app, locale, loaded);
    return loaded;
}
