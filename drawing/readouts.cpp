#include "drawing/readouts.h"

#include "core/geometry.h"
#include "core/numbers.h"
#include "player/canvas.h"

namespace {

// Canvas x of every read-out line; the figure's offset is not added.
constexpr int ReadoutX = 10;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

QString SemiAxisText(const QString& name, double length) {
    return QStringLiteral("Halbachse ") + name + QStringLiteral(" = ") + Text(LengthText(length)) +
           QStringLiteral("      ");
}

QString EccentricityText(double e) {
    return QStringLiteral("Exzentrizität e = ") + Text(LengthText(e));
}

QString NumericalEccentricityText(const std::optional<double>& eps) {
    return QStringLiteral("numer.Exzentrizität ") +
           (eps ? Text(FormatNumber(*eps, 2, 3)) : QStringLiteral("-"));
}

QString HalfParameterText(const std::optional<double>& halfParameter) {
    return QStringLiteral("Halbparameter p/2 = ") +
           (halfParameter ? Text(FormatNumber(*halfParameter, 1, 3)) : QStringLiteral("-"));
}

} // namespace

std::string LengthText(double x) {
    return FormatNumber(x, 1, 2);
}

ReadoutTexts ReadoutsOf(const AppletState& s, int modelMid, double xP, double yP) {
    const ConicQuantities q = QuantitiesOf(s, modelMid, {xP, yP});
    return {{
        SemiAxisText(QStringLiteral("a"), q.semiAxisA),
        SemiAxisText(QStringLiteral("b"), q.semiAxisB),
        EccentricityText(q.eccentricity),
        NumericalEccentricityText(q.numericalEccentricity),
        HalfParameterText(q.halfParameter),
        QStringLiteral("PF1 = ") + Text(LengthText(q.pf1)),
        QStringLiteral("PF2 = ") + Text(LengthText(q.pf2)),
        QStringLiteral("PO = ") + Text(LengthText(q.po)),
    }};
}

void DrawConicReadouts(const DrawContext& dc, const AppletState& s) {
    tk::Canvas& canvas = *dc.Canvas;
    canvas.setBrushStyle(tk::BrushStyle::Clear);
    int linePos = 10;
    DrawSemiAxisLine(dc, s.A().x, s.A().y, QStringLiteral("a"), linePos);
    DrawSemiAxisLine(dc, s.B().x, s.B().y, QStringLiteral("b"), linePos);

    // P is not known yet; the first block does not depend on it.
    const ConicQuantities q = QuantitiesOf(s, dc.ModelMid, {});
    canvas.textOut(ReadoutX, 42, EccentricityText(q.eccentricity));
    canvas.textOut(ReadoutX, 58, NumericalEccentricityText(q.numericalEccentricity));
    canvas.textOut(ReadoutX, 74, HalfParameterText(q.halfParameter));
}

void DrawSemiAxisLine(const DrawContext& dc, int x, int y, const QString& name, int& linePos) {
    const long double m = dc.ModelMid;
    const double length =
        VectorLength(static_cast<double>((x - m) * 0.02L), static_cast<double>((y - m) * 0.02L));
    dc.Canvas->textOut(ReadoutX, linePos, SemiAxisText(name, length));
    linePos += 16;
}

void DrawFocalDistances(const DrawContext& dc, const AppletState& s, double xP, double yP) {
    const ReadoutTexts texts = ReadoutsOf(s, dc.ModelMid, xP, yP);
    dc.Canvas->setBrushStyle(tk::BrushStyle::Clear);
    for (int row = 0; row < 3; ++row)
        dc.Canvas->textOut(ReadoutX, 90 + 16 * row, texts.lines[5 + row]);
}
