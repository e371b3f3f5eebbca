// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/export_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace {

QString Quoted(const QString& path) {
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
}

bool Fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Why `size` bytes did not all reach the temporary file in `folder`; `systemError` is errno
// right after the failed call. Qt reports a write cut short without a reason of its own, so a
// full disk is recognised by the room left on it, and the system's reason is taken from errno.
QString WriteFailure(const QSaveFile& file, const QString& path, const QString& folder, qint64 size,
                     int systemError) {
    const QStorageInfo storage(folder);
    if (file.error() == QFileDevice::ResourceError || systemError == ENOSPC ||
        (storage.isValid() && storage.bytesAvailable() < size))
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz für %1.")
            .arg(Quoted(path));
    return QStringLiteral("%1 konnte nicht geschrieben werden (%2).")
        .arg(Quoted(path), systemError ? qt_error_string(systemError) : file.errorString());
}

} // namespace

std::optional<ExportFormat> ExportFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return ExportFormat::Png;
    if (suffix == QLatin1String("svg")) return ExportFormat::Svg;
    if (suffix == QLatin1String("pdf")) return ExportFormat::Pdf;
    return std::nullopt;
}

bool ExportToFile(const DrawList& list, const QString& path, double scale, QString* error,
                  const PrintPage* page) {
    const std::optional<ExportFormat> format = ExportFormatFor(path);
    if (!format || (page && *format != ExportFormat::Pdf))
        return Fail(error, QStringLiteral("Unbekannte Dateiendung bei %1: möglich sind .png, "
                                          ".svg und .pdf.")
                               .arg(Quoted(path)));
    return WriteFileWhole(
        path,
        [&](QIODevice& encoded, QString* pictureError) {
            return page ? WritePrintPage(list, *page, encoded, pictureError)
                        : WritePicture(list, *format, scale, encoded, pictureError);
        },
        error);
}

bool WriteFileWhole(const QString& path,
                    const std::function<bool(QIODevice& device, QString* error)>& encode,
                    QString* error) {
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return Fail(error, QStringLiteral("Der Ordner %1 existiert nicht.").arg(Quoted(folder)));
    if (target.isDir())
        return Fail(error, QStringLiteral("%1 ist ein Ordner, keine Datei.").arg(Quoted(path)));

    // Leaving without commit() removes the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (target.exists())
            return Fail(error, QStringLiteral("%1 kann nicht überschrieben werden (%2).")
                                   .arg(Quoted(path), file.errorString()));
        return Fail(error, QStringLiteral("In den Ordner %1 kann nicht geschrieben werden (%2).")
                               .arg(Quoted(folder), file.errorString()));
    }
    // The content is made whole in memory first, so that a failure of the content and one of
    // the disk are told apart.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QString contentError;
    if (!encode(encoded, &contentError)) return Fail(error, contentError);
    const QByteArray& bytes = encoded.data();
    // commit() flushes too, but goes on to replace the target even when that flush failed.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int systemError = errno;
        const QString reason = WriteFailure(file, path, folder, bytes.size(), systemError);
        file.cancelWriting();
        return Fail(error, reason);
    }
    if (!file.commit())
        return Fail(error, QStringLiteral("%1 konnte nicht angelegt werden (%2).")
                               .arg(Quoted(path), file.errorString()));
    return true;
}
