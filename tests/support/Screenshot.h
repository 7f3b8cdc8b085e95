#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

// A picture once the screen has settled (its last frame drawn, any animation ended, a
// compositor's late frames arrived): `grab` asked again until two pictures in a row
// agree, `timeoutMs` at most (then the last one).
QImage settledPicture(const std::function<QImage()>& grab, int timeoutMs = 3000, int pauseMs = 80);

// What the X server shows in a rectangle of the screen (root coordinates), or of one
// window when `window` is given (then in that window's coordinates).
QImage grabScreen(const QString& display, const QRect& area, quint32 window = 0);
// The window's rectangle on the screen; empty when it is not mapped.
QRect windowGeometry(const QString& display, quint32 window);
// Whether a compositing manager runs on the display (it owns _NET_WM_CM_S0).
bool hasCompositor(const QString& display);
// Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
void requestClose(const QString& display, quint32 window);
