// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/session.h"
#include "core/family.h"
#include "core/figure_text.h"
#include "core/frame.h"
#include "drawing/directrix_sight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DrawArea Design{826, 661, 826, 661, 690};

Session Opened(const char* text) {
    Session s;
    s.start(Design);
    const Session::Opening o = s.openFigure(text);
    EXPECT_EQ(o.error, "");
    return s;
}

// The canvas point of a point given in axis units from F, written out: 50 pixels a unit, y up.
Point Canvas(const Session& s, double x, double y) {
    const FamilyView& v = s.familyView();
    if (v.mirrored) x = -x;
    return {static_cast<int>(std::lround(v.focus.x + x * v.unit())),
            static_cast<int>(std::lround(v.focus.y - y * v.unit()))};
}

// Whether a polyline of the curve's pen passes within `slack` pixels of c.
bool CurveThrough(const DrawList& list, Point c, int slack = 1) {
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOpKind::Polyline || op.pen.color != colors::clBlue) continue;
        for (const Point p : list.pointsOf(op))
            if (std::abs(p.x - c.x) <= slack && std::abs(p.y - c.y) <= slack) return true;
    }
    return false;
}

std::string AllText(const DrawList& list) {
    std::string text;
    for (const char16_t c : list.text) text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

TEST(FamilyFigureText, KeysReadAndWriteBack) {
    struct Row {
        const char* text;
        std::optional<FocusDirectrix> family;
        const char* written;
    };
    const Row rows[] = {
        {"form=leitlinie&eps=1&p=2", FocusDirectrix{1.0, 2.0}, "form=leitlinie&eps=1&p=2"},
        {"form=leitlinie", FocusDirectrix{}, "form=leitlinie&eps=0,5&p=2"},
        {"form=Leitlinie&eps=0.9995&p=2,5", FocusDirectrix{1.0, 2.5}, "form=leitlinie&eps=1&p=2,5"},
        {"form=mitte", std::nullopt, ""},
        {"a=5&e=3&form=leitlinie&eps=1,8&p=0,125", FocusDirectrix{1.8, 0.125},
         "a=5&e=3&form=leitlinie&eps=1,8&p=0,125"},
        // The zoom of the view, left out at 1.
        {"zoom=2,5&form=leitlinie&eps=1&p=2", FocusDirectrix{1.0, 2.0},
         "form=leitlinie&eps=1&p=2&zoom=2,5"},
        {"form=leitlinie&zoom=1,0001", FocusDirectrix{}, "form=leitlinie&eps=0,5&p=2"},
        {"form=leitlinie&zoom=0.05", FocusDirectrix{}, "form=leitlinie&eps=0,5&p=2&zoom=0,05"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const FigureReading reading = ReadFigure(r.text);
        ASSERT_TRUE(reading.figure) << reading.error;
        EXPECT_EQ(reading.figure->family, r.family);
        EXPECT_EQ(WriteFigure(*reading.figure), r.written);
    }
    struct Refused {
        const char* text;
        const char* error;
    };
    for (const Refused& r : {
             Refused{"eps=1", "eps gilt nur mit form=leitlinie."},
             Refused{"form=mitte&p=2", "p gilt nur mit form=leitlinie."},
             Refused{"form=kegel", "form braucht mitte oder leitlinie, nicht „kegel“."},
             Refused{"form=leitlinie&eps=3,5", "eps = 3,5 liegt außerhalb von 0 bis 3."},
             Refused{"form=leitlinie&eps=-1", "eps = -1 liegt außerhalb von 0 bis 3."},
             Refused{"form=leitlinie&p=0", "p = 0 liegt außerhalb von 0,02 bis 2000."},
             Refused{"form=leitlinie&p=1e3", "p braucht eine Zahl wie 0,5, nicht „1e3“."},
             Refused{"zoom=2", "zoom gilt nur mit form=leitlinie."},
             Refused{"form=leitlinie&zoom=25", "zoom = 25 liegt außerhalb von 0,05 bis 20."},
             Refused{"form=leitlinie&zoom=0,01", "zoom = 0,01 liegt außerhalb von 0,05 bis 20."},
             Refused{"form=leitlinie&zoom=-", "zoom braucht eine Zahl wie 0,5, nicht „-“."},
             Refused{"form=leitlinie&p=99999999999999999999", "p = 99999999999999999999 liegt "
                                                              "außerhalb von 0,02 bis 2000."},
         }) {
        SCOPED_TRACE(r.text);
        const FigureReading reading = ReadFigure(r.text);
        EXPECT_FALSE(reading.figure);
        EXPECT_EQ(reading.error, r.error);
    }
}

// A link keeps the zoom: the end (0, p) of the parabola's latus rectum lies p·50·zoom pixels
// above F, the same after the text is read back by another session.
TEST(FamilySession, TheZoomTravelsInTheFigureText) {
    Session s = Opened("form=leitlinie&eps=1&p=2&zoom=2");
    EXPECT_EQ(s.familyView().zoom, 2.0);
    EXPECT_TRUE(CurveThrough(s.picture(), Canvas(s, 0, 2)));
    EXPECT_EQ(Canvas(s, 0, 2).y, static_cast<int>(std::lround(s.familyView().focus.y)) - 200);
    s.zoomBy(FamilyZoomStep);
    EXPECT_EQ(s.figureText(), "form=leitlinie&eps=1&p=2&zoom=2,5");
    const Session other = Opened(s.figureText().c_str());
    EXPECT_EQ(other.familyView().zoom, s.familyView().zoom);
    EXPECT_EQ(Canvas(other, 0, 0), Canvas(s, 0, 0));
    EXPECT_EQ(other.picture().ops.size(), s.picture().ops.size());
    EXPECT_TRUE(CurveThrough(other.picture(), Canvas(s, 0, 2)));
    // Opening a text without the key gives the zoom 1 again; the centre form has none.
    s.openFigure("form=leitlinie&eps=1&p=2");
    EXPECT_EQ(s.familyView().zoom, 1.0);
    s.openFigure("a=5&e=3");
    s.zoomBy(2.0);
    EXPECT_EQ(s.figureText(), "a=5&e=3");
}

TEST(FamilySession, TheParabolaOpensWithItsReadoutsCurveAndEquations) {
    Session s = Opened("form=leitlinie&eps=1&p=2&gleichung=1&leitlinie=1");
    ASSERT_TRUE(s.familyForm());
    EXPECT_EQ(s.figureText(), "leitlinie=1&gleichung=1&form=leitlinie&eps=1&p=2");
    const std::string& d = s.description();
    for (const char* part :
         {"Parabel\n", "ε = 1\n", "p = 2\n", "a = -\n", "y² = 4x\n", "r = 2 / (1 + 1·cos φ)"})
        EXPECT_NE(d.find(part), std::string::npos) << part << " in " << d;
    // S halfway between F and L, the ends of the latus rectum above and below F, and a point
    // of y² = 4x from S: x = 4, y = 4 from S is (3, 4) from F.
    for (const Point c :
         {Canvas(s, -1, 0), Canvas(s, 0, 2), Canvas(s, 0, -2), Canvas(s, 3, 4), Canvas(s, 3, -4)})
        EXPECT_TRUE(CurveThrough(s.picture(), c)) << c.x << "," << c.y;
    EXPECT_FALSE(CurveThrough(s.picture(), Canvas(s, -1.2, 0)));
    // L at x = -2: a red column through the whole height.
    const int lx = Canvas(s, -2, 0).x;
    bool directrix = false;
    for (const DrawOp& op : s.picture().ops)
        if (op.kind == DrawOpKind::Polyline && op.pen.color == colors::clRed) {
            const auto p = s.picture().pointsOf(op);
            directrix = directrix || (p.size() == 2 && p[0].x == lx && p[1].x == lx);
        }
    EXPECT_TRUE(directrix);
}

TEST(FamilySession, DraggingTheVertexThroughTheParabolaEachWayAndUndo) {
    Session s = Opened("form=leitlinie&eps=1&p=2");
    const Point start = Canvas(s, -1, 0);
    struct Row {
        double q; // where S is dragged, units left of F
        double eps;
        const char* kind;
    };
    s.press(start.x, start.y, true);
    for (const Row r : {Row{1.2, 2 / 1.2 - 1, "Ellipse"}, Row{0.8, 1.5, "Hyperbel"},
                        Row{1.0, 1.0, "Parabel"}, Row{1.6, 0.25, "Ellipse"}}) {
        SCOPED_TRACE(r.q);
        const Point to = Canvas(s, -r.q, 0);
        s.move(to.x, to.y + 3); // off the axis the drag keeps to it
        EXPECT_NEAR(s.family()->eps, r.eps, 1e-9);
        EXPECT_EQ(s.family()->p, 2.0);
        EXPECT_EQ(s.description().substr(0, s.description().find('\n')), r.kind);
        EXPECT_TRUE(CurveThrough(s.picture(), to));
    }
    s.release();
    s.undo();
    EXPECT_EQ(*s.family(), (FocusDirectrix{1.0, 2.0}));
    // Escape puts back ε as it was at the press.
    s.press(start.x, start.y, true);
    const Point away = Canvas(s, -0.5, 0);
    s.move(away.x, away.y);
    EXPECT_NEAR(s.family()->eps, 3.0, 1e-9);
    EXPECT_TRUE(s.cancel() & Changed::Controls);
    EXPECT_EQ(*s.family(), (FocusDirectrix{1.0, 2.0}));
    s.redo();
    EXPECT_NEAR(s.family()->eps, 0.25, 1e-9);
    // L dragged to 6 units left of F: p = ε·d at the same ε.
    const Point l = Canvas(s, -8, 0);
    s.setSwitch(Switch::Leitlinie, true);
    s.press(l.x, 20, true);
    const Point to = Canvas(s, -6, 0);
    s.move(to.x, 20);
    s.release();
    EXPECT_NEAR(s.family()->p, 1.5, 1e-9);
    EXPECT_NEAR(s.family()->eps, 0.25, 1e-9);
}

TEST(FamilySession, SwitchingFormsKeepsTheCurveAndUndoCoversIt) {
    Session s;
    s.start(Design);
    const ConicQuantities q = s.figure().quantities;
    const std::string centre = s.figureText();
    s.setForm(true);
    ASSERT_TRUE(s.familyForm());
    // b from a and e, which the rounded B of the centre form gives within a pixel.
    const double a = q.semiAxisA, e = q.eccentricity;
    EXPECT_NEAR(s.family()->eps, e / a, 1e-12);
    EXPECT_NEAR(s.family()->p, (a * a - e * e) / a, 1e-12);
    EXPECT_NEAR(s.family()->p, q.semiAxisB * q.semiAxisB / a, 2 * q.semiAxisB / a / 50);
    s.setForm(false);
    EXPECT_EQ(s.figureText(), centre);
    EXPECT_EQ(s.formNote(), "");
    s.undo();
    EXPECT_TRUE(s.familyForm());
    s.undo();
    EXPECT_FALSE(s.familyForm());
    EXPECT_EQ(s.figureText(), centre);

    // The parabola comes back as an ellipse of the same p, with a note.
    s = Opened("form=leitlinie&eps=1&p=2");
    s.setForm(false);
    EXPECT_FALSE(s.familyForm());
    EXPECT_EQ(s.description().substr(0, 7), "Ellipse");
    EXPECT_NE(s.formNote().find("Die Parabel hat keinen Mittelpunkt"), std::string::npos);
    const ConicQuantities back = s.figure().quantities;
    EXPECT_NEAR(back.semiAxisB * back.semiAxisB / back.semiAxisA, 2.0, 0.05);
    EXPECT_NEAR(back.semiAxisA, Design.BoxWidth / 100.0, 0.02);
    s.undo();
    EXPECT_EQ(*s.family(), (FocusDirectrix{1.0, 2.0}));
}

// The vertices of the curve's long polylines (the triangle A-B-F1 has the curve's pen too) that
// lie inside the picture.
std::vector<Point> CurveVertices(const DrawList& list) {
    std::vector<Point> points;
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOpKind::Polyline || op.pen.color != colors::clBlue || op.count < 6)
            continue;
        for (const Point p : list.pointsOf(op))
            if (p.x >= 0 && p.x < list.width && p.y >= 0 && p.y < list.height) points.push_back(p);
    }
    return points;
}

// The distance of c from the nearest segment of the curve's long polylines.
double DistanceToCurve(const DrawList& list, Point c) {
    double nearest = 1e18;
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOpKind::Polyline || op.pen.color != colors::clBlue || op.count < 6)
            continue;
        const auto pts = list.pointsOf(op);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const double ax = pts[i - 1].x, ay = pts[i - 1].y, bx = pts[i].x, by = pts[i].y;
            const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
            const double t =
                length > 0 ? std::clamp(((c.x - ax) * dx + (c.y - ay) * dy) / length, 0.0, 1.0)
                           : 0.0;
            nearest = std::min(nearest, std::hypot(c.x - ax - t * dx, c.y - ay - t * dy));
        }
    }
    return nearest;
}

// Every drawn point of one curve lies on the other, within the rounding of both to pixels.
void ExpectSameCurve(const DrawList& a, const DrawList& b) {
    const std::vector<Point> pa = CurveVertices(a), pb = CurveVertices(b);
    ASSERT_GT(pa.size(), 20u);
    ASSERT_GT(pb.size(), 20u);
    for (const auto& [from, to] : {std::pair{&pa, &b}, std::pair{&pb, &a}})
        for (const Point p : *from) ASSERT_LE(DistanceToCurve(*to, p), 1.5) << p.x << "," << p.y;
}

TEST(FamilySession, SwitchingFormsKeepsTheCurveOnTheScreenOnEitherSide) {
    // F1 left or right of O, ellipse or hyperbola: the hyperbola's F1 has its directrix on the
    // side of O, so that the form comes over mirrored there, L right of F.
    struct Row {
        const char* text;
        bool mirrored;
    };
    for (const Row r : {Row{"a=5&e=3", false}, Row{"a=5,46&e=2,88", false}, Row{"a=-4&e=-2", true},
                        Row{"a=2&e=3", true}, Row{"a=-1,5&e=-2,5", false}}) {
        SCOPED_TRACE(r.text);
        Session s = Opened(r.text);
        const DrawList centre = s.picture();
        const std::string text = s.figureText();
        const Point f1 = s.figure().Points[PointF1];
        const int originX = MakeFrame(Design, s.state().ViewScale).OriginX;
        const int modelMid = ModelMidFor(s.state().ViewScale);
        s.setForm(true);
        ASSERT_TRUE(s.familyForm());
        EXPECT_EQ(s.familyPlace().mirrored, r.mirrored);
        // F on F1's pixel, S on A's, the same curve.
        EXPECT_EQ(Canvas(s, 0, 0), (Point{f1.x - modelMid + originX, f1.y}));
        EXPECT_EQ(Canvas(s, -NearVertexDistance(*s.family()), 0).x,
                  s.figure().Points[PointA].x - modelMid + originX);
        ExpectSameCurve(centre, s.picture());
        s.setForm(false);
        EXPECT_EQ(s.figureText(), text);
        ExpectSameCurve(centre, s.picture());
        // Undo and redo bring the form back on the same side.
        s.undo();
        ExpectSameCurve(centre, s.picture());
    }
    // A figure opened by its text lies as the form puts it, L left; the way back keeps the curve
    // where it is as far as O allows: F1 on the side of O where F lies from the curve's centre.
    for (const char* text : {"form=leitlinie&eps=2&p=2", "form=leitlinie&eps=0,5&p=2"}) {
        SCOPED_TRACE(text);
        Session s = Opened(text);
        const double centreX = AxesOf(*s.family())->centreX; // from F, the form's x
        s.setForm(false);
        const int f1 = s.figure().Points[PointF1].x - ModelMidFor(s.state().ViewScale);
        EXPECT_EQ(f1<0, centreX> 0);
        s.setForm(true);
        const DrawList there = s.picture();
        s.setForm(false);
        s.setForm(true);
        ExpectSameCurve(there, s.picture());
    }
}

TEST(FamilySession, SimulationSweepsThroughTheParabolaKeepingTheVertex) {
    Session s = Opened("form=leitlinie&eps=0&p=2");
    const double q = NearVertexDistance(*s.family());
    s.setRunning(true);
    bool parabola = false, hyperbola = false;
    double top = 0;
    for (int i = 0; i < 600; ++i) {
        s.tick();
        parabola = parabola || s.family()->eps == 1.0;
        hyperbola = hyperbola || s.description().rfind("Hyperbel", 0) == 0;
        top = std::max(top, s.family()->eps);
        ASSERT_NEAR(NearVertexDistance(*s.family()), q, 1e-9);
    }
    EXPECT_TRUE(parabola);
    EXPECT_TRUE(hyperbola);
    EXPECT_EQ(top, FamilySweepTop);
    s.setRunning(false);
    s.undo(); // the run is one step
    EXPECT_EQ(s.family()->eps, 0.0);
}

TEST(FamilySession, DirectrixOutOfSightIsMarkedAndPlIsDrawnBesidePf) {
    // ε = 0,1 and p = 2: L lies 20 units (1000 pixels) left of F, beyond the drawing.
    Session s = Opened("form=leitlinie&eps=0,1&p=2&leitlinie=1&probe=1&t=90");
    const std::string text = AllText(s.picture());
    EXPECT_NE(text.find("Leitlinie 20 links von F"), std::string::npos) << text;
    EXPECT_NE(s.description().find("PF : PL = 0,1 = ε"), std::string::npos) << s.description();
    // PL: a dotted red line from P (φ = 90°: below F at p) to the left edge and beyond.
    const Point p = Canvas(s, 0, -2);
    bool pl = false;
    for (const DrawOp& op : s.picture().ops) {
        if (op.kind != DrawOpKind::Polyline || op.pen.style != PenStyle::Dot ||
            op.pen.color != colors::clRed)
            continue;
        const auto pts = s.picture().pointsOf(op);
        pl = pl || (pts[0] == p && pts[1].y == p.y && pts[1].x == Canvas(s, -20, 0).x);
    }
    EXPECT_TRUE(pl);
    // "Einpassen" brings L into the drawing; "+" and "−" zoom about F.
    s.fitView();
    EXPECT_EQ(AllText(s.picture()).find("links von F"), std::string::npos);
    EXPECT_GE(Canvas(s, -20, 0).x, 40 - 1);
    const double unit = s.familyView().unit();
    s.zoomBy(FamilyZoomStep);
    EXPECT_NEAR(s.familyView().unit(), unit * FamilyZoomStep, 1e-9);
}

// The dotted red lines of the picture, as (from, to) pairs.
std::vector<std::pair<Point, Point>> DottedRedLines(const DrawList& list) {
    std::vector<std::pair<Point, Point>> lines;
    for (const DrawOp& op : list.ops)
        if (op.kind == DrawOpKind::Polyline && op.pen.style == PenStyle::Dot &&
            op.pen.color == colors::clRed) {
            const auto pts = list.pointsOf(op);
            lines.emplace_back(pts[0], pts[1]);
        }
    return lines;
}

TEST(CentreForm, DirectrixInSightWithTheCheck) {
    // At t = 90° P lies above O at b; the directrix lies a²/e pixels from O on F2's side. A
    // figure given by its text has a and e in whole pixels: a = 5,46 is 273 pixels,
    // e = 2,88 is 144, b = √(a² − e²) rounded.
    struct Row {
        const char* text;
        int a, e;         // pixels, positive: A and F1 left of O
        bool pl;          // Probe and Leitlinie both on
        const char* mark; // the mark's text, or none while the directrix is in the drawing
    };
    const Row rows[] = {
        {"a=5,46&e=2,88&leitlinie=1&probe=1&t=90", 273, 144, true, "Leitlinie 10,35 rechts von O"},
        {"a=-5,46&e=-2,88&leitlinie=1&probe=1&t=90", -273, -144, true,
         "Leitlinie 10,35 links von O"},
        {"a=5&e=3&leitlinie=1&probe=1&t=90", 250, 150, true, nullptr},
        {"a=5,46&e=2,88&leitlinie=1&t=90", 273, 144, false, nullptr},
        {"a=5,46&e=2,88&probe=1&t=90", 273, 144, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Session s;
        s.start(Design);
        ASSERT_EQ(s.openFigure(r.text).error, "");
        const Frame frame = MakeFrame(Design, s.state().ViewScale);
        const double offset = static_cast<double>(r.a) * r.a / r.e; // from O, towards F2
        const int column = frame.OriginX + static_cast<int>(std::lround(offset));
        const int b = static_cast<int>(std::lround(std::sqrt(r.a * r.a - r.e * r.e)));
        const Point p{frame.OriginX, frame.ModelMid - b};
        const auto lines = DottedRedLines(s.picture());
        if (r.pl) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].first, p);
            EXPECT_EQ(lines[0].second, (Point{column, p.y})); // the foot of the perpendicular
        } else {
            EXPECT_TRUE(lines.empty());
        }
        const std::string text = AllText(s.picture());
        EXPECT_EQ(text.find("von O") != std::string::npos, r.mark != nullptr) << text;
        if (r.mark) {
            EXPECT_NE(text.find(r.mark), std::string::npos) << text;
            EXPECT_EQ(r.mark, DirectrixEdgeText(std::fabs(offset) / 50.0, offset > 0, "O"));
        }
    }
}

// "Zurücksetzen" in this form: ε = 0,5 and p = 2, F at the form's own place, L left, zoom 1,
// the anomaly kept; the form stays, and undo brings the figure back.
TEST(FamilySession, ResetGivesTheFormItsStartValues) {
    const Session fresh = Opened("form=leitlinie&t=40");
    for (const char* text : {"form=leitlinie&eps=1,5&p=3&t=40", "a=2&e=3&t=40"}) {
        SCOPED_TRACE(text);
        Session s = Opened(text);
        s.setForm(true);
        s.zoomBy(2.0);
        const FocusDirectrix before = *s.family();
        const FamilyPlace place = s.familyPlace();
        EXPECT_TRUE(s.reset() & Changed::Controls);
        ASSERT_TRUE(s.familyForm());
        EXPECT_EQ(*s.family(), (FocusDirectrix{0.5, 2.0}));
        EXPECT_EQ(s.familyPlace(), FamilyPlace{});
        EXPECT_EQ(Canvas(s, 0, 0), Canvas(fresh, 0, 0));
        EXPECT_EQ(s.familyView().zoom, 1.0);
        EXPECT_FALSE(s.familyView().mirrored);
        EXPECT_EQ(s.state().Tb1Value, 40);
        EXPECT_EQ(CurveVertices(s.picture()), CurveVertices(fresh.picture()));
        s.undo();
        EXPECT_EQ(*s.family(), before);
        EXPECT_EQ(s.familyPlace(), place);
    }
}

TEST(FamilySession, AnglesWithoutAPointSaySo) {
    Session s = Opened("form=leitlinie&eps=2&p=2&t=150");
    EXPECT_NE(s.description().find("Bei φ = 150° liegt kein Punkt auf dem Ast um F."),
              std::string::npos);
    EXPECT_NE(s.description().find("PF = -"), std::string::npos);
}

} // namespace
