// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's second module, fetched at the first use of a file or of the form "Werte eingeben"
// so that the first picture waits for none of it: the figure text read out of files and
// written into PNGs (core/figure_file.h) and the form (core/value_form.h), as the desktop has
// them. The figure it reads or the form gives goes to the applet's module as text (qn_open_figure).
// Numbers are made whole as in api.cpp.
//
//   qf_text(n)                 a buffer of n bytes (0..4097) for UTF-8: a file's name, a figure
//                              text or a field
//   qf_bytes(n)                a buffer of n bytes (0..8 MB + 1, one byte beyond the largest
//                              file the reader takes) for a file or a PNG
//   qf_read(nameLength, n)     reads the figure text out of a file (a figure file, a PNG or an
//                              SVG): its name the first nameLength bytes of qf_text's buffer, its
//                              bytes the first n of qf_bytes'; 1 with the text as qf_result(), or
//                              0 with the German sentence why there is none
//   qf_png(n, textLength)      the PNG of qf_bytes' first n bytes with the figure text (the first
//                              textLength bytes of qf_text's buffer) in its text chunk; its length
//                              qf_png_length(), 0 when the bytes are no PNG
//   qf_values_fill(textLength) fills the form from the figure's canonical text in qf_text's buffer
//   qf_value(i), qf_set_value(i, n)  field i (0 a, 1 the second length, 2 the anomaly), UTF-8;
//                              set from the first n bytes of qf_text's buffer
//   qf_value_choice(), qf_set_value_choice(bits)  1: the second length is b, else e; 2: with b,
//                              a hyperbola
//   qf_check_values()          1 when the reader takes the fields, else 0 with its sentence as
//                              qf_result()
//   qf_values_text()           the figure text the fields give
//   qf_svg(n, m)               the SVG document (drawing/svg.h) of the picture in qf_bytes' first
//                              n bytes, as the applet's module exports it (web/picture_wire.h),
//                              with the picture in the m bytes after them (the view of the cone)
//                              beside it for m > 0; UTF-8, empty for bytes that are no such
//                              pictures
#include "core/figure_file.h"
#include "core/value_form.h"
#include "drawing/svg.h"
#include "web/picture_wire.h"
#include "web/whole.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

std::string& Text() {
    static std::string buffer;
    return buffer;
}
std::string& Bytes() {
    static std::string buffer;
    return buffer;
}
std::string& Result() {
    static std::string result;
    return result;
}
ValueFields& Form() {
    static ValueFields fields;
    return fields;
}

// A buffer of n bytes, n kept within 0..limit.
char* Buffer(std::string& buffer, double n, std::size_t limit) {
    buffer.assign(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(Whole(n), 0)), 0, limit), '\0');
    return buffer.data();
}

// The first n bytes of a buffer, no more than it holds.
std::string_view Start(const std::string& buffer, double n) {
    return std::string_view(buffer).substr(
        0, std::min(buffer.size(), static_cast<std::size_t>(std::max(Whole(n), 0))));
}

// Text field i of the form; none beyond.
std::string* FormField(int i) {
    ValueFields& f = Form();
    return i == 0 ? &f.a : i == 1 ? &f.length : i == 2 ? &f.anomaly : nullptr;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* qf_text(double n) {
    return Buffer(Text(), n, FigureTextLimit + 1);
}
EMSCRIPTEN_KEEPALIVE char* qf_bytes(double n) {
    return Buffer(Bytes(), n, FigureFileLimit + 1);
}
EMSCRIPTEN_KEEPALIVE const char* qf_result() {
    return Result().c_str();
}

EMSCRIPTEN_KEEPALIVE int qf_read(double nameLength, double n) {
    FigureSource source = FigureOfFile(Start(Bytes(), n), Start(Text(), nameLength));
    const bool read = source.error.empty();
    Result() = read ? std::move(source.text) : std::move(source.error);
    return read ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* qf_png(double n, double textLength) {
    Result() = PngWithFigure(Start(Bytes(), n), Start(Text(), textLength));
    return Result().data();
}
EMSCRIPTEN_KEEPALIVE int qf_png_length() {
    return static_cast<int>(Result().size());
}

EMSCRIPTEN_KEEPALIVE void qf_values_fill(double textLength) {
    Form() = FieldsOf(std::string(Start(Text(), textLength)));
}
EMSCRIPTEN_KEEPALIVE const char* qf_value(int i) {
    const std::string* field = FormField(i);
    return field ? field->c_str() : "";
}
EMSCRIPTEN_KEEPALIVE void qf_set_value(int i, double n) {
    if (std::string* field = FormField(i)) *field = Start(Text(), n);
}
EMSCRIPTEN_KEEPALIVE int qf_value_choice() {
    return (Form().withB ? 1 : 0) | (Form().hyperbola ? 2 : 0);
}
EMSCRIPTEN_KEEPALIVE void qf_set_value_choice(int bits) {
    Form().withB = (bits & 1) != 0;
    Form().hyperbola = (bits & 2) != 0;
}
EMSCRIPTEN_KEEPALIVE int qf_check_values() {
    const ValueCheck check = CheckFields(Form());
    Result() = check.message;
    return check.figure ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* qf_values_text() {
    Result() = TextOf(Form());
    return Result().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* qf_svg(double n, double m) {
    std::deque<std::string> families;
    const std::string_view bytes = Start(Bytes(), n);
    std::optional<DrawList> list = wire::PictureOfBytes(bytes, families);
    if (list && Whole(m) > 0) {
        const std::string_view rest = std::string_view(Bytes()).substr(bytes.size());
        const std::optional<DrawList> beside = wire::PictureOfBytes(
            rest.substr(0, std::min(rest.size(), static_cast<std::size_t>(Whole(m)))), families);
        if (beside)
            AppendBeside(*list, *beside);
        else
            list.reset();
    }
    Result() = list ? SvgDocument(*list) : std::string();
    return Result().c_str();
}

} // extern "C"
