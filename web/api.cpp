// The module's C interface for the page's script: one applet session per module instance.
//
// Numbers come in as JavaScript numbers (doubles) and are made whole here: NaN reads as 0,
// fractions are cut toward minus infinity (the pixel under the pointer), and values beyond
// +-1e9 take that bound, so no input of the page can overflow a coordinate.
//
//   qn_start(w, h, pageH)          set-up for a drawing area of w x h CSS pixels; draws
//   qn_resize(w, h, pageH)         Neuwert at a new size: stops the simulation, set-up, draws
//   qn_press(x, y, button, r)      press at canvas (x, y); button 0 drags; r > 0 the touch grab
//                                  radius; gives the grabbed candidate or -1
//   qn_move(x, y)                  2 dragged and drawn, 1 over a handle, 0 neither
//   qn_release()
//   qn_tick()                      one simulation step and Darstellung, as the desktop's timer
//   qn_step_only()                 one simulation step without Darstellung; qn_render() later
//   qn_render()                    Darstellung: derives the figure and records the picture
//   qn_set_anomaly(v)              gives 1 when the value changed (and drew)
//   qn_anomaly(), qn_step()        the values as the applet keeps them
//   qn_set_step(n)                 0..20
//   qn_set_running(on), qn_running()  the simulation's flag (the page owns the timer)
//   qn_set_switch(id, on)          1 Leitlinie, 2 Punkt bewegen, 3 Ergebnisse; draws
//   qn_toggle_axes(), qn_axes()
//   qn_key_handle_count(), qn_key_handle(i)  the handles Tab selects, in order
//   qn_key_move(k, dx, dy)         a key step of handle k through the drag rule; draws
//   qn_handle_x(k), qn_handle_y(k) canvas position of handle k (0 is O)
//   qn_readout(i)                  read-out line i (0..7), UTF-8, NUL-terminated
//   qn_curve_kind()                0 ellipse, 1 hyperbola
//
// The picture, read in place from the module's memory (valid until the next call that draws):
//   qn_list_width(), qn_list_height()   the canvas it is made for
//   qn_ops(), qn_op_count(), qn_op_size()   the DrawOp records
//   qn_op_layout()                 int32[16]: byte offsets of kind, pen colour, pen width, pen
//                                  style, brush colour, brush style, font family (pointer to a
//                                  NUL-terminated name), font points, font colour, x1, y1, x2,
//                                  y2, first, count; then sizeof(DrawOp)
//   qn_points(), qn_point_count()  int32 pairs (x, y)
//   qn_text(), qn_text_length()    UTF-16 code units
//   qn_svg()                       the picture as an SVG document, UTF-8, NUL-terminated (valid
//                                  until the next qn_svg)
// Colours are 0xAARRGGBB; kinds, pen and brush styles are the DrawOpKind, PenStyle and
// BrushStyle numbers (drawing/drawlist.h).
#include "web/session.h"

#include "core/drag.h"
#include "drawing/svg.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace {

WebSession& Session() {
    static WebSession session;
    return session;
}

int Whole(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::floor(std::fmin(std::fmax(v, -1e9), 1e9)));
}

// The byte offsets the page reads the records with; all but the one-byte styles and the kind
// are 4-byte words.
const int* OpLayout() {
    static const int layout[] = {
        static_cast<int>(offsetof(DrawOp, kind)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, color)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, width)),
        static_cast<int>(offsetof(DrawOp, pen) + offsetof(Pen, style)),
        static_cast<int>(offsetof(DrawOp, brush) + offsetof(Brush, color)),
        static_cast<int>(offsetof(DrawOp, brush) + offsetof(Brush, style)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, family)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, points)),
        static_cast<int>(offsetof(DrawOp, font) + offsetof(Font, color)),
        static_cast<int>(offsetof(DrawOp, x1)),
        static_cast<int>(offsetof(DrawOp, y1)),
        static_cast<int>(offsetof(DrawOp, x2)),
        static_cast<int>(offsetof(DrawOp, y2)),
        static_cast<int>(offsetof(DrawOp, first)),
        static_cast<int>(offsetof(DrawOp, count)),
        static_cast<int>(sizeof(DrawOp)),
    };
    return layout;
}

static_assert(sizeof(Point) == 8 && offsetof(Point, y) == 4, "points are read as int32 pairs");
static_assert(sizeof(char16_t) == 2);

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qn_start(double w, double h, double pageH) {
    StartSession(Session(), Whole(w), Whole(h), Whole(pageH));
}
EMSCRIPTEN_KEEPALIVE void qn_resize(double w, double h, double pageH) {
    Neuwert(Session(), Whole(w), Whole(h), Whole(pageH));
}
EMSCRIPTEN_KEEPALIVE int qn_press(double x, double y, int button, double radius) {
    return PB1MD(Session(), button, Whole(x), Whole(y), Whole(radius));
}
EMSCRIPTEN_KEEPALIVE int qn_move(double x, double y) {
    return PB1MM(Session(), Whole(x), Whole(y));
}
EMSCRIPTEN_KEEPALIVE void qn_release() {
    PB1MU(Session());
}
EMSCRIPTEN_KEEPALIVE void qn_tick() {
    Timer1Timer(Session());
}
EMSCRIPTEN_KEEPALIVE void qn_step_only() {
    SimulationStep(Session());
}
EMSCRIPTEN_KEEPALIVE void qn_render() {
    Darstellung(Session());
}
EMSCRIPTEN_KEEPALIVE int qn_set_anomaly(double v) {
    return SetAnomaly(Session(), Whole(v)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_anomaly() {
    return Session().State.Tb1Value;
}
EMSCRIPTEN_KEEPALIVE void qn_set_step(double n) {
    SetStep(Session(), Whole(n));
}
EMSCRIPTEN_KEEPALIVE int qn_step() {
    return Session().State.SimStep;
}
EMSCRIPTEN_KEEPALIVE void qn_set_running(int on) {
    Session().State.SimRunning = on != 0;
}
EMSCRIPTEN_KEEPALIVE int qn_running() {
    return Session().State.SimRunning ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void qn_set_switch(int id, int on) {
    if (id < 1 || id > 3) return;
    SetSwitch(Session(), static_cast<WebSwitch>(id), on != 0);
}
EMSCRIPTEN_KEEPALIVE void qn_toggle_axes() {
    ToggleAxes(Session());
}
EMSCRIPTEN_KEEPALIVE int qn_axes() {
    return Session().State.ShowAxes ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qn_key_handle_count() {
    return static_cast<int>(KeyboardHandles(Session().State).size());
}
EMSCRIPTEN_KEEPALIVE int qn_key_handle(int i) {
    const std::vector<int> handles = KeyboardHandles(Session().State);
    return i >= 0 && i < static_cast<int>(handles.size()) ? handles[i] : -1;
}
EMSCRIPTEN_KEEPALIVE void qn_key_move(int k, int dx, int dy) {
    KeyMove(Session(), k, dx, dy);
}
EMSCRIPTEN_KEEPALIVE int qn_handle_x(int k) {
    const AppletState& s = Session().State;
    if (k < 0 || k > PointTableSize) return 0;
    return HandleFrame(s).CanvasX(k == CentreCandidate ? s.Centre.x : s.Points[k].x);
}
EMSCRIPTEN_KEEPALIVE int qn_handle_y(int k) {
    const AppletState& s = Session().State;
    if (k < 0 || k > PointTableSize) return 0;
    return k == CentreCandidate ? s.Centre.y : s.Points[k].y;
}
EMSCRIPTEN_KEEPALIVE const char* qn_readout(int i) {
    const auto& lines = Session().Figure.readouts;
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[i].c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int qn_curve_kind() {
    return Session().Figure.kind == ConicKind::Hyperbola ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qn_list_width() {
    return Session().Picture.width;
}
EMSCRIPTEN_KEEPALIVE int qn_list_height() {
    return Session().Picture.height;
}
EMSCRIPTEN_KEEPALIVE const DrawOp* qn_ops() {
    return Session().Picture.ops.data();
}
EMSCRIPTEN_KEEPALIVE int qn_op_count() {
    return static_cast<int>(Session().Picture.ops.size());
}
EMSCRIPTEN_KEEPALIVE int qn_op_size() {
    return static_cast<int>(sizeof(DrawOp));
}
EMSCRIPTEN_KEEPALIVE const int* qn_op_layout() {
    return OpLayout();
}
EMSCRIPTEN_KEEPALIVE const Point* qn_points() {
    return Session().Picture.points.data();
}
EMSCRIPTEN_KEEPALIVE int qn_point_count() {
    return static_cast<int>(Session().Picture.points.size());
}
EMSCRIPTEN_KEEPALIVE const char16_t* qn_text() {
    return Session().Picture.text.data();
}
EMSCRIPTEN_KEEPALIVE int qn_text_length() {
    return static_cast<int>(Session().Picture.text.size());
}

EMSCRIPTEN_KEEPALIVE const char* qn_svg() {
    static std::string svg;
    svg = SvgDocument(Session().Picture);
    return svg.c_str();
}

} // extern "C"
