#pragma once

// How Qt Quick draws the program's windows. The panel, Settings and the tour are
// small, mostly text and flat shapes, and they are drawn with Qt Quick's software
// renderer: an OpenGL scene graph costs the resident program ~85 MB (the GL
// driver and its first frame) for no visible gain and no measured speed-up.
// A user who asks for another back end (QT_QUICK_BACKEND or QSG_RHI_BACKEND)
// gets it.
//
// A window asks for its next frame at the next turn of the event loop, not after
// the 5 ms Qt waits by default to gather more changes: a keystroke's frame is then
// drawn before a search answered in the background is handed over, and without a
// pause a user would feel. A user's own QT_QPA_UPDATE_IDLE_TIME stands.
//
// Must run before the first Qt Quick window is made.
namespace QuickRenderer {

void chooseDefault();

}
