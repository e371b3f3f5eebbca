// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The figure kept and shared: figure files and pictures opened, figure files saved, the values
// typed into a dialog, the figure text through the clipboard and files dropped on the window.
// The session reads and sets the figure; the window shows what it did.
#include "app/figure_file.h"
#include "app/finter.h"
#include "app/value_dialog.h"

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString FigureFilter = QStringLiteral("Quirinel-Figur (*.quirinel)");
const QString PictureFilter = QStringLiteral("Bilder mit Figur (*.png *.svg)");

// A local file of a kind that carries a figure, by its extension.
bool OpensAsFigure(const QUrl& url) {
    // A picture dragged out of a browser may come as a web address, which is refused here. The
    // extension alone decides, in any case, so "Figur.PNG" passes; whether the file holds a figure
    // shows only when it is read.
    if (!url.isLocalFile()) return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("quirinel") || suffix == QLatin1String("png") ||
           suffix == QLatin1String("svg");
}

// The one local figure file among the dropped ones, if it is the only one.
QString DroppedFigure(const QMimeData* data) {
    // The empty string stands for "nothing to open": two files dropped together give it even if
    // both are figures.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return OpensAsFigure(url) ? url.toLocalFile() : QString();
}

// One notice per line, for a single message box.
QString Notices(const std::vector<std::string>& notices) {
    QStringList lines;
    for (const std::string& notice : notices) lines << QString::fromStdString(notice);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TFInter::setUpFigureActions() {
    const auto make = [this](const char* name, const QString& text, const QKeySequence& key,
                             void (TFInter::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    openFigureAction_ = make("OpenFigureAction", QStringLiteral("Figur öffnen …"),
                             QKeySequence(Qt::CTRL | Qt::Key_O), &TFInter::openFigure);
    saveFigureAction_ = make("SaveFigureAction", QStringLiteral("Figur speichern …"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFInter::saveFigure);
    valuesAction_ = make("ValuesAction", QStringLiteral("Werte eingeben …"),
                         QKeySequence(Qt::CTRL | Qt::Key_E), &TFInter::enterValues);
    copyFigureAction_ =
        make("CopyFigureAction", QStringLiteral("Figurtext kopieren"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &TFInter::copyFigureText);
    pasteFigureAction_ = make("PasteFigureAction", QStringLiteral("Figur einfügen"),
                              QKeySequence(Qt::CTRL | Qt::Key_V), &TFInter::pasteFigure);
    // A shortcut works only once a widget holds its action; the window takes these four, so they
    // work wherever the focus is inside it.
    for (QAction* action : {openFigureAction_, saveFigureAction_, valuesAction_, copyFigureAction_})
        addAction(action);
    // Ctrl+V pastes into the fields elsewhere; on the drawing area it pastes a figure.
    pasteFigureAction_->setShortcutContext(Qt::WidgetShortcut);
    // With Qt::WidgetShortcut the key counts only while a widget holding the action has the focus,
    // so the drawing area has to hold it and the window must not.
    ui_.PaintBox1->addAction(pasteFigureAction_);
    // Without this Qt delivers neither dragEnterEvent nor dropEvent.
    setAcceptDrops(true);
}

// Shows the session's changes but no message: error and notices go back to the caller, which puts
// them in a message box or returns them as text.
Session::Opening TFInter::takeFigureText(std::string_view text) {
    Session::Opening opening = session_.openFigure(text);
    showChanges(opening.changes);
    return opening;
}

// An error gives a warning and false. Notices give an information box and still true, because the
// figure was taken.
bool TFInter::openFigureText(const std::string& text, const QString& title) {
    const Session::Opening opening = takeFigureText(text);
    if (!opening.error.empty()) {
        showFigureMessage(title, QString::fromStdString(opening.error), true);
        return false;
    }
    if (!opening.notices.empty()) showFigureMessage(title, Notices(opening.notices), false);
    return true;
}

// Without waiting, so that the window goes on; one message at a time.
void TFInter::showFigureMessage(const QString& title, const QString& text, bool error) {
    // The former box goes at once, not at its close, so the name always finds at most one; with no
    // box the delete does nothing.
    delete findChild<QMessageBox*>(QStringLiteral("FigureMessage"));
    auto* box = new QMessageBox(error ? QMessageBox::Warning : QMessageBox::Information, title,
                                text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("FigureMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns immediately and the box deletes itself when closed, so its pointer must not
    // be kept.
    box->open();
}

// A dialog takes the pointer: a drag under way ends there as at a release.
void TFInter::openFigure() {
    showChanges(session_.pointerCancel());
    // The dialog starts in the folder of the figure last opened or saved, at first in the
    // documents folder.
    const QString folder = lastFigurePath_.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QFileInfo(lastFigurePath_).absolutePath();
    const QString both = QStringLiteral("Figuren und Bilder (*.quirinel *.png *.svg)");
    // The combined filter stands first and is therefore the one preselected; ";;" is Qt's
    // separator between filters.
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Figur öffnen"), folder,
        QStringList{both, FigureFilter, PictureFilter}.join(QLatin1String(";;")));
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty()) openFigureFile(path);
}

// Two steps can fail, reading the file and taking its text, and each shows its own message. The
// path is remembered only after both, so a failed attempt does not move the folder of the next
// dialog.
bool TFInter::openFigureFile(const QString& path) {
    const QString title = QStringLiteral("Figur öffnen");
    const FigureSource source = ReadFigureFile(path);
    if (!source.error.empty()) {
        showFigureMessage(title, QString::fromStdString(source.error), true);
        return false;
    }
    if (!openFigureText(source.text, title)) return false;
    lastFigurePath_ = path;
    return true;
}

void TFInter::saveFigure() {
    // After a picture such as "Bild.png" was opened, its name is not suggested, since a figure
    // file saved under it would replace the picture. The suggestion is then "Figur.quirinel" in
    // the documents folder.
    if (lastFigurePath_.isEmpty() ||
        QFileInfo(lastFigurePath_).suffix() != QLatin1String("quirinel"))
        lastFigurePath_ = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(QStringLiteral("Figur.quirinel"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Figur speichern"),
                                                lastFigurePath_, FigureFilter);
    if (path.isEmpty()) return;
    // "Ellipse" becomes "Ellipse.quirinel", while a name that already has an extension stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".quirinel");
    saveFigureFile(path);
}

bool TFInter::saveFigureFile(const QString& path) {
    // The session gives its figure as text; ReadFigure turns it back into the values that
    // WriteFigureFile takes.
    const FigureReading figure = ReadFigure(session_.figureText());
    QString error;
    if (!figure.figure || !WriteFigureFile(path, *figure.figure, &error)) {
        showFigureMessage(QStringLiteral("Figur speichern"), error, true);
        return false;
    }
    lastFigurePath_ = path;
    return true;
}

void TFInter::enterValues() {
    showChanges(session_.pointerCancel());
    // The dialog does not block the window's code, so the action can come again while it is open;
    // the open one is then brought forward with what was typed into it.
    if (auto* open = findChild<ValueDialog*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new ValueDialog(session_.figureText(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only accepting sets the figure; cancelling leaves the session alone. The dialog still exists
    // here, as Qt defers a deletion on close to the event loop.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (dialog->figure()) showChanges(session_.setFigure(*dialog->figure()));
    });
    dialog->open();
}

void TFInter::copyFigureText() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(session_.figureText()));
}

// A clipboard without text leaves the figure alone. No more than one byte past the reader's
// limit is taken, so that it refuses a longer text itself.
void TFInter::pasteFigure() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return;
    // The limit counts bytes, so the text is converted before it is measured: "ä" is one character
    // but two bytes in UTF-8.
    QByteArray text = data->text().toUtf8();
    if (text.isEmpty()) return;
    if (text.size() > static_cast<qsizetype>(FigureTextLimit + 1))
        text.truncate(FigureTextLimit + 1);
    openFigureText(text.toStdString(), QStringLiteral("Figur einfügen"));
}

void TFInter::dragEnterEvent(QDragEnterEvent* event) {
    // An event left unaccepted tells Qt that the window does not take this drag, and no drop
    // follows.
    if (!DroppedFigure(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFInter::dropEvent(QDropEvent* event) {
    // The drop brings its own data, so the path is worked out again instead of being kept from the
    // drag's entry.
    const QString path = DroppedFigure(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFigureFile(path);
}

// Gives the error sentence, or an empty string once the figure is taken, and opens no message box.
// `notices` may be null, in which case they are dropped.
QString OpenFigureArgument(TFInter& window, const QString& argument, QStringList* notices) {
    const FigureSource source = FigureArgument(argument);
    if (!source.error.empty()) return QString::fromStdString(source.error);
    const Session::Opening opening = window.takeFigureText(source.text);
    if (!opening.error.empty()) return QString::fromStdString(opening.error);
    if (notices)
        for (const std::string& notice : opening.notices)
            *notices << QString::fromStdString(notice);
    return {};
}

// The counterpart of OpenFigureArgument that reports in message boxes. It leaves lastFigurePath_
// as it was, so the file dialogs do not follow the argument.
void TFInter::openArgumentShown(const QString& argument) {
    const QString title = QStringLiteral("Figur öffnen");
    const FigureSource source = FigureArgument(argument);
    if (!source.error.empty()) {
        showFigureMessage(title, QString::fromStdString(source.error), true);
        return;
    }
    openFigureText(source.text, title);
}
