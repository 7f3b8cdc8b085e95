#pragma once

#include <QString>

#include <optional>

// Which program's window sway has focused, asked through sway's IPC socket ($SWAYSOCK):
// Wayland itself names no focused window to a client. Nothing under other compositors,
// or when sway does not answer within a moment.
namespace SwayFocus {

// The focused window's app id (an X client's window class under XWayland).
std::optional<QString> appId();

}  // namespace SwayFocus
