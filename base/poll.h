// Waiting. Every wait of the game polls the library's state (the key table,
// the timer counters, the song position) and gives the core back between two
// polls. Every sleep of the game goes through Pause, so whatever has to
// happen while the game waits is done in that one place.
#ifndef ORBITPUB_BASE_POLL_H
#define ORBITPUB_BASE_POLL_H

#include <allegro.h>

// Sleeps ms milliseconds (the library's rest): the one place the game sleeps.
// It acts on an end of the program asked for (EndingNow) before it sleeps,
// and in a scaled window between the slices of the sleep: it returns early
// once the wait should end.
void Pause(unsigned int ms);

// The menus' rhythm: a screen that waits for what it cannot foresee (a
// press, the next beat of a song) polls every 10 milliseconds.
const unsigned int menuPoll = 10;

// Polls done() until it returns true, pausing ms milliseconds between polls.
template <class Done>
void PollUntil(Done done, unsigned int ms = 1)
{
    while (!done())
        Pause(ms);
}

// How a wait for a tick found it: already there when the wait began (when
// it came is not known), there when it woke from its sleep (it came at some
// moment of the sleep), or seen coming by a poll (within a millisecond).
enum class TickFound { before, afterSleep, justNow };

// How long a wait for the next tick of a timer with this period (ms) may
// sleep before it polls: what is left of the period since the last tick,
// whole milliseconds, cut down; 0 when the last tick's moment is not known.
unsigned int TickSleep(unsigned int period);

// Notes when the tick a wait has just found came, for the next wait's sleep.
void TickNoted(TickFound found, unsigned int period);

// Waits for the next tick of a timer with this period in milliseconds, tick()
// telling whether it has come: sleeps through what is left of the period
// since the last tick, then polls every millisecond. It ends on the same
// tick, and as soon after it, as polling all the way would.
template <class Tick>
void WaitTick(unsigned int period, Tick tick)
{
    if (tick()) {
        TickNoted(TickFound::before, period);
        return;
    }
    unsigned int ms = TickSleep(period);
    if (ms > 0) {
        Pause(ms);
        if (tick()) {
            TickNoted(TickFound::afterSleep, period);
            return;
        }
    }
    PollUntil(tick);
    TickNoted(TickFound::justNow, period);
}

#endif
