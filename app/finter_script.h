// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/finter_ui.h"
#include "app/script_target.h"
#include "core/state.h"

#include <QAbstractButton>

// The window as the applet script sees it: each operation on the named control of the ui; the
// trackbars' values go to the window's reading of the script.
class FInterScriptTarget final : public ScriptTarget {
public:
    FInterScriptTarget(FInterUi& ui, AppletState& script, int& helpContext);

    void setHelpContext(int context) override;
    void setTrackbarRange(Trackbar bar, int maximum, int minimum) override;
    std::int64_t trackbarSpan(Trackbar bar) const override;
    void setTrackbarFrequency(Trackbar bar, int ticks) override;
    void setTrackbarPosition(Trackbar bar, int position) override;
    void setTrackbarShown(Trackbar bar, bool shown) override;
    void setCaption(Caption control, const QString& text) override;
    void setLeftAndWidth(Caption control, int left, int width) override;
    void setHeight(Panel panel, int pixels) override;
    void setShown(Panel panel, bool shown) override;
    void setShown(Button button, bool shown) override;
    void setChecked(Check control, bool checked) override;
    void setTableRows(int rows) override;
    void setTableHeading(int column, const QString& text) override;
    void setDescription(const QStringList& lines) override;

private:
    tk::TrackBar* widget(Trackbar bar) const;
    QWidget* widget(Caption control) const;
    tk::Panel* widget(Panel panel) const;
    QToolButton* widget(Button button) const;
    QAbstractButton* widget(Check control) const;
    int& storedValue(Trackbar bar) const;

    FInterUi& ui_;
    AppletState& state_;
    int& helpContext_;
};
