#pragma once

#include "player/painterplayer.h"

#include <QString>

struct DrawList;
class QIODevice;

enum class ExportFormat { Png, Svg, Pdf };

// The picture written to `device`: PNG at `scale` bitmap pixels per canvas pixel, SVG and PDF
// as vectors whose viewBox or page is the list's canvas. False, with a German sentence in
// `error`, when the device takes not all of it.
bool WritePicture(const DrawList& list, ExportFormat format, double scale, QIODevice& device,
                  QString* error);
