// The ways one switch scans a menu: the walk by itself with a pause on the
// first entry and a rest after some walks, the walk while the switch is
// held, and the steps picked by a wait; and the highlight's ring and time
// bar. Time is the menu's 10 ms polls, counted through the rest() hook; the
// switch reads the key table on a clock that the same sleeps advance.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/options.h"
#include "base/switch.h"
#include "spies.h"
#include "testing.h"
#include "ui/onekeymenu.h"

namespace {

const Rgb litFill{180, 0, 0}, plainFill{134, 134, 134}, frameFill{140, 140, 140};
const Rgb black{0, 0, 0}, ringYellow{255, 230, 0};

// The menu's time in ms: 10 for each sleep of the run.
long menuTime = 0;

SwitchInputs ReadKeyTable(int k)
{
    SwitchInputs in{};
    in.key = key[k] != 0;
    in.enter = key[KEY_ENTER] != 0;
    return in;
}

long MenuTime()
{
    return menuTime;
}

// One key event of a script: space goes down (or up) at a sleep of the run.
struct KeyAt {
    int sleep;  // 1-based
    bool down;
};

// A run of the highlight: entry lit (-1 none) for that many sleeps.
using Runs = std::vector<std::pair<int, int>>;

struct ScanTest : ::testing::Test {
    OptionsGuard restore;
    Onekeymenu menu{font, makecol(180, 0, 0), makecol(134, 134, 134), 0, makecol(70, 40, 40)};
    static const int x = 200, y = 100;

    void SetUp() override
    {
        ResetScreen();
        for (const char* e : {"Play", "Help", "About"})
            menu.add(e);
        menu.fix_widths(10);
        menuTime = 0;
        SetSwitchSource({ReadKeyTable, MenuTime});
    }
    void TearDown() override { SetSwitchSource(LibrarySwitchSource()); }

    // The entry whose box is lit now, -1 when none is, -2 when more are.
    int Lit(int firstRow = 0)
    {
        int lit = -1;
        for (int j = 0; j < menu.count; j++)
            if (PixelAt(screen, x + 17, y + 12 + (firstRow + j) * 23) == litFill)
                lit = lit == -1 ? j : -2;
        return lit;
    }

    // Runs the menu with the key events given, space held from the start
    // when heldAtStart; returns the pick, and the highlight's runs and the
    // sleeps taken through the arguments.
    int Run(const std::vector<KeyAt>& keys, Runs& runs, int& sleeps, bool heldAtStart = false,
            int interval = 500)
    {
        sleeps = 0;
        runs.clear();
        key[KEY_SPACE] = heldAtStart;
        RestHookGuard hook([&](unsigned int ms) {
            EXPECT_EQ(ms, 10u);
            sleeps++;
            menuTime += ms;
            int lit = Lit();
            if (runs.empty() || runs.back().first != lit)
                runs.push_back({lit, 0});
            runs.back().second++;
            for (const KeyAt& k : keys)
                if (k.sleep == sleeps)
                    key[KEY_SPACE] = k.down;
        });
        int picked = menu.do_menu(x, y, interval, KEY_SPACE);
        key[KEY_SPACE] = 0;
        return picked;
    }
};

// The walk by itself: each entry lit for the scan time, the first one the
// first pause longer each time it is lit; after the loops it rests, no entry
// lit, until a press, which lights the first entry and picks nothing.
TEST_F(ScanTest, AutoWalkFirstPauseLoopsAndRest)
{
    struct {
        const char* what;
        int firstpause, loops;
        std::vector<KeyAt> keys;
        int picked;
        Runs runs;
    } cases[] = {
        {"the first entry lit for scan + first pause, each time", 1000, 0,
         {{690, true}}, 1,
         {{0, 150}, {1, 50}, {2, 50}, {0, 150}, {1, 50}, {2, 50}, {0, 150}, {1, 40}}},
        {"for ever: no rest after many walks", 0, 0,
         {{1520, true}}, 0, {}},
        {"one loop, then no entry lit until a press, which picks nothing", 0, 1,
         {{400, true}, {405, false}, {480, true}}, 1,
         {{0, 50}, {1, 50}, {2, 50}, {-1, 250}, {0, 55}, {1, 25}}},
        {"two loops, the first entry paused each time, the restart too", 200, 2,
         {{600, true}, {601, false}, {650, true}}, 0,
         {{0, 70}, {1, 50}, {2, 50}, {0, 70}, {1, 50}, {2, 50}, {-1, 260}, {0, 50}}},
        {"a press held into the rest walks on once it is let go", 0, 1,
         {{150, true}, {300, false}, {360, true}}, 1,
         {{0, 50}, {1, 50}, {2, 50}, {0, 200}, {1, 10}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options.firstpause = c.firstpause;
        options.loops = c.loops;
        Runs runs;
        int sleeps;
        EXPECT_EQ(Run(c.keys, runs, sleeps), c.picked);
        EXPECT_EQ(sleeps, c.keys.back().sleep) << "picked at the next poll";
        if (c.runs.empty()) {
            for (size_t i = 0; i + 1 < runs.size(); i++)
                EXPECT_EQ(runs[i].second, 50) << i;
            EXPECT_NE(runs.back().first, -1);
        } else {
            EXPECT_EQ(runs, c.runs);
        }
    }
}

// While held: the first entry stays lit until the switch goes down; held,
// the highlight moves every scan (the first step the first pause longer);
// letting go picks. A press shorter than the acceptance time does nothing.
TEST_F(ScanTest, HoldWalk)
{
    struct {
        const char* what;
        int hold, firstpause;
        bool heldAtStart;
        std::vector<KeyAt> keys;
        int picked;
        Runs runs;
    } cases[] = {
        {"stands on the first entry; a tap picks it", 0, 0, false,
         {{300, true}, {302, false}}, 0, {{0, 302}}},
        {"held: a step each scan, the first after scan + first pause", 0, 300, false,
         {{100, true}, {100 + 80 + 50 + 10, false}}, 2, {{0, 180}, {1, 50}, {2, 10}}},
        {"held on, it wraps", 0, 0, false,
         {{10, true}, {10 + 150 + 20, false}}, 0, {{0, 60}, {1, 50}, {2, 50}, {0, 20}}},
        {"a release within the acceptance time does nothing", 200, 0, false,
         {{100, true}, {119, false}, {200, true}, {200 + 20 + 50 + 5, false}}, 1,
         {{0, 270}, {1, 5}}},
        {"the first step counts from the acceptance", 200, 0, false,
         {{100, true}, {100 + 20 + 49, false}}, 0, {{0, 169}}},
        {"a press held from before is let go first", 0, 0, true,
         {{100, false}, {200, true}, {200 + 60, false}}, 1, {{0, 250}, {1, 10}}},
    };
    options.scanning = SCAN_HOLD;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options.hold = c.hold;
        options.firstpause = c.firstpause;
        SetSwitchSource({ReadKeyTable, MenuTime});
        Runs runs;
        int sleeps;
        EXPECT_EQ(Run(c.keys, runs, sleeps, c.heldAtStart), c.picked);
        EXPECT_EQ(sleeps, c.keys.back().sleep) << "picked at the release";
        EXPECT_EQ(runs, c.runs);
    }
}

// By steps on one switch: each press moves the highlight one entry on; the
// lit entry is picked once autopick ms pass without a press. The countdown
// runs from the menu's drawing, begins again at each press and stands full
// while the switch is held.
TEST_F(ScanTest, StepWalkWithAutomaticPick)
{
    struct {
        const char* what;
        std::vector<KeyAt> keys;
        int picked;
        int sleeps;
    } cases[] = {
        {"no press: the first entry is picked after autopick", {}, 0, 200},
        {"two presses, the pick autopick after the last", {{50, true}, {55, false},
          {100, true}, {105, false}}, 2, 305},
        {"a press just before the pick begins the countdown again", {{199, true},
          {200, false}}, 1, 400},
        {"held, it moves once and waits", {{50, true}, {500, false}}, 1, 700},
        {"from the last entry it wraps", {{10, true}, {11, false}, {20, true}, {21, false},
          {30, true}, {31, false}}, 0, 231},
    };
    options.scanning = SCAN_STEP;
    options.autopick = 2000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        SwitchDown();  // the last case's keys are forgotten
        Runs runs;
        int sleeps;
        EXPECT_EQ(Run(c.keys, runs, sleeps), c.picked);
        EXPECT_EQ(sleeps, c.sleeps);
        EXPECT_EQ(Lit(), c.picked);
    }
}

// A time limit ends a run without a pick in every way of scanning, the rest
// included; a hold under way is let finish.
TEST_F(ScanTest, TimeLimitInEveryWay)
{
    struct {
        const char* what;
        int scanning, loops;
        std::vector<KeyAt> keys;
        int picked;
        int sleeps;
    } cases[] = {
        {"walk at rest", SCAN_AUTO, 1, {{1000, true}}, -1, 300},
        {"hold, no press", SCAN_HOLD, 0, {{1000, true}}, -1, 300},
        {"hold under way at the limit", SCAN_HOLD, 0, {{250, true}, {320, false}}, 1, 320},
        {"step, pressed on and on", SCAN_STEP, 0,
         {{100, true}, {101, false}, {200, true}, {201, false}, {290, true}}, -1, 300},
    };
    menu.timeLimit = 3000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options.scanning = c.scanning;
        options.loops = c.loops;
        SwitchDown();
        Runs runs;
        int sleeps;
        EXPECT_EQ(Run(c.keys, runs, sleeps), c.picked);
        EXPECT_EQ(sleeps, c.sleeps);
    }
}

// With the highlight setting: a ring of yellow between black edges around
// the lit box, gone from the box left; a bar in the lit box that shrinks
// with the time left where something is timed, and nothing else drawn
// between two steps.
TEST_F(ScanTest, HighlightRingAndTimeBar)
{
    const int boxLeft = x + 15, boxRight = boxLeft + menu.width;
    const int barTop = y + 10 + 12;  // of row 0; the bar is 2 pixels high
    struct {
        const char* what;
        int switches, scanning;
        bool timed;
    } cases[] = {
        {"walked", 1, SCAN_AUTO, true},
        {"stepped, picked by a wait", 1, SCAN_STEP, true},
        {"held", 1, SCAN_HOLD, false},
        {"two switches", 2, SCAN_AUTO, false},
    };
    options.highlight = 1;
    options.autopick = 1000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options.switches = c.switches;
        options.scanning = c.scanning;
        SwitchDown();
        BITMAP* before = create_bitmap_ex(32, 640, 480);
        std::vector<int> barLengths;
        int sleeps = 0, outsideBar = 0;
        RestHookGuard hook([&](unsigned int ms) {
            menuTime += ms;
            if (++sleeps > 1 && sleeps <= 40) {
                for (int py = 0; py < 480; py++)
                    for (int px = 0; px < 640; px++)
                        if (getpixel(before, px, py) != getpixel(screen, px, py) &&
                            (py < barTop || py > barTop + 1))
                            outsideBar++;
            }
            blit(screen, before, 0, 0, 0, 0, 640, 480);
            int length = 0;
            while (PixelAt(screen, boxLeft + 3 + length, barTop) == ringYellow)
                length++;
            barLengths.push_back(length);
            // Walked, the press picks; held, the release; stepped, the
            // presses move the highlight, and Return picks with two switches.
            key[KEY_SPACE] = sleeps == 40;
            key[KEY_ENTER] = sleeps == 45;
        });
        int picked = menu.do_menu(x, y, 500, KEY_SPACE);
        key[KEY_ENTER] = 0;
        destroy_bitmap(before);
        EXPECT_GE(picked, 0);

        // The ring: black, 4 pixels of yellow, black, around the lit box.
        int row1 = y + 10 + 23 * picked;
        int mid = row1 + 7;
        EXPECT_EQ(PixelAt(screen, boxLeft - 1, mid), black);
        for (int d = 2; d <= 5; d++) {
            EXPECT_EQ(PixelAt(screen, boxLeft - d, mid), ringYellow) << d;
            EXPECT_EQ(PixelAt(screen, boxRight + d, mid), ringYellow) << d;
            EXPECT_EQ(PixelAt(screen, boxLeft + 20, row1 - d), ringYellow) << d;
            EXPECT_EQ(PixelAt(screen, boxLeft + 20, row1 + 15 + d), ringYellow) << d;
        }
        EXPECT_EQ(PixelAt(screen, boxLeft - 6, mid), black);
        EXPECT_EQ(PixelAt(screen, boxLeft - 7, mid), frameFill);
        for (int j = 0; j < menu.count; j++)
            if (j != picked)
                EXPECT_EQ(PixelAt(screen, boxLeft - 3, y + 17 + 23 * j), frameFill) << j;

        if (c.timed) {
            // Full at first, shorter as time passes, all in the first entry.
            int full = menu.width - 5;
            EXPECT_GE(barLengths[0], full * 95 / 100);
            EXPECT_LT(barLengths[30], barLengths[10]);
            EXPECT_LT(barLengths[10], barLengths[0]);
            EXPECT_EQ(outsideBar, 0) << "only the bar is drawn between two steps";
        } else {
            for (int length : barLengths)
                EXPECT_EQ(length, 0);
        }
    }
}

}  // namespace
