#include "player/export.h"

#include "drawing/drawlist.h"
#include "drawing/svg.h"
#include "player/painterplayer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

bool Fail(QString* error, const QString& sentence) {
    if (error) *error = sentence;
    return false;
}

// Page and viewBox are the canvas; one canvas pixel is one unit at 96 dots per inch.
constexpr int VectorDpi = 96;

// QPdfWriter makes pages of whole points, but a canvas at 96 dpi needs quarter points (826
// pixels are 619.5 points). The page is made with the whole points Qt rounds to, the drawing
// moved so that its top-left corner lies at the exact page's top-left corner (PDF pages grow
// upwards from the bottom edge), and the page's boxes are then rewritten with the exact size,
// padded with blanks to their former length so that the file's cross-reference offsets hold.
bool SetExactPageBoxes(QByteArray& pdf, QSize whole, QSizeF exact) {
    // As Qt writes them: fixed point with six decimals.
    const auto numbers = [](double width, double height) {
        return QByteArray::number(width, 'f') + ' ' + QByteArray::number(height, 'f') + ']';
    };
    const QByteArray before = numbers(whole.width(), whole.height());
    QByteArray after = numbers(exact.width(), exact.height());
    if (after.size() > before.size()) return false;
    after.append(before.size() - after.size(), ' ');
    int replaced = 0;
    for (const QByteArray& box : {QByteArray("/MediaBox [0 0 "), QByteArray("/TrimBox [0 0 ")}) {
        const QByteArray key = box + before;
        const qsizetype at = pdf.indexOf(key);
        if (at < 0) continue;
        if (pdf.indexOf(key, at + 1) >= 0) return false; // one page only
        pdf.replace(at + box.size(), before.size(), after);
        ++replaced;
    }
    return replaced > 0 && pdf.contains("/MediaBox [0 0 " + after);
}

bool WritePdf(const DrawList& list, QByteArray& bytes) {
    const QSizeF exact(list.width * 72.0 / VectorDpi, list.height * 72.0 / VectorDpi);
    QSize whole;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(VectorDpi);
        writer.setTitle(QStringLiteral("Quirinel"));
        writer.setCreator(QStringLiteral("Quirinel"));
        const QPageSize page(exact, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
            return false;
        whole = writer.pageLayout().fullRectPoints().size();
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        painter.translate(0, (whole.height() - exact.height()) * VectorDpi / 72.0);
        PlayOnPainter(list, painter);
        if (!painter.end()) return false;
    }
    return QSizeF(whole) == exact || SetExactPageBoxes(bytes, whole, exact);
}

} // namespace

bool WritePicture(const DrawList& list, ExportFormat format, double scale, QIODevice& device,
                  QString* error) {
    if (!device.isOpen() || !device.isWritable())
        return Fail(error, QStringLiteral("Das Ziel ist nicht zum Schreiben geöffnet."));
    if (list.width <= 0 || list.height <= 0)
        return Fail(error, QStringLiteral("Die Zeichnung hat keine Fläche."));

    // The whole file is made in memory first, so that a failing device is told apart from a
    // failing picture and nothing is written for a picture that cannot be made.
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Png: {
        QImage image = RenderBitmap(list, scale);
        if (image.isNull())
            return Fail(error,
                        QStringLiteral("Das Bild lässt sich in dieser Größe nicht erzeugen."));
        // The physical size stays the canvas at 96 dots per inch whatever the scale.
        const int dotsPerMeter = static_cast<int>(std::lround(scale * VectorDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return Fail(error, QStringLiteral("Das PNG-Bild konnte nicht erzeugt werden."));
        break;
    }
    case ExportFormat::Svg:
        // The writer of the drawing list that the page uses too: it renders like Qt's SVG
        // generator, but states the canvas's exact pixel size and keeps the list's fonts.
        bytes = QByteArray::fromStdString(SvgDocument(list));
        break;
    case ExportFormat::Pdf:
        if (!WritePdf(list, bytes))
            return Fail(error, QStringLiteral("Das PDF-Dokument konnte nicht erzeugt werden."));
        break;
    }

    auto* file = qobject_cast<QFileDevice*>(&device);
    if (device.write(bytes) != bytes.size() || (file && !file->flush()))
        return Fail(error, QStringLiteral("Das Bild konnte nicht vollständig geschrieben werden."));
    return true;
}
