// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/figure_file.h"

#include "app/export_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Moves figures between the disk and the core's text form. ReadFigureFile takes the bounded start
// of a file through ReadFileStart and hands the bytes to FigureOfFile, or turns the fault into a
// German sentence; FigureArgument goes that way for an existing file and otherwise passes the
// argument on as text. For writing, FigureFileText makes the bytes and WriteFileWhole stores them.
QString Quoted(const QString& path) {
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
}

} // namespace

FileFault ReadFileStart(const QString& path, std::size_t limit, std::string& bytes) {
    // Cleared first, so that every fault leaves `bytes` empty.
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is no directory, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return FileFault::Missing;
        if (errno == EACCES) return FileFault::Denied;
        return FileFault::Unopenable;
    }
    struct stat info {};
    // Asked of the open descriptor, so the file checked is the one read; a directory opens for
    // reading too and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileFault::NotAFile;
    }
    bytes.assign(limit, '\0');
    std::size_t got = 0;
    // One read may give less than asked. With limit 10 and a 4-byte file, got becomes 4, the next
    // read gives 0 and the text is cut to 4.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return FileFault::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return FileFault::None;
}

QString FileFaultText(FileFault fault, const QString& path) {
    switch (fault) {
    case FileFault::None: break;
    case FileFault::Missing:
        return QStringLiteral("Die Figurdatei %1 gibt es nicht").arg(Quoted(path));
    case FileFault::Denied:
        return QStringLiteral("Die Figurdatei %1 darf nicht gelesen werden").arg(Quoted(path));
    case FileFault::Unopenable:
        return QStringLiteral("Die Figurdatei %1 lässt sich nicht öffnen").arg(Quoted(path));
    case FileFault::NotAFile: return QStringLiteral("%1 ist keine Datei").arg(Quoted(path));
    case FileFault::Unreadable:
        return QStringLiteral("Die Figurdatei %1 lässt sich nicht lesen").arg(Quoted(path));
    }
    // Reached for None: a null string.
    return {};
}

FigureSource ReadFigureFile(const QString& path) {
    std::string bytes;
    // The extra byte tells a file over the limit from one that just fits.
    if (const FileFault fault = ReadFileStart(path, FigureFileLimit + 1, bytes);
        fault != FileFault::None)
        return {{}, (FileFaultText(fault, path) + QLatin1Char('.')).toStdString()};
    return FigureOfFile(bytes, QDir::toNativeSeparators(path).toStdString());
}

FigureSource FigureArgument(const QString& argument) {
    if (QFileInfo(argument).isFile()) return ReadFigureFile(argument);
    // One byte past the reader's limit, so that it refuses a longer text itself.
    std::string text = argument.toStdString();
    if (text.size() > FigureTextLimit + 1) text.resize(FigureTextLimit + 1);
    return {std::move(text), {}};
}

bool WriteFigureFile(const QString& path, const FigureValues& f, QString* error) {
    const QByteArray bytes = QByteArray::fromStdString(FigureFileText(f));
    // A failed write gives -1 and a short one a smaller count; both compare unequal.
    return WriteFileWhole(
        path, [&](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        error);
}
