// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Qt's own texts (context menus, dialog buttons) from Qt's translations: German beneath, and the
// language of `locale` above it where Qt has it, so that a text the language lacks and every
// locale without a translation fall back to German. The translators belong to `app`; returns the
// files loaded, German first.
QStringList LoadQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
