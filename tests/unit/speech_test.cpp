// The voice: the table of spoken texts against the built voice.dat and the
// texts the screens show, the pieces a bonus message is spoken from, and the
// one-switch walk that stays on an entry until its speech is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/options.h"
#include "ui/phrases.h"
#include "ui/speech.h"
#include "testing.h"
#include "ui/onekeymenu.h"

namespace {

// The built voice, loaded from the game's folder as the game loads it, with
// speech on and the effects at medium volume; all undone after each test.
struct SpeechTest : ::testing::Test {
    DATAFILE* voice = nullptr;
    int soundVolume = gv.soundVolume;  // put back at the end
    void SetUp() override
    {
        char here[4096];
        ASSERT_TRUE(getcwd(here, sizeof here));
        ASSERT_EQ(chdir(GAME_DIR), 0) << GAME_DIR;
        options.speech = 1;
        gv.soundVolume = 128;
        LoadVoice();
        std::string why;
        voice = LoadCheckedVoice("voice.dat", why);
        ASSERT_EQ(chdir(here), 0);
        ASSERT_TRUE(voice) << why;
    }
    void TearDown() override
    {
        UnloadVoice();
        options.speech = 0;
        gv.soundVolume = soundVolume;
        if (voice)
            unload_datafile(voice);
    }
    // How long phrase p is spoken, in milliseconds.
    int Length(int p)
    {
        const SAMPLE* s = static_cast<const SAMPLE*>(voice[p].dat);
        return int(s->len * 1000ULL / s->freq);
    }
};

TEST_F(SpeechTest, EveryShownTextHasItsOwnSampleAndNoSampleIsLeftOver)
{
    // voice.dat holds one sample for each phrase and nothing more
    // (LoadCheckedVoice refuses anything else), and none is silent.
    std::set<std::string> shown;
    for (int p = 0; p < PHRASE_COUNT; p++) {
        EXPECT_GT(Length(p), 100) << SpokenText(p);
        EXPECT_STRNE(SpokenText(p), "") << p;
        // Only the number words are spoken without being shown.
        bool numberWord = p >= SAY_ZERO;
        EXPECT_EQ(phrases[p].shown == nullptr, numberWord) << p;
        if (!numberWord) {
            EXPECT_TRUE(shown.insert(phrases[p].shown).second) << "shown twice: " << Shown(Phrase(p));
            EXPECT_EQ(SpokenPieces(Shown(Phrase(p))), std::vector<int>{p}) << Shown(Phrase(p));
        }
    }
    // A long page is read whole, a menu entry is a word or a few.
    EXPECT_GT(Length(SAY_HELP_PAGE_1), 30000);
    EXPECT_LT(Length(SAY_PLAY), 1000);
}

// A voice file that is not the game's is refused with the player's line,
// through the same walk and catalogue check as the other data files.
TEST_F(SpeechTest, AVoiceFileThatIsNotTheGamesIsRefused)
{
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {GAME_DIR "/no-such-voice.dat", "cannot find"},
        {GAME_DIR "/data.dat", "object 0 is a bitmap, expected a sample"},
        {GAME_DIR "/lyrics.txt", "damaged or unreadable"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(LoadCheckedVoice(c.file, why), nullptr) << c.file;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// What only a voice must be: one sample a phrase, no more, of one format.
TEST_F(SpeechTest, AVoiceOfOtherSamplesIsRefused)
{
    std::vector<DATAFILE> objects(voice, voice + PHRASE_COUNT + 1);
    EXPECT_EQ(CheckVoice(objects.data()), "");
    objects.insert(objects.end() - 1, objects[0]);
    EXPECT_EQ(CheckVoice(objects.data()), "it holds more samples than the game speaks");
    objects.erase(objects.end() - 3, objects.end() - 1);
    EXPECT_EQ(CheckVoice(objects.data()),
              "object " + std::to_string(PHRASE_COUNT - 1) + " is missing, expected a sample");
    objects = std::vector<DATAFILE>(voice, voice + PHRASE_COUNT + 1);
    SAMPLE faster = *static_cast<SAMPLE*>(objects[5].dat);
    faster.freq *= 2;
    objects[5].dat = &faster;
    EXPECT_EQ(CheckVoice(objects.data()), "sample 5 is not of the format of sample 0");
}

TEST_F(SpeechTest, MessagesWithANumberAreSpokenFromPieces)
{
    auto n = [](int digit) { return SAY_ZERO + digit; };
    struct Case {
        const char* text;
        std::vector<int> pieces;
    } cases[] = {
        {"Level completion 500 pts", {SAY_LEVEL_COMPLETION, n(5), SAY_HUNDRED, SAY_PTS}},
        {"Level completion 2000 pts", {SAY_LEVEL_COMPLETION, n(2), SAY_THOUSAND, SAY_PTS}},
        {"Time bonus 0 pts", {SAY_TIME_BONUS, n(0), SAY_PTS}},
        {"Time bonus 1234 pts",
         {SAY_TIME_BONUS, n(1), SAY_THOUSAND, n(2), SAY_HUNDRED, SAY_TWENTY + 1, n(4), SAY_PTS}},
        {"Time bonus 3017 pts", {SAY_TIME_BONUS, n(3), SAY_THOUSAND, n(17), SAY_PTS}},
        {"Time bonus 90 pts", {SAY_TIME_BONUS, SAY_TWENTY + 7, SAY_PTS}},
        // A text with a number of its own is a phrase of its own.
        {"Prepare for level 2", {SAY_LEVEL_2}},
        {"Depth 24!", {SAY_DEPTH_24}},
        // Nothing is said of a text the table does not know.
        {"Level completion 500 points", {}},
        {"Bonus 500 pts", {}},
        {"Level completion pts", {}},
        {"500 pts", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenPieces(c.text), c.pieces) << c.text;
}

// The texts of starting at a level reached: "Start at level?"'s entries and
// the end of a practice game.
TEST_F(SpeechTest, TheLevelsAndPracticeAreSpokenFromPieces)
{
    auto n = [](int digit) { return SAY_ZERO + digit; };
    EXPECT_EQ(SpokenPieces("Level 3"), (std::vector<int>{SAY_LEVEL, n(3)}));
    EXPECT_EQ(SpokenPieces("Practice: 1234 pts"),
              (std::vector<int>{SAY_PRACTICE, n(1), SAY_THOUSAND, n(2), SAY_HUNDRED,
                                SAY_TWENTY + 1, n(4), SAY_PTS}));
}

TEST_F(SpeechTest, SpeechLastsAsLongAsItsPiecesAndNothingUnheard)
{
    EXPECT_EQ(Speak(Shown(SAY_PLAY)), Length(SAY_PLAY));
    int joined = Speak(Shown(SAY_ESCAPE), Shown(SAY_YES));
    EXPECT_NEAR(joined, Length(SAY_ESCAPE) + pieceGap + Length(SAY_YES), 2);
    int pieces = 0;
    std::vector<int> bonus = SpokenPieces("Time bonus 1234 pts");
    for (int p : bonus)
        pieces += Length(p);
    EXPECT_NEAR(Speak("Time bonus 1234 pts"), pieces + pieceGap * int(bonus.size() - 1),
                int(bonus.size()));
    EXPECT_EQ(Speak("not a text of the game"), 0);
    gv.soundVolume = 0;  // the effects off: not heard, not waited for
    EXPECT_EQ(Speak(Shown(SAY_PLAY)), 0);
    gv.soundVolume = 128;
    options.speech = 0;
    EXPECT_EQ(Speak(Shown(SAY_PLAY)), 0);
}

// The main menu's walk with speech: each entry stays lit for its speech and
// the pause after it, or the scan time when that is longer; a press at the
// last poll of a step picks that step's entry, one poll later the next.
TEST_F(SpeechTest, AStepLastsAsLongAsItsSpeech)
{
    const Phrase entries[] = {SAY_PLAY, SAY_HELP, SAY_ABOUT, SAY_SONGS, SAY_GFX_SETTINGS,
                              SAY_SOUND_SETTINGS, SAY_BEST_SCORES, SAY_QUIT};
    const int count = int(sizeof entries / sizeof entries[0]);
    Onekeymenu menu = Onekeymenu::Standard(font);
    for (Phrase e : entries)
        menu.add(Shown(e));
    menu.fix_widths(10);
    for (int scan : {500, 1000}) {
        int end = 0;  // the sleep that ends the step
        for (int step = 0; step < count; step++) {
            int lasts = std::max(scan, Length(entries[step]) + speechPause);
            end += lasts / 10;
            for (int pressAt : {end - 1, end}) {
                ResetScreen();
                int sleeps = 0;
                RestHookGuard hook([&](unsigned int) {
                    if (++sleeps == pressAt)
                        key[KEY_SPACE] = 1;
                });
                int picked = menu.do_menu(255, 150, scan, KEY_SPACE);
                EXPECT_EQ(picked, (pressAt == end ? step + 1 : step) % count)
                    << "scan " << scan << ", press at sleep " << pressAt;
                key[KEY_SPACE] = 0;
            }
        }
    }
}

}  // namespace
