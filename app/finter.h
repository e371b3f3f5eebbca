// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/finter_script.h"
#include "app/finter_ui.h"
#include "app/interpreter.h"
#include "applet/session.h"
#include "core/drag.h"
#include "core/history.h"
#include "core/state.h"
#include "drawing/drawlist.h"
#include "drawing/picture.h"
#include "drawing/style.h"
#include "player/canvas.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

class ConePanel;

// The applet window. Its widgets keep the short names of the window definition and are
// reached through ui(); the handlers are named after their control and event.
class TaskPanel;

class TFInter : public QWidget {
    Q_OBJECT
public:
    explicit TFInter(QWidget* parent = nullptr);
    ~TFInter() override;

    const FInterUi& ui() const { return ui_; }
    FInterUi& ui() { return ui_; }
    // The applet state as the session keeps it: the figure, the anomaly, the step, the layers.
    const AppletState& state() const { return State; }
    // The window's reading of the applet script: its lines and line cursor, the applet
    // configured last, whether a set-up is under way, and the values of the hidden trackbars.
    const AppletState& script() const { return Script; }
    AppletState& script() { return Script; }
    // The bitmap the rendering draws into and PaintBox1 shows: the drawing panel's size in
    // device pixels, its device pixel ratio that of the paint box's screen.
    const QImage& offscreen() const { return Offscreen; }
    // The picture last drawn, as a list of drawing operations in logical pixels.
    const DrawList& picture() const { return session_.picture(); }
    // The applet the window shows: its state, switches, history and picture. The controls are
    // set from it after every verb; they are never read back as the truth.
    const Session& session() const { return session_; }
    const QStringList& titleList() const { return TitleList; } // sorted, without duplicates
    int titleIndex() const { return TitleIndex; }
    int helpContext() const { return HelpContext; }
    int renderCount() const { return renderCount_; }

    // Set-up from the applet script and rendering.
    void listeerstellen();
    void Neuwert();
    QString ReadScriptLine();
    int ReadScriptNumber();
    void Darstellung();

    // Handlers. Mouse on the paint box, in paint-box pixels.
    void PB1MD(Qt::MouseButton button, int x, int y,
               QPointingDevice::PointerType pointer = QPointingDevice::PointerType::Generic);
    void PB1MM(int x, int y);
    void PB1MU(Qt::MouseButton button, int x, int y);

    // Controls and simulation.
    void TB1C();
    void S13C();
    void CB1Click();
    void ksclick();
    void S2C();
    void Rx1C();
    void Rx2C();
    void Timer1Timer();

    // The controls this applet keeps hidden.
    void TB2C();
    void TB3C();
    void TB4C();
    void TB6C();
    void TB7C();
    void TB8C();
    void S15C();
    void S17C();
    void S22C();
    void S24C();
    void S26C();
    void Rx8BC();
    void r1Click();
    void E1Change();
    void B1C();
    void CB7Click();
    void S4C();
    void miC();

    void showHelp();

    // The check of the focal property below the read-outs, off at start. The checkable action
    // "Probe" with the shortcut Ctrl+K switches it and can be put into a menu as it is; every
    // switch redraws.
    QAction* probeAction() const { return probeAction_; }
    // The overlays, each a checkable action off at start in the submenu "Anzeigen" of the
    // drawing's context menu: "Gleichung", "Asymptoten", "Tangente", "Scheitelkreise"; every
    // switch redraws.
    QMenu* overlayMenu() const { return overlayMenu_; }
    // The form of the figure (family_actions.cpp): the submenu "Form" of the drawing's context
    // menu with the exclusive choice "Mittelpunkt" | "Leitlinie" and, enabled in the form by
    // focus and directrix only, "−" (Ctrl+-), "+" (Ctrl++) and "Einpassen" (Ctrl+0); there the
    // wheel on the drawing zooms too.
    QMenu* formMenu() const { return formMenu_; }
    // The slider "ε" in the control column below the check boxes, shown only in the form by
    // focus and directrix: thousandths of ε from 0 to the form's top value, a key step 0,01
    // (with Shift 0,001), a page 0,1; it sets ε keeping the near vertex S.
    QSlider* epsSlider() const { return epsSlider_; }
    // The view of the cone ("Kegel", in the "Anzeigen" menu): while on, the window is wider by
    // the view, which stands right of the client area level with the drawing area; the drawing
    // area keeps its size.
    ConePanel* conePanel() const { return cone_; }
    bool probeShown() const { return session_.switchOn(Switch::Probe); }
    void ProbeToggle();

    // The picture out of the window: to the clipboard as a PNG at the device ratio and as SVG,
    // and into a file chosen in a dialog.
    void copyPicture();
    void savePicture();

    // The keyboard on the drawing area (keyboard.cpp). The handle selected by Tab or by a press
    // that grabs it: PointA, PointB, PointF1 or PointHandle, 0 for none.
    int selectedHandle() const { return session_.selected(); }
    // "Rückgängig" (Ctrl+Z) and "Wiederherstellen" (Ctrl+Shift+Z, Ctrl+Y) of drags, runs of key
    // moves, runs of simulation steps and resets; "Zurücksetzen" (Ctrl+R) puts the set-up
    // figure back at the current size, keeping the anomaly and the switches. None acts during a
    // drag.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    QAction* resetAction() const { return resetAction_; }
    void undoStep();
    void redoStep();
    void resetFigure();

    // The figure kept and shared (figure_actions.cpp): "Figur öffnen …" (Ctrl+O) and "Figur
    // speichern …" (Ctrl+Shift+S) through a file dialog, "Werte eingeben …" (Ctrl+E),
    // "Figurtext kopieren" (Ctrl+Shift+C) and "Figur einfügen" (Ctrl+V on the drawing area), all
    // in the drawing's context menu; a figure file or picture dropped on the window opens too.
    // Every figure set is one step of the history; a figure the reader refuses changes nothing
    // and its message shows in a message box ("FigureMessage"), as do the keys passed over.
    QAction* openFigureAction() const { return openFigureAction_; }
    QAction* saveFigureAction() const { return saveFigureAction_; }
    QAction* valuesAction() const { return valuesAction_; }
    QAction* copyFigureAction() const { return copyFigureAction_; }
    QAction* pasteFigureAction() const { return pasteFigureAction_; }
    void openFigure();
    void saveFigure();
    // The same with the path chosen: true when the figure was opened or the file written.
    bool openFigureFile(const QString& path);
    bool saveFigureFile(const QString& path);
    // Shows the dialog "Werte eingeben" ("ValueDialog") without waiting for it; its OK sets the
    // figure.
    void enterValues();
    void copyFigureText();
    void pasteFigure();
    // Sets the figure of a text without showing any message: for the command line.
    Session::Opening takeFigureText(std::string_view text);
    // "quirinel ARGUMENT" in a window on a screen: the argument's figure, or the start figure
    // kept with the reader's message in a message box ("FigureMessage") over the window; the keys
    // passed over likewise.
    void openArgumentShown(const QString& argument);

    // The menu bar above the client area (menus.cpp): "Datei", "Bearbeiten", "Anzeigen" and
    // "Hilfe" with the same actions as the keys and the drawing's context menu. The window is
    // taller than the design size by the bar's height; the client area keeps the design size.
    QMenuBar* menuBar() const { return menuBar_; }
    // The window's size outside the maximised and full-screen states.
    QSize designWindowSize() const;
    // "Vollbild" (F11): the drawing alone takes the screen, the figure kept as at any new size;
    // F11 again or Escape (when no drag takes it) leaves it and gives the layout back.
    QAction* fullScreenAction() const { return fullScreenAction_; }
    QAction* quitAction() const { return quitAction_; }
    QAction* helpAction() const { return helpAction_; }
    QAction* aboutAction() const { return aboutAction_; }
    bool fullScreenShown() const { return windowState() & Qt::WindowFullScreen; }
    void setFullScreenShown(bool on);
    // The dialog "Über Quirinel" ("AboutDialog"), not modal.
    void showAbout();

    // Tasks (tasks.cpp): "Lernpfad" (objectName actionLernpfad) opens the first task of the
    // learning path not yet solved on this device, "Fortschritt löschen" forgets which were
    // solved (QSettings); a task open shows the side panel "Aufgabe", by which the window grows
    // to the right (the drawing area keeps its size), and "Werte eingeben" follows the task.
    QAction* learningPathAction() const { return learningPathAction_; }
    QAction* clearProgressAction() const { return clearProgressAction_; }
    // "Aufgabe stellen …" (objectName actionAufgabeStellen): the dialog "TaskDialog" with the
    // current figure as the task's start, shown without waiting for it.
    QAction* composeTaskAction() const { return composeTaskAction_; }
    void composeTask();
    TaskPanel* taskPanel() const { return taskPanel_; }
    void openLearningPath();
    void openPathTask(int i);
    // The window's size outside the maximised state: the design size with the menu bar, wider by
    // the cone's view while it is on and by the task's panel while a task is open.
    QSize clientSize() const;

signals:
    // Whenever the selected handle changes, with the new one (0 for none).
    void handleSelected(int k);
    // Whenever the drawing area's description for screen readers is set anew, which Qt then
    // tells the screen readers: at most about twice a second while the simulation runs.
    void drawingDescribed(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void connectHandlers();
    void storeTrackbar(tk::TrackBar* bar, int& value);
    void stepTrackbar(tk::TrackBar* bar, tk::SpinButton* button);
    void onP12Resized();
    void placeClientArea();
    void keepDesignSize();
    void showCone();
    void recordPicture();
    DrawArea currentArea() const;
    // Shows what a verb of the session changed: the picture, the selection, the controls, the
    // cursor and, when due, the description for screen readers.
    void showChanges(Changes changes);
    void paintPicture();
    void showControls();
    void announceDescription();
    void setUpPictureActions();
    void showPictureMenu(QPoint pos);
    void onScreenChanged();
    void setUpKeyboard();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onPaintBoxPressed(Qt::MouseButton button, int x, int y);

    void setUpTasks();
    void showTask();

    friend struct SessionTestAccess; // tests/support/state_access.h
    TaskPanel* taskPanel_ = nullptr;
    QAction* learningPathAction_ = nullptr;
    QAction* clearProgressAction_ = nullptr;
    QAction* composeTaskAction_ = nullptr;
    FInterUi ui_;
    Session session_;
    const AppletState& State = session_.state();
    AppletState Script;
    QImage Offscreen;
    QStringList TitleList;
    int TitleIndex = 0;
    int HelpContext = 101;
    FInterScriptTarget scriptTarget_{ui_, Script, HelpContext};
    ScriptInterpreter script_{Script, scriptTarget_};
    QAction* probeAction_ = nullptr;
    void setUpSwitchControls();
    void showSwitch(Switch which, bool on);
    void toggleSwitch(Switch which);
    void showSwitchControls();
    QMenu* overlayMenu_ = nullptr;
    void setUpFamilyActions();
    void showFamilyControls();
    bool wheelOnDrawing(const QWheelEvent& event);
    QMenu* formMenu_ = nullptr;
    QAction* centreFormAction_ = nullptr;
    QAction* directrixFormAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* fitViewAction_ = nullptr;
    tk::Panel* epsPanel_ = nullptr;
    QLabel* epsLabel_ = nullptr;
    QSlider* epsSlider_ = nullptr;
    ConePanel* cone_ = nullptr;
    // The switches' actions and check boxes, and the switches of the session they show.
    std::vector<std::pair<QAction*, Switch>> switchActions_;
    std::vector<std::pair<QCheckBox*, Switch>> switchBoxes_;

    QAction* copyAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QString lastSavePath_;

    void setUpFigureActions();
    // Opens a figure text from `source` ("Figur öffnen", "Figur einfügen"), with its messages.
    bool openFigureText(const std::string& text, const QString& title);
    void showFigureMessage(const QString& title, const QString& text, bool error);
    QAction* openFigureAction_ = nullptr;
    QAction* saveFigureAction_ = nullptr;
    QAction* valuesAction_ = nullptr;
    QAction* copyFigureAction_ = nullptr;
    QAction* pasteFigureAction_ = nullptr;
    QString lastFigurePath_;

    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* resetAction_ = nullptr;
    QElapsedTimer clock_; // the session's time for the descriptions handed to screen readers

    void setUpMenuBar();
    void showFullScreenLayout();
    int menuBarHeight() const;
    QMenuBar* menuBar_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    bool columnShownBeforeFullScreen_ = true;
    bool titleShownBeforeFullScreen_ = true;

    QSize lastP12Size_;
    int renderCount_ = 0;
    bool shownOnce_ = false;
};

// "quirinel ARGUMENT": sets the window's figure from a figure file, a picture carrying one, a
// figure text or a link (figure_file.h); an empty string when it was set, else the German
// message. The keys passed over go into `notices`.
QString OpenFigureArgument(TFInter& window, const QString& argument, QStringList* notices);
