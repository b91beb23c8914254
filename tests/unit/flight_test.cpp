// Flight: contact distance, the choice of place, the side walls, a straight
// shot up an empty field, and the leave question asked during a flight.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/options.h"
#include "game/aimclock.h"
#include "gamefixture.h"
#include "spies.h"

namespace {

using FlightTest = GameTest;

TEST_F(FlightTest, ContactIsStrictlyNearerThanThirty)
{
    Lay({{20, 1}});
    game->loaded = MakeBall(2);
    struct {
        double dx;
        bool hit;
    } cases[] = {{30.0, false}, {29.99, true}, {-29.99, true}, {-30.0, false}};
    for (auto& c : cases) {
        game->loaded->x = places[20].x + c.dx;
        game->loaded->y = places[20].y;
        EXPECT_EQ(game->CheckHits(), c.hit) << c.dx;
    }
}

TEST_F(FlightTest, FixBallTakesTheNearestFreePlaceLowestIndexOnTies)
{
    struct {
        double x, y;
        int taken;  // a place already holding an item, or -1
        int place;
    } cases[] = {
        {120, 15, -1, 3},  // 3 (105) and 4 (135) tie: the lower index wins
        {120, 10, -1, 3},
        {136, 16, -1, 4},
        {45, 28.5, -1, 1},
        {30, 41, -1, 8},
        {105, 20, 3, 10},  // 3 is taken: 10 and 11 tie and beat 2 and 4
        {15, 15, 0, 1},
    };
    for (auto& c : cases) {
        game->ClearField();
        if (c.taken >= 0)
            places[c.taken].NewBall(0);
        Ball* b = MakeBall(5);
        b->x = c.x;
        b->y = c.y;
        game->FixBall(b);
        EXPECT_EQ(game->lastPlace, &places[c.place]) << c.x << "," << c.y;
        EXPECT_EQ(places[c.place].ball, b);
        EXPECT_EQ(b->x, places[c.place].x);
        EXPECT_EQ(b->y, places[c.place].y);
    }
}

TEST_F(FlightTest, SideWallsReflect)
{
    struct {
        double x, dx, newX, newDx;
    } cases[] = {{13.0, -5, 17.0, 5}, {15.0, -5, 15.0, -5}, {227.0, 5, 223.0, -5},
                 {225.0, 5, 225.0, 5}, {120.0, 3, 120.0, 3}};
    Ball b(0);
    for (auto& c : cases) {
        b.x = c.x;
        b.dx = c.dx;
        b.Bounce();
        EXPECT_EQ(b.x, c.newX) << c.x;
        EXPECT_EQ(b.dx, c.newDx) << c.x;
    }
}

// The item as each flight frame draws it.
struct Track {
    Game* game;
    std::vector<double> xs, ys;
    void operator()(unsigned int)
    {
        if (game->loaded) {
            xs.push_back(game->loaded->x);
            ys.push_back(game->loaded->y);
        }
        my_timer();
    }
};

TEST_F(FlightTest, StraightUpAnEmptyFieldToTheTopRow)
{
    Track track{game, {}, {}};
    RestHookGuard hook(std::ref(track));
    game->loaded = game->LoadNext(MakeBall(6));
    game->angle = 0;
    Ball* flown = game->loaded;
    game->Fly();

    // 355, 350, ... 15 drawn; the move to 10 ends the flight at the top.
    ASSERT_EQ(track.ys.size(), 69u);
    for (size_t i = 0; i < track.ys.size(); i++) {
        EXPECT_EQ(track.ys[i], 355.0 - 5 * i);
        EXPECT_EQ(track.xs[i], 120.0);
    }
    EXPECT_EQ(game->lastPlace, &places[3]);
    EXPECT_EQ(places[3].ball, flown);
    EXPECT_EQ(game->loaded, nullptr);
}

TEST_F(FlightTest, AWallShotComesBackOffTheLeftWall)
{
    Track track{game, {}, {}};
    RestHookGuard hook(std::ref(track));
    game->loaded = game->LoadNext(MakeBall(6));
    game->angle = -1.0;
    game->Fly();
    ASSERT_GT(track.xs.size(), 3u);
    double lowest = 999, highest = -999;
    for (double x : track.xs) {
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GE(lowest, 15.0);  // reflected, never drawn beyond a wall
    EXPECT_LT(lowest, 20.0);
    EXPECT_LE(highest, 225.0);
    EXPECT_EQ(game->lastPlace->y, 15);
}

// The player during a flight: lets go of the shot's press, presses again
// after a few frames and then answers the question.
struct Asker {
    Game* game;
    int answer;  // 0 "Yes", 1 "No"
    bool closeButton = false;  // asks with the window's close button instead
    int frames = 0;
    int menuPolls = 0;
    bool asked = false;
    void operator()(unsigned int ms)
    {
        // The question's highlight walk: 50 polls of 10 ms per entry, outside
        // any frame wait (a frame wait may also sleep 10 ms).
        if (ms == 10 && timer_cnt2 <= 0) {
            if (menuPolls++ == 50 * answer + 10)
                key[KEY_SPACE] = 1;
            my_timer();  // the ticks go on while the question is up
            return;
        }
        if (asked) {
            key[KEY_SPACE] = 0;  // let go after the question
        } else if (++frames == 5) {
            if (closeButton)
                gv.escaping = true;  // as SetEscaping does, in the middle of a frame
            else
                key[KEY_SPACE] = 1;
            asked = true;
            timer_cnt = 77;
        } else {
            key[KEY_SPACE] = 0;
        }
        my_timer();
    }
};

TEST_F(FlightTest, SecondPressAsksAndNoGoesOn)
{
    Asker asker{game, 1};
    RestHookGuard hook(std::ref(asker));
    key[KEY_SPACE] = 1;  // still held from the shot: not a question
    game->loaded = game->LoadNext(MakeBall(1));
    game->angle = 0;
    game->Fly();
    EXPECT_GT(asker.menuPolls, 50);
    EXPECT_FALSE(gv.escaping);
    EXPECT_EQ(game->lastPlace, &places[3]);  // flew on to the top
    // The question's time did not count: one tick per frame after it.
    EXPECT_LT(timer_cnt, 77u + 70u);
}

TEST_F(FlightTest, SecondPressAsksAndYesFixesInMidAir)
{
    Asker asker{game, 0};
    RestHookGuard hook(std::ref(asker));
    game->loaded = game->LoadNext(MakeBall(1));
    game->angle = 0;
    game->Fly();
    EXPECT_TRUE(gv.escaping);
    // Stopped near y = 330: the nearest free place is on the bottom rows.
    EXPECT_GE(game->lastPlace - places, 75);
}

TEST_F(FlightTest, CloseButtonInFlightAsksToo)
{
    for (int answer : {0, 1}) {
        game->ClearField();
        Asker asker{game, answer};
        asker.closeButton = true;
        RestHookGuard hook(std::ref(asker));
        game->loaded = game->LoadNext(MakeBall(1));
        game->angle = 0;
        game->Fly();
        EXPECT_GT(asker.menuPolls, 10) << answer;
        EXPECT_EQ(gv.escaping, answer == 0) << answer;
        EXPECT_EQ(game->lastPlace == &places[3], answer == 1) << answer;
    }
}

TEST_F(FlightTest, CloseButtonDuringAimingIsForgotten)
{
    Track track{game, {}, {}};
    RestHookGuard hook(std::ref(track));
    gv.escaping = true;  // clicked before the flight
    game->loaded = game->LoadNext(MakeBall(1));
    game->angle = 0;
    game->Fly();
    EXPECT_FALSE(gv.escaping);
    EXPECT_EQ(game->lastPlace, &places[3]);
}

// The last turn misfired at tick 11, and its flight and removal were over
// within 20 ticks; the player's press landed meanwhile and is held into this
// turn up to tick 15. Sober now, Gurk must wait for the player's next press.
TEST_F(FlightTest, ALeftoverMisfireDoesNotFireTheNextItem)
{
    Lay({{0, 1}});
    game->misfired = true;
    game->misfireTick = 11;
    game->next = game->ShowNext();
    game->loaded = game->LoadNext(game->next);
    game->next = nullptr;
    timer_cnt = 0;
    key[KEY_SPACE] = 1;
    int framesAimed = 0;
    RestHookGuard hook([&](unsigned int) {
        my_timer();
        if (key[KEY_SPACE] && timer_cnt == 15)
            key[KEY_SPACE] = 0;
        else if (!key[KEY_SPACE] && timer_cnt > 15 && ++framesAimed == 10)
            key[KEY_SPACE] = 1;
    });
    SoundLog sound;
    game->Aim();
    EXPECT_EQ(framesAimed, 10);
    EXPECT_EQ(sound.calls, std::vector<std::string>{"play_sample 29 255 128 1000 0"});
}

// Aiming with two switches, one frame per character of a script: '.' no key,
// 's' space down, 'r' Return down, 'b' both. The sober swing runs on the
// player's own time: it stands still, a press of space moves it one step,
// space held on past the sweep delay sweeps it at the swing's speed (times
// the pace), and Return fires.
struct AimRun {
    std::vector<double> angles;  // the arrow as drawn, frame by frame
    int frames = 0;              // aimed until the shot
};

AimRun AimWithTwoSwitches(Game* game, Place* places, const std::string& script)
{
    places[0].NewBall(1);
    delete game->loaded;  // the last run's, never fired
    game->next = game->ShowNext();
    game->loaded = game->LoadNext(game->next);
    game->next = nullptr;
    AimRun run;
    RestHookGuard hook([&](unsigned int) {
        my_timer();
        run.angles.push_back(game->angle);
        char c = run.frames < int(script.size()) ? script[run.frames] : '.';
        run.frames++;
        key[KEY_SPACE] = c == 's' || c == 'b';
        key[KEY_ENTER] = c == 'r' || c == 'b';
    });
    SoundLog sound;
    game->Aim();
    return run;
}

TEST_F(FlightTest, TwoSwitchAimingMovesTheSoberSwingByStepsAndSweeps)
{
    const std::string held26(26, 's'), held36(36, 's'), held61(61, 's');
    struct {
        const char* what;
        int pace;
        std::string script;
        double time;  // the player's swing time at the shot
    } cases[] = {
        {"no press: the arrow stands still", 100, std::string(100, '.') + "r", 0},
        {"five presses, five steps", 100, ".s.s.s.s.s.....r", 5 * aimStep},
        {"held up to the sweep delay: one step", 100, held26 + ".r", aimStep},
        {"held ten frames on: sweeps ten frames of the swing", 100, held36 + ".r",
         aimStep + 10 * 0.03},
        {"at half pace the delay and the sweep stretch", 50, held61 + ".r",
         aimStep + 10 * 0.015},
        {"Return fires while space is held", 100, "sssssb", aimStep},
        {"a tap of Return between two presses", 100, "s.s.r", 2 * aimStep},
    };
    OptionsGuard restore;
    options.switches = 2;
    for (auto& c : cases) {
        game->ClearField();
        ResetScreen();
        options.pace = c.pace;
        game->aim.time = 0;
        game->swing1.set(1, 1, 0.3);
        game->clock = 5.0;  // the real clock runs on: only the drunk wobble reads it
        AimRun run = AimWithTwoSwitches(game, places, c.script);
        EXPECT_EQ(run.frames, int(c.script.size())) << c.what << ": fired at the Return";
        EXPECT_NEAR(game->aim.time, c.time, 1e-9) << c.what;
        EXPECT_NEAR(game->angle, 1.2 * std::sin(c.time + 0.3), 1e-9) << c.what;
        EXPECT_GT(game->clock, 5.0) << c.what;
        // A late shot counts from the last move.
        EXPECT_EQ(game->lastMoveTick == 0, c.time == 0) << c.what;
        EXPECT_LE(game->lastMoveTick, timer_cnt) << c.what;
    }
}

// From one end of the swing, 21 presses take the arrow to the other end, and
// the next turn it back, as the swing does.
TEST_F(FlightTest, TwoSwitchAimingReversesAtTheEnds)
{
    OptionsGuard restore;
    options.switches = 2;
    game->swing1.set(1, 1, -M_PI / 2);
    std::string script;
    for (int i = 0; i < 23; i++)
        script += "s.";
    AimRun run = AimWithTwoSwitches(game, places, script + "r");
    std::vector<double> steps;  // the arrow's angle after each press
    for (size_t f = 2; f < run.angles.size(); f += 2)
        steps.push_back(run.angles[f]);
    ASSERT_EQ(steps.size(), 23u);
    EXPECT_NEAR(run.angles[0], -1.2, 1e-9);
    for (int k = 0; k < 21; k++)
        EXPECT_GT(steps[k], k == 0 ? -1.2 : steps[k - 1]) << "press " << k + 1;
    EXPECT_NEAR(steps[20], 1.2, 1e-3) << "the other end";
    EXPECT_LT(steps[21], steps[20]);
    EXPECT_LT(steps[22], steps[21]);
}

// A drunk arrow wobbles on the real clock around the player's direction, and
// a drunk Gurk still fires by himself.
TEST_F(FlightTest, TwoSwitchAimingDrunk)
{
    OptionsGuard restore;
    options.switches = 2;
    game->explosions = 15;  // fires by himself 15 ticks after loading at the latest
    game->swing1.set(0.3, 1, 0);
    game->swing2.set(0.35, 2, 0);
    game->swing3.set(0.35, 3, 0);
    game->clock = 0;
    AimRun run = AimWithTwoSwitches(game, places, std::string(200, '.'));
    EXPECT_TRUE(game->misfired);
    EXPECT_LT(run.frames, 40);
    EXPECT_EQ(game->aim.time, 0);
    EXPECT_NE(run.angles[5], run.angles[15]) << "the wobble moves on its own";
}

// Aiming with one switch held to scan: the arrow stands still until the
// switch goes down, swings on the player's own time at the swing's speed
// (times the pace) while it is held, and letting go fires; a late shot counts
// from the last tick it was held. With step
// scanning each press is a step of switch 1 and the shot fires autopick ms
// after the last move, or after loading; with the highlight a bar by the
// launcher shows the ticks left.
TEST_F(FlightTest, OneSwitchHoldAndStepAiming)
{
    struct {
        const char* what;
        int scanning, pace;
        std::string script;
        int frames;          // aimed until the shot
        double time;         // the player's swing time at the shot
        unsigned lastMove;   // the tick a late shot counts from
        int hold = 0;        // the acceptance time, ms
    } cases[] = {
        {"hold: still until pressed, swings while held, fires on the release", SCAN_HOLD, 100,
         "....ssss..", 9, 4 * 0.03, 8},
        {"hold at half pace: half the swing", SCAN_HOLD, 50, "ssssssss.", 9, 8 * 0.015, 8},
        {"step, no press: fires autopick after loading", SCAN_STEP, 100, "", 50, 0, 0},
        {"step, three presses: fires autopick after the last", SCAN_STEP, 100, ".s.s.s", 56,
         3 * aimStep, 6},
        {"step, held: sweeps, and fires autopick after it", SCAN_STEP, 100,
         std::string(40, 's'), 90, aimStep + 14 * 0.03, 40},
        // A press still short of the acceptance time holds the wait, so the
        // shot does not go off under the player's finger; let go too soon,
        // it counts for nothing and the wait starts again.
        {"step, a press held short of the acceptance time: waited for", SCAN_STEP, 100,
         std::string(45, '.') + std::string(20, 's'), 115, 0, 65, 5000},
    };
    OptionsGuard restore;
    options.autopick = 1000;  // 50 ticks
    options.highlight = 1;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->ClearField();
        ResetScreen();
        options.scanning = c.scanning;
        options.pace = c.pace;
        options.hold = c.hold;
        game->aim.time = 0;
        game->swing1.set(1, 1, 0.3);
        std::vector<int> countdown;  // the bar's ticks left, frame by frame
        AimRun run;
        {
            places[0].NewBall(1);
            delete game->loaded;
            game->next = game->ShowNext();
            game->loaded = game->LoadNext(game->next);
            game->next = nullptr;
            RestHookGuard hook([&](unsigned int) {
                my_timer();
                run.angles.push_back(game->angle);
                countdown.push_back(game->shotCountdown);
                char k = run.frames < int(c.script.size()) ? c.script[run.frames] : '.';
                run.frames++;
                key[KEY_SPACE] = k == 's';
            });
            game->Aim();
        }
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_NEAR(game->aim.time, c.time, 1e-9);
        EXPECT_NEAR(game->angle, 1.2 * std::sin(c.time + 0.3), 1e-9);
        EXPECT_EQ(game->lastMoveTick, c.lastMove);
        EXPECT_EQ(game->shotCountdown, -1) << "no bar after aiming";
        if (c.scanning == SCAN_HOLD) {
            if (c.script[0] == '.')
                EXPECT_EQ(run.angles[0], run.angles[3]) << "still before the press";
            for (int left : countdown)
                EXPECT_EQ(left, -1) << "nothing timed, no bar";
        } else {
            EXPECT_EQ(countdown.front(), 50);
            EXPECT_EQ(countdown.back(), 1);
        }
    }
}

// The bar by the launcher: full when the item is loaded, black where the
// time has gone, framed in black.
TEST_F(FlightTest, StepAimingTimeBar)
{
    OptionsGuard restore;
    options.scanning = SCAN_STEP;
    options.autopick = 1000;
    options.highlight = 1;
    places[0].NewBall(1);
    game->next = game->ShowNext();
    game->loaded = game->LoadNext(game->next);
    game->next = nullptr;
    const Rgb yellow{255, 230, 0}, black{0, 0, 0};
    int frames = 0;
    RestHookGuard hook([&](unsigned int) {
        my_timer();
        frames++;
        if (frames == 1) {
            EXPECT_EQ(PixelAt(game->buffer, 92, 394), yellow);
            EXPECT_EQ(PixelAt(game->buffer, 160, 394), yellow);
            EXPECT_EQ(PixelAt(game->buffer, 91, 394), black);
            EXPECT_EQ(PixelAt(game->buffer, 120, 391), black);
        }
        if (frames == 25) {
            EXPECT_EQ(PixelAt(game->buffer, 92, 394), yellow);
            EXPECT_EQ(PixelAt(game->buffer, 160, 394), black) << "half the time gone";
            EXPECT_EQ(PixelAt(screen, 200 + 92, 40 + 394), yellow) << "copied to the screen";
        }
    });
    game->Aim();
    EXPECT_EQ(frames, 50);
}

}  // namespace
