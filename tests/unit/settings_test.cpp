// The settings file: where it lives, what survives a round trip, and that a
// damaged or unwritable file never costs the player the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/globals.h"
#include "base/savefile.h"
#include "base/settings.h"
#include "testing.h"

namespace {

struct SettingsTest : ::testing::Test {
    std::string home;
    void SetUp() override
    {
        home = MakeTempFolder("settings");
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        set_config_file("/dev/null");  // leave nothing pointing into the folder
        RemoveFolder(home);
        unsetenv("XDG_CONFIG_HOME");
    }
    void WriteFile(const std::string& path, const std::string& bytes)
    {
        mkdir((home + "/config").c_str(), 0755);
        mkdir((home + "/config/orbitpub").c_str(), 0755);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SettingsTest, PathFollowsXdgOrHome)
{
    EXPECT_EQ(SettingsPath(), home + "/config/orbitpub/orbitpub.cfg");
    setenv("XDG_CONFIG_HOME", "", 1);
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsPath(), "/home/player/.config/orbitpub/orbitpub.cfg");
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(SettingsTest, RoundTripMakesTheFolder)
{
    ASSERT_TRUE(OpenSettings());
    ReadVolumes();
    EXPECT_EQ(gv.soundVolume, 128);
    EXPECT_EQ(gv.musicVolume, 128);
    gv.soundVolume = 255;
    gv.musicVolume = -3;  // kept as it is: a negative music volume means something
    SaveSettings();
    std::string text = ReadFile(SettingsPath());
    EXPECT_NE(text.find("midi = -3"), std::string::npos) << text;
    EXPECT_NE(text.find("sound = 255"), std::string::npos) << text;

    gv.soundVolume = gv.musicVolume = 0;
    ASSERT_TRUE(OpenSettings());
    ReadVolumes();
    EXPECT_EQ(gv.soundVolume, 255);
    EXPECT_EQ(gv.musicVolume, -3);
}

TEST_F(SettingsTest, DamagedFilesGiveTheDefaults)
{
    struct {
        std::string bytes;
        int sound, music;
    } cases[] = {
        {"sound = 0\nmidi = 64\n", 0, 64},
        {"sound = loud\nmidi = \n", 128, 128},
        {"sound = 12abc\nmidi = 99999999999999999999\n", 12, 128},
        {"sound = 0x40\nmidi = 077\n", 64, 63},  // read as the library reads them
        {"sound = -0x10\nmidi = x40\n", -16, 128},
        {"[sound]\nsound = 5\n", 128, 128},  // not in the default section
        {std::string("\x00\xff\xfe=\n\n==\x01sound", 12) + "\nmidi=7", 128, 7},
        {std::string(5000, '\xee'), 128, 128},
        {"", 128, 128},
    };
    for (auto& c : cases) {
        WriteFile(SettingsPath(), c.bytes);
        gv.soundVolume = gv.musicVolume = -1;
        ASSERT_TRUE(OpenSettings());
        ReadVolumes();
        EXPECT_EQ(gv.soundVolume, c.sound) << c.bytes;
        EXPECT_EQ(gv.musicVolume, c.music) << c.bytes;
    }
}

TEST_F(SettingsTest, UnwritableFolderIsReportedAndPlayGoesOn)
{
    // A plain file where the folder should be: nothing can be made below it.
    std::ofstream(home + "/config") << "x";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenSettings());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be saved"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    ReadVolumes();
    EXPECT_EQ(gv.soundVolume, 128);
    testing::internal::CaptureStderr();
    SaveSettings();  // nothing: it was said at the start
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Saving keeps every line of the player's file but the two volumes, and a
// save stopped at any moment (a kill, a power cut) leaves the old file whole.
TEST_F(SettingsTest, SavingReplacesTheFileWhole)
{
    const std::string old = "# my settings\nsound = 77\nscan = 1500\n\n[mine]\nmidi = 5\nmidi = 0\n";
    WriteFile(SettingsPath(), old);
    chmod(SettingsPath().c_str(), 0640);
    ASSERT_TRUE(OpenSettings());
    ReadVolumes();
    EXPECT_EQ(gv.soundVolume, 77);
    EXPECT_EQ(gv.musicVolume, 128);  // the one in [mine] is another key
    gv.soundVolume = 255;

    // Killed after the new file was written, before it was renamed.
    pid_t child = fork();
    if (child == 0) {
        std::string why;
        ReplaceFile(SettingsPath(),
                    [](const std::string& temp) {
                        std::ofstream(temp) << "sound = 255\n";
                        kill(getpid(), SIGKILL);
                        return true;
                    },
                    why);
        _exit(0);
    }
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(SettingsPath()), old);

    SaveSettings();
    std::string saved = ReadFile(SettingsPath());
    for (const char* kept : {"# my settings", "scan = 1500", "[mine]\nmidi = 5"})
        EXPECT_NE(saved.find(kept), std::string::npos) << saved;
    EXPECT_NE(saved.find("sound = 255"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("sound = 77"), std::string::npos) << saved;
    struct stat st;
    ASSERT_EQ(stat(SettingsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's
}


}  // namespace
