// What the game asks of the desktop's window manager for a window that
// covers the desktop: to show it full screen (the EWMH state), so that no
// panel or title bar stands over it, and to let go of that state again; and
// where the pointer goes when the window becomes smaller again.
// Without a window manager, or with one that does not know the state, the
// requests are simply not answered and the window stays as it was made.
#ifndef ORBITPUB_BASE_WINDOWMANAGER_H
#define ORBITPUB_BASE_WINDOWMANAGER_H

// Moves the library's window to the desktop's top-left corner and asks for
// the full-screen state (set_gfx_mode has made and shown it).
void AskFullScreen();

// Asks the window manager to take the full-screen state back; before the
// window is made again at another size.
void LeaveFullScreen();

// Puts the pointer in the middle of the library's window, made again smaller
// after full screen: without a window manager the keys go to the window under
// the pointer, and the pointer (which the library keeps in the middle of a
// full-screen window) would be left outside it, with the release of the key
// that asked for the change.
void PointerIntoWindow();

#endif
