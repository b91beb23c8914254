// The player's one switch. The space key, the left mouse button (anywhere in
// the window, whatever is under the pointer) and any button of any joystick
// all act as the one key, on every screen: the switch is down while any of
// them is down, so a press is consumed by waiting for the release of all of
// them together, and a held switch acts once. The escape key is not part of
// it. The acceptance time (options.hold) and the debounce (options.debounce)
// are applied here, once for every screen; at their defaults (0) the switch
// is down exactly while one of its inputs is.
#ifndef ORBITPUB_BASE_SWITCH_H
#define ORBITPUB_BASE_SWITCH_H

#include <allegro.h>

// What the inputs of the switch say at one poll.
struct SwitchInputs {
    bool key;       // the key given (the space key) in the key table
    bool mouse;     // the left mouse button
    bool joystick;  // any button of any joystick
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

// The switch polled once: down (true) or up, after hold and debounce.
bool SwitchDown(int key = KEY_SPACE);

// As at the last poll: a press is being held towards the acceptance time.
// Never at hold 0, where a press counts at once.
bool SwitchPending();

// Waits until the switch is up, or down.
void WaitSwitchUp(int key = KEY_SPACE);
void WaitSwitchDown(int key = KEY_SPACE);

#endif
