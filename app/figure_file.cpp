#include "app/figure_file.h"

#include "app/export_file.h"
#include "player/export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString& path) {
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
}

bool StartsWith(const std::string& bytes, std::string_view start) {
    return bytes.compare(0, start.size(), start) == 0;
}

// The figure text of a PNG: its text chunk of FigureTextKey, which the applet writes before the
// pixels; the pixels are read only when the chunk did not come before them.
FigureSource FromPng(const std::string& bytes, const QString& path) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QString text = reader.text(FigureTextKey);
    if (text.isEmpty()) {
        const QImage image = reader.read();
        if (image.isNull())
            return {{}, QStringLiteral("%1 ist kein lesbares PNG-Bild.").arg(Quoted(path))};
        text = image.text(FigureTextKey);
    }
    if (text.isEmpty())
        return {{},
                QStringLiteral("Das Bild %1 trägt keine Figur von Quirinel.").arg(Quoted(path))};
    return {text.toStdString(), {}};
}

// The figure text of an SVG: the text of its element <metadata id="quirinel-figur">. The
// stream reader expands no external entities.
FigureSource FromSvg(const std::string& bytes, const QString& path) {
    QXmlStreamReader xml(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() != QLatin1String("metadata") ||
            xml.attributes().value(QLatin1String("id")) != QLatin1String("quirinel-figur"))
            continue;
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (xml.hasError()) break;
        return {text.toStdString(), {}};
    }
    if (xml.hasError())
        return {{}, QStringLiteral("%1 ist keine lesbare SVG-Grafik.").arg(Quoted(path))};
    return {{}, QStringLiteral("Die Grafik %1 trägt keine Figur von Quirinel.").arg(Quoted(path))};
}

} // namespace

FileFault ReadFileStart(const QString& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileFault::Missing;
        if (errno == EACCES) return FileFault::Denied;
        return FileFault::Unopenable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileFault::NotAFile;
    }
    bytes.assign(limit, '\0');
    std::size_t got = 0;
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
    return {};
}

FigureSource ReadFigureFile(const QString& path) {
    std::string bytes;
    if (const FileFault fault = ReadFileStart(path, FigureFileLimit + 1, bytes);
        fault != FileFault::None)
        return {{}, FileFaultText(fault, path) + QLatin1Char('.')};
    if (bytes.size() > FigureFileLimit)
        return {{},
                QStringLiteral("Die Datei %1 ist größer als %2 MB; so große Dateien öffnet "
                               "Quirinel nicht.")
                    .arg(Quoted(path))
                    .arg(FigureFileLimit / (1024 * 1024))};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return FromPng(bytes, path);
    if (suffix == QLatin1String("png"))
        return {{}, QStringLiteral("%1 ist kein lesbares PNG-Bild.").arg(Quoted(path))};
    if (StartsWith(bytes, "%PDF") || suffix == QLatin1String("pdf"))
        return {{},
                QStringLiteral("Aus einer PDF-Datei liest Quirinel keine Figur; öffnen Sie das "
                               "Bild als PNG oder SVG oder die Figurdatei (.quirinel).")};
    if (suffix == QLatin1String("svg") || StartsWith(bytes, "<?xml") || StartsWith(bytes, "<svg"))
        return FromSvg(bytes, path);
    return {std::move(bytes), {}};
}

FigureSource FigureArgument(const QString& argument) {
    if (QFileInfo(argument).isFile()) return ReadFigureFile(argument);
    // One byte past the reader's limit, so that it refuses a longer text itself.
    std::string text = argument.toStdString();
    if (text.size() > FigureTextLimit + 1) text.resize(FigureTextLimit + 1);
    return {std::move(text), {}};
}

std::string FigureFileText(const FigureValues& f) {
    return "# Quirinel-Figur\n" + WriteFigure(f, '\n') + "\n";
}

bool WriteFigureFile(const QString& path, const FigureValues& f, QString* error) {
    const QByteArray bytes = QByteArray::fromStdString(FigureFileText(f));
    return WriteFileWhole(
        path, [&](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        error);
}
