#include "applet/session.h"
#include "core/cone.h"
#include "core/figure_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr DrawArea Design{826, 661, 826, 661, 690};

Session WithCone(std::string_view figure) {
    Session s;
    s.start(Design);
    EXPECT_EQ(s.openFigure(figure).error, "");
    s.showCone(true);
    return s;
}

bool Holds(const DrawList& list, std::u16string_view text) {
    return list.text.find(text) != std::u16string::npos;
}

std::string LegendOf(const Session& s) {
    const DerivedFigure& d = s.figure();
    const auto scene = DandelinFor(d.kind, d.quantities.semiAxisA, d.quantities.eccentricity, 1);
    std::string text;
    for (const std::string& line : ConeLegend(*scene)) text += line + '\n';
    return text;
}

// The view is recorded with the figure in one rendering: a drag of A redraws it with the new
// legend, and the description carries the legend while the view is shown, and only then. The
// figure's picture stays as it was.
TEST(ConeSession, RecordedWithTheFigure) {
    Session s = WithCone("a=5&e=3");
    const DrawList figureBefore = s.picture();
    EXPECT_EQ(s.conePicture().width, Session::ConeViewWidth);
    EXPECT_EQ(s.conePicture().height, Design.AreaHeight);
    EXPECT_TRUE(Holds(s.conePicture(), u"β = 58,7°"));
    EXPECT_NE(s.description().find("β = 58,7°\nr₁ = "), std::string::npos);
    EXPECT_EQ(s.picture().ops.size(), figureBefore.ops.size());

    const std::string legend = LegendOf(s);
    const Changes c = s.drag(PointA, 120, 331);
    EXPECT_TRUE(c & Changed::Picture);
    EXPECT_NE(LegendOf(s), legend);
    // Each legend line, as the picture holds it in UTF-16.
    for (const std::string& line :
         ConeLegend(*DandelinFor(s.figure().kind, s.figure().quantities.semiAxisA,
                                 s.figure().quantities.eccentricity, 1))) {
        DrawList scratch;
        Recorder(scratch).textOutUtf8(0, 0, line);
        EXPECT_TRUE(Holds(s.conePicture(), scratch.text)) << line;
    }
    EXPECT_NE(s.description().find(LegendOf(s).substr(0, LegendOf(s).size() - 1)),
              std::string::npos);

    // "Ergebnisse" off takes the legend away; the view off takes it from the description.
    s.setSwitch(Switch::Ergebnisse, false);
    EXPECT_FALSE(Holds(s.conePicture(), u"α = "));
    s.setSwitch(Switch::Ergebnisse, true);
    s.showCone(false);
    EXPECT_TRUE(s.conePicture().ops.empty());
    EXPECT_EQ(s.description().find("α = "), std::string::npos);
}

// Turning: by drags on nothing and by the arrow keys, the elevation kept within the limit.
TEST(ConeSession, TurnsByDragAndKeys) {
    Session s = WithCone("a=5&e=3");
    const ViewDirection start = s.coneDirection();
    s.pressCone(5, 600); // far from P
    EXPECT_TRUE(s.moveCone(25, 590) & Changed::Picture);
    s.releaseCone();
    EXPECT_DOUBLE_EQ(s.coneDirection().azimuth, start.azimuth - 20 * Session::ConeDegreesPerPixel);
    EXPECT_DOUBLE_EQ(s.coneDirection().elevation,
                     start.elevation - 10 * Session::ConeDegreesPerPixel);
    EXPECT_EQ(s.moveCone(200, 200), Changed::None); // released

    const ViewDirection turned = s.coneDirection();
    EXPECT_TRUE(s.coneKey(Key::Right, false).taken);
    EXPECT_DOUBLE_EQ(s.coneDirection().azimuth, turned.azimuth + Session::ConeKeyDegrees);
    for (int i = 0; i < 20; ++i) s.coneKey(Key::Up, true);
    EXPECT_DOUBLE_EQ(s.coneDirection().elevation, ElevationLimit);
    EXPECT_EQ(s.coneKey(Key::Up, false).changes, Changed::None);
    EXPECT_FALSE(s.coneKey(Key::Tab, false).taken);
}

// Dragging P in the view sets the anomaly of the P drawn under the pointer.
TEST(ConeSession, DraggingPSetsTheAnomaly) {
    for (const char* figure : {"a=5&e=3&t=45", "a=3&e=5&art=hyperbel&t=45"}) {
        SCOPED_TRACE(figure);
        Session s = WithCone(figure);
        ASSERT_EQ(s.state().Tb1Value, 45);
        ConeViewInput in = ConeViewOf(s.figure(), 45, s.coneDirection(), false, false);
        const auto p = ConePointAt(in, s.coneBox(), 45);
        ASSERT_TRUE(p);
        s.pressCone(static_cast<int>(std::lround(p->x)) + 2, static_cast<int>(std::lround(p->y)));
        const auto target = ConePointAt(in, s.coneBox(), 60);
        const Changes c = s.moveCone(static_cast<int>(std::lround(target->x)),
                                     static_cast<int>(std::lround(target->y)));
        EXPECT_TRUE(c & Changed::Controls);
        EXPECT_NEAR(s.state().Tb1Value, 60, 1);
        EXPECT_EQ(s.coneDirection(), in.view); // not turned
    }
}

} // namespace
