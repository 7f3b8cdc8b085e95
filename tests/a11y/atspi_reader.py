#!/usr/bin/python3
"""Reads a program through the accessibility bus, as a screen reader (Orca) does.

  atspi_reader.py tree APP          every object of APP: depth, role, name, description, states
  atspi_reader.py events APP SECS   the events a reader hears from APP for SECS seconds:
                                    kind, role, name, detail1, the description where it changed
  atspi_reader.py where APP NAME    where APP's showing button named NAME is on the screen: x, y,
                                    width, height (for a real click on it); exits 4 when there is none

One line per object or event, fields separated by tabs. Exits 3 when APP is not on the bus.
"""
import sys

import pyatspi
from gi.repository import GLib

KEPT_STATES = ("focused", "selected", "focusable", "selectable", "showing", "visible", "checked", "editable")


def line(*fields):
    print("\t".join(str(f).replace("\t", " ").replace("\n", " ") for f in fields), flush=True)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def tree(acc, depth=0):
    try:
        states = [pyatspi.stateToString(s) for s in acc.getState().getStates()]
        line(depth, acc.getRoleName(), acc.name or "", acc.description or "",
             ",".join(s for s in states if s in KEPT_STATES))
        children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:  # an object gone while read
        return
    for child in children:
        if child is not None:
            tree(child, depth + 1)


def events(app_name, seconds):
    def heard(event):
        try:
            source = event.source
            if source.getApplication().name != app_name:
                return
            line(event.type, source.getRoleName(), source.name or "", event.detail1,
                 source.description or "")
        except Exception:
            pass

    for kind in ("object:state-changed:selected", "object:state-changed:focused",
                 "object:property-change:accessible-description", "object:property-change:accessible-name",
                 "focus:"):
        pyatspi.Registry.registerEventListener(heard, kind)
    line("listening")
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


def button(acc, name):
    """APP's showing push button named NAME, or None."""
    try:
        if (acc.getRoleName() == "push button" and acc.name == name
                and acc.getState().contains(pyatspi.STATE_SHOWING)):
            return acc
        children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:  # an object gone while read
        return None
    for child in children:
        found = button(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    command, app_name = sys.argv[1], sys.argv[2]
    if application(app_name) is None:
        print(f"{app_name} is not on the accessibility bus", file=sys.stderr)
        return 3
    if command == "tree":
        tree(application(app_name))
    elif command == "events":
        events(app_name, float(sys.argv[3]))
    elif command == "where":
        found = button(application(app_name), sys.argv[3])
        if found is None:
            return 4
        extents = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line(extents.x, extents.y, extents.width, extents.height)
    return 0


if __name__ == "__main__":
    sys.exit(main())
