// The Switch Settings screen: the list of values of each setting with a
// range, the next value of each toggle, the entries with their values and
// their voice, and a change of how the switch works tried with "Keep this
// setting?": undone after 15 s without a pick, or by "Undo", kept and saved
// by "Keep", the question worked with the new setting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/switch.h"
#include "testing.h"
#include "ui/speech.h"
#include "ui/switchsettings.h"

namespace {

TEST(SwitchSettingsTest, EachRangeListsItsValuesSmallestFirstThenReturn)
{
    struct {
        int Options::*field;
        std::vector<std::string> entries;
    } cases[] = {
        {&Options::scan, {"0.25 s", "0.5 s", "0.75 s", "1 s", "1.5 s", "2 s", "3 s", "5 s"}},
        {&Options::pace, {"25 %", "40 %", "50 %", "60 %", "70 %", "80 %", "90 %", "100 %"}},
        {&Options::hold, {"0 s", "0.1 s", "0.2 s", "0.3 s", "0.5 s", "0.75 s", "1 s", "2 s"}},
        {&Options::debounce, {"0 s", "0.1 s", "0.2 s", "0.3 s", "0.5 s", "0.75 s", "1 s", "2 s"}},
        {&Options::firstpause, {"0 s", "0.25 s", "0.5 s", "0.75 s", "1 s", "1.5 s", "2 s", "3 s"}},
        {&Options::loops, {"1", "2", "3", "4", "5", "7", "10", "For ever"}},
        {&Options::autopick, {"1 s", "1.5 s", "2 s", "3 s", "4 s", "6 s", "10 s", "20 s"}},
    };
    Options d = DefaultOptions();
    for (auto& c : cases) {
        const SwitchSetting& setting = SettingOf(c.field);
        SCOPED_TRACE(OptionKey(c.field));
        c.entries.push_back("Return");
        EXPECT_EQ(ValueEntries(setting), c.entries);
        EXPECT_TRUE(setting.words.empty());
        // Every value is one the settings file takes, and the default is
        // among them.
        for (int value : setting.values) {
            options.*c.field = value;
            std::string arg = "--" + std::string(OptionKey(c.field)) + "=" + OptionText(c.field);
            char* argv[] = {const_cast<char*>("orbitpub"), &arg[0]};
            EXPECT_EQ(ParseCommandLine(2, argv).action, RUN_GAME) << arg;
        }
        EXPECT_NE(std::find(setting.values.begin(), setting.values.end(), d.*c.field),
                  setting.values.end());
        options = d;
    }
}

TEST(SwitchSettingsTest, EachToggleMovesToItsNextValueAndBackToTheFirst)
{
    struct {
        int Options::*field;
        std::vector<int> turn;  // the values from the default, one pick after another
        std::vector<std::string> entries;
    } cases[] = {
        {&Options::switches, {1, 2, 1}, {"Switches: one", "Switches: two", "Switches: one"}},
        {&Options::scanning,
         {SCAN_AUTO, SCAN_HOLD, SCAN_STEP, SCAN_AUTO},
         {"Scanning: auto", "Scanning: hold", "Scanning: step", "Scanning: auto"}},
        {&Options::speech, {0, 1, 0}, {"Speech: off", "Speech: on", "Speech: off"}},
        {&Options::cues, {0, 1, 0}, {"Cues: off", "Cues: on", "Cues: off"}},
        {&Options::highlight, {0, 1, 0},
         {"Highlight: normal", "Highlight: strong", "Highlight: normal"}},
    };
    OptionsGuard restore;
    for (auto& c : cases) {
        const SwitchSetting& setting = SettingOf(c.field);
        SCOPED_TRACE(OptionKey(c.field));
        EXPECT_EQ(options.*c.field, c.turn[0]);
        for (size_t i = 0; i < c.turn.size(); i++) {
            options.*c.field = c.turn[i];
            EXPECT_EQ(SettingEntry(setting), c.entries[i]);
            if (i + 1 < c.turn.size())
                EXPECT_EQ(NextValue(setting, c.turn[i]), c.turn[i + 1]);
        }
    }
}

// An entry shows the value in force, one the lists do not offer (from the
// file or the command line) too, and every text of the screen has its voice.
TEST(SwitchSettingsTest, EntriesShowTheValueInForceAndAreSpoken)
{
    OptionsGuard restore;
    struct {
        int Options::*field;
        int value;
        const char* entry;
        std::vector<int> said;
    } cases[] = {
        {&Options::scan, 500, "Scan time 0.5 s",
         {SAY_SCAN_TIME, SAY_ZERO, SAY_POINT, SAY_ZERO + 5, SAY_SECONDS}},
        {&Options::scan, 1500, "Scan time 1.5 s",
         {SAY_SCAN_TIME, SAY_ZERO + 1, SAY_POINT, SAY_ZERO + 5, SAY_SECONDS}},
        {&Options::scan, 1000, "Scan time 1 s", {SAY_SCAN_TIME, SAY_ZERO + 1, SAY_SECOND}},
        {&Options::scan, 1234, "Scan time 1.234 s",
         {SAY_SCAN_TIME, SAY_ZERO + 1, SAY_POINT, SAY_ZERO + 2, SAY_ZERO + 3, SAY_ZERO + 4,
          SAY_SECONDS}},
        {&Options::pace, 33, "Pace 33 %", {SAY_PACE, SAY_TWENTY + 1, SAY_ZERO + 3, SAY_PERCENT}},
        {&Options::hold, 0, "Hold 0 s", {SAY_HOLD, SAY_ZERO, SAY_SECONDS}},
        {&Options::debounce, 50, "Debounce 0.05 s",
         {SAY_DEBOUNCE, SAY_ZERO, SAY_POINT, SAY_ZERO, SAY_ZERO + 5, SAY_SECONDS}},
        {&Options::firstpause, 750, "First pause 0.75 s",
         {SAY_FIRST_PAUSE, SAY_ZERO, SAY_POINT, SAY_ZERO + 7, SAY_ZERO + 5, SAY_SECONDS}},
        {&Options::loops, 3, "Loops 3", {SAY_LOOPS, SAY_ZERO + 3}},
        {&Options::loops, 0, "Loops: for ever", {SAY_LOOPS_FOR_EVER}},
        {&Options::autopick, 20000, "Autopick 20 s", {SAY_AUTOPICK, SAY_TWENTY, SAY_SECONDS}},
        {&Options::switches, 2, "Switches: two", {SAY_SWITCHES_TWO}},
    };
    for (auto& c : cases) {
        options.*c.field = c.value;
        EXPECT_EQ(SettingEntry(SettingOf(c.field)), c.entry);
        EXPECT_EQ(SpokenPieces(c.entry), c.said) << c.entry;
    }
    // The values alone, as the lists show them.
    EXPECT_EQ(SpokenPieces("0.25 s"), (std::vector<int>{SAY_ZERO, SAY_POINT, SAY_ZERO + 2,
                                                        SAY_ZERO + 5, SAY_SECONDS}));
    EXPECT_EQ(SpokenPieces("1 s"), (std::vector<int>{SAY_ZERO + 1, SAY_SECOND}));
    EXPECT_EQ(SpokenPieces("100 %"), (std::vector<int>{SAY_ZERO + 1, SAY_HUNDRED, SAY_PERCENT}));
    EXPECT_EQ(SpokenPieces("10"), (std::vector<int>{SAY_ZERO + 10}));
    for (const char* unheard : {"0.25 seconds", "1. s", "1.5s", "Scan 1 s", "1.5 pts"})
        EXPECT_EQ(SpokenPieces(unheard), std::vector<int>{}) << unheard;
    for (int Options::*field : {&Options::scan, &Options::pace, &Options::hold,
                                &Options::firstpause, &Options::loops, &Options::autopick})
        for (const std::string& entry : ValueEntries(SettingOf(field)))
            EXPECT_FALSE(SpokenPieces(entry.c_str()).empty()) << entry;
}

// "Keep this setting?" on a memory screen, driven poll by poll: the
// question is worked with the new setting, and only "Keep" keeps it.
struct KeepQuestionTest : ::testing::Test {
    OptionsGuard restore;
    FONT* menuFont = oldfont;  // put back at the end
    std::string folder;
    SettingsFile file;

    void SetUp() override
    {
        LoadTestData();
        oldfont = font;
        folder = MakeTempFolder("switchsettings");
        std::ofstream(folder + "/test.cfg") << "# mine\nscan = 500\n\n[other]\nscan = 7\n";
        file = SettingsFile(folder + "/test.cfg");
        ASSERT_TRUE(file.Open());
    }
    void TearDown() override
    {
        oldfont = menuFont;
        key[KEY_SPACE] = key[KEY_ENTER] = 0;
        RemoveFolder(folder);
    }
    std::string Saved()
    {
        std::ifstream in(folder + "/test.cfg");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The question's lit row: the top of the red box in the column of its
    // boxes, or -1 while none is lit.
    static int LitRow()
    {
        for (int y = 0; y < 480; y++)
            if (PixelAt(screen, 255 + 17, y) == (Rgb{180, 0, 0}))
                return y;
        return -1;
    }
};

TEST_F(KeepQuestionTest, UndoneAfterFifteenSecondsWithoutAPickOrByUndo)
{
    struct {
        const char* what;
        int Options::*field;
        int value;
        int switches;
        int pressAt;  // the ms of the question at which space goes down; -1: never
    } cases[] = {
        {"no press", &Options::scan, 1000, 1, -1},
        {"Undo, lit first", &Options::scan, 1000, 1, 300},
        {"two switches picked with one: space only moves", &Options::switches, 2, 1, 300},
        {"hold, no press", &Options::hold, 2000, 1, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetScreen();
        options = DefaultOptions();
        options.switches = c.switches;
        SwitchDown();
        int old = options.*c.field, elapsed = 0;
        RestHookGuard hook([&](unsigned int ms) {
            elapsed += int(ms);
            // Space goes down once, at the time given, and is then held.
            if (c.pressAt >= 0 && elapsed >= c.pressAt)
                key[KEY_SPACE] = 1;
        });
        EXPECT_EQ(ChangeSetting(SettingOf(c.field), c.value, file), CHANGE_UNDONE);
        EXPECT_EQ(options.*c.field, old);
        if (c.pressAt >= 0 && c.field != &Options::switches)
            EXPECT_LT(elapsed, 1000) << "Undo picked at once";
        else
            EXPECT_NEAR(elapsed, keepTime, 100) << "15 s without a pick";
        EXPECT_EQ(Saved(), "# mine\nscan = 500\n\n[other]\nscan = 7\n");
        key[KEY_SPACE] = 0;
    }
}

TEST_F(KeepQuestionTest, KeepSavesAtOnceWithEveryOtherLine)
{
    ResetScreen();
    SwitchDown();
    // The new scan time works the question: "Keep" is lit 1 s after "Undo".
    int elapsed = 0, undoLit = -1, keepLit = -1, undoRow = -1;
    RestHookGuard hook([&](unsigned int ms) {
        elapsed += int(ms);
        int row = LitRow();
        if (row >= 0 && undoRow < 0) {
            undoRow = row;
            undoLit = elapsed;
        }
        if (row >= 0 && row == undoRow + 23 && keepLit < 0) {
            keepLit = elapsed;
            key[KEY_SPACE] = 1;
        }
    });
    EXPECT_EQ(ChangeSetting(SettingOf(&Options::scan), 1000, file), CHANGE_SAVED);
    EXPECT_EQ(options.scan, 1000);
    EXPECT_NEAR(keepLit - undoLit, 1000, 20);
    std::string saved = Saved();
    EXPECT_NE(saved.find("# mine\nscan = 1000\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[other]\nscan = 7\n"), std::string::npos) << saved;
    key[KEY_SPACE] = 0;

    // A setting that does not change how the switch works is saved without
    // a question, as its words; what was saved before stays.
    RestHookGuard none([](unsigned int) { FAIL() << "no question, no wait"; });
    EXPECT_EQ(ChangeSetting(SettingOf(&Options::cues), 1, file), CHANGE_SAVED);
    EXPECT_EQ(ChangeSetting(SettingOf(&Options::scanning), SCAN_AUTO, file), CHANGE_SAVED)
        << "the value in force asks nothing";
    saved = Saved();
    for (const char* line : {"scan = 1000\n", "cues = 1\n", "scanning = auto\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << saved;
}

}  // namespace
