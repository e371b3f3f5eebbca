// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's module of the view of the cone beside the figure, fetched when "Kegel" is first
// switched on so that the first visit carries none of it. It holds no session: what it shows is
// read off the applet's module (qn_cone_input) and handed in with qc_record; what a drag or a
// key on it asks for (a new direction, P at a new anomaly) it gives back as a wish, which the
// page sets in the applet's module, whose new picture then brings a new qc_record. Numbers are
// made whole as in api.cpp.
//
//   qc_width()                     the view's width in canvas pixels (the desktop's 420)
//   qc_record(kind, a, e, side, anomaly, azimuth, elevation, switches, height)  records the view:
//                                  kind 0 ellipse, 1 hyperbola; a and e in axis units; side
//                                  of F1 (+1 right of O, -1 left); anomaly and direction in
//                                  degrees; switches 1 "Leitlinie", 2 "Ergebnisse"; height of
//                                  the view in canvas pixels
//   qc_input(...)                  takes what qc_record takes without recording: enough for the
//                                  legend, the gestures and qc_p, where another instance of the
//                                  module (the page's painter) records the picture
//   qc_description()               the legend's lines joined by line breaks, UTF-8; empty
//                                  without a cone
//   qc_press(x, y), qc_move(x, y), qc_release()  a drag in the view's pixels; qc_move gives 0,
//                                  or 1 with a direction wished (qc_wish_azimuth,
//                                  qc_wish_elevation), or 2 with an anomaly (qc_wish_anomaly)
//   qc_key(key, shift)             an arrow key (0 Left, 1 Right, 2 Up, 3 Down): 1 with a
//                                  direction wished, 0 for any other key, which is not taken
//   qc_p(i)                        where the view draws P, x for i 0 and y for 1, in its pixels
//                                  (for the page's tests); -1 without a cone
//   qc_list_width(), qc_list_height(), qc_ops(), qc_op_count(), qc_op_layout(), qc_points(),
//   qc_point_count(), qc_text(), qc_text_length()  the picture as qn_* give the figure's
//   qc_export(), qc_export_length()  the picture as the bytes of web/picture_wire.h, for the
//                                  files module to put beside the figure's in its SVG (valid
//                                  until the next qc_export)
#include "applet/cone_gesture.h"
#include "applet/cone_viewer.h"
#include "web/op_layout.h"
#include "web/picture_wire.h"
#include "web/whole.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

struct View {
    ConeViewInput input;
    ViewBox box;
    DrawList picture;
    std::string description;
    ConeGesture gesture;
    ConeWish wish;
    std::string exported;
};

View& V() {
    static View view;
    return view;
}

// The view is never taller than this many canvas pixels.
constexpr int HeightLimit = 8192;

// What qc_input and qc_record take, made whole and kept within bounds.
void Take(View& v, int kind, double a, double e, int side, double anomaly, double azimuth,
          double elevation, int switches, double height) {
    ConeViewInput& in = v.input;
    in.kind = kind == 1 ? ConicKind::Hyperbola : ConicKind::Ellipse;
    in.a = a;
    in.e = e;
    in.f1Side = side < 0 ? -1 : 1;
    in.anomaly = Whole(anomaly);
    in.view = {static_cast<double>(Whole(azimuth)),
               std::clamp<double>(Whole(elevation), -ElevationLimit, ElevationLimit)};
    in.directrices = (switches & 1) != 0;
    in.legend = (switches & 2) != 0;
    v.box = {0, 0, ConeViewer::Width, std::clamp(Whole(height), 0, HeightLimit)};
}

int Wished(const ConeWish& w) {
    return w.view ? 1 : w.anomaly ? 2 : 0;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int qc_width() {
    return ConeViewer::Width;
}

EMSCRIPTEN_KEEPALIVE void qc_input(int kind, double a, double e, int side, double anomaly,
                                   double azimuth, double elevation, int switches, double height) {
    View& v = V();
    Take(v, kind, a, e, side, anomaly, azimuth, elevation, switches, height);
    v.description = ConeDescription(v.input);
}

EMSCRIPTEN_KEEPALIVE void qc_record(int kind, double a, double e, int side, double anomaly,
                                    double azimuth, double elevation, int switches, double height) {
    View& v = V();
    Take(v, kind, a, e, side, anomaly, azimuth, elevation, switches, height);
    v.description = RecordConeView(v.picture, v.input, v.box);
}

EMSCRIPTEN_KEEPALIVE const char* qc_description() {
    return V().description.c_str();
}

EMSCRIPTEN_KEEPALIVE void qc_press(double x, double y) {
    View& v = V();
    v.gesture.press(v.input, v.box, Whole(x), Whole(y));
}
EMSCRIPTEN_KEEPALIVE int qc_move(double x, double y) {
    View& v = V();
    v.wish = v.gesture.move(v.input, v.box, Whole(x), Whole(y));
    return Wished(v.wish);
}
EMSCRIPTEN_KEEPALIVE void qc_release() {
    V().gesture.release();
}
EMSCRIPTEN_KEEPALIVE int qc_key(int key, int shift) {
    View& v = V();
    const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
    const bool arrow = key >= 0 && key < 4;
    v.wish = {arrow ? ConeGesture::key(v.input.view, keys[key], shift != 0) : std::nullopt,
              std::nullopt};
    return Wished(v.wish);
}
EMSCRIPTEN_KEEPALIVE double qc_wish_azimuth() {
    return V().wish.view ? V().wish.view->azimuth : 0.0;
}
EMSCRIPTEN_KEEPALIVE double qc_wish_elevation() {
    return V().wish.view ? V().wish.view->elevation : 0.0;
}
EMSCRIPTEN_KEEPALIVE int qc_wish_anomaly() {
    return V().wish.anomaly.value_or(0);
}

EMSCRIPTEN_KEEPALIVE double qc_p(int i) {
    const View& v = V();
    const auto p = ConePointAt(v.input, v.box, v.input.anomaly);
    return !p ? -1.0 : i == 0 ? p->x : p->y;
}

EMSCRIPTEN_KEEPALIVE int qc_list_width() {
    return V().picture.width;
}
EMSCRIPTEN_KEEPALIVE int qc_list_height() {
    return V().picture.height;
}
EMSCRIPTEN_KEEPALIVE const DrawOp* qc_ops() {
    return V().picture.ops.data();
}
EMSCRIPTEN_KEEPALIVE int qc_op_count() {
    return static_cast<int>(V().picture.ops.size());
}
EMSCRIPTEN_KEEPALIVE const int* qc_op_layout() {
    return OpLayout();
}
EMSCRIPTEN_KEEPALIVE const Point* qc_points() {
    return V().picture.points.data();
}
EMSCRIPTEN_KEEPALIVE int qc_point_count() {
    return static_cast<int>(V().picture.points.size());
}
EMSCRIPTEN_KEEPALIVE const char16_t* qc_text() {
    return V().picture.text.data();
}
EMSCRIPTEN_KEEPALIVE int qc_text_length() {
    return static_cast<int>(V().picture.text.size());
}

EMSCRIPTEN_KEEPALIVE const char* qc_export() {
    View& v = V();
    v.exported = wire::PictureBytes(v.picture);
    return v.exported.data();
}
EMSCRIPTEN_KEEPALIVE int qc_export_length() {
    return static_cast<int>(V().exported.size());
}

} // extern "C"
