#include "player/export.h"

#include "drawing/drawlist.h"
#include "player/canvas.h"
#include "player/canvasplayer.h"

#include <QIODevice>
#include <QPainter>

void PlayOnPainter(const DrawList&, QPainter&) {}

QImage RenderBitmap(const DrawList& list, double ratio) {
    QImage image(list.width, list.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        tk::Canvas canvas(image);
        PlayOnCanvas(list, canvas);
    }
    if (ratio != 1.0) image = image.scaled(image.size() * ratio);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool WritePicture(const DrawList& list, ExportFormat format, double scale, QIODevice& device,
                  QString* error) {
    if (format != ExportFormat::Png) {
        if (error) *error = QStringLiteral("Format noch nicht unterstützt");
        return false;
    }
    QImage image = RenderBitmap(list, scale);
    if (!image.save(&device, "PNG")) {
        if (error) *error = QStringLiteral("Das Bild konnte nicht geschrieben werden.");
        return false;
    }
    return true;
}
