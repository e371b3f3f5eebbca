// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/cone_viewer.h"
#include "applet/session.h"
#include "core/cone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr DrawArea Design{826, 661, 826, 661, 690};

Session Opened(std::string_view figure) {
    Session s;
    s.start(Design);
    EXPECT_EQ(s.openFigure(figure).error, "");
    return s;
}

bool Holds(const DrawList& list, const std::string& utf8) {
    DrawList scratch;
    Recorder(scratch).textOutUtf8(0, 0, utf8);
    return list.text.find(scratch.text) != std::u16string::npos;
}

std::vector<std::string> LegendOf(const Session& s) {
    const DerivedFigure& d = s.figure();
    return ConeLegend(*DandelinFor(d.kind, d.quantities.semiAxisA, d.quantities.eccentricity, 1));
}

// The view of the session's figure: after a drag of A the legend is the new figure's, in the
// picture and in the description; "Ergebnisse" off takes it from the picture.
TEST(ConeViewer, ShowsTheSessionsFigure) {
    Session s = Opened("a=5&e=3");
    ConeViewer v;
    EXPECT_TRUE(v.record(s) & Changed::Description);
    EXPECT_EQ(v.picture().width, ConeViewer::Width);
    EXPECT_EQ(v.picture().height, Design.AreaHeight);
    EXPECT_TRUE(Holds(v.picture(), "β = 58,7°"));
    EXPECT_NE(v.description().find("β = 58,7°\nr₁ = "), std::string::npos);

    const std::vector<std::string> before = LegendOf(s);
    s.drag(PointA, 120, 331);
    EXPECT_TRUE(v.record(s) & Changed::Description);
    EXPECT_NE(LegendOf(s), before);
    for (const std::string& line : LegendOf(s)) {
        EXPECT_TRUE(Holds(v.picture(), line)) << line;
        EXPECT_NE(v.description().find(line), std::string::npos) << line;
    }
    s.setSwitch(Switch::Ergebnisse, false);
    v.record(s);
    EXPECT_FALSE(Holds(v.picture(), "α = "));
}

// Turning: by drags on nothing and by the arrow keys, the elevation kept within the limit.
TEST(ConeViewer, TurnsByDragAndKeys) {
    Session s = Opened("a=5&e=3");
    ConeViewer v;
    v.record(s);
    const ViewDirection start = v.direction();
    v.press(s, 5, 600); // far from P
    EXPECT_TRUE(v.move(s, 25, 590) & Changed::Picture);
    v.release();
    EXPECT_DOUBLE_EQ(v.direction().azimuth, start.azimuth - 20 * ConeViewer::DegreesPerPixel);
    EXPECT_DOUBLE_EQ(v.direction().elevation, start.elevation - 10 * ConeViewer::DegreesPerPixel);
    EXPECT_EQ(v.move(s, 200, 200), Changed::None); // released

    const ViewDirection turned = v.direction();
    EXPECT_TRUE(v.key(s, Key::Right, false).taken);
    EXPECT_DOUBLE_EQ(v.direction().azimuth, turned.azimuth + ConeViewer::KeyDegrees);
    for (int i = 0; i < 20; ++i) v.key(s, Key::Up, true);
    EXPECT_DOUBLE_EQ(v.direction().elevation, ElevationLimit);
    EXPECT_EQ(v.key(s, Key::Up, false).changes, Changed::None);
    EXPECT_FALSE(v.key(s, Key::Tab, false).taken);

    // The direction is the session's and its figure text's: a session opened from the text
    // records the same view.
    const std::string text = s.figureText();
    EXPECT_NE(text.find("blick=" + std::to_string(std::lround(v.direction().azimuth)) + ",85"),
              std::string::npos)
        << text;
    Session copy = Opened(text);
    ConeViewer again;
    again.record(copy);
    EXPECT_EQ(again.direction(), v.direction());
    EXPECT_EQ(again.picture().points, v.picture().points);
}

// Dragging P in the view sets the session's anomaly to the P drawn under the pointer and
// redraws the view, without turning it.
TEST(ConeViewer, DraggingPSetsTheAnomaly) {
    for (const char* figure : {"a=5&e=3&t=45", "a=3&e=5&art=hyperbel&t=45"}) {
        SCOPED_TRACE(figure);
        Session s = Opened(figure);
        ConeViewer v;
        v.record(s);
        ASSERT_EQ(s.state().Tb1Value, 45);
        const ConeViewInput in = ConeViewOf(s.figure(), 45, v.direction(), false, false);
        const auto p = ConePointAt(in, v.box(s), 45);
        ASSERT_TRUE(p);
        v.press(s, static_cast<int>(std::lround(p->x)) + 2, static_cast<int>(std::lround(p->y)));
        const auto target = ConePointAt(in, v.box(s), 60);
        const Changes c = v.move(s, static_cast<int>(std::lround(target->x)),
                                 static_cast<int>(std::lround(target->y)));
        EXPECT_TRUE(c & Changed::Controls);
        EXPECT_TRUE(c & Changed::Picture);
        EXPECT_NEAR(s.state().Tb1Value, 60, 1);
        EXPECT_EQ(v.direction(), in.view);
    }
}

} // namespace
