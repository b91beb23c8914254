// The one routine every menu of the game runs through: each kind of menu the
// game has (the main menu over its background, a settings menu, the
// "Escape?" question with its title) walked with one switch and stepped with
// two, with the cues and the speech on: the entry picked, the cues in order,
// and each entry said as it is lit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/globals.h"
#include "base/options.h"
#include "base/switch.h"
#include "spies.h"
#include "testing.h"
#include "ui/menu.h"
#include "ui/speech.h"
#include "ui/whoisplaying.h"

namespace {

const Rgb litFill{180, 0, 0};

struct MenuRoutineTest : ::testing::Test {
    OptionsGuard restore;
    FONT* menuFont = oldfont;          // put back at the end
    int soundVolume = gv.soundVolume;  // put back at the end
    DATAFILE* voice = nullptr;         // the voice in use, owned by it

    void SetUp() override
    {
        LoadTestData();
        oldfont = font;  // the menus are built with the library's own font
        options.cues = 1;
        options.speech = 1;
        gv.soundVolume = 128;
        std::string why;
        voice = LoadCheckedVoice(GAME_DIR "/voice.dat", why);
        ASSERT_TRUE(voice) << why;
        UseVoice(voice);
        SpyOnVoice(voice);
    }
    void TearDown() override
    {
        SpyOnVoice(nullptr);
        UseVoice(nullptr);
        oldfont = menuFont;
        gv.soundVolume = soundVolume;
    }
};

// The log line of the phrase's sample, as the spy writes it.
std::string Said(const std::string& shown)
{
    std::vector<int> pieces = SpokenPieces(shown.c_str());
    return "play_sample voice " + std::to_string(pieces.at(0)) + " 255 128 1000 0";
}

const std::string step = "play_sample 47 255 128 1000 0", pick = "play_sample 48 255 128 1000 0",
                  joined = "play_sample -1 255 128 1000 0";

TEST_F(MenuRoutineTest, EveryKindOfMenuWalksStepsPicksCuesAndSpeaks)
{
    Menu main = MenuOf({SAY_PLAY, SAY_HELP, SAY_ABOUT, SAY_SONGS, SAY_GFX_SETTINGS,
                        SAY_SOUND_SETTINGS, SAY_BEST_SCORES, SAY_QUIT});
    main.x = 255;
    main.y = 150;
    main.background = true;
    main.release = false;
    Menu settings = MenuOf({SAY_MUSIC_FULL, SAY_MUSIC_MEDIUM, SAY_MUSIC_OFF, SAY_FX_FULL,
                            SAY_FX_MEDIUM, SAY_FX_OFF, SAY_RETURN});
    settings.palette = true;
    Menu question = MenuOf({SAY_YES, SAY_NO});
    question.x = 254;
    question.title = Shown(SAY_ESCAPE);
    question.fitWidth = false;

    struct {
        const char* what;
        const Menu& menu;
        int switches;
        int target;
    } cases[] = {
        {"main menu, one switch", main, 1, 2},
        {"main menu, two switches", main, 2, 3},
        {"settings menu, one switch", settings, 1, 6},
        {"settings menu, two switches", settings, 2, 1},
        {"question, one switch", question, 1, 1},
        {"question, two switches", question, 2, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options.switches = c.switches;
        SwitchDown();  // the last case's keys are forgotten
        int firstRow = c.menu.title ? 2 : 0;
        auto lit = [&](int entry) {
            return PixelAt(screen, c.menu.x + 17, c.menu.y + 12 + (firstRow + entry) * 23) ==
                   litFill;
        };
        // One switch: space goes down once the target is lit. Two: space
        // goes down and up once per entry to move on, then Return picks.
        int sleeps = 0, moves = 0;
        bool picked = false;
        RestHookGuard hook([&](unsigned int) {
            sleeps++;
            if (picked) {
                key[KEY_SPACE] = key[KEY_ENTER] = 0;  // the question waits for the release
            } else if (c.switches == 1) {
                picked = key[KEY_SPACE] = lit(c.target);
            } else if (key[KEY_SPACE]) {
                key[KEY_SPACE] = 0;
            } else if (moves < c.target) {
                key[KEY_SPACE] = 1;
                moves++;
            } else {
                picked = key[KEY_ENTER] = 1;
            }
        });
        SoundLog sound;
        EXPECT_EQ(RunMenu(c.menu), c.target);
        EXPECT_TRUE(lit(c.target));
        for (int e = 0; e < int(c.menu.entries.size()); e++)
            EXPECT_EQ(lit(e), e == c.target) << e;

        // Each entry said as it is lit, the title with the first; a cue at
        // each move of the highlight, and one for the pick.
        std::vector<std::string> expected;
        for (int e = 0; e <= c.target; e++) {
            if (c.switches == 1 || e > 0)
                expected.push_back(step);
            expected.push_back(e == 0 && c.menu.title ? joined : Said(c.menu.entries[e]));
        }
        expected.push_back(pick);
        EXPECT_EQ(sound.calls, expected);
    }
    key[KEY_SPACE] = key[KEY_ENTER] = 0;
}

// What sets a screen's menu apart: the main menu is drawn over its
// background, and a held switch picks its first entry at once; the
// settings and the question wait until the switch is up before anything is
// drawn, the question's boxes keeping their width.
TEST_F(MenuRoutineTest, BackgroundAndWaitsForTheSwitch)
{
    options.speech = 0;
    options.cues = 0;
    Menu main = MenuOf({SAY_PLAY, SAY_QUIT});
    main.background = true;
    main.release = false;
    Menu settings = MenuOf({SAY_PLAY, SAY_QUIT});
    Menu question = settings;
    question.title = Shown(SAY_ESCAPE);
    question.fitWidth = false;

    BITMAP* background = DATA_BITMAP(DAT_BACKGROUND);
    struct {
        const Menu& menu;
        bool drawnWhileHeld;
        int boxRight;  // the first entry box's right edge
    } cases[] = {{main, true, 200 + 15 + 52}, {settings, false, 200 + 15 + 52},
                 {question, false, 200 + 15 + 100}};
    for (auto& c : cases) {
        ResetScreen();
        SwitchDown();
        key[KEY_SPACE] = 1;
        int sleeps = 0;
        bool drawn = false;
        RestHookGuard hook([&](unsigned int) {
            if (++sleeps == 20) {
                drawn = PixelAt(screen, c.menu.x + 1, c.menu.y + 1) != Rgb{0, 0, 0};
                key[KEY_SPACE] = 0;
            }
            if (sleeps == 60)
                key[KEY_SPACE] = 1;  // picks the first entry
            if (sleeps == 70)
                key[KEY_SPACE] = 0;
        });
        EXPECT_EQ(RunMenu(c.menu), 0);
        if (c.menu.release)
            EXPECT_EQ(drawn, c.drawnWhileHeld);
        else
            EXPECT_EQ(sleeps, 0) << "picked at the first poll";
        EXPECT_EQ(PixelAt(screen, 5, 5) == PixelAt(background, 5, 5), c.menu.background);
        int boxTop = c.menu.y + 10 + (c.menu.title ? 2 : 0) * 23;
        EXPECT_EQ(PixelAt(screen, c.boxRight + 1, boxTop + 5), (Rgb{140, 140, 140}));
    }
    key[KEY_SPACE] = 0;
}

// The player above the main menu stands in a box as wide as the menu's
// frame, whether the carer's lock has taken "Switch Settings", the widest
// entry, away or not.
TEST_F(MenuRoutineTest, ThePlayerAboveTheMainMenuIsAsWideAsItsFrame)
{
    options.speech = 0;
    options.cues = 0;
    const Rgb grey{140, 140, 140}, dark{70, 70, 70};
    // The first pixel right of x on row y that is not the frame's grey.
    auto greyEnd = [](int x, int y) {
        while (PixelAt(screen, x, y) == Rgb{140, 140, 140})
            x++;
        return x;
    };
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "not locked");
        Menu main = MenuOf({SAY_PLAY, SAY_HELP, SAY_ABOUT, SAY_SONGS, SAY_GFX_SETTINGS,
                            SAY_SOUND_SETTINGS, SAY_SWITCH_SETTINGS, SAY_BEST_SCORES,
                            SAY_CHANGE_PLAYER, SAY_QUIT});
        if (locked)
            main.entries.erase(main.entries.begin() + 6);
        main.x = 255;
        main.y = 150;
        main.background = true;
        main.release = false;
        main.scenery = [](const Menu& menu) { ShowPlayer(0, menu); };
        ResetScreen();
        SwitchDown();
        key[KEY_SPACE] = 1;  // picks the first entry once it is drawn
        EXPECT_EQ(RunMenu(main), 0);
        key[KEY_SPACE] = 0;

        // The frame's top row inside, then the box's, above its picture.
        int frameRight = greyEnd(256, 155), boxRight = greyEnd(256, 99);
        EXPECT_EQ(PixelAt(screen, frameRight, 155), dark);
        EXPECT_EQ(PixelAt(screen, boxRight, 99), dark);
        EXPECT_EQ(boxRight, frameRight);
        EXPECT_EQ(frameRight, FrameOf(main).right);
        EXPECT_EQ(PixelAt(screen, 256, 99), grey);
        EXPECT_EQ(PixelAt(screen, 256, 144), dark) << "the box's bottom, 6 pixels above";
        EXPECT_NE(PixelAt(screen, 256, 145), grey);
    }
}

// A menu with a time limit and no press ends by itself after it, with -1,
// walked or stepped; a press before it picks as ever.
TEST_F(MenuRoutineTest, ATimeLimitEndsARunWithoutAPick)
{
    options.speech = 0;
    Menu menu = MenuOf({SAY_YES, SAY_NO});
    menu.timeLimit = 1500;
    for (int switches : {1, 2}) {
        for (int pressAt : {0, 140}) {
            ResetScreen();
            options.switches = switches;
            SwitchDown();
            int sleeps = 0;
            RestHookGuard hook([&](unsigned int ms) {
                if (ms == 10 && ++sleeps == pressAt)
                    key[KEY_ENTER] = 1;
            });
            int picked = RunMenu(menu);
            if (pressAt) {
                EXPECT_EQ(picked, 0) << switches;  // one switch: "Yes" lit a second time
                EXPECT_EQ(sleeps, pressAt) << switches;
            } else {
                EXPECT_EQ(picked, -1) << switches;
                EXPECT_EQ(sleeps, 150) << switches << ": 1.5 s of 10 ms polls";
            }
            key[KEY_ENTER] = 0;
        }
    }
}

// "Escape?" with step scanning opens on "No", which a wait picks: a press
// made by mistake during a shot cannot end the level by itself. A press
// moves on to "Yes", which the wait then picks; two switches keep "Yes"
// first.
TEST_F(MenuRoutineTest, WithStepScanningTheQuestionWaitsOnNo)
{
    options.speech = 0;
    options.cues = 0;
    options.autopick = 1000;
    Menu question = MenuOf({SAY_YES, SAY_NO});
    question.x = 254;
    question.title = Shown(SAY_ESCAPE);
    question.fitWidth = false;
    question.waitPick = 1;
    struct {
        int scanning, switches, pressAt;
        int picked;
    } cases[] = {{SCAN_STEP, 1, 0, 1}, {SCAN_STEP, 1, 30, 0}, {SCAN_AUTO, 2, 0, -1}};
    for (auto& c : cases) {
        ResetScreen();
        options.scanning = c.scanning;
        options.switches = c.switches;
        question.timeLimit = c.switches == 2 ? 1500 : 0;  // nothing picks by itself there
        SwitchDown();
        int sleeps = 0;
        RestHookGuard hook([&](unsigned int ms) {
            if (ms != 10)
                return;
            ++sleeps;
            key[KEY_SPACE] = c.pressAt && sleeps >= c.pressAt && sleeps < c.pressAt + 3;
        });
        EXPECT_EQ(RunMenu(question), c.picked) << c.scanning << " " << c.pressAt;
        if (c.switches == 2)
            EXPECT_EQ(PixelAt(screen, 254 + 17, 100 + 12 + 2 * 23), litFill) << "Yes lit";
    }
    key[KEY_SPACE] = 0;
}

}  // namespace
