#include "core/figure.h"

#include "core/numbers.h"

#include <cstdlib>

namespace {

std::string SemiAxisText(const char* name, double length) {
    return std::string("Halbachse ") + name + " = " + LengthText(length) + "      ";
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

DerivedFigure DeriveFigure(const AppletState& s, const Frame& f, bool directrixShown) {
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
    return d;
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
