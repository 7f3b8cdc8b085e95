#pragma once

#include "PasteKeys.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

// Typing on the user's behalf: the paste shortcut, sent to the focused window.
class SyntheticInput {
    Q_DECLARE_TR_FUNCTIONS(SyntheticInput)

public:
    virtual ~SyntheticInput() = default;
    // Whether this session lets the program post key events to other programs.
    virtual bool isAvailable() = 0;
    // The paste keys (Ctrl+V, or Ctrl+Shift+V for a terminal), with any other modifier
    // the user still holds released first. Returns why they could not be sent, or
    // nothing when they went out.
    virtual std::optional<QString> postPaste(PasteKeys keys) = 0;
    // Calls `sent` once every key of the last paste has gone out (and been let go): at
    // once where postPaste sends them itself; later where they go one by one, each
    // after the desktop answered the one before (a portal).
    virtual void whenPasteSent(std::function<void()> sent) { sent(); }
    // Asks the session for the permission to type, where it has one to give (a portal's
    // dialog); nothing elsewhere.
    virtual void requestPermission() {}
    // Whether the session asks the user before the program may type (a portal's dialog).
    virtual bool asksPermission() const { return false; }
    // Whether a permission given once holds for later runs too (a portal without
    // restore tokens asks at every start).
    virtual bool remembersPermission() const { return true; }
    // How the paste is typed, for the start-up log line.
    virtual QString description() { return tr("Ctrl+V через X-сервер (XTest)"); }
    // Why typing is not possible, for the user; said once.
    virtual QString unavailableReason() const
    {
        return tr("X-сервер не має розширення XTest — вставляти текст у інші програми неможливо; "
                              "дозволу, який можна було б надати в налаштуваннях, на X11 немає");
    }
};
