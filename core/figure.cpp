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

// "left = l = right" when both values read the same, else "left = l ≠ r = right".
std::string Comparison(const char* left, const std::string& l, const std::string& r,
                       const char* right) {
    const std::string sides = l == r ? l : l + " ≠ " + r;
    return std::string(left) + " = " + sides + " = " + right;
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
    const long double pf1 = ShownHundredths(q.pf1);
    const long double pf2 = ShownHundredths(q.pf2);
    const std::string twoA = HundredthsText(2 * ShownHundredths(q.semiAxisA));
    std::vector<std::string> lines;
    if (d.kind == ConicKind::Ellipse)
        lines.push_back(Comparison("PF1 + PF2", HundredthsText(pf1 + pf2), twoA, "2a"));
    else
        lines.push_back(Comparison("|PF1 − PF2|", HundredthsText(fabsl(pf1 - pf2)), twoA, "2a"));

    if (directrixShown) {
        std::optional<double> ratio;
        if (d.directrix) {
            const long double toDirectrix =
                fabsl(static_cast<long double>(d.p.x) - modelMid - *d.directrix) / 50.0L;
            if (toDirectrix != 0) ratio = static_cast<double>(q.pf2 / toDirectrix);
        }
        lines.push_back(
            Comparison("PF2 : PL", RatioText(ratio), RatioText(q.numericalEccentricity), "ε"));
    }
    return lines;
}

void SetUpFigure(AppletState& s, int boxWidth, int boxHeight) {
    const auto byWidth = static_cast<double>(static_cast<long double>(boxWidth) / 400.0L);
    const auto byHeight = static_cast<double>(static_cast<long double>(boxHeight) / 400.0L);
    s.ViewScale = byHeight < byWidth ? byHeight : byWidth;
    const int m = ModelMidFor(s.ViewScale);
    s.Points.fill({});
    s.Centre = {m, m};
    s.A() = {ToPixels(65, s.ViewScale), m};
    s.B() = {m, ToPixels(80, s.ViewScale)};
    s.F1() = {ToPixels(130, s.ViewScale), m};
    s.PointCount = 3;
}

void StoreForHandlers(AppletState& s, const Frame& f, const DerivedFigure& d) {
    s.OffsetX = f.OffsetX;
    for (const int i : {PointHandle, PointF2, PointP, PointO})
        s.Points[static_cast<std::size_t>(i)] = d.Points[static_cast<std::size_t>(i)];
    s.PointCount = d.PointCount;
}
