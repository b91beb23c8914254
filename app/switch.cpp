#include "app/switch.h"

#include <chrono>

#include "app/options.h"
#include "app/poll.h"

namespace {

SwitchInputs ReadLibraryInputs(int k)
{
    SwitchInputs in{key[k] != 0, false, false};
    if (mouse_needs_poll())
        poll_mouse();
    in.mouse = (mouse_b & 1) != 0;
    if (num_joysticks > 0) {
        poll_joystick();
        for (int j = 0; j < num_joysticks && !in.joystick; j++)
            for (int b = 0; b < joy[j].num_buttons && !in.joystick; b++)
                in.joystick = joy[j].button[b].b != 0;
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
// The presses seen so far; reset whenever the source is set.
SwitchFilter filter;

}  // namespace

SwitchSource LibrarySwitchSource()
{
    return {ReadLibraryInputs, SteadyMilliseconds};
}

void SetSwitchSource(const SwitchSource& s)
{
    source = s;
    filter = SwitchFilter();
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
    if (install_mouse() >= 0)
        HidePointer();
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

bool SwitchDown(int k)
{
    SwitchInputs in = source.read(k);
    return filter.Update(in.key || in.mouse || in.joystick, source.now(), options.hold,
                         options.debounce);
}

bool SwitchPending()
{
    return filter.Pending();
}

void WaitSwitchUp(int k)
{
    PollUntil([k] { return !SwitchDown(k); });
}

void WaitSwitchDown(int k)
{
    PollUntil([k] { return SwitchDown(k); });
}
