// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/figure.h"

#include "core/numbers.h"

#include <cmath>
#include <cstdlib>

namespace {

std::string SemiAxisText(const char* name, double length) {
    return std::string("Halbachse ") + name + " = " + LengthText(length) + "      ";
}

// The value of a length as its text shows it, in hundredths: the rounding of FormatNumber.
long double ShownHundredths(double x) {
    return rintl(static_cast<long double>(x) * 100.0L);
}

std::string HundredthsText(long double hundredths) {
    return LengthText(static_cast<double>(hundredths / 100.0L));
}

std::string RatioText(const std::optional<double>& v) {
    return v ? FormatNumber(*v, 2, 3) : std::string("-");
}

// How the two sides of a check compare: equal as shown, equal up to the rounding of the shown
// values or of the figure's whole pixels, or really different.
enum class Agreement { Equal, Rounded, Different };

// "left = l = right", "left = l ≈ r = right" or "left = l ≠ r = right".
std::string Comparison(const char* left, const std::string& l, const std::string& r,
                       const char* right, Agreement agreement) {
    const char* sign = agreement == Agreement::Different ? " ≠ " : " ≈ ";
    const std::string sides = l == r ? l : l + sign + r;
    return std::string(left) + " = " + sides + " = " + right;
}

// Values shown with `decimals` decimals differ by up to half a unit of the last place each, and
// a side summed from two shown values (or doubled) by up to one.
Agreement Compare(long double left, long double right, int decimals, bool figureExact) {
    const long double lastPlace = PowerOfTen(-decimals);
    if (figureExact || fabsl(left - right) <= 2 * lastPlace) return Agreement::Rounded;
    return Agreement::Different;
}

} // namespace

std::string LengthText(double x) {
    return FormatNumber(x, 1, 2);
}

std::array<std::string, 8> ReadoutTexts(const ConicQuantities& q) {
    const auto orDash = [](const std::optional<double>& v, int minWidth) {
        return v ? FormatNumber(*v, minWidth, 3) : std::string("-");
    };
    return {
        SemiAxisText("a", q.semiAxisA),
        SemiAxisText("b", q.semiAxisB),
        "Exzentrizität e = " + LengthText(q.eccentricity),
        "numer.Exzentrizität " + orDash(q.numericalEccentricity, 2),
        "Halbparameter p/2 = " + orDash(q.halfParameter, 1),
        "PF1 = " + LengthText(q.pf1),
        "PF2 = " + LengthText(q.pf2),
        "PO = " + LengthText(q.po),
    };
}

DerivedFigure DeriveFigure(const AppletState& s, const Frame& f, bool directrixShown,
                           bool probeShown) {
    const int m = f.ModelMid;
    DerivedFigure d;
    d.Points = s.Points;
    d.offsets = OffsetsOf(s, m);
    d.kind = KindOf(d.offsets.ax, d.offsets.fx);
    d.Points[PointF2] = SecondFocus(s.F1(), m);
    if (directrixShown) {
        d.directrix = DirectrixOffset(d.offsets.ax, d.offsets.fx);
        if (d.directrix) {
            d.directrixX = RoundHalfEven(static_cast<long double>(f.OriginX) + *d.directrix);
            d.Points[PointHandle] = DirectrixHandle(*d.directrix, m);
            d.PointCount = 4;
        }
    }
    // The focal distances use P unrounded.
    d.p = AnomalyPoint(d.kind, std::abs(d.offsets.ax), std::abs(d.offsets.by), s.Tb1Value, m);
    d.Points[PointP] = Rounded(d.p);
    d.Points[PointO] = {m, m};
    d.quantities = QuantitiesOf(s, m, d.p);
    d.readouts = ReadoutTexts(d.quantities);
    if (probeShown) d.probe = ProbeTexts(d, m, directrixShown);
    return d;
}

std::vector<std::string> ProbeTexts(const DerivedFigure& d, int modelMid, bool directrixShown) {
    const ConicQuantities& q = d.quantities;
    // The figure's whole pixels fit an exact conic: whatever the two sides differ by comes from
    // rounding, and the property holds for the curve drawn.
    const bool exact = ConicWithinRounding(d.offsets.ax, d.offsets.by, d.offsets.fx);
    const long double pf1 = ShownHundredths(q.pf1);
    const long double pf2 = ShownHundredths(q.pf2);
    const long double twoA = 2.0L * q.semiAxisA;
    const std::string twoAText = HundredthsText(2 * ShownHundredths(q.semiAxisA));
    std::vector<std::string> lines;
    if (d.kind == ConicKind::Ellipse) {
        const long double sum = static_cast<long double>(q.pf1) + q.pf2;
        lines.push_back(Comparison("PF1 + PF2", HundredthsText(pf1 + pf2), twoAText, "2a",
                                   Compare(sum, twoA, 2, exact)));
    } else {
        const long double difference = fabsl(static_cast<long double>(q.pf1) - q.pf2);
        lines.push_back(Comparison("|PF1 − PF2|", HundredthsText(fabsl(pf1 - pf2)), twoAText, "2a",
                                   Compare(difference, twoA, 2, exact)));
    }

    // Without a directrix (F1 on O) there is no PL to compare.
    if (directrixShown && d.directrix) {
        std::optional<double> ratio;
        const long double toDirectrix =
            fabsl(static_cast<long double>(d.p.x) - modelMid - *d.directrix) / 50.0L;
        if (toDirectrix != 0) ratio = static_cast<double>(q.pf2 / toDirectrix);
        const Agreement agreement = ratio && q.numericalEccentricity
                                        ? Compare(*ratio, *q.numericalEccentricity, 3, exact)
                                        : Agreement::Different;
        lines.push_back(Comparison("PF2 : PL", RatioText(ratio), RatioText(q.numericalEccentricity),
                                   "ε", agreement));
    }
    return lines;
}

double SetUpScale(int boxWidth, int boxHeight) {
    const auto byWidth = static_cast<double>(static_cast<long double>(boxWidth) / 400.0L);
    const auto byHeight = static_cast<double>(static_cast<long double>(boxHeight) / 400.0L);
    return byHeight < byWidth ? byHeight : byWidth;
}

void SetUpFigure(AppletState& s, int boxWidth, int boxHeight) {
    s.ViewScale = SetUpScale(boxWidth, boxHeight);
    const int m = ModelMidFor(s.ViewScale);
    s.Points.fill({});
    s.Centre = {m, m};
    s.A() = {ToPixels(65, s.ViewScale), m};
    s.B() = {m, ToPixels(80, s.ViewScale)};
    s.F1() = {ToPixels(130, s.ViewScale), m};
    // B follows from A and F1 as after a drag of A, so that the foci are the curve's.
    s.B().y = SemiAxisBeforeCentre(m, static_cast<long double>(s.A().x) - m,
                                   static_cast<long double>(s.F1().x) - m);
    s.PointCount = 3;
}

void StoreForHandlers(AppletState& s, const Frame& f, const DerivedFigure& d) {
    s.OffsetX = f.OffsetX;
    for (const int i : {PointHandle, PointF2, PointP, PointO})
        s.Points[static_cast<std::size_t>(i)] = d.Points[static_cast<std::size_t>(i)];
    s.PointCount = d.PointCount;
}
