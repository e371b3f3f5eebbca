// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The release: one version, the project's (read here from the top CMakeLists.txt), in the
// program's --version, in "Über Quirinel", in the software centre's entry, in the news and in
// the package's changelog; the licence's lines, its text and the font's licence.
#include "app/about.h"
#include "app/cli.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

#ifndef QUIRINEL_SOURCE_DIR
#error "QUIRINEL_SOURCE_DIR must name the source tree"
#endif

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString SourceText(const QString& name) {
    QFile file(QStringLiteral(QUIRINEL_SOURCE_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString FileText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The first capture of `pattern` in `text`, empty without a match.
QString Find(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
}

QString ProjectVersion() {
    const QString version = Find(SourceText(QStringLiteral("CMakeLists.txt")),
                                 QStringLiteral(R"(^project\(Quirinel VERSION ([0-9.]+) )"));
    EXPECT_FALSE(version.isEmpty());
    return version;
}

QString Plain(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

} // namespace

TEST(Release, VersionPrintsTheProjectsVersionAndTheLicenceInGnuStyle) {
    const QString expected =
        QStringLiteral("quirinel %1\n"
                       "Copyright (C) 2026 Quirinel-Projekt\n"
                       "Lizenz GPLv3+: GNU GPL Version 3 oder neuer "
                       "<https://gnu.org/licenses/gpl.html>.\n"
                       "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
                       "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n")
            .arg(ProjectVersion());
    EXPECT_EQ(VersionText(), expected);
    // The built program, without a display, as a package's check runs it.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUIRINEL_EXE), {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), expected);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
}

// The news, the software centre's entry (as the build made it) and the package's changelog all
// open with the project's version, the news and the entry with the same day.
TEST(Release, TheNewsTheSoftwareCentreAndThePackageNameTheVersion) {
    const QString version = ProjectVersion();
    const QString news = SourceText(QStringLiteral("NEWS.md"));
    const QRegularExpressionMatch top =
        QRegularExpression(QStringLiteral(R"(^## (\S+) \((\d+)\. (\S+) (\d{4})\))"),
                           QRegularExpression::MultilineOption)
            .match(news);
    ASSERT_TRUE(top.hasMatch());
    EXPECT_EQ(top.captured(1), version);

    const QString metainfo = FileText(QStringLiteral(QUIRINEL_METAINFO));
    const QRegularExpressionMatch release =
        QRegularExpression(
            QStringLiteral(R"re(<release version="([^"]+)" date="(\d{4})-(\d\d)-(\d\d)")re"))
            .match(metainfo);
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), version);
    const QStringList months = {
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
        QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    EXPECT_EQ(top.captured(2).toInt(), release.captured(4).toInt());
    EXPECT_EQ(top.captured(3), months.value(release.captured(3).toInt() - 1));
    EXPECT_EQ(top.captured(4), release.captured(2));
    // The licence the entry names is the one the program states.
    EXPECT_TRUE(
        metainfo.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));
    // No address that leads nowhere.
    EXPECT_FALSE(metainfo.contains(QStringLiteral("example.")));

    EXPECT_EQ(Find(SourceText(QStringLiteral("packaging/changelog")),
                   QStringLiteral(R"(^quirinel \(([^)]+)\))")),
              version);
}

// "Über Quirinel": what the program is for with its version, the licence and the font's
// licence, without the page's passages; the licence's text is the tree's COPYING.
TEST(About, TheTextNamesVersionLicenceAndFontAndTheLicenceTextIsCopying) {
    const QString about = Plain(AboutText());
    for (const QString& part :
         {QStringLiteral("Quirinel %1 ist ein Lernprogramm für den Mathematikunterricht")
              .arg(ProjectVersion()),
          QStringLiteral("Copyright © 2026 Quirinel-Projekt"),
          QStringLiteral("Lizenz GPLv3+: GNU General Public License, Version 3 oder neuer "
                         "(GPL-3.0-or-later)."),
          QStringLiteral("Es gibt KEINE GARANTIE"), QStringLiteral("Die Schrift DejaVu Sans"),
          QStringLiteral("Bitstream, Inc."), QStringLiteral("gemeinfrei")})
        EXPECT_TRUE(about.contains(part)) << part.toStdString() << "\n" << about.toStdString();
    EXPECT_FALSE(about.contains(QStringLiteral("gnu.org")));
    EXPECT_FALSE(AboutText().contains(QStringLiteral("<!--")));

    const QString copying = SourceText(QStringLiteral("COPYING"));
    EXPECT_TRUE(copying.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE\n"
                                                "                       Version 3, 29 June 2007")));
    EXPECT_EQ(LicenceText(), copying);
}

TEST(About, TheDialogShowsTheTextAndTheLicenceAndEscapeClosesIt) {
    QWidget owner;
    owner.show();
    ShowAbout(&owner);
    auto* dialog = owner.findChild<QDialog*>(QStringLiteral("AboutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Über Quirinel"));
    auto* text = dialog->findChild<QLabel*>(QStringLiteral("AboutText"));
    auto* licence = dialog->findChild<QPlainTextEdit*>(QStringLiteral("LicenceText"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(licence, nullptr);
    EXPECT_EQ(text->text(), AboutText());
    EXPECT_EQ(licence->toPlainText(), SourceText(QStringLiteral("COPYING")));
    EXPECT_TRUE(licence->isReadOnly());
    EXPECT_EQ(licence->accessibleName(), QStringLiteral("Lizenztext"));

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Asked again, the same dialog comes back.
    ShowAbout(&owner);
    EXPECT_EQ(owner.findChild<QDialog*>(QStringLiteral("AboutDialog")), dialog);
    EXPECT_EQ(owner.findChildren<QDialog*>().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
}
