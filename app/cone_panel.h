// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "applet/cone_viewer.h"
#include "applet/session.h"

#include <QImage>
#include <QWidget>

// The view of the cone beside the drawing area while "Kegel" is on: it shows the viewer's
// picture of the session's figure, turns by mouse drags and by the arrow keys when it has the
// focus, and moves P along the curve when a drag starts on P. What such a drag changes in the
// session goes to the window by `changed`, which shows it as it shows every verb.
class ConePanel : public QWidget {
    Q_OBJECT
public:
    ConePanel(Session& session, QWidget* parent);
    const ConeViewer& viewer() const { return viewer_; }
    // The view of the session's figure recorded anew and painted; gives the viewer's changes.
    Changes record();
    // The picture as painted, in device pixels at the panel's ratio.
    const QImage& image() const { return image_; }

signals:
    void changed(unsigned changes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(Changes c);
    void paintImage();

    Session& session_;
    ConeViewer viewer_;
    QImage image_;
};
