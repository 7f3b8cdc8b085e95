#pragma once

#include <Qt>

#include <optional>

// Qt's keys as the keyboard's symbols (X11 and xkbcommon share the numbers): what a
// key grab, a desktop's shortcut text and a recorded key have in common.
namespace Keysyms {

// 0 where the key has no symbol a shortcut can use.
quint32 forKey(Qt::Key key);
std::optional<Qt::Key> keyFor(quint32 keysym);

}  // namespace Keysyms
