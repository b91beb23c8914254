// How a run ends when it is told to, or when its display goes away.
//
// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl-C, a closed terminal) only note
// the signal. The next poll of a wait (base/poll.h) sees it, as the game's
// loops see the escape key, and runs the program's normal shut-down; the
// program then ends with 128 + the signal's number, as shells report it.
//
// A lost display (the X server gone, its connection broken) is noticed by
// Xlib on whichever thread reads the connection next, usually the library's
// own, which reads it hundreds of times a second, so on every screen. The
// library's own exit still talks to the server, and on the dead connection it
// deadlocks with the library's thread: so the game saves what needs no
// display, says one line and leaves at once.
#ifndef ORBITPUB_BASE_ENDING_H
#define ORBITPUB_BASE_ENDING_H

// Replaces the library's handlers for SIGTERM and SIGINT (and the default of
// SIGHUP) with ours, and Xlib's handler of a fatal error on the connection
// (which calls exit) with ours. Once the library's start-up has set a
// graphics mode: the library and its drivers install their own handlers as
// they start. A run ended by signal N exits with signalBase + N; a run whose
// display went away with displayLost (or as ended by a signal, when one came
// first).
void InstallEndHandlers(int signalBase, int displayLost);

// How the program ends, once its files are read (before that, a lost display
// saves nothing, and a signal waits for the first wait after this call).
// shutDown is the normal shut-down, run on the main thread from a wait; it
// calls SaveOnce. save saves what the shut-down saves that needs no display,
// from any thread.
void SetShutDown(void (*shutDown)(), void (*save)());

// Runs save once in the run, for whichever asks first: the normal shut-down
// or a lost display. A later call waits until it is done.
void SaveOnce();

// On the main thread, at every poll of every wait: acts on what came since
// the last poll. A lost display ends the process here. A signal runs the
// shut-down and ends the process, unless the shut-down is already running
// (its saves begun): then true, and the wait should end at once.
bool EndingNow();

// The signal that asked the run to end, 0 when none came.
int EndingSignal();

#endif
