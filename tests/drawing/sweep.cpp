// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// Every integer and text the core and the drawing list give over the applet's realistic inputs,
// as one digest per part: the desktop build and the WebAssembly build must print the same
// (sweep.digest, written by the desktop build).
//
//   core_sweep            the digests: part, number of lines, FNV-1a hash of the lines
//   core_sweep --full     steps four times finer through the inputs (a minute under node);
//                         compare its output of both builds by hand
//   core_sweep --list     every line as well, each after its part's name, for a diff
//   core_sweep --time     the seconds each part took, on standard error
//   core_sweep --doubles  only the unrounded doubles behind them, which may differ in the
//                         last bit between the builds

#include "core/drag.h"
#include "core/figure.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/numbers.h"
#include "core/sim.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "tests/support/figures.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool listAll = false;
bool timeParts = false;
// Steps through the inputs are this many times wider than in the full sweep.
int thin = 4;

// Lines of one part, hashed as they come and printed when listing.
class Part {
public:
    explicit Part(const char* name) : name_(name), start_(std::chrono::steady_clock::now()) {}
    ~Part() {
        std::printf("%s %llu %016llx\n", name_, static_cast<unsigned long long>(count_),
                    static_cast<unsigned long long>(hash_));
        if (timeParts) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
            std::fprintf(stderr, "%s %.3f s\n", name_, took.count());
        }
    }
    void line(const std::string& text) {
        for (const char c : text) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * Prime;
        hash_ = (hash_ ^ '\n') * Prime;
        ++count_;
        if (listAll) std::printf("%s %s\n", name_, text.c_str());
    }

private:
    static constexpr std::uint64_t Prime = 0x100000001b3ULL;
    const char* name_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
    std::uint64_t count_ = 0;
    std::chrono::steady_clock::time_point start_;
};

std::string Text(const char* format, auto... values) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

std::string PointsText(const AppletState& s) {
    return Text("A %d %d B %d %d F1 %d %d H %d %d", s.A().x, s.A().y, s.B().x, s.B().y, s.F1().x,
                s.F1().y, s.Points[PointHandle].x, s.Points[PointHandle].y);
}

// Drawing areas: the design size, a small and a large window and a few odd sizes, each with
// the form 29 pixels higher than the area.
struct Size {
    int w, h;
};
constexpr Size Sizes[] = {{826, 661}, {640, 437},   {1246, 971}, {1531, 1017},
                          {483, 379}, {2054, 1367}, {999, 777}};

Frame FrameFor(Size z, double viewScale) {
    return MakeFrame({z.w, z.h, z.w, z.h, z.h + 29}, viewScale);
}

// The set-up figure at size z as the first rendering leaves it.
AppletState SetUp(Size z) {
    AppletState s;
    SetUpFigure(s, z.w, z.h);
    const Frame f = FrameFor(z, s.ViewScale);
    StoreForHandlers(s, f, DeriveFigure(s, f, true));
    return s;
}

// Texts that a double becomes with two and three decimals, around every hundredth and
// thousandth and at the doubles next to their halves, and of large values, whose digits
// printf writes from the extended value.
void SweepFormat() {
    Part part("format");
    for (int i = -2000; i <= 200000; i += thin) {
        const double x = i / 2000.0;
        part.line(FormatNumber(x, 1, 2) + " " + FormatNumber(x, 2, 3) + " " +
                  FormatNumber(std::nextafter(x, -1e9), 1, 2) + " " +
                  FormatNumber(std::nextafter(x, 1e9), 2, 3));
    }
    for (int e = 40; e <= 1020; e += 7)
        for (int i = 1; i <= 7; ++i) {
            const double x = std::ldexp(1 + i / 7.0, e);
            part.line(FormatNumber(x, 1, 2) + " " + FormatNumber(-x, 2, 3));
        }
}

// The set-up at every area size along both sides: ViewScale, the centre and the handles.
void SweepSetUp() {
    Part part("setup");
    for (int n = 1; n <= 2600; ++n) {
        for (const Size z : {Size{n, 661}, Size{826, n}, Size{n, n * 4 / 5}}) {
            AppletState s;
            SetUpFigure(s, z.w, z.h);
            const Frame f = FrameFor(z, s.ViewScale);
            part.line(Text("%d %d %a %d %d ", z.w, z.h, s.ViewScale, f.ModelMid, f.OffsetX) +
                      PointsText(s));
        }
    }
}

// One handle dragged over the coordinates around the figure from the set-up, and A and F1
// dragged over a grid of places after each other.
void SweepDrags() {
    Part part("drag");
    for (const Size z : Sizes) {
        const AppletState setUp = SetUp(z);
        for (const int k : {PointA, PointB, PointF1, PointHandle}) {
            for (int v = -1500; v <= 3500; v += thin) {
                AppletState s = setUp;
                s.PointCount = 4;
                ApplyDrag(s, k, v, v);
                part.line(Text("%d %d %d ", z.w, k, v) + PointsText(s));
            }
        }
        for (int ax = -900; ax <= 1700; ax += 9 * thin) {
            for (int fx = -900; fx <= 1700; fx += 7) {
                AppletState s = setUp;
                ApplyDrag(s, PointA, ax, 0);
                ApplyDrag(s, PointF1, fx, 0);
                const int by = s.B().y;
                ApplyDrag(s, PointB, 0, s.B().y + (ax & 7) - 3);
                part.line(Text("%d %d %d %d ", z.w, ax, fx, by) + PointsText(s));
            }
        }
    }
}

// Point-mode ticks across the box and back at every height, F1 at a few places.
void SweepSimulation() {
    Part part("sim");
    for (int h = 120; h <= 1500; h += 3 * thin) {
        const Size z{h * 5 / 4, h};
        const AppletState setUp = SetUp(z);
        for (const int f1 : {-3, 1, 2, 5, 6, 9}) {
            AppletState s = setUp;
            s.F1().x = setUp.F1().x * f1 / 4 + f1;
            s.SimStep = 1 + (h & 3);
            for (int tick = 0; tick < 2 * z.w / s.SimStep; ++tick) {
                PointModeStep(s, z.w);
                part.line(Text("%d %d %d %d %d", h, s.F1().x, s.A().x, s.B().y, s.SimForward));
            }
        }
    }
}

// The derived figure at every anomaly for figures the drags reach: P, the directrix and every
// text.
void SweepFigures() {
    Part part("figure");
    const auto derive = [&part](const AppletState& s, Size z) {
        const Frame f = FrameFor(z, s.ViewScale);
        for (int degrees = 0; degrees <= 360; ++degrees) {
            AppletState t = s;
            t.Tb1Value = degrees;
            const DerivedFigure d = DeriveFigure(t, f, true, true);
            std::string text =
                Text("%d %d %d %d %d P %d %d X %d H %d", z.w, t.A().x, t.B().y, t.F1().x, degrees,
                     d.Points[PointP].x, d.Points[PointP].y, d.directrixX, d.Points[PointHandle].x);
            for (const std::string& r : d.readouts) text += "|" + r;
            for (const std::string& r : d.probe) text += "|" + r;
            part.line(text);
        }
    };
    for (const Size z : Sizes) {
        const AppletState setUp = SetUp(z);
        derive(setUp, z);
        const int m = ModelMidFor(setUp.ViewScale);
        for (int v = -600 + (z.w & 7); v <= 1400; v += 37 * thin) {
            for (const int k : {PointA, PointB, PointF1}) {
                AppletState s = setUp;
                ApplyDrag(s, k, v, v - m);
                derive(s, z);
            }
        }
    }
}

// The whole drawing list for figures at a few anomalies, with every switch.
void SweepPictures() {
    Part part("picture");
    DrawList list;
    for (const Size z : Sizes) {
        const AppletState setUp = SetUp(z);
        for (int v = -400; v <= 1300; v += 53 * thin) {
            for (const int k : {PointA, PointF1}) {
                AppletState s = setUp;
                ApplyDrag(s, k, v, 0);
                s.ShowAxes = (v & 1) != 0;
                s.ShowGrid = (v & 2) != 0;
                s.ShowFineGrid = (v & 6) == 4;
                for (int degrees = 0; degrees < 360; degrees += 29) {
                    s.Tb1Value = degrees;
                    const Frame f = FrameFor(z, s.ViewScale);
                    const DerivedFigure d = DeriveFigure(s, f, true, true);
                    DrawPicture(list, s, f, d, {true, true});
                    std::string text = Text("%d %d %d %d:", z.w, k, v, degrees);
                    for (const DrawOp& op : list.ops)
                        text += Text(" %d %d %d %d %d %u %u", static_cast<int>(op.kind), op.x1,
                                     op.y1, op.x2, op.y2, op.first, op.count);
                    for (const Point p : list.points) text += Text(" %d,%d", p.x, p.y);
                    for (const char16_t c : list.text) text += Text(" %x", c);
                    part.line(text);
                }
            }
        }
    }
}

// The unrounded doubles behind the integers and texts: where these agree, so does everything
// computed from them.
void SweepDoubles() {
    Part part("doubles");
    for (int degrees = -360; degrees <= 720; ++degrees)
        part.line(Text("%d %a %a", degrees, SinDeg(degrees), CosDeg(degrees)));
    for (const ConicKind kind : {ConicKind::Ellipse, ConicKind::Hyperbola})
        for (int a = 0; a <= 700; a += 1)
            for (int degrees = 0; degrees <= 360; ++degrees) {
                const RealPoint p = AnomalyPoint(kind, a, 701 - a, degrees, 331);
                part.line(Text("%d %d %d %a %a", static_cast<int>(kind), a, degrees, p.x, p.y));
            }
    for (const Size z : Sizes) {
        const AppletState setUp = SetUp(z);
        const int m = ModelMidFor(setUp.ViewScale);
        for (int v = -600 + (z.w & 7); v <= 1400; v += 37) {
            for (const int k : {PointA, PointB, PointF1}) {
                AppletState s = setUp;
                ApplyDrag(s, k, v, v - m);
                const Frame f = FrameFor(z, s.ViewScale);
                for (int degrees = 0; degrees <= 360; ++degrees) {
                    s.Tb1Value = degrees;
                    const DerivedFigure d = DeriveFigure(s, f, true, true);
                    const ConicQuantities& q = d.quantities;
                    part.line(Text("%d %d %d %d %a %a %a %a %a %a %a %a %a %a %a", z.w, k, v,
                                   degrees, d.p.x, d.p.y, q.semiAxisA, q.semiAxisB, q.eccentricity,
                                   q.numericalEccentricity.value_or(-1),
                                   q.halfParameter.value_or(-1), q.pf1, q.pf2, q.po,
                                   d.directrix.value_or(-1)));
                }
            }
        }
    }
}

// The figures whose texts are exact decimal ties, where only the last bit of a double decides
// the text (offsets up to 4000 pixels): the numerical eccentricity |e / a| with three decimals
// when 2000 e / a is odd, and the half parameter b^2 / 2a when 20 b^2 / a is odd. The check's
// R = PF2 : PL, which equals e / a on a figure with b^2 = a^2 - e^2 exactly, has no such tie:
// a Pythagorean a / gcd(a, e) is odd, so 2000 e / a is even or no integer.
void SweepTies() {
    Part part("ties");
    const auto texts = [&part](int ax, int by, int fx) {
        const int m = 331;
        const ConicQuantities q = QuantitiesOf(Figure(m, -ax, -by, fx), m, {m * 1.0, m * 1.0});
        const std::array<std::string, 8> r = ReadoutTexts(q);
        part.line(Text("%d %d %d ", ax, by, fx) + r[3] + "|" + r[4]);
    };
    constexpr int Limit = 4000;
    for (int ax = 16; ax <= Limit; ax += 16)
        for (int fx = 1; fx <= Limit; ++fx)
            if (2000 * fx % ax == 0 && 2000 * fx / ax % 2 == 1) texts(ax, ax, fx);
    for (long long by = 1; by <= Limit; ++by)
        for (long long ax = 1; ax <= Limit; ++ax)
            if (20 * by * by % ax == 0 && 20 * by * by / ax % 2 == 1)
                texts(static_cast<int>(ax), static_cast<int>(by), 0);
}

} // namespace

int main(int argc, char** argv) {
    bool doubles = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            thin = 1;
        else if (std::strcmp(argv[i], "--list") == 0)
            listAll = true;
        else if (std::strcmp(argv[i], "--time") == 0)
            timeParts = true;
        else if (std::strcmp(argv[i], "--doubles") == 0)
            doubles = true;
        else {
            std::fprintf(stderr, "usage: core_sweep [--full] [--list] [--time] [--doubles]\n");
            return 2;
        }
    }
    if (doubles) {
        SweepDoubles();
        return 0;
    }
    SweepFormat();
    SweepSetUp();
    SweepDrags();
    SweepSimulation();
    SweepFigures();
    SweepPictures();
    SweepTies();
    return 0;
}
