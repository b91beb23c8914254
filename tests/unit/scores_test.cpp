// The best scores: the table's order and cut, which games count, the file's
// format and every way a file can be damaged, a folder that cannot take the
// table, two copies of the game saving at once, and the page's drawing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "base/paths.h"
#include "session/scores.h"
#include "testing.h"
#include "session/bestscores.h"
#include "session/play.h"

namespace {

Score Game(int points, const char* when = "2026-12-13 07:05", int levels = 1)
{
    return {points, levels, when, 100, 1};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The points of a table, best first.
std::vector<int> Points(const ScoreTable& table)
{
    std::vector<int> points;
    for (const Score& s : table)
        points.push_back(s.points);
    return points;
}

TEST(ScoreTableTest, OrderTiesAndTheCutAtTen)
{
    ScoreTable table;
    EXPECT_EQ(Offer(table, Game(300)), 0);
    EXPECT_EQ(Offer(table, Game(500)), 0);
    EXPECT_EQ(Offer(table, Game(100)), 2);
    EXPECT_EQ(Points(table), (std::vector<int>{500, 300, 100}));

    // A tie goes below the equal game that ended before it, and above one
    // that ended after it.
    EXPECT_EQ(Offer(table, Game(300, "2026-12-13 08:00")), 2);
    EXPECT_EQ(Offer(table, Game(300, "2026-12-12 08:00")), 1);
    EXPECT_EQ(table[1].when, "2026-12-12 08:00");
    EXPECT_EQ(table[2].when, "2026-12-13 07:05");
    EXPECT_EQ(table[3].when, "2026-12-13 08:00");

    for (int points = 10; table.size() < 10; points += 10)
        Offer(table, Game(points));
    EXPECT_EQ(Points(table), (std::vector<int>{500, 300, 300, 300, 100, 50, 40, 30, 20, 10}));
    // Full: a worse game and a tie with the last, made later, stay out; a
    // better one pushes the last off.
    EXPECT_EQ(Offer(table, Game(5)), -1);
    EXPECT_EQ(Offer(table, Game(10, "2026-12-14 00:00")), -1);
    EXPECT_EQ(Offer(table, Game(15)), 9);
    EXPECT_EQ(Points(table), (std::vector<int>{500, 300, 300, 300, 100, 50, 40, 30, 20, 15}));
}

TEST(ScoreTableTest, WhichGamesCount)
{
    struct Case {
        int points;
        bool counts;
    } cases[] = {{0, false}, {-5, false}, {1, true}, {12, true}, {INT_MAX, true}};
    for (const Case& c : cases) {
        ScoreTable table;
        EXPECT_EQ(Counts(c.points), c.counts) << c.points;
        EXPECT_EQ(Offer(table, Game(c.points)), c.counts ? 0 : -1) << c.points;
        EXPECT_EQ(table.size(), c.counts ? 1u : 0u) << c.points;
    }
}

TEST(ScoreTableTest, TheFileFormatBothWays)
{
    ScoreTable table{{5230, 4, "2026-12-13 07:05", 100, 1}, {1250, 1, "2026-12-12 21:40", 50, 2},
                     {12, 0, "2026-01-01 00:00", 25, 1}};
    const std::string text =
        "orbitpub scores 1\n"
        "5230 4 2026-12-13 07:05 100 1\n"
        "1250 1 2026-12-12 21:40 50 2\n"
        "12 0 2026-01-01 00:00 25 1\n";
    EXPECT_EQ(FormatTable(table), text);
    ScoreTable read;
    std::string why;
    ASSERT_TRUE(ParseTable(text, read, why)) << why;
    EXPECT_EQ(read, table);
    ASSERT_TRUE(ParseTable("orbitpub scores 1\n", read, why)) << why;
    EXPECT_TRUE(read.empty());

    ASSERT_TRUE(ParseTable(FormatTable({Game(INT_MAX)}), read, why)) << why;
    EXPECT_EQ(read[0].points, INT_MAX);

    std::string now = ScoreTimeNow();
    ASSERT_TRUE(ParseTable(FormatTable({Game(1, now.c_str())}), read, why)) << now << ": " << why;
}

TEST(ScoreTableTest, EveryDamagedTextIsRefused)
{
    const std::string head = "orbitpub scores 1\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x7f" "ELF\x02\x01\x01\n\x00\x00 binary"},
        {"another game's file", "highscores\nBOB 5000\n"},
        {"the header alone, cut short", "orbitpub scores 1"},
        {"a game cut short", head + "5230 4 2026-12-13 07:05 100"},
        {"a game without its line end", head + "5230 4 2026-12-13 07:05 100 1"},
        {"a line too long", head + "5230 4 2026-12-13 07:05 100 1" + std::string(60, ' ') + "\n"},
        {"a header line too long", std::string(200, 'o') + "\n"},
        {"a score of 0", head + "0 4 2026-12-13 07:05 100 1\n"},
        {"a negative score", head + "-5 4 2026-12-13 07:05 100 1\n"},
        {"a score too big", head + "2147483648 4 2026-12-13 07:05 100 1\n"},
        {"a score far too big", head + "99999999999999999999 4 2026-12-13 07:05 100 1\n"},
        {"five levels won", head + "5230 5 2026-12-13 07:05 100 1\n"},
        {"month 13", head + "5230 4 2026-13-13 07:05 100 1\n"},
        {"day 0", head + "5230 4 2026-12-00 07:05 100 1\n"},
        {"hour 24", head + "5230 4 2026-12-13 24:05 100 1\n"},
        {"minute 60", head + "5230 4 2026-12-13 07:60 100 1\n"},
        {"a date in another form", head + "5230 4 13.12.2026 07:05 100 1\n"},
        {"pace 24", head + "5230 4 2026-12-13 07:05 24 1\n"},
        {"pace 101", head + "5230 4 2026-12-13 07:05 101 1\n"},
        {"three switches", head + "5230 4 2026-12-13 07:05 100 3\n"},
        {"a word for a number", head + "lots 4 2026-12-13 07:05 100 1\n"},
        {"a field too many", head + "5230 4 2026-12-13 07:05 100 1 1\n"},
        {"two spaces", head + "5230  4 2026-12-13 07:05 100 1\n"},
        {"an empty line", head + "\n"},
        {"a line end from another system", head + "5230 4 2026-12-13 07:05 100 1\r\n"},
        {"out of order", head + "100 1 2026-12-13 07:05 100 1\n200 1 2026-12-13 07:05 100 1\n"},
    };
    for (const Case& c : cases) {
        ScoreTable table{Game(7)};
        std::string why;
        EXPECT_FALSE(ParseTable(c.text, table, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_TRUE(table.empty()) << c.what;
    }

    // Eleven games: one more than a table holds.
    ScoreTable ten;
    for (int i = 0; i < 10; i++)
        Offer(ten, Game(100 - i));
    std::string eleven = FormatTable(ten) + "1 0 2026-12-13 07:05 100 1\n";
    ScoreTable table;
    std::string why;
    EXPECT_TRUE(ParseTable(FormatTable(ten), table, why)) << why;
    EXPECT_FALSE(ParseTable(eleven, table, why));
    EXPECT_EQ(why, "line 12: more than ten games");
}

struct ScoreFileTest : ::testing::Test {
    std::string home, folder;
    void SetUp() override
    {
        home = MakeTempFolder("scores");
        folder = home + "/data/orbitpub";
    }
    void TearDown() override { RemoveFolder(home); }
    void WriteFile(const std::string& path, const std::string& bytes)
    {
        MakeFolder(folder);
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(ScoreFileTest, RecordsMakeTheFolderAndKeepTheTable)
{
    ScoreFile file(folder);
    ScoreTable shown;
    EXPECT_EQ(file.Record(Game(0), shown), -1);
    struct stat st;
    EXPECT_NE(stat(folder.c_str(), &st), 0) << "a game of 0 points touches nothing";

    EXPECT_EQ(file.Record(Game(300), shown), 0);
    EXPECT_EQ(file.Record(Game(500), shown), 0);
    EXPECT_EQ(file.Record(Game(400), shown), 1);
    EXPECT_EQ(Points(shown), (std::vector<int>{500, 400, 300}));
    EXPECT_EQ(ReadFile(file.path), FormatTable(shown));
    EXPECT_EQ(Points(ScoreFile(folder).Read()), (std::vector<int>{500, 400, 300}));

    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    EXPECT_EQ(PlayerFolder("XDG_DATA_HOME", ".local/share"), folder);
    unsetenv("XDG_DATA_HOME");
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PlayerFolder("XDG_DATA_HOME", ".local/share"), "/home/player/.local/share/orbitpub");
    setenv("HOME", oldHome.c_str(), 1);
}

// A file that is no table, or a folder in its place, is set aside whole as
// scores.bad (then scores.bad.1: an older one is never overwritten), one line
// tells the player, and a new table holds the game.
TEST_F(ScoreFileTest, AnUnreadableTableIsSetAsideAndANewOneBegun)
{
    struct Case {
        const char* what;
        std::string bytes;  // the file's; none: a folder in its place
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x00\x01\x02 not a table\n", 17)},
        {"a line too long", "orbitpub scores 1\n" + std::string(300, '9') + "\n"},
        {"a number out of range", "orbitpub scores 1\n5230 9 2026-12-13 07:05 100 1\n"},
        {"far too long", std::string(100000, 'x')},
        {"a folder in its place", "(folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreFile file(folder);
        bool isFolder = c.bytes == "(folder)";
        if (isFolder) {
            MakeFolder(file.path + "/inside");
        } else {
            WriteFile(file.path, c.bytes);
        }
        WriteFile(file.path + ".bad", "an older damaged table\n");
        ScoreTable shown;
        testing::internal::CaptureStderr();
        EXPECT_EQ(file.Record(Game(250), shown), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("scores.bad.1"), std::string::npos) << said;

        EXPECT_EQ(ReadFile(file.path + ".bad"), "an older damaged table\n");
        struct stat st;
        ASSERT_EQ(stat((file.path + ".bad.1").c_str(), &st), 0);
        if (isFolder)
            EXPECT_TRUE(S_ISDIR(st.st_mode));
        else
            EXPECT_EQ(ReadFile(file.path + ".bad.1"), c.bytes);
        EXPECT_EQ(ReadFile(file.path), FormatTable({Game(250)}));
        RemoveFolder(folder);
    }
}

// A folder that cannot take the table: one line in a run, the game plays on,
// and what is shown still holds this run's games.
TEST_F(ScoreFileTest, AFolderThatCannotBeWrittenKeepsThisRunsGames)
{
    WriteFile(home + "/file", "a file where a folder should be\n");
    ScoreFile file(home + "/file/orbitpub");
    ScoreTable shown;
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.Record(Game(300), shown), 0);
    EXPECT_EQ(file.Record(Game(100), shown), 1);
    EXPECT_EQ(file.Record(Game(200), shown), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot be saved"), std::string::npos) << said;
    EXPECT_EQ(Points(shown), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(Points(file.Read()), (std::vector<int>{300, 200, 100}));
}

// Two copies of the game saving at once: each reads, merges and writes under
// the lock, so neither loses the other's games. Each writer is its own
// ScoreFile, as each copy of the game has its own; the lock holds between
// two opens of the lock file even within one process.
TEST_F(ScoreFileTest, TwoWritersAtOnceLoseNothing)
{
    const int games = 40;
    auto writer = [this](int first) {
        ScoreFile file(folder);
        ScoreTable shown;
        for (int i = 0; i < games; i++)
            file.Record(Game(first + 2 * i), shown);
    };
    std::thread odd(writer, 1), even(writer, 2);
    odd.join();
    even.join();
    ScoreTable table = ScoreFile(folder).Read();
    std::vector<int> best;
    for (int points = 2 * games; best.size() < 10; points--)
        best.push_back(points);
    EXPECT_EQ(Points(table), best);
}

TEST(BestScoresPageTest, TheLitGameAndTheEmptyTable)
{
    ResetScreen();
    ScoreTable table{Game(500), Game(300), Game(100)};
    ScoreTableView view{&table, 1};
    DIALOG box{ScoreTableProc, 120, 72, 408, 264, -1, 0xDDFFDD, 0, 0, 0, 0, &view, nullptr,
               nullptr};
    const Rgb pale{221, 255, 221}, brass{217, 164, 65};
    // The left margin of each row: pale green, brass where the game is lit.
    auto margin = [](int row) { return PixelAt(screen, 125, 72 + 60 + row * 19 + 4); };
    ScoreTableProc(MSG_DRAW, &box, 0);
    EXPECT_EQ(PixelAt(screen, 121, 200), pale);
    EXPECT_EQ(margin(0), pale);
    EXPECT_EQ(margin(1), brass);
    EXPECT_EQ(margin(2), pale);

    ScoreTable empty;
    view = {&empty, -1};
    ScoreTableProc(MSG_DRAW, &box, 0);
    int inked = 0;  // the friendly line, in the middle of the box
    for (int x = 120; x < 528; x++)
        for (int y = 160; y < 200; y++)
            inked += PixelAt(screen, x, y) != pale;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(margin(1), pale);
}

// The highest level reached: kept in version 2 of the file, read back, never
// lowered, kept through every game recorded; a version 1 file is still read
// (as level 1 reached) and, until a level past the first is reached, still
// written as version 1.
TEST_F(ScoreFileTest, TheLevelReachedIsKeptAndTheOldFormatStillRead)
{
    const std::string old = "orbitpub scores 1\n5230 4 2026-12-13 07:05 100 1\n";
    WriteFile(folder + "/scores", old);
    ScoreFile file(folder);
    EXPECT_EQ(file.Reached(), 1);
    EXPECT_EQ(Points(file.Read()), (std::vector<int>{5230}));
    ScoreTable shown;
    EXPECT_EQ(file.Record(Game(300), shown), 1);
    EXPECT_EQ(ReadFile(file.path), FormatTable(shown)) << "still version 1";

    file.Reach(3);
    file.Reach(2);
    EXPECT_EQ(ReadFile(file.path), "orbitpub scores 2\nreached 3\n"
                                   "5230 4 2026-12-13 07:05 100 1\n"
                                   "300 1 2026-12-13 07:05 100 1\n");
    EXPECT_EQ(ScoreFile(folder).Reached(), 3);
    EXPECT_EQ(ScoreFile(folder).Record(Game(400), shown), 1);
    ScoreTable read;
    int reached = 0;
    std::string why;
    ASSERT_TRUE(ParseTable(ReadFile(file.path), read, why, &reached)) << why;
    EXPECT_EQ(reached, 3) << "kept through a game recorded";
    EXPECT_EQ(Points(read), (std::vector<int>{5230, 400, 300}));

    const std::string head = "orbitpub scores 2\n";
    struct Case {
        const char* what;
        std::string text;
    } damaged[] = {
        {"the head alone", head},
        {"no level reached", head + "5230 4 2026-12-13 07:05 100 1\n"},
        {"level 0", head + "reached 0\n"},
        {"level 5", head + "reached 5\n"},
        {"a word for the level", head + "reached four\n"},
        {"the level cut short", head + "reached 3"},
        {"a version to come", "orbitpub scores 3\nreached 3\n"},
    };
    for (const Case& c : damaged)
        EXPECT_FALSE(ParseTable(c.text, read, why, &reached)) << c.what;
}

// Which games are practice, and what is kept of each: a game from level 1
// goes to the best scores, one started past it does not; either raises the
// level reached to the one it ended in (the last, once completed).
TEST_F(ScoreFileTest, PracticeGamesKeepTheLevelReachedButNotTheScore)
{
    struct Case {
        GameEnd game;
        bool kept;
        int reached;
    } cases[] = {
        {{500, 0, 1}, true, 1},
        {{800, 2, 1}, true, 3},
        {{1200, 1, 2}, false, 3},
        {{4000, 2, 3}, false, 4},
        {{9000, 4, 1}, true, 4},
        {{100, 0, 4}, false, 4},
    };
    ScoreFile file(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.points);
        EXPECT_EQ(Practice(c.game.startLevel), !c.kept);
        size_t before = file.Read().size();
        ScoreTable shown;
        int place = KeepGame(file, c.game, shown);
        EXPECT_EQ(place >= 0, c.kept);
        EXPECT_EQ(file.Read().size(), before + (c.kept ? 1 : 0));
        EXPECT_EQ(ScoreFile(folder).Reached(), c.reached);
    }
}

}  // namespace
