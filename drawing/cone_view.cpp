// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/cone_view.h"

#include "core/numbers.h"
#include "drawing/drawlist.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Degree = 3.14159265358979323846 / 180.0;

constexpr Rgb ConeLine = 0xFF707070;
constexpr Rgb PlaneFill = 0xFFDDE7F6;
constexpr Rgb PlaneEdge = 0xFF6F8FC0;
constexpr Rgb SphereFill = 0xFFF6E2C4;
constexpr Rgb SphereEdge = 0xFFB07428;
constexpr Rgb SectionColour = colors::clBlue;
constexpr Rgb FirstFocal = 0xFFD02020;  // PF1 = PQ1
constexpr Rgb SecondFocal = 0xFF008C00; // PF2 = PQ2
constexpr Rgb GeneratorColour = 0xFF303030;

// Hidden lines: dashes of 5 pixels with gaps of 5, laid along the drawn line.
constexpr double DashOn = 5.0;
constexpr double DashOff = 5.0;

Rgb Mix(Rgb a, Rgb b) {
    Rgb out = 0xFF000000;
    for (int shift : {0, 8, 16}) {
        const Rgb ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca + cb) / 2) << shift;
    }
    return out;
}

struct Screen {
    double x = 0.0;
    double y = 0.0;
};

using Polygon2 = std::vector<Screen>;

// The part of a polygon on the left of each directed edge of a convex, counter-clockwise (on
// screen, y down: clockwise) clip polygon; Sutherland and Hodgman's clipping.
Polygon2 Clip(const Polygon2& subject, const Polygon2& clip) {
    Polygon2 out = subject;
    const double turn = [&] {
        double area = 0.0;
        for (std::size_t i = 0; i < clip.size(); ++i) {
            const Screen p = clip[i], q = clip[(i + 1) % clip.size()];
            area += p.x * q.y - q.x * p.y;
        }
        return area >= 0.0 ? 1.0 : -1.0;
    }();
    for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        const Screen a = clip[i], b = clip[(i + 1) % clip.size()];
        const auto inside = [&](Screen p) {
            return turn * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) >= 0.0;
        };
        const Polygon2 in = std::move(out);
        out.clear();
        for (std::size_t j = 0; j < in.size(); ++j) {
            const Screen p = in[j], q = in[(j + 1) % in.size()];
            const bool pIn = inside(p), qIn = inside(q);
            if (pIn) out.push_back(p);
            if (pIn != qIn) {
                const double dp = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                const double dq = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
                const double t = dp / (dp - dq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
    }
    return out;
}

// The scene, its extent and how it maps onto the box: a scale that does not change with the
// direction of view, the middle of the cone's axis at the box's centre. Across the view a
// point lies at most its distance from the axis from the middle, since the view's x is
// horizontal; up and down at most its distance from the middle. An ellipse's scene is framed
// whole; a hyperbola's by its spheres, its foci and its vertices, which may differ in size
// many times over the cone and the plane that reach out to the branches: the rest is cut off
// by the box.
struct Mapping {
    DandelinScene scene;
    SceneExtent extent;
    ViewDirection view;
    ViewBox box;
    double scale = 1.0;
    ViewPoint middle;

    Screen At(Vec3 p) const {
        const ViewPoint q = Project(view, p);
        return {box.left + box.width / 2.0 + scale * (q.x - middle.x),
                box.top + box.height / 2.0 - scale * (q.y - middle.y)};
    }
};

std::optional<Mapping> MappingOf(const ConeViewInput& in, ViewBox box) {
    const auto scene = DandelinFor(in.kind, in.a, in.e, in.f1Side);
    if (!scene) return std::nullopt;
    Mapping m{*scene, ExtentOf(*scene, SectionPoint(*scene, in.anomaly)), in.view, box, 1.0, {}};
    const SceneExtent base = ExtentOf(*scene, scene->centre);
    Vec3 mid{0.0, 0.0, (base.top + base.bottom) / 2};
    const double slope = std::tan(scene->angles.alpha);
    double radius = 0.0, across = 0.0;
    const auto reach = [&](Vec3 p, double r) {
        radius = std::max(radius, Length(p - mid) + r);
        across = std::max(across, std::hypot(p.x, p.y) + r);
    };
    if (in.kind == ConicKind::Ellipse) {
        for (double z : {base.top, base.bottom}) reach({std::abs(z) * slope, 0.0, z}, 0.0);
        for (double x : {base.xMin, base.xMax})
            for (double y : {-base.yMax, base.yMax}) reach(OnPlane(*scene, x, y), 0.0);
    } else {
        double low = INFINITY, high = -INFINITY;
        const auto span = [&](double z, double r) {
            low = std::min(low, z - r);
            high = std::max(high, z + r);
        };
        for (const DandelinSphere& s : scene->spheres) {
            span(s.centre.z, s.radius);
            span(s.focus.z, 0.0);
        }
        for (double side : {-1.0, 1.0}) span(OnPlane(*scene, side * scene->a, 0.0).z, 0.0);
        mid = {0.0, 0.0, (low + high) / 2};
        for (const DandelinSphere& s : scene->spheres) reach(s.focus, 0.0);
        for (double side : {-1.0, 1.0}) reach(OnPlane(*scene, side * scene->a, 0.0), 0.0);
    }
    for (const DandelinSphere& s : scene->spheres) reach(s.centre, s.radius);
    m.scale = std::min(0.45 * box.width / across, 0.45 * box.height / radius);
    m.middle = Project(in.view, mid);
    return m;
}

// Nearest pixel, halves to even; the view's positions lie within a few thousand pixels.
int Round(double v) {
    return static_cast<int>(std::nearbyint(std::clamp(v, -1e6, 1e6)));
}

// The part of the segment p-q inside the box (Liang and Barsky), as parameters of p-q.
std::optional<std::pair<double, double>> InsideBox(const ViewBox& b, Screen p, Screen q) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double edges[4][2] = {{-dx, p.x - b.left},
                                {dx, b.left + b.width - 1 - p.x},
                                {-dy, p.y - b.top},
                                {dy, b.top + b.height - 1 - p.y}};
    for (const auto& e : edges) {
        if (e[0] == 0.0) {
            if (e[1] < 0.0) return std::nullopt;
            continue;
        }
        const double t = e[1] / e[0];
        if (e[0] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

class ViewPainter {
public:
    ViewPainter(Recorder& canvas, const Mapping& m) : c_(canvas), m_(m) {}

    // A curve through the space points, solid where seen and dashed where hidden.
    void Curve(const std::vector<Vec3>& points, Rgb colour, int width) {
        c_.setPenColor(colour);
        c_.setPenWidth(width);
        c_.setPenStyle(PenStyle::Solid);
        double dashed = 0.0;
        // Each piece is seen or hidden as its start point is: the middle of a chord would lie
        // inside a sphere whose outline or circle the curve is.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Screen p = m_.At(points[i]), q = m_.At(points[i + 1]);
            const bool hidden = Hidden(m_.scene, m_.extent, m_.view, points[i]);
            const double length = std::hypot(q.x - p.x, q.y - p.y);
            if (!hidden) {
                Piece(p, q, 0.0, 1.0);
                continue;
            }
            // Dashes carry on from one hidden piece to the next.
            double at = 0.0;
            while (at < length) {
                const double phase = std::fmod(dashed, DashOn + DashOff);
                const bool on = phase < DashOn;
                const double step =
                    std::min(length - at, on ? DashOn - phase : DashOn + DashOff - phase);
                if (on) Piece(p, q, at / length, (at + step) / length, true);
                at += step;
                dashed += step;
            }
        }
    }

    // A straight line: the place where a sphere or the plane begins or ends to hide it is found
    // to within pieces of about four pixels as drawn; the line is drawn in one piece from each
    // such place to the next, so that a line seen whole costs one stroke.
    void Segment(Vec3 p, Vec3 q, Rgb colour, int width) {
        const Screen a = m_.At(p), b = m_.At(q);
        const int steps = std::clamp(static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 4), 1, 64);
        std::vector<Vec3> points;
        std::optional<bool> was;
        for (int i = 0; i <= steps; ++i) {
            const Vec3 at = p + (double(i) / steps) * (q - p);
            const bool hidden = Hidden(m_.scene, m_.extent, m_.view, at);
            if (i == steps || hidden != was) points.push_back(at);
            was = hidden;
        }
        Curve(points, colour, width);
    }

    void Fill(const Polygon2& polygon, Rgb colour) {
        const Polygon2 inside = Clip(polygon, BoxPolygon());
        if (inside.size() < 3) return;
        std::vector<Point> points;
        for (const Screen s : inside) points.push_back({Round(s.x), Round(s.y)});
        c_.setPenColor(colour);
        c_.setPenWidth(1);
        c_.setPenStyle(PenStyle::Solid);
        c_.setBrushColor(colour);
        c_.polygon(points);
    }

    Polygon2 BoxPolygon() const {
        const ViewBox& b = m_.box;
        const double r = b.left + b.width - 1, d = b.top + b.height - 1;
        return {{double(b.left), double(b.top)}, {r, double(b.top)}, {r, d}, {double(b.left), d}};
    }

    // The marker of a point: filled where seen, hollow where hidden, with its label.
    void Marker(Vec3 p, Rgb fill, std::u16string_view letter, std::u16string_view index) {
        const Screen s = m_.At(p);
        const int x = Round(s.x), y = Round(s.y);
        const ViewBox& b = m_.box;
        if (x < b.left + 4 || y < b.top + 4 || x > b.left + b.width - 5 || y > b.top + b.height - 5)
            return;
        const bool hidden = Hidden(m_.scene, m_.extent, m_.view, p);
        c_.setPenColor(hidden ? ConeLine : colors::clBlack);
        c_.setPenWidth(1);
        c_.setPenStyle(PenStyle::Solid);
        c_.setBrushColor(hidden ? colors::clWhite : fill);
        c_.ellipse(x - 4, y - 4, x + 5, y + 5);
        c_.setBrushStyle(BrushStyle::Clear);
        c_.setFont("Verdana", 10, hidden ? ConeLine : colors::clBlack);
        c_.textOut(x + 5, y + 2, letter);
        if (!index.empty()) {
            c_.setFontSize(7);
            c_.textOut(x + 12, y + 9, index);
            c_.setFontSize(10);
        }
    }

private:
    void Piece(Screen p, Screen q, double from, double to, bool dash = false) {
        const Screen a{p.x + from * (q.x - p.x), p.y + from * (q.y - p.y)};
        const Screen b{p.x + to * (q.x - p.x), p.y + to * (q.y - p.y)};
        const auto kept = InsideBox(m_.box, a, b);
        if (!kept) return;
        const Point s{Round(a.x + kept->first * (b.x - a.x)),
                      Round(a.y + kept->first * (b.y - a.y))};
        const Point e{Round(a.x + kept->second * (b.x - a.x)),
                      Round(a.y + kept->second * (b.y - a.y))};
        const bool joins = !dash && kept->first == 0.0 && c_.penPos() == s && open_;
        if (!joins) c_.moveTo(s.x, s.y);
        // A dash keeps its end pixel, which the canvas leaves out, by one more step.
        if (dash && s == e) {
            c_.lineTo(e.x + 1, e.y);
        } else {
            c_.lineTo(e.x, e.y);
        }
        open_ = !dash && kept->second == 1.0;
    }

    Recorder& c_;
    const Mapping& m_;
    bool open_ = false;
};

std::vector<Vec3> Circle(Vec3 centre, Vec3 u, Vec3 v, double r, int steps = 72) {
    std::vector<Vec3> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / steps;
        points.push_back(centre + (r * std::cos(t)) * u + (r * std::sin(t)) * v);
    }
    return points;
}

void DrawNote(Recorder& canvas, ViewBox box, const ConeViewInput& in) {
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Verdana", 10, colors::clBlack);
    const bool onO = in.a <= 0.0;
    canvas.textOutUtf8(box.left + 10, box.top + 10,
                       onO ? "A liegt auf O: kein Kegelschnitt," : "ε = 1: Die Ebene berührt den");
    canvas.textOutUtf8(box.left + 10, box.top + 26,
                       onO ? "also kein Kegel." : "Kegel längs einer Mantellinie,");
    if (!onO) canvas.textOutUtf8(box.left + 10, box.top + 42, "die Kugeln schrumpfen zur Spitze.");
}

} // namespace

ConeViewInput ConeViewOf(const DerivedFigure& d, int anomaly, ViewDirection view, bool directrices,
                         bool legend) {
    ConeViewInput in;
    in.kind = d.kind;
    in.a = d.quantities.semiAxisA;
    in.e = d.quantities.eccentricity;
    in.f1Side = d.offsets.fx < 0 ? -1 : 1;
    in.anomaly = anomaly;
    in.view = view;
    in.directrices = directrices;
    in.legend = legend;
    return in;
}

std::vector<std::string> ConeLegend(const DandelinScene& s) {
    return {"α = " + FixedDecimals(s.angles.alpha / Degree, 1) + "°",
            "β = " + FixedDecimals(s.angles.beta / Degree, 1) + "°",
            "r₁ = " + FixedDecimals(s.spheres[0].radius, 2),
            "r₂ = " + FixedDecimals(s.spheres[1].radius, 2)};
}

std::optional<RealPoint> ConeViewPoint(const ConeViewInput& in, ViewBox box, Vec3 p) {
    const auto m = MappingOf(in, box);
    if (!m) return std::nullopt;
    const Screen s = m->At(p);
    return RealPoint{s.x, s.y};
}

std::optional<RealPoint> ConePointAt(const ConeViewInput& in, ViewBox box, int degrees) {
    const auto m = MappingOf(in, box);
    if (!m) return std::nullopt;
    const Screen s = m->At(SectionPoint(m->scene, degrees));
    return RealPoint{s.x, s.y};
}

std::optional<NearestPoint> NearestAnomaly(const ConeViewInput& in, ViewBox box, double x,
                                           double y) {
    const auto m = MappingOf(in, box);
    if (!m) return std::nullopt;
    NearestPoint best{0, INFINITY};
    for (int degrees = 0; degrees < 360; ++degrees) {
        const Screen s = m->At(SectionPoint(m->scene, degrees));
        const double d = std::hypot(s.x - x, s.y - y);
        if (d < best.distance) best = {degrees, d};
    }
    return best;
}

void DrawConeView(Recorder& canvas, ViewBox box, const ConeViewInput& in) {
    canvas.setPenColor(colors::clWhite);
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrushColor(colors::clWhite);
    canvas.rectangle(box.left, box.top, box.left + box.width, box.top + box.height);
    canvas.setPenColor(colors::clSilver);
    canvas.moveTo(box.left, box.top);
    canvas.lineTo(box.left, box.top + box.height);
    const auto mapping = MappingOf(in, box);
    if (!mapping) {
        DrawNote(canvas, box, in);
        return;
    }
    const Mapping& m = *mapping;
    const DandelinScene& s = m.scene;
    const SceneExtent& x = m.extent;
    ViewPainter paint(canvas, m);
    const Vec3 w = TowardsViewer(in.view);
    const ViewPoint ex = Project(in.view, {1, 0, 0}), ey = Project(in.view, {0, 1, 0}),
                    ez = Project(in.view, {0, 0, 1});
    const Vec3 right{ex.x, ey.x, ez.x}, up{ex.y, ey.y, ez.y};

    // Fills, back to front: the spheres behind the plane, the plane, those spheres again where
    // the plane covers them, the spheres in front.
    const Polygon2 plane = {m.At(OnPlane(s, x.xMin, -x.yMax)), m.At(OnPlane(s, x.xMax, -x.yMax)),
                            m.At(OnPlane(s, x.xMax, x.yMax)), m.At(OnPlane(s, x.xMin, x.yMax))};
    const double facing = Dot(s.normal, w);
    const auto behind = [&](const DandelinSphere& sphere) {
        return (Dot(s.normal, sphere.centre) - s.offset) * facing < 0.0;
    };
    const auto disc = [&](const DandelinSphere& sphere) {
        Polygon2 points;
        for (const Vec3 p : Circle(sphere.centre, right, up, sphere.radius, 64))
            points.push_back(m.At(p));
        return points;
    };
    for (const DandelinSphere& sphere : s.spheres)
        if (behind(sphere)) paint.Fill(disc(sphere), SphereFill);
    paint.Fill(plane, PlaneFill);
    for (const DandelinSphere& sphere : s.spheres)
        if (behind(sphere)) paint.Fill(Clip(disc(sphere), plane), Mix(SphereFill, PlaneFill));
    for (const DandelinSphere& sphere : s.spheres)
        if (!behind(sphere)) paint.Fill(disc(sphere), SphereFill);

    // The cone: its rims and the generators along its outline.
    const double slope = std::tan(s.angles.alpha);
    for (double z : {x.top, x.bottom})
        paint.Curve(Circle({0, 0, z}, {1, 0, 0}, {0, 1, 0}, std::abs(z) * slope), ConeLine, 1);
    const double tilt = slope * std::tan(in.view.elevation * Degree);
    for (double z : {x.top, x.bottom}) {
        const double c = z > 0 ? tilt : -tilt;
        if (std::abs(c) > 1.0) continue;
        for (double sign : {-1.0, 1.0}) {
            const double t = in.view.azimuth * Degree + sign * std::acos(c);
            const double r = std::abs(z) * slope;
            paint.Segment({0, 0, 0}, {r * std::cos(t), r * std::sin(t), z}, ConeLine, 1);
        }
    }
    // The plane's edge.
    for (int i = 0; i < 4; ++i) {
        const double xs[] = {x.xMin, x.xMax, x.xMax, x.xMin};
        const double ys[] = {-x.yMax, -x.yMax, x.yMax, x.yMax};
        paint.Segment(OnPlane(s, xs[i], ys[i]), OnPlane(s, xs[(i + 1) % 4], ys[(i + 1) % 4]),
                      PlaneEdge, 1);
    }
    // The spheres' outlines and their circles of contact.
    for (const DandelinSphere& sphere : s.spheres) {
        paint.Curve(Circle(sphere.centre, right, up, sphere.radius), SphereEdge, 1);
        paint.Curve(Circle({0, 0, sphere.circleZ}, {1, 0, 0}, {0, 1, 0}, sphere.circleRadius),
                    SphereEdge, 2);
    }
    // The conic.
    if (s.kind == ConicKind::Ellipse) {
        std::vector<Vec3> points;
        for (int d = 0; d <= 360; d += 5) points.push_back(SectionPoint(s, d));
        paint.Curve(points, SectionColour, 2);
    } else {
        for (int side : {1, -1}) {
            const double reach = BranchReach(s, x, side);
            std::vector<Vec3> points;
            for (int i = -60; i <= 60; ++i) {
                const double t = reach * i / 60;
                points.push_back(OnPlane(s, side * s.a * std::cosh(t), s.b * std::sinh(t)));
            }
            paint.Curve(points, SectionColour, 2);
        }
    }
    if (in.directrices) {
        for (int i = 0; i < 2; ++i) {
            const auto d = DirectrixX(s, i);
            if (d) paint.Segment(OnPlane(s, *d, -x.yMax), OnPlane(s, *d, x.yMax), colors::clRed, 1);
        }
    }
    // P, the generator through it and the equal tangents.
    const Vec3 p = SectionPoint(s, in.anomaly);
    const auto q = GeneratorThrough(s, p);
    if (q) {
        const double l1 = s.spheres[0].circleZ / p.z, l2 = s.spheres[1].circleZ / p.z;
        const double low = std::min({0.0, l1, l2, 1.0}), high = std::max({l1, l2, 1.0});
        const double margin = 0.08 * (high - low);
        paint.Segment((low - margin) * p, (high + margin) * p, GeneratorColour, 1);
        paint.Segment(p, q->q1, FirstFocal, 2);
        paint.Segment(p, q->q2, SecondFocal, 2);
    }
    paint.Segment(p, s.spheres[0].focus, FirstFocal, 2);
    paint.Segment(p, s.spheres[1].focus, SecondFocal, 2);

    paint.Marker(s.spheres[0].focus, colors::clYellow, u"F", u"1");
    paint.Marker(s.spheres[1].focus, colors::clYellow, u"F", u"2");
    if (q) {
        paint.Marker(q->q1, colors::clWhite, u"Q", u"1");
        paint.Marker(q->q2, colors::clWhite, u"Q", u"2");
    }
    paint.Marker(p, colors::clYellow, u"P", u"");

    if (in.legend) {
        // On white cells: a hyperbola's scene reaches into the corner.
        canvas.setBrushColor(colors::clWhite);
        canvas.setFont("Verdana", 10, colors::clBlack);
        int row = box.top + 10;
        for (const std::string& line : ConeLegend(s)) {
            canvas.textOutUtf8(box.left + 10, row, line);
            row += 16;
        }
    }
}
