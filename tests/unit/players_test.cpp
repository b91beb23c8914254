// The players of a shared computer: their names and files, how many the
// main settings file gives, a player's file made from the main file's values
// at the first pick and theirs from then on, and a damaged or unsavable
// player file that costs the player nothing but their own settings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/globals.h"
#include "base/options.h"
#include "base/players.h"
#include "base/settings.h"
#include "session/scores.h"
#include "testing.h"

namespace {

struct PlayersTest : ::testing::Test {
    std::string home;
    void SetUp() override
    {
        home = MakeTempFolder("players");
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        options = DefaultOptions();
        char program[] = "orbitpub";
        char* argv[] = {program};
        ApplyCommandLine(ParseCommandLine(1, argv));
    }
    void TearDown() override
    {
        LeavePlayer();
        set_config_file("/dev/null");
        RemoveFolder(home);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        options = DefaultOptions();
    }
    // The main settings file, opened as start-up opens it.
    void Main(const std::string& text)
    {
        std::system(("mkdir -p " + home + "/config/orbitpub").c_str());
        std::ofstream(SettingsPath()) << text;
        OpenSettings();
        ReadOptions();
        ReadVolumes();
        ReadPlayerCount();
    }
    std::string Folder() { return home + "/config/orbitpub/players"; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool Has(const std::string& text, const std::string& line)
    {
        return text.find(line + "\n") != std::string::npos;
    }
};

TEST_F(PlayersTest, NamesAndTheirFiles)
{
    const char* names[] = {"rocket", "moon", "star", "comet", "planet", "sun", "robot", "alien"};
    Main("players = 8\n");
    for (int player = 0; player < MAX_PLAYERS; player++) {
        SCOPED_TRACE(names[player]);
        EXPECT_STREQ(PlayerName(player), names[player]);
        EXPECT_EQ(FindPlayer(names[player]), player);
        UsePlayer(player);
        EXPECT_EQ(CurrentPlayer(), player);
        EXPECT_EQ(PlayerSettings().Path(), Folder() + "/" + names[player] + ".cfg");
        EXPECT_EQ(PlayerScores().path,
                  home + "/data/orbitpub/players/" + names[player] + "/scores");
        LeavePlayer();
    }
    EXPECT_EQ(CurrentPlayer(), NO_PLAYER);
    EXPECT_EQ(PlayerSettings().Path(), SettingsPath());
    EXPECT_EQ(PlayerScores().path, home + "/data/orbitpub/scores");
    for (const char* stranger : {"Moon", "pluto", "", "moon "})
        EXPECT_EQ(FindPlayer(stranger), NO_PLAYER) << stranger;

    // "players" gives 2 to 8 players; anything else is the one player.
    struct {
        const char* file;
        int count;
    } counts[] = {{"players = 3\n", 3}, {"players = 2\n", 2}, {"players = 8\n", 8},
                  {"players = 1\n", 0}, {"players = 9\n", 0}, {"players = -3\n", 0},
                  {"players = lots\n", 0}, {"sound = 5\n", 0}};
    for (auto& c : counts) {
        Main(c.file);
        EXPECT_EQ(PlayerCount(), c.count) << c.file;
    }
}

// The first pick makes the player's file of the main file's values (not the
// command line's, which count for the run, nor the computer's); from then on
// the player's file is theirs, and leaving saves their volumes into it.
TEST_F(PlayersTest, TheFirstPickCopiesTheMainFilesValues)
{
    Main("players = 3\nscan = 1000\nscanning = step\nsound = 77\nmidi = 0\nscale = 3\n");
    char program[] = "orbitpub", pace[] = "--pace=50";
    char* argv[] = {program, pace};
    ApplyCommandLine(ParseCommandLine(2, argv));

    UsePlayer(1);
    std::string moon = Read(Folder() + "/moon.cfg");
    for (const char* line : {"scan = 1000", "scanning = step", "pace = 100", "sound = 77",
                             "midi = 0", "startlevel = 0"})
        EXPECT_TRUE(Has(moon, line)) << line << " in\n" << moon;
    for (const char* key : {"scale", "players", "fullscreen"})
        EXPECT_EQ(moon.find(key), std::string::npos) << key << " in\n" << moon;
    EXPECT_EQ(options.scan, 1000);
    EXPECT_EQ(options.pace, 50) << "the command line wins for the run";
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(gv.soundVolume, 77);

    // Moon's own from now on: a setting kept and the volumes as Moon leaves.
    ASSERT_EQ(PlayerSettings().Save({{"scan", "2000"}}), SAVED);
    gv.soundVolume = 200;
    LeavePlayer();
    EXPECT_EQ(options.scan, 1000) << "the carer's again";
    EXPECT_EQ(gv.soundVolume, 77);
    moon = Read(Folder() + "/moon.cfg");
    EXPECT_TRUE(Has(moon, "scan = 2000")) << moon;
    EXPECT_TRUE(Has(moon, "sound = 200")) << moon;
    EXPECT_FALSE(Has(Read(SettingsPath()), "scan = 2000"));

    UsePlayer(1);
    EXPECT_EQ(options.scan, 2000);
    EXPECT_EQ(gv.soundVolume, 200);
    LeavePlayer();
    // A key a carer took out of Moon's file falls back to the main file's.
    std::ofstream(Folder() + "/moon.cfg") << "sound = 10\n";
    UsePlayer(1);
    EXPECT_EQ(options.scan, 1000);
    EXPECT_EQ(options.scanning, SCAN_STEP);
    EXPECT_EQ(gv.soundVolume, 10);
    EXPECT_EQ(gv.musicVolume, 0);
    LeavePlayer();
    UsePlayer(2);
    EXPECT_EQ(options.scan, 1000) << "Star begins from the main file";
}

// A damaged file is set aside whole beside a new one made from the main
// file's values, one line telling the player; a players folder that cannot
// be written to gives one line, and the player plays on the main file's
// values, nothing saved.
TEST_F(PlayersTest, ADamagedOrUnsavableFileCostsOnlyThePlayersSettings)
{
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"binary", std::string("scan = 2000\n\x00\x01\x02\x7f garbage\n", 24)},
        {"a line that is no key", "scan = 2000\nthis is my shopping list\n"},
        {"far too long", "# " + std::string(100000, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main("players = 2\nscan = 1000\n");
        std::system(("mkdir -p " + Folder()).c_str());
        std::ofstream(Folder() + "/moon.cfg", std::ios::binary) << c.bytes;
        std::ofstream(Folder() + "/moon.cfg.bad") << "an older damaged file\n";
        testing::internal::CaptureStderr();
        UsePlayer(1);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("moon.cfg.bad.1"), std::string::npos) << said;
        EXPECT_EQ(Read(Folder() + "/moon.cfg.bad.1"), c.bytes);
        EXPECT_EQ(Read(Folder() + "/moon.cfg.bad"), "an older damaged file\n");
        EXPECT_TRUE(Has(Read(Folder() + "/moon.cfg"), "scan = 1000"));
        EXPECT_EQ(options.scan, 1000);
        LeavePlayer();
        RemoveFolder(Folder());
    }

    // A file where the players folder should be: nothing can be made there.
    Main("players = 2\nscan = 1000\nsound = 77\n");
    std::ofstream(Folder()) << "in the way\n";
    testing::internal::CaptureStderr();
    UsePlayer(0);
    EXPECT_EQ(options.scan, 1000);
    EXPECT_EQ(gv.soundVolume, 77);
    EXPECT_EQ(PlayerSettings().Save({{"scan", "2000"}}), SAVE_FAILED);
    LeavePlayer();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot be saved in " + Folder()), std::string::npos) << said;
    EXPECT_EQ(Read(Folder()), "in the way\n");
    EXPECT_FALSE(Has(Read(SettingsPath()), "scan = 2000")) << "never into the main file";
}

}  // namespace
