// How a run ends when it is told to: a signal is only noted, and the next
// wait runs the program's shut-down, whose own waits it cuts short, then
// ends the process with 128 + the signal's number; a lost display saves and
// ends the process at once with a status of its own, or the signal's when
// one came first. The saves run once. Each case runs in a process of its
// own.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>

#include "base/ending.h"
#include "base/poll.h"
#include "testing.h"

// Last: its macros (None, Bool, Status...) clash with the test library's names.
#include <X11/Xlib.h>

namespace {

void Save()
{
    std::fputs("saved\n", stderr);
}

// The program's shut-down as far as the end sees it: it saves, waits, and
// (the saves are the shut-down's, not a second time) saves.
void ShutDown()
{
    SaveOnce();
    Pause(60000);
    SaveOnce();
    std::fputs("shut down\n", stderr);
}

// Breaks a connection of its own to the display and talks on it: Xlib's
// fatal error on the connection, on this thread.
void LoseDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    shutdown(ConnectionNumber(display), SHUT_RDWR);
    XSync(display, False);
}

TEST(EndingDeathTest, ASignalEndsTheRunAtTheNextWaitALostDisplayAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* shutDown = "^noted\nsaved\nshut down\n$";
    const char* displayGone = "^noted\nsaved\norbitpub: the display is gone: quitting\n$";
    struct {
        const char* what;
        int signal;  // raised first, 0 for none
        bool displayLost;
        int status;
        const char* stderrText;
    } cases[] = {
        {"SIGTERM", SIGTERM, false, 143, shutDown},
        {"SIGINT", SIGINT, false, 130, shutDown},
        {"SIGHUP", SIGHUP, false, 129, shutDown},
        {"the display lost", 0, true, 5, displayGone},
        {"SIGTERM, then the display lost before a wait", SIGTERM, true, 143, displayGone},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                RestHookGuard noSleep([](unsigned ms) { std::fprintf(stderr, "slept %u\n", ms); });
                InstallEndHandlers(128, 5);
                SetShutDown(ShutDown, Save);
                if (c.signal)
                    raise(c.signal);
                std::fputs("noted\n", stderr);
                if (c.displayLost)
                    LoseDisplay();
                Pause(10);
            },
            ::testing::ExitedWithCode(c.status), c.stderrText)
            << c.what;
    }
}

}  // namespace
