// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The help page against the applet: every number it states is what the applet shows for the
// figure the help describes, and every formula it states holds for the applet's own
// computations.

#include "app/finter.h"
#include "app/help.h"
#include "applet/learning_path.h"
#include "core/cone.h"
#include "core/drag.h"
#include "core/family_view.h"
#include "core/figure.h"
#include "core/figure_text.h"
#include "core/frame.h"
#include "core/geometry.h"
#include "core/numbers.h"
#include "tests/support/figures.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int M = 331; // m at the design size

QString Plain(int context) {
    QTextDocument doc;
    doc.setHtml(HelpText(context));
    return doc.toPlainText();
}

// The figure at the design size as a rendering derives it, the check switched on.
DerivedFigure Derived(AppletState s, int degrees = 45, bool directrix = true) {
    s.ViewScale = 1.6525;
    s.Tb1Value = degrees;
    const Frame f = MakeFrame({826, 661, 826, 661, 690}, s.ViewScale);
    return DeriveFigure(s, f, directrix, true);
}

// The value of a read-out line as shown: the text after its last blank.
std::string Shown(const DerivedFigure& d, int row) {
    std::string line = d.readouts[static_cast<std::size_t>(row)];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line.substr(line.rfind(' ') + 1);
}
enum Row { RowA, RowB, RowE, RowEps, RowHalf };

// The set-up figure and figures reached from it by drags of the window: A and F1 to a canvas x,
// B to a canvas y (OffsetX 50, O at canvas (381, 331)).
AppletState Dragged(std::initializer_list<std::pair<int, int>> drags) {
    AppletState s = DesignFigure();
    for (const auto& [handle, to] : drags) {
        if (handle == PointB)
            ApplyDrag(s, handle, 381, to);
        else
            ApplyDrag(s, handle, to, M);
    }
    return s;
}
// a = 5, e = 3: A to 381 - 250, then F1 to 381 - 150; b = sqrt(250^2 - 150^2) = 200.
AppletState Ellipse345() {
    return Dragged({{PointA, 131}, {PointF1, 231}});
}
// a = 3, e = 5: A to 381 - 150, then F1 to 381 - 250; b = sqrt(250^2 - 150^2) = 200.
AppletState Hyperbola345() {
    return Dragged({{PointA, 231}, {PointF1, 131}});
}

std::string Squared(const std::string& v) {
    return v + "²";
}

struct Claim {
    const char* what;
    std::string fromApplet; // the statement with the applet's values put in
    const char* inHelp;     // as the help states it
};

// A count in German words as the help writes it.
std::string CountWord(std::size_t n) {
    const char* words[] = {"zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn"};
    return n >= 12 && n < 18 ? words[n - 12] : std::to_string(n);
}

// The number of the learning path's task of this title, counted from 1; "-" without one.
std::string PathNumber(std::string_view title) {
    const auto path = LearningPath();
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i].title == title) return std::to_string(i + 1);
    return "-";
}

std::vector<Claim> Claims() {
    const DerivedFigure setUp = Derived(DesignFigure());
    const DerivedFigure dragA = Derived(Dragged({{PointA, 137}}));
    const DerivedFigure e345 = Derived(Ellipse345());
    const DerivedFigure h345 = Derived(Hyperbola345());
    const DerivedFigure circle = Derived(Dragged({{PointF1, 381}}));
    const DerivedFigure eIsA = Derived(Dragged({{PointA, 497}})); // a = 116 = e
    const DerivedFigure aOnO = Derived(Dragged({{PointA, 381}}));
    const FamilyFigure familyHalf = DeriveFamily({0.5, 2.0}, 0);
    const FamilyFigure familyParabola = DeriveFamily({1.0, 2.0}, 0);
    const DerivedFigure epsHalf = Derived(Dragged({{PointA, 131}, {PointF1, 256}}));

    const auto sh = [](const DerivedFigure& d, Row r) { return Shown(d, r); };
    const auto square = [](const DerivedFigure& d, Row r) {
        const double v = r == RowA   ? d.quantities.semiAxisA
                         : r == RowB ? d.quantities.semiAxisB
                                     : d.quantities.eccentricity;
        return LengthText(v * v);
    };
    // Angle of the ray OP at T = 45 on the 3-4-5 ellipse, degrees, y up.
    const double phi = std::atan2(M - e345.p.y, e345.p.x - M) * 180 / std::acos(-1.0);
    const double directrixDistance = std::abs(*e345.directrix) / 50;
    const double setUpRelationB =
        std::sqrt(std::abs(setUp.quantities.semiAxisA * setUp.quantities.semiAxisA -
                           setUp.quantities.eccentricity * setUp.quantities.eccentricity));

    return {
        // 224, 192 and 116 pixels over 50; b = R(sqrt(224^2 - 116^2)) = R(191.62) = 192.
        {"set-up figure",
         "a = " + sh(setUp, RowA) + ", b = " + sh(setUp, RowB) + " und e = " + sh(setUp, RowE),
         "a = 4,48, b = 3,84 und e = 2,32"},
        // sqrt(20.0704 - 5.3824) = sqrt(14.688) = 3.8325.
        {"b that fits the set-up figure",
         "b = √(" + sh(setUp, RowA) + "² − " + sh(setUp, RowE) + "²) ≈ " +
             LengthText(setUpRelationB),
         "b = √(4,48² − 2,32²) ≈ 3,83"},
        {"set-up check", "bei 45° " + setUp.probe[0], "bei 45° PF1 + PF2 = 8,96 = 2a"},
        {"check of task 9", "weicht " + setUp.probe[1] + " in der letzten Stelle ab",
         "weicht PF2 : PL = 0,519 ≈ 0,518 = ε in der letzten Stelle ab"},
        // A to canvas 137: a = 244 / 50.
        {"check after one drag of A", "a = " + sh(dragA, RowA) + ", zeigt sie " + dragA.probe[0],
         "a = 4,88, zeigt sie PF1 + PF2 = 9,76 = 2a"},
        {"last digit after one drag of A", "mit der Leitlinie " + dragA.probe[1],
         "mit der Leitlinie PF2 : PL = 0,476 ≈ 0,475 = ε"},
        {"ellipse relation",
         "a = " + sh(e345, RowA) + ", b = " + sh(e345, RowB) + ", e = " + sh(e345, RowE) +
             ", denn " + Squared(sh(e345, RowA)) + " − " + Squared(sh(e345, RowB)) + " = " +
             square(e345, RowA) + " − " + square(e345, RowB) + " = " + square(e345, RowE) + " = " +
             Squared(sh(e345, RowE)),
         "a = 5, b = 4, e = 3, denn 5² − 4² = 25 − 16 = 9 = 3²"},
        {"hyperbola relation",
         "a = " + sh(h345, RowA) + ", b = " + sh(h345, RowB) + ", e = " + sh(h345, RowE) +
             ", denn " + Squared(sh(h345, RowA)) + " + " + Squared(sh(h345, RowB)) + " = " +
             square(h345, RowA) + " + " + square(h345, RowB) + " = " + square(h345, RowE) + " = " +
             Squared(sh(h345, RowE)),
         "a = 3, b = 4, e = 5, denn 3² + 4² = 9 + 16 = 25 = 5²"},
        {"task 3: b", "b = " + sh(e345, RowB), "b = 4"},
        {"task 3: check", "Die Probe zeigt " + e345.probe[0],
         "Die Probe zeigt PF1 + PF2 = 10 = 2a"},
        // b^2 / (2a) = 16 / 10.
        {"half parameter",
         "a = " + sh(e345, RowA) + ", b = " + sh(e345, RowB) +
             " ergibt p/2 = " + square(e345, RowB) + "/" +
             LengthText(2 * e345.quantities.semiAxisA) + " = " + sh(e345, RowHalf),
         "a = 5, b = 4 ergibt p/2 = 16/10 = 1,6"},
        {"task 5",
         "p/2 = b²/(2a) = " + square(e345, RowB) + "/" + LengthText(2 * e345.quantities.semiAxisA) +
             " = " + sh(e345, RowHalf),
         "p/2 = b²/(2a) = 16/10 = 1,6"},
        // A to 381 - 250, F1 to 381 - 125: e = 125 / 250.
        {"task 4",
         "ε = e/a = " + sh(epsHalf, RowEps) + " heißt: e ist halb so groß wie a, bei a = " +
             sh(epsHalf, RowA) + " also e = " + sh(epsHalf, RowE),
         "ε = e/a = 0,5 heißt: e ist halb so groß wie a, bei a = 5 also e = 2,5"},
        {"task 2: circle",
         "e = " + sh(circle, RowE) + ", ε = " + sh(circle, RowEps) +
             (sh(circle, RowB) == sh(circle, RowA) ? " und b = a" : " und b ≠ a"),
         "e = 0, ε = 0 und b = a"},
        // 5 / 3 = 1.6667.
        {"task 6",
         "b = " + sh(h345, RowB) + " und ε = " + sh(h345, RowE) + "/" + sh(h345, RowA) + " ≈ " +
             sh(h345, RowEps),
         "b = 4 und ε = 5/3 ≈ 1,667"},
        {"task 6: check", "Probe zeigt " + h345.probe[0], "Probe zeigt |PF1 − PF2| = 6 = 2a"},
        // a^2 / e = 25 / 3 = 8.333.
        {"directrix distance",
         "a = " + sh(e345, RowA) + ", e = " + sh(e345, RowE) + " ergibt den Abstand " +
             square(e345, RowA) + "/" + sh(e345, RowE) + " ≈ " + LengthText(directrixDistance),
         "a = 5, e = 3 ergibt den Abstand 25/3 ≈ 8,33"},
        {"task 7",
         "a²/e = " + square(e345, RowA) + "/" + sh(e345, RowE) + " ≈ " +
             LengthText(directrixDistance),
         "a²/e = 25/3 ≈ 8,33"},
        {"task 7: check", "Anomalie " + e345.probe[1], "Anomalie PF2 : PL = 0,6 = ε"},
        // tan phi = (b / a) tan 45 = 0.8, phi = atan 0.8 = 38.66 degrees.
        {"angle of OP",
         "tan φ = " + FormatNumber(std::tan(phi * std::acos(-1.0) / 180), 1, 2) + " und φ ≈ " +
             FormatNumber(phi, 1, 1) + "°",
         "tan φ = 0,8 und φ ≈ 38,7°"},
        {"task 8",
         "tan φ = (" + sh(e345, RowB) + "/" + sh(e345, RowA) +
             ")·tan 45° = " + FormatNumber(std::tan(phi * std::acos(-1.0) / 180), 1, 2) +
             ", also φ ≈ " + FormatNumber(phi, 1, 1) + "°",
         "tan φ = (4/5)·tan 45° = 0,8, also φ ≈ 38,7°"},
        // A to canvas 497: a = e = 116, b = 0.
        {"task 10: e = a", "Bei a = e ist ε = " + sh(eIsA, RowEps) + " und b = " + sh(eIsA, RowB),
         "Bei a = e ist ε = 1 und b = 0"},
        // The form by focus and directrix: the sweep's top, and for ε = 0,5, p = 2 the read-outs
        // a = p / (1 - ε²), b = p / sqrt(1 - ε²), e = ε·a.
        {"sweep", "zwischen 0 und " + FormatNumber(FamilySweepTop, 1, 1) + " hin und her",
         "zwischen 0 und 1,8 hin und her"},
        {"family task 3",
         "a = 2/" + FormatNumber(1 - 0.25, 1, 2) + " ≈ " + familyHalf.readouts[3].substr(4) +
             ", b = 2/√" + FormatNumber(1 - 0.25, 1, 2) + " ≈ " + familyHalf.readouts[4].substr(4) +
             ", e = 0,5·" + familyHalf.readouts[3].substr(4) + " ≈ " +
             familyHalf.readouts[5].substr(4),
         "a = 2/0,75 ≈ 2,67, b = 2/√0,75 ≈ 2,31, e = 0,5·2,67 ≈ 1,33"},
        {"family task 1",
         familyParabola.readouts[0] + ", die Gleichung zeigt " + familyParabola.equations[0],
         "Parabel, die Gleichung zeigt y² = 4x"},
        {"task 10: A on O",
         sh(aOnO, RowEps) == "-" && sh(aOnO, RowHalf) == "-" ? "zeigen ε und p/2 „-“"
                                                             : "ε or p/2 has a value",
         "zeigen ε und p/2 „-“"},
        // The cone: an ellipse's keeps its half opening angle, a hyperbola's plane its angle to
        // the axis, whatever ε.
        {"cone of an ellipse",
         "bleibt α = " + FormatNumber(ConeAnglesFor(0.5)->alpha * 180 / std::acos(-1.0), 1, 0) +
             "°",
         "bleibt α = 30°"},
        {"cone of a hyperbola",
         "bleibt β = " + FormatNumber(ConeAnglesFor(2.0)->beta * 180 / std::acos(-1.0), 1, 0) + "°",
         "bleibt β = 30°"},
        // The learning path: how many tasks, and where the cone's two are.
        {"tasks of the learning path", "der Reihe nach " + CountWord(LearningPath().size()),
         "der Reihe nach fünfzehn"},
        {"the cone's tasks in the learning path",
         "die Aufgaben " + PathNumber("Der Kegel: gleich lange Tangenten") + " und " +
             PathNumber("Der Kegel: der Kreis"),
         "die Aufgaben 14 und 15"},
    };
}

} // namespace

TEST(HelpClaims, NumbersAreWhatTheAppletShows) {
    const QString help = Plain(AppletHelpContext);
    for (const Claim& c : Claims()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.fromApplet, c.inHelp);
        EXPECT_TRUE(help.contains(QString::fromUtf8(c.inHelp))) << c.inHelp;
    }
}

// A number in the help that no claim above states is a number no test checks. Besides them
// the help names the anomalies 0, 45, 90, 180, 270 (and 181, -179, 359, 360 of the hyperbola's
// reading) and the 1 and 2 of its formulas; the tests below check those.
TEST(HelpClaims, EveryNumberIsChecked) {
    // A number right after "%" is a byte of a percent-encoded link, not a number of the text.
    const QRegularExpression number(QStringLiteral(R"((?<![\p{L}\d,%])\d+(?:,\d+)?(?![\p{L}\d]))"),
                                    QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> checked = {"0", "1", "2", "45", "90", "180", "181", "179", "270", "359", "360"};
    // The longest prompt of a task, the example tolerance of a teacher's goal, and the help's
    // tasks 1 to 8 that the learning path checks.
    checked << QString::number(TaskPromptLimit) << QStringLiteral("0,05") << QStringLiteral("8");
    for (const Claim& c : Claims())
        for (const auto& m : number.globalMatch(QString::fromUtf8(c.inHelp)))
            checked << m.captured();
    for (const int context : {AppletHelpContext, 101}) {
        for (const auto& m : number.globalMatch(Plain(context))) {
            SCOPED_TRACE(m.captured().toStdString());
            EXPECT_TRUE(checked.contains(m.captured()));
        }
    }
}

// e^2 = a^2 - b^2 for the ellipse and e^2 = a^2 + b^2 for the hyperbola hold for every figure
// a drag leaves (up to the whole pixel of the recomputed point), epsilon = e / a, ellipse exactly
// while epsilon < 1, and p = 2 (p/2) is the height of the curve above F1.
TEST(HelpFormulas, RelationsHoldAfterDrags) {
    struct Case {
        const char* name;
        AppletState s;
        ConicKind kind;
    };
    const Case cases[] = {
        {"A to 137", Dragged({{PointA, 137}}), ConicKind::Ellipse},
        {"A to 481", Dragged({{PointA, 481}}), ConicKind::Hyperbola},
        {"F1 to 300", Dragged({{PointF1, 300}}), ConicKind::Ellipse},
        {"F1 beyond A", Dragged({{PointF1, 100}}), ConicKind::Hyperbola},
        {"F1 beyond A and back", Dragged({{PointF1, 100}, {PointF1, 300}}), ConicKind::Ellipse},
        {"B to 200", Dragged({{PointB, 200}}), ConicKind::Ellipse},
        {"A across O", Dragged({{PointA, 605}}), ConicKind::Ellipse},
        {"3-4-5 ellipse", Ellipse345(), ConicKind::Ellipse},
        {"3-4-5 hyperbola", Hyperbola345(), ConicKind::Hyperbola},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DerivedFigure d = Derived(c.s);
        const ConicQuantities& q = d.quantities;
        ASSERT_EQ(d.kind, c.kind);
        const double a = q.semiAxisA, b = q.semiAxisB, e = q.eccentricity;
        // b is a whole pixel: within half a pixel (0.01 units) of the relation's root.
        const double sign = c.kind == ConicKind::Ellipse ? 1 : -1;
        EXPECT_NEAR(b, std::sqrt(sign * (a * a - e * e)), 0.01);
        ASSERT_TRUE(q.numericalEccentricity.has_value());
        EXPECT_DOUBLE_EQ(*q.numericalEccentricity, e / a);
        EXPECT_EQ(*q.numericalEccentricity < 1, c.kind == ConicKind::Ellipse);
        ASSERT_TRUE(q.halfParameter.has_value());
        EXPECT_NEAR(*q.halfParameter, b * b / (2 * a), 1e-12);
        // The directrix a^2 / e from O on F2's side: outside the ellipse, inside the vertex of
        // the hyperbola.
        ASSERT_TRUE(d.directrix.has_value());
        EXPECT_NEAR(std::abs(*d.directrix) / 50, a * a / e, 1e-9);
        EXPECT_EQ(*d.directrix > 0, d.Points[PointF2].x > M);
        EXPECT_EQ(std::abs(*d.directrix) / 50 > a, c.kind == ConicKind::Ellipse);
    }
    // Where b fits exactly, the curve passes p = b^2 / a above F1: at x = e the ellipse has
    // y = b sqrt(1 - e^2 / a^2), the hyperbola y = b sqrt(e^2 / a^2 - 1).
    for (const AppletState& s : {Ellipse345(), Hyperbola345()}) {
        const ConicQuantities q = Derived(s).quantities;
        const double a = q.semiAxisA, b = q.semiAxisB, e = q.eccentricity;
        EXPECT_NEAR(b * std::sqrt(std::abs(1 - e * e / (a * a))), 2 * *q.halfParameter, 1e-12);
    }
    // A dragged across O gives the same curve: a, b, e, epsilon and p/2 read the same.
    // (605 is the mirror of 157 in O at canvas 381.)
    EXPECT_EQ(Derived(Dragged({{PointA, 605}})).readouts,
              Derived(Dragged({{PointA, 157}})).readouts);
}

// P = (a cos T, b sin T) on the ellipse; the ray OP has the angle T only at 0, 90, 180 and 270
// degrees, unless the ellipse is a circle. P = (a cosh tau, b sinh tau) on the hyperbola with
// tau = T' pi / 180, T' = T - 360 above 180, always on the branch right of O.
TEST(HelpFormulas, AnomalyAndParametricForm) {
    const double pi = std::acos(-1.0);
    const auto rayAngle = [](RealPoint p) {
        const double deg = std::atan2(M - p.y, p.x - M) * 180 / std::acos(-1.0);
        return deg < -1e-9 ? deg + 360 : deg;
    };
    for (int t = 0; t < 360; ++t) {
        SCOPED_TRACE(t);
        const RealPoint p = AnomalyPoint(ConicKind::Ellipse, 250, 200, t, M);
        EXPECT_NEAR(p.x, M + 250 * std::cos(t * pi / 180), 1e-9);
        EXPECT_NEAR(p.y, M - 200 * std::sin(t * pi / 180), 1e-9);
        const bool onRay = std::abs(rayAngle(p) - t) < 1e-9;
        EXPECT_EQ(onRay, t % 90 == 0);
        EXPECT_NEAR(rayAngle(AnomalyPoint(ConicKind::Ellipse, 224, 224, t, M)), t, 1e-9);

        const RealPoint h = AnomalyPoint(ConicKind::Hyperbola, 150, 200, t, M);
        const double tau = (t > 180 ? t - 360 : t) * pi / 180;
        EXPECT_NEAR(h.x, M + 150 * std::cosh(tau), 1e-9);
        EXPECT_NEAR(h.y, M - 200 * std::sinh(tau), 1e-9);
        const double u = (h.x - M) / 150, v = (M - h.y) / 200;
        EXPECT_NEAR(u * u - v * v, 1, 1e-9);
        EXPECT_GE(h.x, M + 150);                  // right branch
        EXPECT_EQ(h.y < M, t >= 1 && t <= 180);   // up to 180 above the axis
        EXPECT_EQ(h.y > M, t >= 181 && t <= 359); // from 181 below
    }
    // 181 reads as -179; T = 0 is the vertex right of O while A lies left of it.
    const RealPoint at181 = AnomalyPoint(ConicKind::Hyperbola, 150, 200, 181, M);
    EXPECT_NEAR(at181.x, M + 150 * std::cosh(-179 * pi / 180), 1e-6);
    EXPECT_NEAR(at181.y, M - 200 * std::sinh(-179 * pi / 180), 1e-6);
    const AppletState s = DesignFigure();
    EXPECT_LT(s.A().x, M);
    EXPECT_EQ(Rounded(Derived(s, 0).p), (Point{M + 224, M}));
    // A on O: P on the vertical through O.
    EXPECT_DOUBLE_EQ(Derived(Dragged({{PointA, 381}}), 45).p.x, M);
}

// The check holds for every anomaly on the figures of tasks 3 and 6, and the set-up figure does
// not satisfy it (the help explains why).
TEST(HelpFormulas, CheckHoldsAtEveryAnomalyOfTheTaskFigures) {
    for (int t = 0; t <= 360; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Derived(Ellipse345(), t).probe,
                  (std::vector<std::string>{"PF1 + PF2 = 10 = 2a", "PF2 : PL = 0,6 = ε"}));
        EXPECT_EQ(Derived(Hyperbola345(), t).probe,
                  (std::vector<std::string>{"|PF1 − PF2| = 6 = 2a", "PF2 : PL = 1,667 = ε"}));
    }
}

TEST(HelpText, NamesAsInTheFigureAndTasksWithSolutions) {
    const QRegularExpression loneF(QStringLiteral(R"(\bF\b)"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    // The focus is F1, never F, except in the section on the form by focus and directrix, whose
    // picture labels its one focus F.
    const QString family = QStringLiteral("Eine Familie: Ellipse, Parabel, Hyperbel");
    for (const int context : {AppletHelpContext, 101}) {
        SCOPED_TRACE(context);
        QString text = Plain(context);
        const qsizetype from = text.indexOf(family);
        if (from >= 0)
            text.remove(from,
                        text.indexOf(QStringLiteral("Mit Strg+K oder mit Probe"), from) - from);
        EXPECT_FALSE(text.contains(loneF));
    }
    EXPECT_TRUE(Plain(AppletHelpContext).contains(family));
    const QString html = HelpText(AppletHelpContext);
    const QString text = Plain(AppletHelpContext);
    for (const char* word : {"F1", "F2", "Leitlinie", "Strg+K", "Probe"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(text.contains(QString::fromUtf8(word)));
    }
    const qsizetype tasks = html.indexOf(QStringLiteral("<h3>Aufgaben</h3>"));
    const qsizetype solutions = html.indexOf(QStringLiteral("<h3>Lösungen</h3>"));
    ASSERT_GE(tasks, 0);
    ASSERT_GT(solutions, tasks);
    const qsizetype taskCount = html.mid(tasks, solutions - tasks).count(QStringLiteral("<li>"));
    EXPECT_GE(taskCount, 6);
    EXPECT_LE(taskCount, 10);
    EXPECT_EQ(html.mid(solutions).count(QStringLiteral("<li>")), taskCount);
}

// Both pages list the keys: the primary shortcut of every action of the window (Ctrl as "Strg",
// Shift as "Umschalt", as on German keyboards) and the keys the window handles without an action.
TEST(HelpText, KeyboardSectionNamesTheKeys) {
    TFInter w;
    QStringList keys = {"Tab",
                        "Umschalt+Tab",
                        "Pfeiltasten",
                        "Umschalt+Pfeiltaste",
                        "Esc",
                        "Strg+Z",
                        "Strg+Umschalt+Z",
                        "Strg+Y",
                        "Strg+R",
                        "Zurücksetzen",
                        "Strg+C",
                        "Strg+S",
                        "Strg+K",
                        "F1"};
    for (const QAction* action : w.findChildren<QAction*>()) {
        if (action->shortcut().isEmpty()) continue;
        QString key = action->shortcut().toString(QKeySequence::PortableText);
        keys << key.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
                    .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
    }
    ASSERT_GE(keys.size(), 17); // Probe, copy and save have shortcuts
    for (const int context : {AppletHelpContext, 101}) {
        const QString text = Plain(context);
        const qsizetype start = text.indexOf(QStringLiteral("Tastatur"));
        ASSERT_GE(start, 0) << context;
        const QString section =
            text.mid(start, text.indexOf(QStringLiteral("Aufgaben"), start) - start);
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_TRUE(section.contains(key));
        }
    }
}

// The help dialog shows every section under a heading that assistive technology reads as a
// heading (role Heading in the dialog's accessible tree), the page's title at level 2 and its
// sections at level 3, in the order of the text; and the dialog's labels together hold the whole
// text of the page, nothing lost between the headings.
TEST(HelpDialog, SectionsHaveHeadingsForScreenReaders) {
    struct Case {
        int context;
        std::vector<QString> headings;
    };
    const Case cases[] = {
        {AppletHelpContext,
         {"Quirinel: Ellipse und Hyperbel",
          "Ellipse und Hyperbel über die Brennpunkte",
          "Halbachsen a und b, Exzentrizität e",
          "Numerische Exzentrizität ε",
          "Halbparameter p/2",
          "Anomalie und Parameterform",
          "Leitlinie",
          "Von der Ellipse zur Hyperbel",
          "Eine Familie: Ellipse, Parabel, Hyperbel",
          "Probe",
          "Punkte mit der Maus verschieben",
          "Anomalie einstellen",
          "Kontrollkästchen",
          "Koordinatenachsen",
          "Simulation",
          "Anzeigen: Gleichung, Asymptoten, Tangente, Scheitelkreise",
          "Projektor",
          "Warum Kegelschnitt?",
          "Figur aufbewahren und weitergeben",
          "Tastatur",
          "Aufgaben mit Prüfung",
          "Aufgaben stellen",
          "Aufgaben",
          "Lösungen"}},
        {101, {"Quirinel", "Tastatur"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        QWidget owner;
        ShowHelp(&owner, c.context);
        auto* dialog = owner.findChild<QDialog*>(QStringLiteral("HelpDialog"));
        ASSERT_NE(dialog, nullptr);

        std::vector<QString> headings;
        std::vector<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(dialog)};
        while (!todo.empty()) {
            QAccessibleInterface* node = todo.back();
            todo.pop_back();
            if (node->role() == QAccessible::Heading)
                headings.push_back(node->text(QAccessible::Name));
            for (int i = node->childCount() - 1; i >= 0; --i) todo.push_back(node->child(i));
        }
        EXPECT_EQ(headings, c.headings);

        QString shown;
        int level2 = 0;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            shown += QTextDocumentFragment::fromHtml(label->text()).toPlainText() + " ";
            if (label->objectName() == QLatin1String("HelpHeading"))
                level2 += label->property("level").toInt() == 2;
        }
        EXPECT_EQ(level2, 1);
        EXPECT_EQ(shown.simplified(), Plain(c.context).simplified());
        // The window's passages, not the page's.
        EXPECT_FALSE(shown.contains(QStringLiteral("oben rechts")));
    }
    EXPECT_TRUE(Plain(AppletHelpContext).contains(QStringLiteral("Kontextmenü")));
    EXPECT_FALSE(HelpText(AppletHelpContext).contains(QStringLiteral("class=\"web\"")));
}

// The overlays are described under the names of the context menu's submenu, with their tasks
// and solutions in a block of their own; the normal forms are those the equation line writes
// (with a and b for the numbers).
TEST(HelpText, OverlaysUnderTheirMenuNames) {
    TFInter w;
    const QString html = HelpText(AppletHelpContext);
    const QString text = Plain(AppletHelpContext);
    ASSERT_NE(w.overlayMenu(), nullptr);
    EXPECT_TRUE(html.contains("<b>" + w.overlayMenu()->title() + "</b>"));
    ASSERT_EQ(w.overlayMenu()->actions().size(), 6);
    for (QAction* a : w.overlayMenu()->actions()) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_TRUE(html.contains("<li><b>" + a->text() + "</b>") ||
                    html.contains("<li class=\"desktop\"><b>" + a->text() + "</b>") ||
                    html.contains("<h3>" + a->text() + "</h3>"));
    }
    const qsizetype tasks = html.indexOf(QStringLiteral("<b>Aufgaben zu den Anzeigen</b>"));
    const qsizetype solutions = html.indexOf(QStringLiteral("<b>Lösungen zu den Anzeigen</b>"));
    ASSERT_GE(tasks, 0);
    ASSERT_GT(solutions, tasks);
    const qsizetype end = html.indexOf(QStringLiteral("</ol>"), solutions);
    EXPECT_EQ(html.mid(tasks, solutions - tasks).count(QStringLiteral("<li>")),
              html.mid(solutions, end - solutions).count(QStringLiteral("<li>")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("x²/a² + y²/b² = 1")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("x²/a² − y²/b² = 1")));
}
