/*
 * Advances the player's own swing time: a step per press, a paced sweep once switch 1 stays down,
 * or a steady swing while held.
 */
#include "game/aimclock.h"

#include "base/options.h"
#include "base/switch.h"

double SwingPerFrame()
{
    return 0.03 * (options.pace / 100.0);
}

void AimClock::Frame(bool pressed, bool down)
{
    if (pressed) {
        time += aimStep;
        heldFrames = 0;
    } else if (down && ++heldFrames > PacedDuration(sweepDelay)) {
        time += SwingPerFrame();
    }
}

void AimClock::Hold(bool down)
{
    if (down)
        time += SwingPerFrame();
}

bool PlayerSwings()
{
    return CurrentWay() != WAY_AUTO;
}
