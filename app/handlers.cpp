// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's handlers and the events they are bound to.
#include "app/cone_panel.h"
#include "app/export_file.h"
#include "app/finter.h"
#include "app/help.h"
#include "applet/cone_viewer.h"
#include "core/drag.h"
#include "core/figure_file.h"
#include "core/sim.h"
#include "player/export.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

#include <memory>

namespace {

// A finger covers a handle: a touch press that hits no handle's box takes the nearest grab point
// within this many pixels of the screen, as in the browser edition.
constexpr int FingerRadius = 20;

Pointer PointerOf(QPointingDevice::PointerType pointer) {
    switch (pointer) {
    case QPointingDevice::PointerType::Finger: return Pointer::Touch;
    case QPointingDevice::PointerType::Pen:
    case QPointingDevice::PointerType::Eraser: return Pointer::Pen;
    default: return Pointer::Mouse;
    }
}

} // namespace

void TFInter::connectHandlers() {
    const FInterUi& u = ui_;
    const auto arrows = [this](tk::SpinButton* spin, void (TFInter::*handler)()) {
        connect(spin, &tk::SpinButton::topClick, this, handler);
        connect(spin, &tk::SpinButton::bottomClick, this, handler);
    };
    connect(u.TB1, &tk::TrackBar::valueChanged, this, &TFInter::TB1C);
    arrows(u.s13, &TFInter::S13C);
    connect(u.Rx1, &tk::SpinEdit::valueChanged, this, &TFInter::Rx1C);
    connect(u.rx2, &tk::SpinEdit::valueChanged, this, &TFInter::Rx2C);
    connect(u.D2, &QPushButton::clicked, this, &TFInter::S2C);
    connect(u.CB4, &QCheckBox::clicked, this, &TFInter::Darstellung);
    connect(u.CB5, &QCheckBox::clicked, this, &TFInter::Darstellung);
    connect(u.CB6, &QCheckBox::clicked, this, &TFInter::Darstellung);
    connect(u.PaintBox1, &tk::PaintBox::mouseDown, this, &TFInter::PB1MD);
    connect(u.PaintBox1, &tk::PaintBox::mouseMove, this, &TFInter::PB1MM);
    connect(u.PaintBox1, &tk::PaintBox::mouseUp, this, &TFInter::PB1MU);
    connect(u.P12, &tk::Panel::resized, this, &TFInter::onP12Resized);
    connect(u.Timer1, &tk::Timer::tick, this, &TFInter::Timer1Timer);

    // Controls of the panels this applet keeps hidden.
    connect(u.TB2, &tk::TrackBar::valueChanged, this, &TFInter::TB2C);
    connect(u.TB3, &tk::TrackBar::valueChanged, this, &TFInter::TB3C);
    connect(u.TB4, &tk::TrackBar::valueChanged, this, &TFInter::TB4C);
    connect(u.TB6, &tk::TrackBar::valueChanged, this, &TFInter::TB6C);
    connect(u.TB7, &tk::TrackBar::valueChanged, this, &TFInter::TB7C);
    connect(u.TB8, &tk::TrackBar::valueChanged, this, &TFInter::TB8C);
    arrows(u.s15, &TFInter::S15C);
    arrows(u.Rx3, &TFInter::S17C);
    arrows(u.Rx4, &TFInter::S22C);
    arrows(u.Rx5, &TFInter::S24C);
    arrows(u.Rx6, &TFInter::S26C);
    arrows(u.Rx8, &TFInter::Rx8BC);
    connect(u.CB7, &QCheckBox::clicked, this, &TFInter::CB7Click);
    connect(u.SpeedButton1, &QToolButton::clicked, this, &TFInter::ksclick);
    connect(u.D1, &QPushButton::clicked, this, &TFInter::B1C);
    connect(u.r1, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.R2, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.R3, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.R4, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.R5, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.R6, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.r7, &QRadioButton::clicked, this, &TFInter::r1Click);
    connect(u.E1, &QLineEdit::textChanged, this, &TFInter::E1Change);
    connect(u.E2, &QLineEdit::textChanged, this, &TFInter::E1Change);
}

// ---- The mouse on the paint box ----

void TFInter::PB1MD(Qt::MouseButton button, int x, int y, QPointingDevice::PointerType pointer) {
    showChanges(session_.press(x, y, button == Qt::LeftButton, PointerOf(pointer), FingerRadius));
}

void TFInter::PB1MM(int x, int y) {
    showChanges(session_.move(x, y));
}

void TFInter::PB1MU(Qt::MouseButton, int, int) {
    showChanges(session_.release());
}

// ---- The controls this applet shows ----

void TFInter::TB1C() {
    if (Script.Configuring) return;
    showChanges(session_.setAnomaly(ui_.TB1->value()));
}

void TFInter::S13C() {
    stepTrackbar(ui_.TB1, ui_.s13);
}

void TFInter::CB1Click() {
    showChanges(session_.setSwitch(Switch::Leitlinie, ui_.CB1->isChecked()));
}

void TFInter::ProbeToggle() {
    probeAction_->toggle();
}

void TFInter::ksclick() {
    toggleSwitch(Switch::Achsen);
}

// ---- The simulation ----

void TFInter::S2C() {
    showChanges(session_.setRunning(!State.SimRunning));
}

void TFInter::Rx1C() {
    showChanges(session_.setDelay(ui_.Rx1->value()));
}

void TFInter::Rx2C() {
    showChanges(session_.setStep(ui_.rx2->value()));
}

// One step and one rendering in either mode; the trackbar is then set from the session, and its
// change draws nothing more.
void TFInter::Timer1Timer() {
    showChanges(session_.tick());
}

// ---- The controls this applet keeps hidden ----

void TFInter::TB2C() {
    storeTrackbar(ui_.TB2, Script.Tb2Value);
}
void TFInter::TB3C() {
    storeTrackbar(ui_.TB3, Script.Tb3Value);
}
void TFInter::TB4C() {
    storeTrackbar(ui_.TB4, Script.Tb4Value);
}
void TFInter::TB6C() {
    storeTrackbar(ui_.TB6, Script.Tb6Value);
}
void TFInter::TB7C() {
    storeTrackbar(ui_.TB7, Script.Tb7Value);
}
void TFInter::TB8C() {
    storeTrackbar(ui_.TB8, Script.Tb8Value);
}

void TFInter::S15C() {
    stepTrackbar(ui_.TB2, ui_.s15);
}
void TFInter::S17C() {
    stepTrackbar(ui_.TB3, ui_.Rx3);
}
void TFInter::S22C() {
    stepTrackbar(ui_.TB4, ui_.Rx4);
}
void TFInter::S24C() {
    stepTrackbar(ui_.TB6, ui_.Rx5);
}
void TFInter::S26C() {
    stepTrackbar(ui_.TB7, ui_.Rx6);
}
void TFInter::Rx8BC() {
    stepTrackbar(ui_.TB8, ui_.Rx8);
}

void TFInter::r1Click() {}

void TFInter::E1Change() {}

void TFInter::B1C() {
    ui_.D1->setText(QStringLiteral("Abbruch"));
    ui_.D1->setText(QStringLiteral("Darstellung"));
}

void TFInter::CB7Click() {
    ui_.P18->setVisible(ui_.CB7->isChecked());
}

void TFInter::S4C() {
    toggleSwitch(Switch::Gitter);
}

void TFInter::miC() {
    toggleSwitch(Switch::FeinGitter);
}

// ---- The picture out of the window ----

// Ctrl+C and Ctrl+S act in the whole window; the paint box offers both in its context menu.
void TFInter::setUpPictureActions() {
    copyAction_ = new QAction(QStringLiteral("Bild kopieren"), this);
    copyAction_->setShortcut(QKeySequence::Copy);
    connect(copyAction_, &QAction::triggered, this, &TFInter::copyPicture);
    saveAction_ = new QAction(QStringLiteral("Bild speichern …"), this);
    saveAction_->setShortcut(QKeySequence::Save);
    connect(saveAction_, &QAction::triggered, this, &TFInter::savePicture);
    addAction(copyAction_);
    addAction(saveAction_);
    ui_.PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.PaintBox1, &QWidget::customContextMenuRequested, this, &TFInter::showPictureMenu);
}

// Not during a drag: the menu would take the release, and the drag would go on without a button.
void TFInter::showPictureMenu(QPoint pos) {
    if (State.Dragging) return;
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addAction(saveAction_);
    menu.addSeparator();
    menu.addAction(openFigureAction_);
    menu.addAction(saveFigureAction_);
    menu.addAction(valuesAction_);
    menu.addAction(copyFigureAction_);
    menu.addAction(pasteFigureAction_);
    menu.addSeparator();
    menu.addAction(probeAction_);
    menu.addMenu(overlayMenu_);
    menu.addMenu(formMenu_);
    menu.addSeparator();
    menu.addAction(resetAction_);
    menu.addSeparator();
    menu.addAction(learningPathAction_);
    menu.addAction(clearProgressAction_);
    menu.addAction(composeTaskAction_);
    menu.exec(ui_.PaintBox1->mapToGlobal(pos));
}

// The bitmap as shown, so at the screen's device pixel ratio, and the picture as SVG; both carry
// the figure as text.
void TFInter::copyPicture() {
    auto data = std::make_unique<QMimeData>();
    DrawList picture = session_.exportPicture(PictureLook::Screen);
    QImage bitmap = Offscreen;
    // With the cone on, its view as shown stands right of the drawing, as in every export.
    if (!cone_->isHidden() && !cone_->image().isNull()) {
        PutConeViewBeside(picture, session_);
        const QImage& side = cone_->image();
        bitmap = QImage(Offscreen.width() + side.width(),
                        std::max(Offscreen.height(), side.height()), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.drawImage(QRect(QPoint(0, 0), Offscreen.size()), Offscreen);
        painter.drawImage(QRect(QPoint(Offscreen.width(), 0), side.size()), side);
        painter.end();
        bitmap.setDevicePixelRatio(Offscreen.devicePixelRatio());
    }
    data->setImageData(bitmap);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (bitmap.save(&png, "PNG")) {
        const std::string withFigure = PngWithFigure(
            std::string_view(png.data().constData(), static_cast<std::size_t>(png.data().size())),
            picture.figureText);
        data->setData(QStringLiteral("image/png"), QByteArray::fromStdString(withFigure));
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    if (WritePicture(picture, ExportFormat::Svg, 1.0, svg, nullptr))
        data->setData(QStringLiteral("image/svg+xml"), svg.data());
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void TFInter::savePicture() {
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    const QString pdf = QStringLiteral("PDF-Dokument (*.pdf)");
    if (lastSavePath_.isEmpty())
        lastSavePath_ = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                            .filePath(QStringLiteral("Quirinel.png"));
    // Each format also in the print version for worksheets.
    const QString printed = QStringLiteral(", Druckfassung");
    const auto printVersion = [&](const QString& f) {
        return QString(f).insert(f.indexOf(QLatin1String(" (")), printed);
    };
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Bild speichern"), lastSavePath_,
        QStringList{png, svg, pdf, printVersion(png), printVersion(svg), printVersion(pdf)}.join(
            QLatin1String(";;")),
        &filter);
    if (path.isEmpty()) return;
    const bool print = filter.contains(printed);
    // A name without extension takes the one of the chosen filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter.endsWith(QLatin1String("(*.svg)"))   ? QStringLiteral(".svg")
                : filter.endsWith(QLatin1String("(*.pdf)")) ? QStringLiteral(".pdf")
                                                            : QStringLiteral(".png");
    lastSavePath_ = path;
    double scale = 1.0;
    if (ExportFormatFor(path) == ExportFormat::Png) {
        const QStringList scales = {QStringLiteral("1×"), QStringLiteral("2×"),
                                    QStringLiteral("4×")};
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            this, QStringLiteral("Bild speichern"),
            QStringLiteral("Maßstab des PNG-Bildes (Bildpixel je Pixel der Zeichenfläche):"),
            scales, 0, false, &ok);
        if (!ok) return;
        scale = chosen.left(1).toDouble();
    }
    DrawList picture = session_.exportPicture(print ? PictureLook::Print : PictureLook::Screen);
    PutConeViewBeside(picture, session_);
    QString error;
    if (!ExportToFile(picture, path, scale, &error))
        QMessageBox::warning(this, QStringLiteral("Bild speichern"), error);
}

// ---- The keyboard ----

void TFInter::showHelp() {
    ShowHelp(this, HelpContext);
}

// A hidden trackbar's value is stored and, when it changed, the picture redrawn.
void TFInter::storeTrackbar(tk::TrackBar* bar, int& value) {
    if (Script.Configuring) return;
    const int old = value;
    value = bar->value();
    if (value != old) Darstellung();
}

// One step of a trackbar by the pressed part of its spin button; the trackbar clamps.
void TFInter::stepTrackbar(tk::TrackBar* bar, tk::SpinButton* button) {
    switch (button->pressedPart()) {
    case tk::SpinButton::Part::Down: bar->setValue(bar->value() - 1); break;
    case tk::SpinButton::Part::Up: bar->setValue(bar->value() + 1); break;
    case tk::SpinButton::Part::None: break;
    }
}
