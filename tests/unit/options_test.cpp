// The player's options: the command line that sets them for one run, the
// settings file that keeps them, and the defaults either falls back to.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/options.h"
#include "base/settings.h"
#include "testing.h"

namespace {

// Builds an argv with the program name in front and parses it. Both vectors are static, so the
// strings that argv points into outlive the call, and a returned `bad` pointer can still be read
// afterwards. Each call overwrites them, so that pointer lasts only until the next Parse.
CommandLine Parse(std::vector<std::string> args)
{
    static std::vector<std::string> keep;
    keep = args;
    keep.insert(keep.begin(), "orbitpub");
    static std::vector<char*> argv;
    argv.clear();
    for (std::string& a : keep)
        argv.push_back(&a[0]);
    return ParseCommandLine(int(argv.size()), argv.data());
}

// Cases as the table shows them: a bare flag like --cues means 1, but a bare --switches or --pace
// is bad. --version wins over a good --scan before it. Numbers outside their ranges, junk after
// digits, a number too big to read and any unknown or positional word all give BAD_COMMAND.
TEST(CommandLineTest, ActionsAndValues)
{
    struct {
        std::vector<std::string> args;
        CommandAction action;
    } cases[] = {
        {{}, RUN_GAME},
        {{"--help"}, SHOW_HELP},
        {{"--scan=800", "--version"}, SHOW_VERSION},
        {{"--scan=1000", "--cues", "--pace=50", "--hold=0", "--debounce=5000", "--scale=0"},
         RUN_GAME},
        {{"--cues=1"}, RUN_GAME},
        {{"--fullscreen", "--window", "--switches=2", "--speech"}, RUN_GAME},
        {{"--switches=0"}, BAD_COMMAND},
        {{"--switches=3"}, BAD_COMMAND},
        {{"--switches"}, BAD_COMMAND},
        {{"--window=1"}, BAD_COMMAND},
        {{"--speech=2"}, BAD_COMMAND},
        {{"-h"}, BAD_COMMAND},
        {{"--frobnicate"}, BAD_COMMAND},
        {{"--scan=249"}, BAD_COMMAND},
        {{"--scan=5001"}, BAD_COMMAND},
        {{"--pace=101"}, BAD_COMMAND},
        {{"--pace=abc"}, BAD_COMMAND},
        {{"--pace="}, BAD_COMMAND},
        {{"--pace"}, BAD_COMMAND},
        {{"--hold=-1"}, BAD_COMMAND},
        {{"--scale=9"}, BAD_COMMAND},
        {{"--scale=2x"}, BAD_COMMAND},
        {{"--cues=2"}, BAD_COMMAND},
        {{"--scanner=500"}, BAD_COMMAND},
        {{"--scan=99999999999999999999"}, BAD_COMMAND},
        {{"play"}, BAD_COMMAND},
    };
    // The failure message joins the words with spaces, e.g. "--scan=249 ", so the failing case can
    // be found in the table.
    for (auto& c : cases) {
        std::string all;
        for (auto& a : c.args)
            all += a + " ";
        EXPECT_EQ(Parse(c.args).action, c.action) << all;
    }
    // Besides the action, the parsed numbers land in `values`, and the bare --cues becomes 1.
    CommandLine line = Parse({"--scan=1000", "--cues", "--pace=50", "--scale=0"});
    EXPECT_EQ(line.values.scan, 1000);
    EXPECT_EQ(line.values.cues, 1);
    EXPECT_EQ(line.values.pace, 50);
    EXPECT_EQ(line.values.scale, 0);
    EXPECT_FALSE(line.given[3]);  // hold was not given
    // `bad` holds the first word that failed, so "--x" after it is not the one reported.
    EXPECT_STREQ(Parse({"--scan=1", "--x"}).bad, "--scan=1");
    // --window is --fullscreen=0; the last word counts.
    line = Parse({"--fullscreen", "--switches=2", "--window"});
    // --window and --fullscreen fill the same slot, index 6 of `given`, so whichever comes later
    // sets its value.
    EXPECT_TRUE(line.given[6]);
    EXPECT_EQ(line.values.fullscreen, 0);
    EXPECT_EQ(line.values.switches, 2);
    EXPECT_EQ(Parse({"--window", "--fullscreen"}).values.fullscreen, 1);
}

// Each test gets a fresh temporary config home, so SettingsPath points inside it, and the global
// `options` starts from the defaults.
struct OptionsFileTest : ::testing::Test {
    std::string home;
    void SetUp() override
    {
        home = MakeTempFolder("options");
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        options = DefaultOptions();
    }
    void TearDown() override
    {
        // Switches the library's config away from the settings file before the folder holding it
        // is removed.
        set_config_file("/dev/null");
        RemoveFolder(home);
        unsetenv("XDG_CONFIG_HOME");
        options = DefaultOptions();
    }
    void Read(const std::string& text)
    {
        // A failed mkdir on an existing folder is ignored, which lets one test call Read several
        // times.
        mkdir((home + "/orbitpub").c_str(), 0755);
        std::ofstream(SettingsPath()) << text;
        // The file must be written before it is opened, and opened before ReadOptions reads it.
        OpenSettings();
        ReadOptions();
    }
};

TEST_F(OptionsFileTest, DefaultsAreTheGameAsItWas)
{
    // Only an unrelated key is in the file, so every option checked comes from the defaults.
    Read("sound = 5\n");
    Options d = DefaultOptions();
    EXPECT_EQ(options.scan, 500);
    EXPECT_EQ(options.cues, 0);
    EXPECT_EQ(options.pace, 100);
    EXPECT_EQ(options.hold, 0);
    EXPECT_EQ(options.debounce, 0);
    EXPECT_EQ(options.scale, 1);
    EXPECT_EQ(options.fullscreen, 0);
    EXPECT_EQ(options.switches, 1);
    EXPECT_EQ(options.speech, 0);
    EXPECT_EQ(d.scan, options.scan);
}

TEST_F(OptionsFileTest, FileValuesInRangeOrTheirDefault)
{
    // "0x64" is read as hex, giving 100. debounce 5001 is over its range and falls back to 0, and
    // "three" is no number, so scale keeps 1.
    Read("scan = 1000\ncues = 1\npace = 25\nhold = 0x64\ndebounce = 5001\nscale = three\n");
    EXPECT_EQ(options.scan, 1000);
    EXPECT_EQ(options.cues, 1);
    EXPECT_EQ(options.pace, 25);
    EXPECT_EQ(options.hold, 100);
    EXPECT_EQ(options.debounce, 0);
    EXPECT_EQ(options.scale, 1);
    // scan 100 is below range, falling back to 500, and the overlong hold falls back to 0. scale 0
    // is in range, unlike the command line's 9.
    Read("scan = 100\ncues = -1\npace = 101\nhold = 99999999999999999999\nscale = 0\n");
    EXPECT_EQ(options.scan, 500);
    EXPECT_EQ(options.cues, 0);
    EXPECT_EQ(options.pace, 100);
    EXPECT_EQ(options.hold, 0);
    EXPECT_EQ(options.scale, 0);
}

TEST_F(OptionsFileTest, CommandLineWinsForTheRunOnly)
{
    Read("scan = 1000\npace = 50\n");
    // The command line overrides pace and adds cues, while scan keeps the file's 1000.
    ApplyCommandLine(Parse({"--pace=75", "--cues"}));
    EXPECT_EQ(options.scan, 1000);
    EXPECT_EQ(options.pace, 75);
    EXPECT_EQ(options.cues, 1);
    // Saving writes the file's own values: pace stays 50 and cues, never in the file, is not
    // written.
    SaveSettings();
    std::ifstream in(SettingsPath());
    std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(saved.find("pace = 50"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("cues"), std::string::npos) << saved;
}

}  // namespace

namespace {

// The scanning settings: "scanning" is a word, as a carer writes it, on the
// command line and in the file; the others are numbers in their ranges.
TEST(ScanningOptionsTest, CommandLineWordsAndRanges)
{
    struct {
        std::vector<std::string> args;
        CommandAction action;
    } cases[] = {
        {{"--scanning=auto", "--scanning=hold", "--scanning=step"}, RUN_GAME},
        {{"--firstpause=0", "--firstpause=5000", "--loops=0", "--loops=10"}, RUN_GAME},
        {{"--autopick=1000", "--autopick=20000", "--highlight", "--highlight=0"}, RUN_GAME},
        {{"--scanning=Step"}, BAD_COMMAND},
        {{"--scanning=1"}, BAD_COMMAND},
        {{"--scanning"}, BAD_COMMAND},
        {{"--scanning="}, BAD_COMMAND},
        {{"--firstpause=5001"}, BAD_COMMAND},
        {{"--loops=11"}, BAD_COMMAND},
        {{"--loops"}, BAD_COMMAND},
        {{"--autopick=999"}, BAD_COMMAND},
        {{"--autopick=20001"}, BAD_COMMAND},
        {{"--highlight=2"}, BAD_COMMAND},
    };
    // Only the first word is printed on failure, so the case is found by it.
    for (auto& c : cases)
        EXPECT_EQ(Parse(c.args).action, c.action) << c.args[0];
    // "hold" maps to SCAN_HOLD, and a bare --highlight gives 1, as --cues does.
    CommandLine line = Parse({"--scanning=hold", "--loops=3", "--autopick=2000", "--highlight"});
    EXPECT_EQ(line.values.scanning, SCAN_HOLD);
    EXPECT_EQ(line.values.loops, 3);
    EXPECT_EQ(line.values.autopick, 2000);
    EXPECT_EQ(line.values.highlight, 1);
    EXPECT_EQ(Parse({"--scanning=step"}).values.scanning, SCAN_STEP);
}

TEST_F(OptionsFileTest, ScanningSettingsInTheFile)
{
    // With no scanning keys in the file, each takes its default, e.g. autopick 3000.
    Read("sound = 5\n");
    EXPECT_EQ(options.firstpause, 0);
    EXPECT_EQ(options.loops, 0);
    EXPECT_EQ(options.scanning, SCAN_AUTO);
    EXPECT_EQ(options.autopick, 3000);
    EXPECT_EQ(options.highlight, 0);
    // Each key is read at the top of its range, e.g. autopick 20000.
    Read("firstpause = 1500\nloops = 2\nscanning = step\nautopick = 20000\nhighlight = 1\n");
    EXPECT_EQ(options.firstpause, 1500);
    EXPECT_EQ(options.loops, 2);
    EXPECT_EQ(options.scanning, SCAN_STEP);
    EXPECT_EQ(options.autopick, 20000);
    EXPECT_EQ(options.highlight, 1);
    // Out of range, or not one of the words: the default.
    Read("firstpause = 5001\nloops = 11\nscanning = 2\nautopick = 999\nhighlight = 2\n");
    EXPECT_EQ(options.firstpause, 0);
    EXPECT_EQ(options.loops, 0);
    EXPECT_EQ(options.scanning, SCAN_AUTO);
    EXPECT_EQ(options.autopick, 3000);
    EXPECT_EQ(options.highlight, 0);
    Read("scanning = hold\n");
    EXPECT_EQ(options.scanning, SCAN_HOLD);
    // The word must match whole, so "steps" is not "step" and scanning falls back to SCAN_AUTO.
    Read("scanning = steps\n");
    EXPECT_EQ(options.scanning, SCAN_AUTO);
}

}  // namespace
