// The player's switches. With one switch (options.switches 1) the space key,
// the Return key and the keypad's Enter, the left and right mouse buttons
// (anywhere in the window, whatever is under the pointer) and any button of
// any joystick all act as the one key, on every screen: the switch is down
// while any of them is down, so a press is consumed by waiting for the
// release of all of them together, and a held switch acts once. With two
// switches the inputs are split: switch 1, "move", is the space key, the left
// mouse button and the first button of any joystick; switch 2, "pick", is
// Return, the keypad's Enter, the right mouse button and any other joystick
// button. Each of the two is then such a switch on its own, independent of
// the other. With one switch and step scanning (options.scanning SCAN_STEP)
// the one switch is switch 1: it moves, and a wait picks (timed by the menu
// and by the aiming), so the menus and the arrow are stepped the same way
// whichever switch moves them. The escape key is not part of either. The
// acceptance time (options.hold) and the debounce (options.debounce) are
// applied here, once for every screen and to each switch on its own; at
// their defaults (0) a switch is down exactly while one of its inputs is.
#ifndef ORBITPUB_BASE_SWITCH_H
#define ORBITPUB_BASE_SWITCH_H

#include <allegro.h>

// What the inputs of the switch say at one poll.
struct SwitchInputs {
    bool key;            // the key given (the space key) in the key table
    bool mouse;          // the left mouse button
    bool joystick;       // the first button of any joystick
    bool enter;          // the Return key or the keypad's Enter
    bool rightMouse;     // the right mouse button
    bool otherJoystick;  // any other button of any joystick
};

// Where the switch gets its inputs and the time: the library's key table,
// mouse and joysticks and a steady clock, unless a test sets its own. Setting
// a source forgets every press seen before.
struct SwitchSource {
    SwitchInputs (*read)(int key);  // the inputs now, for the key of the switch
    long (*now)();                  // milliseconds on a steady clock
};
void SetSwitchSource(const SwitchSource& source);
SwitchSource LibrarySwitchSource();

// The acceptance time and debounce over the raw switch (any input down).
// Fed one poll at a time; at hold 0 and debounce 0 it answers the raw state.
class SwitchFilter {
public:
    // The raw state at time now (ms); returns whether the switch counts as
    // down: the press began at least debounce ms after the last release and
    // has been held at least hold ms.
    bool Update(bool raw, long now, int hold, int debounce);

    // After the last update: a press is being held that will count once it
    // has been held long enough.
    bool Pending() const { return rawDown && !ignored && !counted; }

private:
    // All of it describes the current or the last press; reset by a new filter.
    bool rawDown = false;    // an input was down at the last poll
    bool counted = false;    // the current press has been accepted
    bool ignored = false;    // the current press began too soon after a release
    bool released = false;   // a release has been seen at all
    long pressedAt = 0;      // when the current press began
    long releasedAt = 0;     // when the last press ended
};

// Installs the mouse and the joysticks; a failure of either is ignored, the
// switch then simply has fewer inputs.
void InstallSwitch();

// Makes the mouse pointer invisible: the dialogs show it while they run,
// where it would only sit over their text, and the switch does not care
// where it is. A change of graphics mode brings the library's arrow back, so
// call it again after one.
void HidePointer();

// The switches at one poll, after hold and debounce. With one switch, the
// switch is the pick and move is never down; with one switch and step
// scanning, the switch is move and pick is never down.
struct Switches {
    bool move;     // switch 1 is down
    bool pick;     // switch 2 (or the one switch) is down
    bool moved;    // switch 1 went down at this poll: a press that moves
};

// How the player works the menus and the arrow, from options.switches and
// options.scanning: the highlight walks and the arrow swings by themselves
// and a press picks or fires (one switch, auto scanning); they move while
// the switch is held and letting go picks or fires (one switch, hold
// scanning); or each press of switch 1 moves them a step, and switch 2 (two
// switches) or a wait of options.autopick ms (one switch, step scanning)
// picks or fires.
enum SwitchWay { WAY_AUTO, WAY_HOLD, WAY_STEP };
SwitchWay CurrentWay();

// With step scanning on one switch: the pick is made by waiting.
bool AutoPicks();

// The switches polled once, the key given standing for the space key.
Switches PollSwitches(int key = KEY_SPACE);

// The switches polled once: down (true) when either is, up when both are.
bool SwitchDown(int key = KEY_SPACE);

// As at the last poll: a press is being held towards the acceptance time.
// Never at hold 0, where a press counts at once.
bool SwitchPending();

// Waits until the switches are up, or one of them is down.
void WaitSwitchUp(int key = KEY_SPACE);
void WaitSwitchDown(int key = KEY_SPACE);

#endif
