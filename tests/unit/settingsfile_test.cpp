// A settings file saved at once, while the game runs: whole, with every
// other line and section kept, at a path of its own, what another copy of
// the game saved kept too; a read-only file, no folder or a full disk tells
// why and loses nothing; and the save at the end of the game keeps what was
// saved before it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "base/globals.h"
#include "base/settings.h"
#include "testing.h"

namespace {

struct SettingsFileTest : ::testing::Test {
    std::string home;
    void SetUp() override
    {
        home = MakeTempFolder("settingsfile");
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    }
    void TearDown() override
    {
        set_config_file("/dev/null");
        RemoveFolder(home);
        unsetenv("XDG_CONFIG_HOME");
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

const char mine[] = "# my settings\nsound = 77\nscan = 1500\nmystery = yes\n\n"
                    "[mine]\nscan = 7\nmidi = 5\n";

TEST_F(SettingsFileTest, SavedAtOnceWholeWithEveryOtherLineAndSection)
{
    // Any file: a player's own, in a folder not made yet.
    SettingsFile file(home + "/players/Rocket.cfg");
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Text(), "");
    ASSERT_EQ(file.Save({{"scan", "2000"}}), SAVED);
    EXPECT_NE(Read(file.Path()).find("scan = 2000"), std::string::npos);

    std::ofstream(file.Path()) << mine;
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Save({{"scan", "1000"}, {"scanning", "hold"}}), SAVED);
    std::string saved = Read(file.Path());
    EXPECT_EQ(file.Text(), saved);
    for (const char* kept : {"# my settings\n", "sound = 77\n", "scan = 1000\n", "mystery = yes\n",
                             "scanning = hold\n", "[mine]\nscan = 7\nmidi = 5\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
    EXPECT_EQ(saved.find("scan = 1500"), std::string::npos) << saved;
    EXPECT_LT(saved.find("scanning = hold"), saved.find("[mine]")) << "in the default section";
    struct stat st;
    EXPECT_NE(stat((file.Path() + ".lock").c_str(), &st), -1) << "saved under its lock";
}

// Two copies of the game, or a carer's editor, each keep what the other
// saved: a save starts from the file as it stands.
TEST_F(SettingsFileTest, TwoCopiesKeepEachOthersSaves)
{
    std::string path = home + "/orbitpub.cfg";
    std::ofstream(path) << mine;
    SettingsFile first(path), second(path);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    ASSERT_EQ(first.Save({{"scan", "1000"}}), SAVED);
    std::ofstream(path, std::ios::app) << "# a carer's note\n";
    ASSERT_EQ(second.Save({{"midi", "0"}, {"sound", "77"}}), SAVED);
    std::string saved = Read(path);
    for (const char* kept : {"scan = 1000\n", "midi = 0\n", "# a carer's note\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
}

// The volumes saved as the game ends keep the switch setting saved during
// the game, and the library's configuration in force is left alone by a
// save in the middle of the game.
TEST_F(SettingsFileTest, TheSaveAtTheEndKeepsWhatWasSavedDuringTheGame)
{
    mkdir((home + "/config").c_str(), 0755);
    mkdir((home + "/config/orbitpub").c_str(), 0755);
    std::ofstream(SettingsPath()) << mine;
    ASSERT_TRUE(OpenSettings());
    ASSERT_EQ(PlayerSettings().Path(), SettingsPath());
    ASSERT_EQ(PlayerSettings().Save({{"scan", "1000"}}), SAVED);
    EXPECT_STREQ(get_config_string(nullptr, "scan", ""), "1500") << "the run's configuration";
    ReadVolumes();
    gv.soundVolume = 200;
    SaveSettings();
    std::string saved = Read(SettingsPath());
    for (const char* kept : {"scan = 1000\n", "sound = 200\n", "[mine]\nscan = 7\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
}

// Each made while the game runs, after the file was opened.
TEST_F(SettingsFileTest, AReadOnlyFileOrNoFolderLosesNothingAndSaysWhyOnce)
{
    std::string folder = home + "/config/orbitpub", path = folder + "/orbitpub.cfg";
    auto readOnly = [&] { chmod(path.c_str(), 0444); };
    auto noFolder = [&] {
        // A file in the folder's place: nothing can be made under it.
        std::rename(folder.c_str(), (home + "/moved").c_str());
        std::ofstream(folder) << "in the way\n";
    };
    struct {
        const char* what;
        std::function<void()> make;
        SaveResult result;
        const char* says;
    } cases[] = {
        {"the file read-only", readOnly, SAVE_READ_ONLY, "is read-only"},
        {"no folder", noFolder, SAVE_FAILED, "cannot be saved in"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.result == SAVE_READ_ONLY && geteuid() == 0) {
            std::puts("(root writes into read-only files: that case is left out)");
            continue;
        }
        mkdir((home + "/config").c_str(), 0755);
        mkdir(folder.c_str(), 0755);
        std::ofstream(path) << mine;
        SettingsFile file(path);
        ASSERT_TRUE(file.Open());
        c.make();
        std::string before = Read(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(file.Save({{"scan", "1000"}}), c.result);
        EXPECT_EQ(file.Save({{"scan", "2000"}}), c.result);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(Read(path), before);
        EXPECT_EQ(file.Text(), mine);
        RemoveFolder(home + "/config");
        RemoveFolder(home + "/moved");
    }
}

// A disk that fills during the save (a file size limit stands in for it):
// the new file comes out short, and the old one stays whole.
TEST_F(SettingsFileTest, AFullDiskLosesNothing)
{
    std::string path = home + "/orbitpub.cfg", text = mine;
    while (text.size() < 8192)
        text += "# a carer's long note on the switch and the pace\n";
    std::ofstream(path) << text;
    SettingsFile file(path);
    ASSERT_TRUE(file.Open());
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 4096;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    setrlimit(RLIMIT_FSIZE, &full);
    SaveResult result = file.Save({{"scan", "1000"}});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, SAVE_FAILED);
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    EXPECT_EQ(Read(path), text);
}

}  // namespace
