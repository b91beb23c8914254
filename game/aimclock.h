// The arrow the player moves, with two switches or with hold or step
// scanning on one switch: the sober swing runs on a time of the player's own
// that only the switch advances. Stepped, a press moves the arrow one step
// along the swing, reversing at its ends as the swing does, and held on, the
// switch sweeps it at the swing's speed; with hold scanning it swings at that
// speed for as long as the switch is held.
#ifndef ORBITPUB_GAME_AIMCLOCK_H
#define ORBITPUB_GAME_AIMCLOCK_H

// What the swings' time advances in one frame at the player's pace: 0.03 at
// the normal pace.
double SwingPerFrame();

// One step of the player's swing time: five frames of the swing at the
// normal pace, so that about 21 steps (pi / 0.15) take the arrow from one end
// to the other.
const double aimStep = 0.15;

// Frames switch 1 stays down after its press, at the normal pace, before it
// sweeps: half a second, longer than any tap.
const int sweepDelay = 25;

// Whether the sober swing runs on the player's own time: with two switches,
// and with hold or step scanning; else it swings by itself.
bool PlayerSwings();

class AimClock {
public:
    double time = 0;  // the sober swing's time; never reset

    // One frame of aiming: pressed when switch 1 went down at this frame's
    // poll, down while it is down.
    void Frame(bool pressed, bool down);
    // One frame of aiming with hold scanning: the swing goes on while held.
    void Hold(bool down);

private:
    int heldFrames = 0;  // frames since the press while switch 1 stays down; 0 at each press
};

#endif
