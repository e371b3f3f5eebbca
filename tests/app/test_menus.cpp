// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's menu bar and full screen through the shown window with real events: the menus'
// items, their shortcuts and their actions shared with the keys and the drawing's context menu;
// the client area below the bar; full screen by F11 and the menu, left by F11 and Escape.
#include "app/finter.h"
#include "app/task_panel.h"
#include "applet/cone_viewer.h"
#include "core/figure_keys.h"
#include "core/frame.h"
#include "tests/support/window_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Menus : public ActiveWindow {
protected:
    QMenu* menu(const QString& title) const {
        for (QAction* a : w->menuBar()->actions())
            if (a->menu() && a->text().remove(QLatin1Char('&')) == title) return a->menu();
        return nullptr;
    }
    // Opens `title` by a click on the bar and clicks its item `text`, as a learner would.
    void choose(const QString& title, const QString& text) {
        QMenuBar* bar = w->menuBar();
        QMenu* m = menu(title);
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
        QTRY_VERIFY(m->isVisible());
        QAction* item = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == text) item = a;
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        QTRY_VERIFY(!m->isVisible());
    }
    // A on the drawing area at the design size.
    static constexpr QPoint APlace{157, 331};
    // The picture as the paint box shows it.
    QImage shown() const { return w->offscreen().copy(); }
};

// Every menu with its items in order, their German texts and the shortcuts shown beside them;
// the items are the very actions the keys and the drawing's context menu trigger.
TEST_F(Menus, TheBarHoldsTheWindowsActionsWithTheirShortcuts) {
    struct Item {
        const char* text;
        QKeySequence keys;
        QAction* action;
    };
    const auto overlay = [this](Switch which) -> QAction* {
        for (const FigureKey& k : FigureKeys())
            if (k.kind == KeyKind::Flag && k.which == which && k.inMenu)
                return w->findChild<QAction*>(QString::fromUtf8(k.window.data(), k.window.size()));
        return nullptr;
    };
    std::vector<Item> view = {{"Probe", QKeySequence(Qt::CTRL | Qt::Key_K), w->probeAction()}};
    // The switches of the one table of figure keys that belong into the menu, in its order.
    for (const FigureKey& k : FigureKeys())
        if (k.kind == KeyKind::Flag && k.inMenu)
            view.push_back(
                {k.name.data(),
                 QKeySequence(QString::fromUtf8(k.keys.data(), qsizetype(k.keys.size()))),
                 overlay(k.which)});
    view.push_back({"Vollbild", QKeySequence(Qt::Key_F11), w->fullScreenAction()});
    const struct {
        const char* title;
        std::vector<Item> items;
    } menus[] = {
        {"Datei",
         {{"Figur öffnen …", QKeySequence(Qt::CTRL | Qt::Key_O), w->openFigureAction()},
          {"Figur speichern …", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
           w->saveFigureAction()},
          {"Bild speichern …", QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
          {"Beenden", QKeySequence(Qt::CTRL | Qt::Key_Q), w->quitAction()}}},
        {"Bearbeiten",
         {{"Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z), w->undoAction()},
          {"Wiederherstellen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), w->redoAction()},
          {"Zurücksetzen", QKeySequence(Qt::CTRL | Qt::Key_R), w->resetAction()},
          {"Werte eingeben …", QKeySequence(Qt::CTRL | Qt::Key_E), w->valuesAction()},
          {"Bild kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr},
          {"Figurtext kopieren", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
           w->copyFigureAction()},
          {"Figur einfügen", QKeySequence(Qt::CTRL | Qt::Key_V), w->pasteFigureAction()}}},
        {"Anzeigen", view},
        {"Hilfe",
         {{"Hilfe", QKeySequence(Qt::Key_F1), w->helpAction()},
          {"Über Quirinel", QKeySequence(), w->aboutAction()}}},
    };
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) titles << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(titles, (QStringList{"Datei", "Bearbeiten", "Anzeigen", "Hilfe"}));
    for (const auto& m : menus) {
        SCOPED_TRACE(m.title);
        QMenu* shownMenu = menu(QString::fromUtf8(m.title));
        ASSERT_NE(shownMenu, nullptr);
        std::vector<QAction*> items;
        for (QAction* a : shownMenu->actions())
            if (!a->isSeparator()) items.push_back(a);
        ASSERT_EQ(items.size(), m.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(m.items[i].text);
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(m.items[i].text));
            EXPECT_EQ(items[i]->shortcut(), m.items[i].keys);
            if (m.items[i].action) {
                EXPECT_EQ(items[i], m.items[i].action);
            }
            // The window owns each action with a key, so that the key acts with the bar hidden.
            if (!m.items[i].keys.isEmpty()) {
                EXPECT_TRUE(w->actions().contains(items[i]) ||
                            w->ui().PaintBox1->actions().contains(items[i]));
            }
        }
    }
}

// The drawing area keeps its design size below the bar; the window grows by the bar.
TEST_F(Menus, TheBarAddsToTheWindowNotToTheDrawing) {
    const int bar = w->menuBar()->height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(w->menuBar()->geometry(), QRect(0, 0, 1001, bar));
    EXPECT_EQ(w->size(), QSize(1001, 690 + bar));
    EXPECT_EQ(w->designWindowSize(), w->size());
    EXPECT_EQ(w->ui().P5->geometry(), QRect(0, bar, 1001, 690));
    EXPECT_EQ(w->ui().PaintBox1->size(), QSize(826, 661));
    EXPECT_EQ(w->offscreen().size(), QSize(826, 661));
}

// The bar spans the window at every width it takes: with the cone's view, with the task's panel
// (whose figure puts the cone away), with both and after each is gone again.
TEST_F(Menus, TheBarSpansTheWindowAsItGrowsAndShrinks) {
    const QSize design = w->size();
    const auto spans = [this, design](int cone, int panel) {
        SCOPED_TRACE(std::to_string(cone) + " " + std::to_string(panel));
        const QSize expected = design + QSize(cone + panel, 0);
        EXPECT_EQ(w->clientSize(), expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == expected; }, 2000)) << w->width();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->menuBar()->geometry(), QRect(0, 0, w->width(), w->menuBar()->height()))
            << "window " << w->width();
    };
    const auto cone = [this] {
        key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        return w->session().switchOn(Switch::Kegel) ? ConeViewer::Width : 0;
    };
    ASSERT_EQ(cone(), ConeViewer::Width);
    spans(ConeViewer::Width, 0);
    w->learningPathAction()->trigger(); // the task's panel; the task's figure has no cone
    ASSERT_NE(w->session().taskState(), Session::TaskState::None);
    spans(0, TaskPanel::PanelWidth);
    ASSERT_EQ(cone(), ConeViewer::Width);
    spans(ConeViewer::Width, TaskPanel::PanelWidth);
    ASSERT_EQ(cone(), 0);
    spans(0, TaskPanel::PanelWidth);
}

// The menus' items act as their keys do: "Probe" draws the check, "Rückgängig" takes a drag
// back, "Zurücksetzen" puts the set-up figure back, "Über Quirinel" opens its dialog.
TEST_F(Menus, ItemsChosenByMouseAct) {
    const QImage before = shown();
    choose(QStringLiteral("Anzeigen"), QStringLiteral("Probe"));
    EXPECT_TRUE(w->probeShown());
    EXPECT_TRUE(w->probeAction()->isChecked());
    EXPECT_NE(shown(), before);

    const std::string start = w->session().figureText();
    const Point a = w->state().A();
    drag(APlace, APlace - QPoint(20, 0));
    ASSERT_NE(w->session().figureText(), start);
    choose(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    EXPECT_EQ(w->session().figureText(), start);
    choose(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederherstellen"));
    EXPECT_NE(w->session().figureText(), start);
    choose(QStringLiteral("Bearbeiten"), QStringLiteral("Zurücksetzen"));
    EXPECT_EQ(w->state().A(), a);

    choose(QStringLiteral("Hilfe"), QStringLiteral("Über Quirinel"));
    auto* about = w->findChild<QDialog*>(QStringLiteral("AboutDialog"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Über Quirinel"));
    QString text;
    for (const QLabel* label : about->findChildren<QLabel*>()) text += label->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Quirinel")));
    about->close();
}

// Full screen by F11 and by the menu: the drawing alone takes the screen, with the figure as it
// was; F11 again and Escape give the layout back, at the design size, the figure kept.
TEST_F(Menus, FullScreenTakesTheScreenAndKeepsTheFigure) {
    // A figure of the learner's, which a new size keeps (only the set-up figure is set up anew).
    drag(APlace, APlace - QPoint(20, 0));
    const std::string figure = w->session().figureText();
    const QSize screen = w->screen()->geometry().size();
    const struct {
        const char* how;
        bool byMenu;
        Qt::Key leave;
    } cases[] = {{"F11, then F11", false, Qt::Key_F11},
                 {"the menu, then Escape", true, Qt::Key_Escape}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.byMenu)
            choose(QStringLiteral("Anzeigen"), QStringLiteral("Vollbild"));
        else
            key(Qt::Key_F11);
        QTRY_VERIFY(w->windowState() & Qt::WindowFullScreen);
        QTRY_COMPARE(w->size(), screen);
        EXPECT_TRUE(w->fullScreenAction()->isChecked());
        EXPECT_TRUE(w->menuBar()->isHidden());
        EXPECT_TRUE(w->ui().P17->isHidden());
        EXPECT_TRUE(w->ui().P14->isHidden());
        EXPECT_EQ(w->ui().P12->geometry(), QRect(QPoint(0, 0), screen));
        EXPECT_EQ(w->ui().P5->geometry(), QRect(QPoint(0, 0), screen));
        EXPECT_EQ(w->offscreen().size(), screen);
        EXPECT_EQ(w->session().figureText(), figure);

        w->ui().PaintBox1->setFocus();
        key(c.leave);
        QTRY_VERIFY(!(w->windowState() & Qt::WindowFullScreen));
        QTRY_COMPARE(w->size(), w->designWindowSize());
        EXPECT_FALSE(w->fullScreenAction()->isChecked());
        EXPECT_FALSE(w->menuBar()->isHidden());
        EXPECT_FALSE(w->ui().P17->isHidden());
        EXPECT_EQ(w->ui().P5->geometry(), QRect(0, w->menuBar()->height(), 1001, 690));
        QTRY_COMPARE(w->ui().PaintBox1->size(), QSize(826, 661));
        EXPECT_EQ(w->session().figureText(), figure);
    }
}

// Escape during a drag ends the drag and leaves the full screen as it is.
TEST_F(Menus, EscapeEndsADragBeforeItLeavesTheFullScreen) {
    key(Qt::Key_F11);
    QTRY_VERIFY(w->windowState() & Qt::WindowFullScreen);
    QTRY_COMPARE(w->size(), w->screen()->geometry().size());
    QWidget* box = w->ui().PaintBox1;
    const std::string figure = w->session().figureText();
    // A where the full screen's frame draws it.
    const Frame f = HandleFrame(w->state());
    const QPoint at(f.CanvasX(w->state().A().x), w->state().A().y);
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::mouseMove(box, at + QPoint(-30, 0));
    ASSERT_TRUE(w->state().Dragging);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->state().Dragging);
    EXPECT_EQ(w->session().figureText(), figure);
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(-30, 0));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!(w->windowState() & Qt::WindowFullScreen));
}

} // namespace
