// The one place that reaches into the library's X state (`_xwin`, exported
// by xalleg.h but not part of its interface): the library has no call that
// names its window, and the window manager's full-screen state can only be
// asked for about the window itself. Every X call here is made under the
// library's lock, as its own X thread talks to the same display.
#include "base/windowmanager.h"

#include <allegro.h>
#include <xalleg.h>
#include <allegro/platform/aintunix.h>

namespace {

// The EWMH _NET_WM_STATE actions.
const long stateRemove = 0, stateAdd = 1;

// Sends the window manager the request to add or remove the full-screen
// state of the library's top-level window (the one it manages; the window
// drawn in is a child of it).
void RequestFullScreenState(long action, bool moveToCorner)
{
    if (!_xwin.display || _xwin.wm_window == None)
        return;
    XLOCK();
    Display* display = _xwin.display;
    Window root = DefaultRootWindow(display);
    if (moveToCorner)
        XMoveWindow(display, _xwin.wm_window, 0, 0);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = _xwin.wm_window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = action;
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 1;  // from an ordinary application
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    XUNLOCK();
}

}  // namespace

void AskFullScreen()
{
    RequestFullScreenState(stateAdd, true);
}

void LeaveFullScreen()
{
    RequestFullScreenState(stateRemove, false);
}

void PointerIntoWindow()
{
    if (!_xwin.display || _xwin.window == None)
        return;
    XLOCK();
    XWarpPointer(_xwin.display, None, _xwin.window, 0, 0, 0, 0, _xwin.window_width / 2,
                 _xwin.window_height / 2);
    XFlush(_xwin.display);
    XUNLOCK();
}
