#pragma once

#include "QtWaylandQueue.h"

#include <QCoreApplication>

class QWindow;
struct gtk_shell1;
struct gtk_surface1;

// A window that asks the compositor to centre it on the screen each time it is shown.
//
// A Wayland client cannot place its own window. GNOME's Mutter puts a new window in the
// first free spot from the top-left corner, unless it is a dialog: those it centres on
// the monitor. A surface becomes a dialog through gtk_shell1's set_modal, which Mutter
// offers to every client; elsewhere (no gtk_shell1) nothing is sent and the compositor
// places the window its own way (sway and KWin centre a small floating window already).
//
// Lesson: each showing makes a new xdg_toplevel (a new window for Mutter, placed anew and
// of the normal type again), and Qt may or may not keep the wl_surface under it; Mutter
// refuses a second gtk_surface1 for a surface that has one (a protocol error ends the
// connection, and with it the program). So the old gtk_surface1 is released (version 4)
// before a new one is asked for at every showing; a shell older than version 4 is not
// used at all.
class WaylandCentredPlacement {
    Q_DECLARE_TR_FUNCTIONS(WaylandCentredPlacement)

public:
    // Nothing happens where the window is not on Wayland or the compositor has no
    // gtk_shell1 of version 4 or later.
    explicit WaylandCentredPlacement(QWindow* window);
    ~WaylandCentredPlacement();
    WaylandCentredPlacement(const WaylandCentredPlacement&) = delete;
    WaylandCentredPlacement& operator=(const WaylandCentredPlacement&) = delete;

    // Whether the compositor takes the request (gtk_shell1 found).
    bool available() const { return m_shell != nullptr; }

    // Call right after the window is shown, before its first frame: the compositor places
    // a window when its first frame arrives.
    void windowShown();

private:
    QWindow* m_window;
    QtWaylandQueue m_connection;
    gtk_shell1* m_shell = nullptr;
    gtk_surface1* m_surface = nullptr;
};
