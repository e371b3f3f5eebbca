// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "player/export.h"

#include "core/figure_file.h"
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

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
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

// The XMP packet of a PDF that carries the figure text as the document's description.
QByteArray FigureXmp(const std::string& figureText) {
    const QString text = QString::fromStdString(figureText).toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin=\"\xFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Quirinel</rdf:li></rdf:Alt>"
               "</dc:title>\n"
               "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
               "</dc:description>\n"
               "<pdf:Keywords>%1</pdf:Keywords>\n"
               "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
        .arg(text)
        .toUtf8();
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
        if (!list.figureText.empty()) writer.setDocumentXmpMetadata(FigureXmp(list.figureText));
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

// The title laid out in lines of at most `width`, broken between words and, where a word alone
// is wider, within it; its height.
double LayOutTitle(QTextLayout& layout, double width) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The page's size and its margins of 15 mm (A4) or 12 mm (A5) on `writer`; false when refused.
bool SetPageLayout(QPdfWriter& writer, PrintPage::Size size) {
    const bool a4 = size == PrintPage::Size::A4;
    const double margin = a4 ? 15 : 12;
    return writer.setPageLayout(
        QPageLayout(QPageSize(a4 ? QPageSize::A4 : QPageSize::A5), QPageLayout::Portrait,
                    QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter));
}

QFont TitleFont(PrintPage::Size size) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(size == PrintPage::Size::A4 ? 24 : 19);
    font.setBold(true);
    return font;
}

// The title laid out on the page's width; the sentence that refuses it when it would take more
// than a quarter of the page's height, else empty.
QString LaidOutTitle(QTextLayout& layout, QPdfWriter& writer, double* height) {
    *height = LayOutTitle(layout, writer.width());
    if (*height <= writer.height() / 4.0) return {};
    return QStringLiteral("Der Titel passt nicht auf die Seite: er bräuchte "
                          "%1 Zeilen; bitte kürzer fassen.")
        .arg(layout.lineCount());
}

// The page at 96 dots per inch inside its margins. A title that would take more than a quarter
// of the page's height is refused with `error`.
bool WritePagePdf(const DrawList& list, const PrintPage& page, QByteArray& bytes, QString* error) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(VectorDpi);
    writer.setTitle(page.title.isEmpty() ? QStringLiteral("Quirinel") : page.title);
    writer.setCreator(QStringLiteral("Quirinel"));
    if (!list.figureText.empty()) writer.setDocumentXmpMetadata(FigureXmp(list.figureText));
    const bool a4 = page.size == PrintPage::Size::A4;
    if (!SetPageLayout(writer, page.size)) return false;
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const QRectF area(0, 0, writer.width(), writer.height());
    const QString family = QStringLiteral("Verdana");
    double top = 0;
    if (!page.title.isEmpty()) {
        const QFont font = TitleFont(page.size);
        QTextLayout layout(page.title, font, painter.device());
        double height = 0;
        if (const QString refused = LaidOutTitle(layout, writer, &height); !refused.isEmpty()) {
            painter.end();
            return Fail(error, refused);
        }
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(area.left(), top));
        top += height + QFontMetricsF(font).height() * 0.6;
    }
    QFont tableFont(family);
    tableFont.setPixelSize(a4 ? 15 : 12);
    const QFontMetricsF table(tableFont);
    const double rowHeight = table.height() * 1.3;
    const double tableHeight =
        page.rows.empty() ? 0 : rowHeight * static_cast<double>(page.rows.size()) + rowHeight;
    // The figure as large as fits, the same scale both ways.
    const double room = area.height() - top - tableHeight;
    const double scale = std::min(area.width() / list.width, room / list.height);
    if (!(scale > 0)) return false;
    const QRectF figure(area.left(), top, list.width * scale, list.height * scale);
    painter.save();
    painter.translate(figure.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, list.width, list.height));
    PlayOnPainter(list, painter);
    painter.restore();
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(figure);
    // The table: names left, values right-aligned in a column after the widest name.
    painter.setFont(tableFont);
    painter.setPen(Qt::black);
    double nameWidth = 0, valueWidth = 0;
    std::vector<std::pair<QString, QString>> rows;
    for (const auto& [name, value] : page.rows) rows.emplace_back(name.trimmed(), value.trimmed());
    for (const auto& [name, value] : rows) {
        nameWidth = std::max(nameWidth, table.horizontalAdvance(name));
        valueWidth = std::max(valueWidth, table.horizontalAdvance(value));
    }
    double y = figure.bottom() + rowHeight * 0.7;
    for (const auto& [name, value] : rows) {
        painter.drawText(QPointF(figure.left(), y + table.ascent()), name);
        painter.drawText(QPointF(figure.left() + nameWidth + table.averageCharWidth() * 3 +
                                     valueWidth - table.horizontalAdvance(value),
                                 y + table.ascent()),
                         value);
        y += rowHeight;
    }
    return painter.end();
}

} // namespace

QString TitleRefusal(const PrintPage& page) {
    if (page.title.isEmpty()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(VectorDpi);
    if (!SetPageLayout(writer, page.size)) return {};
    QTextLayout layout(page.title, TitleFont(page.size), &writer);
    double height = 0;
    return LaidOutTitle(layout, writer, &height);
}

bool WritePrintPage(const DrawList& list, const PrintPage& page, QIODevice& device,
                    QString* error) {
    if (!device.isOpen() || !device.isWritable())
        return Fail(error, QStringLiteral("Das Ziel ist nicht zum Schreiben geöffnet."));
    if (list.width <= 0 || list.height <= 0)
        return Fail(error, QStringLiteral("Die Zeichnung hat keine Fläche."));
    QByteArray bytes;
    QString refused;
    if (!WritePagePdf(list, page, bytes, &refused))
        return Fail(error, refused.isEmpty()
                               ? QStringLiteral("Die PDF-Seite konnte nicht erzeugt werden.")
                               : refused);
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (device.write(bytes) != bytes.size() || (file && !file->flush()))
        return Fail(error,
                    QStringLiteral("Die Seite konnte nicht vollständig geschrieben werden."));
    return true;
}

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
        if (!list.figureText.empty())
            bytes = QByteArray::fromStdString(PngWithFigure(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                list.figureText));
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
