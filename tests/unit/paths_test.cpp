// Finding the game's files: the working directory first, then the installed
// data folder relative to the program, then the program's own folder; the
// folder found becomes the working directory and holds the patch set.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "testing.h"

namespace {

using Folders = std::vector<std::string>;

TEST(Paths, FoldersToLookIn)
{
    struct {
        const char* working;
        const char* program;
        Folders expect;
    } cases[] = {
        {"/home/p", "/usr/games", {"/home/p", "/usr/share/games/orbitpub", "/usr/games"}},
        {"/opt/og/bin", "/opt/og/bin", {"/opt/og/bin", "/opt/og/share/games/orbitpub"}},
        {"/usr/share/games/orbitpub", "/usr/games", {"/usr/share/games/orbitpub", "/usr/games"}},
        {"/x", "/games", {"/x", "/share/games/orbitpub", "/games"}},
        {"/x", "", {"/x"}},  // the program's folder unknown
    };
    for (auto& c : cases)
        EXPECT_EQ(DataFolders(c.working, c.program), c.expect) << c.working << " " << c.program;
}

class PathsOnDisk : public ::testing::Test {
protected:
    std::string Make()
    {
        made.push_back(MakeTempFolder("paths"));
        return made.back();
    }
    void Put(const std::string& folder, const char* name)
    {
        std::ofstream(folder + "/" + name) << "x";
        files.push_back(folder + "/" + name);
    }
    void TearDown() override
    {
        if (!here.empty())
            EXPECT_EQ(chdir(here.c_str()), 0);
        unsetenv("ALLEGRO");
        for (auto& f : files)
            std::remove(f.c_str());
        for (auto& d : made)
            rmdir(d.c_str());
    }
    std::string here = CurrentFolder();
    Folders made, files;
};

TEST_F(PathsOnDisk, TheFirstFolderHoldingTheFileWins)
{
    std::string a = Make(), b = Make(), c = Make();
    Put(b, "data.dat");
    Put(c, "data.dat");
    EXPECT_EQ(FolderHolding("data.dat", {a, b, c}), b);
    EXPECT_EQ(FolderHolding("data.dat", {c, b}), c);
    EXPECT_EQ(FolderHolding("data.dat", {a}), "");
    EXPECT_EQ(FolderHolding("data2.dat", {a, b, c}), "");
}

TEST_F(PathsOnDisk, DataInTheWorkingDirectoryIsUsedThereWithItsPatches)
{
    std::string folder = Make();
    Put(folder, "data.dat");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string why;
    ASSERT_TRUE(UseDataFolder(why)) << why;
    EXPECT_EQ(CurrentFolder(), folder);
    // Without a patch set there, the synthesizer keeps looking beside the program.
    EXPECT_EQ(getenv("ALLEGRO"), nullptr);
    Put(folder, "patches.dat");
    ASSERT_TRUE(UseDataFolder(why)) << why;
    ASSERT_NE(getenv("ALLEGRO"), nullptr);
    EXPECT_EQ(std::string(getenv("ALLEGRO")), folder);
}

TEST_F(PathsOnDisk, NoDataAnywhereNamesEveryFolderTried)
{
    std::string folder = Make();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string why;
    ASSERT_FALSE(UseDataFolder(why));
    EXPECT_EQ(CurrentFolder(), folder);
    // The test program's folder, build/tests, holds no data.dat.
    std::string program = ProgramFolder();
    std::string build = program.substr(0, program.rfind('/'));
    EXPECT_EQ(why, "cannot find data.dat in " + folder + ", " + build +
                       "/share/games/orbitpub or " + program);
}

// The player's folders as the XDG Base Directory rules have them: an
// absolute path in the variable, else under the home; a relative path in
// the variable is no path at all. Without HOME the home is the password
// database's.
TEST(PlayerFolders, FromAbsoluteXdgPathsOrTheHome)
{
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {{"HOME", "", false}, {"XDG_DATA_HOME", "", false}};
    for (Saved& v : saved)
        if (const char* now = std::getenv(v.name))
            v.value = now, v.set = true;
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_dir);
    std::string database = user->pw_dir;

    struct {
        const char* home;  // null: unset
        const char* xdg;   // null: unset
        std::string folder;
    } cases[] = {
        {"/home/p", "/data", "/data/orbitpub"},
        {"/home/p", nullptr, "/home/p/.local/share/orbitpub"},
        {"/home/p", "", "/home/p/.local/share/orbitpub"},
        {"/home/p", "rel/data", "/home/p/.local/share/orbitpub"},
        {"/home/p", "./data", "/home/p/.local/share/orbitpub"},
        {nullptr, nullptr, database + "/.local/share/orbitpub"},
        {"", "rel/data", database + "/.local/share/orbitpub"},
        {nullptr, "/data", "/data/orbitpub"},
    };
    for (auto& c : cases) {
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(PlayerFolder("XDG_DATA_HOME", ".local/share"), c.folder)
            << (c.home ? c.home : "(no HOME)") << " " << (c.xdg ? c.xdg : "(no XDG)");
    }
    for (Saved& v : saved)
        v.set ? setenv(v.name, v.value.c_str(), 1) : unsetenv(v.name);
}

}  // namespace
