#include "base/ending.h"

#include <X11/Xlib.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

// Set by InstallEndHandlers, for the rest of the run.
pthread_t mainThread;
int signalBase = 128;
int displayLostStatus = 1;

// Set by SetShutDown, for the rest of the run; read from any thread.
std::atomic<void (*)()> shutDown{nullptr};
std::atomic<void (*)()> save{nullptr};

// The last signal that asked for the end; set by the handler, never reset.
volatile sig_atomic_t signalSeen = 0;

// Set by Xlib's fatal error handler, on any thread, when the display went
// away; never reset.
std::atomic<bool> displayGone{false};

// Where the saves stand; advanced by SaveOnce.
enum SaveState { NOT_SAVED, SAVING, SAVED };
std::atomic<int> saveState{NOT_SAVED};

// Taken by the first thread that leaves without the display; never given back.
std::atomic<bool> leaving{false};

// How long the library's thread, having found the display gone, leaves the
// main thread to end the run from its next wait before it does so itself.
const useconds_t mainThreadGrace = 500000;

void NoteSignal(int signal)
{
    signalSeen = signal;
}

// For a thread whose work another thread is ending the process for.
[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        pause();
}

// Saves what needs no display, says so and ends the process: with _exit, as
// exit would run the library's exit (registered with atexit), which talks to
// the dead server and waits for the library's thread, itself stuck on the
// library's X lock.
[[noreturn]] void LeaveWithoutDisplay()
{
    if (leaving.exchange(true))
        WaitForTheEnd();
    SaveOnce();
    std::fputs("orbitpub: the display is gone: quitting\n", stderr);
    _exit(signalSeen ? signalBase + signalSeen : displayLostStatus);
}

// Xlib calls exit when this returns, so it never does.
int DisplayLost(Display*)
{
    displayGone = true;
    // The library's thread holds the library's X lock while it reads the
    // connection. The main thread leaves from its next wait, unless it is
    // waiting for that lock in a drawing call: then this thread leaves.
    if (!pthread_equal(pthread_self(), mainThread))
        usleep(mainThreadGrace);
    LeaveWithoutDisplay();
}

}  // namespace

void InstallEndHandlers(int base, int displayLost)
{
    mainThread = pthread_self();
    signalBase = base;
    displayLostStatus = displayLost;
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // The game's reads and writes go on after a signal, to the shut-down.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    XSetIOErrorHandler(DisplayLost);
}

void SetShutDown(void (*normalShutDown)(), void (*saveFiles)())
{
    save = saveFiles;
    shutDown = normalShutDown;
}

void SaveOnce()
{
    int state = NOT_SAVED;
    if (saveState.compare_exchange_strong(state, SAVING)) {
        if (void (*files)() = save)
            files();
        saveState = SAVED;
        return;
    }
    while (saveState != SAVED)
        usleep(1000);
}

bool EndingNow()
{
    if (displayGone)
        LeaveWithoutDisplay();
    void (*normalShutDown)() = shutDown;
    if (!signalSeen || !normalShutDown)
        return false;
    if (saveState != NOT_SAVED)
        return true;
    normalShutDown();
    std::exit(signalBase + signalSeen);
}

int EndingSignal()
{
    return signalSeen;
}
