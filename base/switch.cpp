#include "base/switch.h"

#include <chrono>

#include "base/options.h"
#include "base/poll.h"

namespace {

// Presses that began since the switch was last polled, noted by the library's
// input thread as they happen: a press released again before the next poll (a
// quick tap of a switch interface, or a moment the game was kept from
// running) still counts once. Each is cleared by the poll that reads it.
const int scancodes = 0x80;
volatile bool keyTapped[scancodes];
volatile bool mouseTapped = false;
volatile bool rightMouseTapped = false;
// The keys down as the callback saw them, so that the repeats of a held key
// are no new presses; kept for the whole run.
volatile bool keyHeld[scancodes];

void NoteKey(int scancode)
{
    int k = scancode & 0x7F;
    bool down = !(scancode & 0x80);
    if (down && !keyHeld[k])
        keyTapped[k] = true;
    keyHeld[k] = down;
}
END_OF_FUNCTION(NoteKey)

void NoteMouse(int flags)
{
    if (flags & MOUSE_FLAG_LEFT_DOWN)
        mouseTapped = true;
    if (flags & MOUSE_FLAG_RIGHT_DOWN)
        rightMouseTapped = true;
}
END_OF_FUNCTION(NoteMouse)

// Whether the press was noted, forgetting it.
bool Taken(volatile bool& tapped)
{
    if (!tapped)
        return false;
    tapped = false;
    return true;
}

SwitchInputs ReadLibraryInputs(int k)
{
    // The noted press is taken first, so that a press still held is not
    // seen once more after its release.
    SwitchInputs in{};
    in.key = Taken(keyTapped[k]) || key[k] != 0;
    // Both taken, so neither leaves a stale tap behind.
    bool returnKey = Taken(keyTapped[KEY_ENTER]) || key[KEY_ENTER] != 0;
    bool padEnter = Taken(keyTapped[KEY_ENTER_PAD]) || key[KEY_ENTER_PAD] != 0;
    in.enter = returnKey || padEnter;
    if (mouse_needs_poll())
        poll_mouse();
    in.mouse = Taken(mouseTapped) || (mouse_b & 1) != 0;
    in.rightMouse = Taken(rightMouseTapped) || (mouse_b & 2) != 0;
    if (num_joysticks > 0) {
        poll_joystick();
        for (int j = 0; j < num_joysticks; j++)
            for (int b = 0; b < joy[j].num_buttons; b++) {
                bool& button = b == 0 ? in.joystick : in.otherJoystick;
                button = button || joy[j].button[b].b != 0;
            }
    }
    return in;
}

long SteadyMilliseconds()
{
    using namespace std::chrono;
    return long(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Where the inputs come from; set at start-up (or by a test).
SwitchSource source = LibrarySwitchSource();
// The presses seen so far, of the one switch or of switch 2 (pick), and of
// switch 1 (move); reset whenever the source is set.
SwitchFilter filter;
SwitchFilter moveFilter;
// Switch 1 was down at the last poll; reset whenever the source is set.
bool moveWasDown = false;

}  // namespace

SwitchSource LibrarySwitchSource()
{
    return {ReadLibraryInputs, SteadyMilliseconds};
}

void SetSwitchSource(const SwitchSource& s)
{
    source = s;
    filter = SwitchFilter();
    moveFilter = SwitchFilter();
    moveWasDown = false;
}

bool SwitchFilter::Update(bool raw, long now, int hold, int debounce)
{
    if (raw && !rawDown) {
        rawDown = true;
        pressedAt = now;
        ignored = released && now - releasedAt < debounce;
    } else if (!raw && rawDown) {
        rawDown = false;
        counted = false;
        released = true;
        releasedAt = now;
    }
    if (rawDown && !ignored && !counted && now - pressedAt >= hold)
        counted = true;
    return counted;
}

void InstallSwitch()
{
    LOCK_VARIABLE(keyTapped);
    LOCK_VARIABLE(mouseTapped);
    LOCK_VARIABLE(rightMouseTapped);
    LOCK_VARIABLE(keyHeld);
    LOCK_FUNCTION(NoteKey);
    LOCK_FUNCTION(NoteMouse);
    keyboard_lowlevel_callback = NoteKey;
    if (install_mouse() >= 0) {
        mouse_callback = NoteMouse;
        HidePointer();
    }
    install_joystick(JOY_TYPE_AUTODETECT);
    SetSwitchSource(LibrarySwitchSource());
}

void HidePointer()
{
    // One transparent pixel; a 256-colour sprite draws at every colour depth.
    // Made once, kept for the whole run (the library keeps pointing at it).
    static BITMAP* nothing = create_bitmap_ex(8, 1, 1);
    if (nothing) {
        clear_bitmap(nothing);
        set_mouse_sprite(nothing);
    }
}

SwitchWay CurrentWay()
{
    if (options.switches == 2 || options.scanning == SCAN_STEP)
        return WAY_STEP;
    return options.scanning == SCAN_HOLD ? WAY_HOLD : WAY_AUTO;
}

bool AutoPicks()
{
    return options.switches == 1 && options.scanning == SCAN_STEP;
}

Switches PollSwitches(int k)
{
    SwitchInputs in = source.read(k);
    long now = source.now();
    bool move = in.key || in.mouse || in.joystick;
    bool pick = in.enter || in.rightMouse || in.otherJoystick;
    Switches s{};
    if (options.switches == 2) {
        s.move = moveFilter.Update(move, now, options.hold, options.debounce);
        s.pick = filter.Update(pick, now, options.hold, options.debounce);
    } else if (options.scanning == SCAN_STEP) {
        s.move = filter.Update(move || pick, now, options.hold, options.debounce);
    } else {
        s.pick = filter.Update(move || pick, now, options.hold, options.debounce);
    }
    s.moved = s.move && !moveWasDown;
    moveWasDown = s.move;
    return s;
}

bool SwitchDown(int k)
{
    Switches s = PollSwitches(k);
    return s.move || s.pick;
}

bool SwitchPending()
{
    return filter.Pending() || moveFilter.Pending();
}

void WaitSwitchUp(int k)
{
    PollUntil([k] { return !SwitchDown(k); });
}

void WaitSwitchDown(int k)
{
    PollUntil([k] { return SwitchDown(k); });
}
