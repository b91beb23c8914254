#include "base/poll.h"

#include <algorithm>
#include <chrono>

#include "base/display.h"
#include "base/ending.h"

namespace {

using Clock = std::chrono::steady_clock;

// When the last tick came, as near as a wait could tell; set by every wait
// for a tick, forgotten when a tick's moment could not be told.
Clock::time_point lastTick;
bool lastTickKnown = false;

}  // namespace

void Pause(unsigned int ms)
{
    if (EndingNow())
        return;
    // Unscaled, the sleep is whole: an end asked for meanwhile is seen at the
    // next poll, at most half a second later (a level's start).
    if (!PictureCopied()) {
        rest(ms);
        return;
    }
    // A scaled window is shown on the way, in slices short enough for the
    // next frame to be shown on time (and for an end asked for to be seen).
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    do {
        ShowPicture();
        // Rounded up: a rest(0) for the last fraction of a millisecond
        // would return at once and spin until the end.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        rest(unsigned(std::clamp<long long>(left.count(), 0, 10)));
    } while (Clock::now() < end && !EndingNow());
}

unsigned int TickSleep(unsigned int period)
{
    if (!lastTickKnown)
        return 0;
    auto left = std::chrono::milliseconds(period) - (Clock::now() - lastTick);
    if (left <= Clock::duration::zero())
        return 0;
    return unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

void TickNoted(TickFound found, unsigned int period)
{
    // A wait for a tick that is already there does not pause: a level that
    // falls behind sees an end asked for here.
    EndingNow();
    Clock::time_point now = Clock::now();
    switch (found) {
    case TickFound::before:
        lastTickKnown = false;
        break;
    case TickFound::afterSleep: {
        // It came during the sleep, at the latest now and, the timer keeping
        // its rhythm, about a period after the last one: taking the earlier of
        // the two keeps a late wake-up from carrying over into the next waits.
        Clock::time_point due = lastTick + std::chrono::milliseconds(period);
        lastTick = due < now ? due : now;
        break;
    }
    case TickFound::justNow:
        lastTick = now;
        lastTickKnown = true;
        break;
    }
}
