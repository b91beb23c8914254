// The switch: every input is the one key, a press lasts until all of them are
// up, and the acceptance time and debounce filter it; with two switches the
// inputs split into move and pick, each filtered on its own. The inputs and
// the clock come from a table through the switch's source (there is no
// joystick here, and the mouse is not installed in the tests).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/options.h"
#include "base/switch.h"
#include "ui/onekeymenu.h"

#include "testing.h"

namespace {

// One poll: the time, the three inputs, and what the switch should say.
struct Step {
    long t;
    bool key, mouse, joystick;
    bool down;
};

// What the fake source answers; set by the test before each poll.
Step current{};

SwitchInputs ReadCurrent(int)
{
    return {current.key, current.mouse, current.joystick};
}

long NowCurrent()
{
    return current.t;
}

// Puts the table's source and the given times in force for one test, and
// the library's source and the default options back afterwards.
struct FakeSwitch {
    FakeSwitch(int hold, int debounce)
    {
        options.hold = hold;
        options.debounce = debounce;
        current = Step{};
        SetSwitchSource({ReadCurrent, NowCurrent});
    }
    ~FakeSwitch()
    {
        options = DefaultOptions();
        SetSwitchSource(LibrarySwitchSource());
    }
};

const bool K = true, _ = false;

struct Case {
    const char* what;
    int hold, debounce;
    std::vector<Step> steps;  // {t, key, mouse, joystick, switch down}
};

const std::vector<Case> cases = {
    {"the key alone", 0, 0,
     {{0, _, _, _, _}, {10, K, _, _, K}, {20, K, _, _, K}, {30, _, _, _, _}}},
    {"the left mouse button alone", 0, 0,
     {{0, _, _, _, _}, {10, _, K, _, K}, {20, _, _, _, _}}},
    {"a joystick button alone", 0, 0,
     {{0, _, _, _, _}, {10, _, _, K, K}, {20, _, _, _, _}}},
    {"inputs taking over from each other are one long press", 0, 0,
     {{0, K, _, _, K}, {10, K, K, _, K}, {20, _, K, _, K}, {30, _, K, K, K}, {40, _, _, K, K},
      {50, _, _, _, _}}},
    {"hold: a press shorter than the acceptance time never counts", 100, 0,
     {{0, K, _, _, _}, {50, K, _, _, _}, {99, K, _, _, _}, {100, _, _, _, _}, {300, _, _, _, _}}},
    {"hold: a press counts once held exactly the acceptance time, and stays down", 100, 0,
     {{0, _, K, _, _}, {99, _, K, _, _}, {100, _, K, _, K}, {400, _, K, _, K}, {410, _, _, _, _}}},
    {"hold: the time runs across inputs taking over", 100, 0,
     {{0, K, _, _, _}, {60, K, _, K, _}, {70, _, _, K, _}, {150, _, _, K, K}, {160, _, _, _, _}}},
    {"hold: a new press starts the acceptance time again", 100, 0,
     {{0, K, _, _, _}, {80, _, _, _, _}, {90, K, _, _, _}, {180, K, _, _, _}, {190, K, _, _, K}}},
    {"debounce: the first press of all counts at once", 0, 100,
     {{0, K, _, _, K}, {10, _, _, _, _}}},
    {"debounce: a press within the time after a release is ignored while held", 0, 100,
     {{0, K, _, _, K}, {50, _, _, _, _}, {149, _, K, _, _}, {400, _, K, _, _}, {410, _, _, _, _},
      {510, _, K, _, K}}},
    {"debounce: a press exactly the time after a release counts", 0, 100,
     {{0, K, _, _, K}, {50, _, _, _, _}, {150, K, _, _, K}, {160, _, _, _, _}}},
    {"debounce: a bouncing contact keeps the time running from its last release", 0, 100,
     {{0, K, _, _, K}, {500, _, _, _, _}, {503, K, _, _, _}, {505, _, _, _, _}, {508, K, _, _, _},
      {510, _, _, _, _}, {600, K, _, _, _}, {601, _, _, _, _}, {701, K, _, _, K}}},
    {"hold and debounce together", 100, 100,
     {{0, K, _, _, _}, {100, K, _, _, K}, {150, _, _, _, _}, {200, _, K, _, _}, {400, _, _, _, _},
      {500, _, K, _, _}, {599, _, K, _, _}, {600, _, K, _, K}, {610, _, _, _, _}}},
};

TEST(Switch, InputSequences)
{
    for (const Case& c : cases) {
        FakeSwitch fake(c.hold, c.debounce);
        for (const Step& step : c.steps) {
            current = step;
            EXPECT_EQ(SwitchDown(), step.down) << c.what << ", at " << step.t << " ms";
        }
    }
}

// One poll with more inputs: the time, the inputs down (k the key, m the
// left mouse button, j the first joystick button, e Return or the keypad's
// Enter, r the right mouse button, o another joystick button), and what the
// two switches should say.
struct PollOfTwo {
    long t;
    const char* down;
    bool move, pick;
};

// What the fake source answers in the cases of two switches.
const char* inputsDown = "";

SwitchInputs ReadInputsDown(int)
{
    auto is = [](char c) { return std::strchr(inputsDown, c) != nullptr; };
    return {is('k'), is('m'), is('j'), is('e'), is('r'), is('o')};
}

struct CaseOfTwo {
    const char* what;
    int switches, hold, debounce;
    std::vector<PollOfTwo> polls;
};

const std::vector<CaseOfTwo> casesOfTwo = {
    {"one switch: every input is the one switch, the pick", 1, 0, 0,
     {{0, "e", _, K}, {10, "", _, _}, {20, "r", _, K}, {30, "", _, _}, {40, "o", _, K},
      {50, "", _, _}, {60, "k", _, K}, {70, "", _, _}}},
    {"one switch: Return held while space goes down and up is one press", 1, 0, 0,
     {{0, "e", _, K}, {10, "ek", _, K}, {20, "k", _, K}, {30, "kr", _, K}, {40, "", _, _}}},
    {"one switch: hold runs across inputs taking over", 1, 100, 0,
     {{0, "k", _, _}, {60, "ke", _, _}, {70, "e", _, _}, {100, "e", _, K}, {110, "", _, _}}},
    {"two: switch 1 is the key, the left button and the first joystick button", 2, 0, 0,
     {{0, "k", K, _}, {10, "", _, _}, {20, "m", K, _}, {30, "", _, _}, {40, "j", K, _},
      {50, "", _, _}}},
    {"two: switch 2 is Return, the right button and the other joystick buttons", 2, 0, 0,
     {{0, "e", _, K}, {10, "", _, _}, {20, "r", _, K}, {30, "", _, _}, {40, "o", _, K},
      {50, "", _, _}}},
    {"two: within one switch, inputs taking over are one press", 2, 0, 0,
     {{0, "k", K, _}, {10, "km", K, _}, {20, "mj", K, _}, {30, "e", _, K}, {40, "er", _, K},
      {50, "", _, _}}},
    {"two: switch 2 pressed and let go while switch 1 is held", 2, 0, 0,
     {{0, "k", K, _}, {10, "ke", K, K}, {20, "k", K, _}, {30, "kr", K, K}, {40, "", _, _}}},
    {"two: hold applies to each switch on its own", 2, 100, 0,
     {{0, "k", _, _}, {50, "ke", _, _}, {100, "ke", K, _}, {149, "ke", K, _}, {150, "ke", K, K},
      {160, "e", _, K}, {200, "ek", _, K}, {300, "ek", K, K}}},
    {"two: debounce applies to each switch on its own", 2, 0, 100,
     {{0, "k", K, _}, {10, "", _, _}, {50, "ke", _, K}, {60, "", _, _}, {109, "k", _, _},
      {110, "", _, _}, {150, "e", _, _}, {160, "", _, _}, {260, "ke", K, K}}},
};

TEST(Switch, TwoSwitchSequences)
{
    for (const CaseOfTwo& c : casesOfTwo) {
        FakeSwitch fake(c.hold, c.debounce);
        options.switches = c.switches;
        SetSwitchSource({ReadInputsDown, NowCurrent});
        for (const PollOfTwo& poll : c.polls) {
            current.t = poll.t;
            inputsDown = poll.down;
            Switches s = PollSwitches();
            EXPECT_EQ(s.move, poll.move) << c.what << ", at " << poll.t << " ms";
            EXPECT_EQ(s.pick, poll.pick) << c.what << ", at " << poll.t << " ms";
        }
    }
}

// A held switch acts once: the menu's question, picked with the mouse while
// the key joins in, returns only when every input is up, and waits for that
// before it starts as well.
TEST(Switch, HeldSwitchActsOnceAcrossInputs)
{
    ResetScreen();
    FakeSwitch fake(0, 0);
    Onekeymenu question = Onekeymenu::Standard(font);
    question.add("Yes");
    question.add("No");
    current = {0, _, K, _, _};  // held from an earlier press
    int rests = 0;
    std::vector<int> menuShownAt;
    RestHookGuard guard([&](unsigned int ms) {
        rests++;
        current.t += ms;
        if (rests == 5)
            current = {current.t, K, _, _, _};  // the mouse lets go, the key is still down
        else if (rests == 10)
            current = {current.t, _, _, _, _};  // all up: the menu may start
        else if (rests == 30)
            current = {current.t, _, K, _, _};  // picks "Yes" with the mouse
        else if (rests == 35)
            current = {current.t, _, K, K, _};  // the stick joins in
        else if (rests == 40)
            current = {current.t, _, _, K, _};  // the mouse lets go
        else if (rests == 45)
            current = {current.t, _, _, _, _};
    });
    EXPECT_EQ(question.do_menu2("Escape?", 254, 100, 500, KEY_SPACE), 0);
    EXPECT_EQ(rests, 45) << "returns as the last input goes up";
}

// With an acceptance time longer than what is left of an entry's time, the
// highlight waits while the press is held, so the press picks the entry that
// was lit when it began.
TEST(Switch, MenuHighlightWaitsForAHeldPress)
{
    ResetScreen();
    FakeSwitch fake(300, 0);
    Onekeymenu menu = Onekeymenu::Standard(font);
    menu.add("Play");
    menu.add("Help");
    int rests = 0;
    RestHookGuard guard([&](unsigned int ms) {
        rests++;
        current.t += ms;
        if (rests == 40)
            current.key = true;  // 100 ms before "Play" would hand over to "Help"
    });
    EXPECT_EQ(menu.do_menu(255, 150, 500, KEY_SPACE), 0);
    EXPECT_EQ(current.t, 700) << "picked once held 300 ms";
}

}  // namespace
