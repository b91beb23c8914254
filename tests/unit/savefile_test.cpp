// Reading a player's file whole, or why not; replacing it: all of the new
// text or none of it, and no temporary file left behind by a save that
// failed.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/savefile.h"
#include "testing.h"

namespace {

// Each test gets a new temporary folder, which is removed afterwards, and works on one file inside
// it.
struct SaveFileTest : ::testing::Test {
    std::string folder, path;
    void SetUp() override
    {
        folder = MakeTempFolder("save");
        path = folder + "/file.txt";
    }
    void TearDown() override { RemoveFolder(folder); }
    std::string Read()
    {
        // Reading in binary keeps the NUL bytes that the tests write.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Skipping names that begin with '.' drops "." and "..", so the list holds only real entries
    // and would show any temporary file left behind.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        DIR* d = opendir(folder.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }
};

TEST_F(SaveFileTest, NewTextReplacesTheOldOrNothingChanges)
{
    std::string why;
    ASSERT_TRUE(ReplaceFile(path, "first\n", why)) << why;
    EXPECT_EQ(Read(), "first\n");
    // The explicit length of 7 keeps the NUL byte, which shows that the text is written whole and
    // not cut short at the NUL.
    ASSERT_TRUE(ReplaceFile(path, std::string("se\0cond", 7), why)) << why;
    EXPECT_EQ(Read(), std::string("se\0cond", 7));

    // A writer that fails half way: the old file stays, the new one goes.
    EXPECT_FALSE(ReplaceFile(path,
                             [](const std::string& temp) {
                                 // The writer leaves a partial temporary file and then reports
                                 // failure, so ReplaceFile must remove that file and keep the old
                                 // one.
                                 std::ofstream(temp) << "half";
                                 return false;
                             },
                             why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_EQ(Read(), std::string("se\0cond", 7));
    EXPECT_EQ(Names(), std::vector<std::string>{"file.txt"});

    // A folder that is not there: nothing is made.
    EXPECT_FALSE(ReplaceFile(folder + "/none/file.txt", "x", why));
    EXPECT_NE(why.find("cannot make a new file"), std::string::npos) << why;
}

TEST_F(SaveFileTest, TheNewFileKeepsTheOldPermissions)
{
    std::string why;
    ASSERT_TRUE(ReplaceFile(path, "a", why));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and put straight back. With a
    // mask of 022, a new file gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // as any new file
    // Once the file is 0600, the replacement must keep 0600 rather than get the mode of a new
    // file.
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(ReplaceFile(path, "b", why));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SaveFileTest, ReadWholeOrMissingOrWhyNot)
{
    std::ofstream(path) << std::string("a\0b\n", 4);
    struct {
        std::string at;
        // A limit of -1 means no limit. The file has 4 bytes, so a limit of 4 reads it and a limit
        // of 3 fails.
        off_t biggest;
        FileRead result;
        std::string text, fault;
    } cases[] = {
        {path, -1, FILE_READ, std::string("a\0b\n", 4), ""},
        {path, 4, FILE_READ, std::string("a\0b\n", 4), ""},
        {path, 3, FILE_FAILED, "", "far too long"},
        {folder + "/none", -1, FILE_MISSING, "", ""},
        {folder + "/none/file.txt", -1, FILE_MISSING, "", ""},
        {folder, -1, FILE_FAILED, "", "not a file"},
        {path + "/file.txt", -1, FILE_FAILED, "", "Not a directory"},
    };
    // A missing folder counts as missing, but a path through a regular file fails with the
    // system's "Not a directory".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at + " up to " + std::to_string(c.biggest));
        // Starting with "before" shows that a missing or failed read empties the text.
        std::string text = "before", fault;
        EXPECT_EQ(ReadFileText(c.at, text, fault, c.biggest), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(fault, c.fault);
    }
}

}  // namespace
