// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's menu bar and its full-screen state.
#include "app/about.h"
#include "app/finter.h"

#include <QApplication>
#include <QKeyEvent>

// The menus hold the actions the keys and the drawing's context menu use; their shortcuts show
// beside them. Every action is also the window's own, so that its keys act while the bar is
// hidden in full screen.
void TFInter::setUpMenuBar() {
    const auto make = [this](const char* name, const QString& text, const QKeySequence& keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        addAction(action);
        return action;
    };
    quitAction_ = make("QuitAction", QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);
    fullScreenAction_ =
        make("FullScreenAction", QStringLiteral("Vollbild"), QKeySequence(Qt::Key_F11));
    fullScreenAction_->setCheckable(true);
    connect(fullScreenAction_, &QAction::toggled, this, &TFInter::setFullScreenShown);
    helpAction_ = make("HelpAction", QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    connect(helpAction_, &QAction::triggered, this, &TFInter::showHelp);
    aboutAction_ = make("AboutAction", QStringLiteral("Über Quirinel"), QKeySequence());
    connect(aboutAction_, &QAction::triggered, this, &TFInter::showAbout);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    menuBar_->setNativeMenuBar(false);
    QMenu* file = menuBar_->addMenu(QStringLiteral("&Datei"));
    file->addAction(openFigureAction_);
    file->addAction(saveFigureAction_);
    file->addAction(saveAction_);
    file->addSeparator();
    file->addAction(quitAction_);
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Bearbeiten"));
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
    edit->addAction(resetAction_);
    edit->addSeparator();
    edit->addAction(valuesAction_);
    edit->addAction(copyAction_);
    edit->addAction(copyFigureAction_);
    edit->addAction(pasteFigureAction_);
    QMenu* view = menuBar_->addMenu(QStringLiteral("&Anzeigen"));
    view->addAction(probeAction_);
    // The switches of the one table of figure keys that belong into this menu, in its order.
    view->addActions(overlayMenu_->actions());
    view->addSeparator();
    view->addAction(fullScreenAction_);
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(helpAction_);
    help->addAction(aboutAction_);
    // The bar takes no part in Tab's ring through the window's controls.
    menuBar_->setFocusPolicy(Qt::NoFocus);
}

int TFInter::menuBarHeight() const {
    return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

QSize TFInter::designWindowSize() const {
    return FInterUi::DesignSize.grownBy({0, menuBarHeight(), 0, 0});
}

void TFInter::setFullScreenShown(bool on) {
    if (on == fullScreenShown()) return;
    setWindowState(on ? windowState() | Qt::WindowFullScreen
                      : windowState() & ~Qt::WindowFullScreen);
}

// In full screen the menu bar, the title bar, the strip at the bottom and the control column give
// way to the drawing;
// leaving gives them back as they were. The session's new size keeps the figure either way.
void TFInter::showFullScreenLayout() {
    const bool full = fullScreenShown();
    if (fullScreenAction_->isChecked() != full) fullScreenAction_->setChecked(full);
    if (full == menuBar_->isHidden()) return;
    if (full) {
        titleShownBeforeFullScreen_ = !ui_.P14->isHidden();
        columnShownBeforeFullScreen_ = !ui_.P17->isHidden();
    }
    menuBar_->setHidden(full);
    ui_.P11->setHidden(full);
    ui_.P14->setVisible(!full && titleShownBeforeFullScreen_);
    ui_.P17->setVisible(!full && columnShownBeforeFullScreen_);
}

void TFInter::showAbout() {
    ShowAbout(this);
}
