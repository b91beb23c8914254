/*
 * Reads, checks, merges and writes the best-scores file. ParseTable and FormatTable turn text into
 * a ScoreTable and back, with Number, Moment and ParseGame checking each field, and Offer places
 * one game by points and then by when it ended. A ScoreFile keeps this run's unsaved games and
 * highest level reached. Record and Reach raise that state and call Update, which holds the lock
 * file while it loads through Load, offers every unsaved game again, and replaces the file only
 * when something changed. Read and Reached load under the lock without writing, and PlayerScores
 * builds every file at its first call and picks one by the current player.
 */
#include "session/scores.h"

#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "base/paths.h"
#include "base/players.h"
#include "base/savefile.h"

namespace {

// The first line of each version; version 2 has the level reached next.
const char header1[] = "orbitpub scores 1";
const char header2[] = "orbitpub scores 2";
const char reachedKey[] = "reached ";
const size_t longestLine = 80;   // a game's line takes 35 characters at most
const off_t biggestFile = 4096;  // a whole table takes under 400 bytes

// A field of digits only, of at most digits characters (ten at most), from
// lo to hi.
bool Number(const std::string& field, size_t digits, int lo, int hi, int& value)
{
    // The length limit comes first, so at most ten digits reach stoll and it cannot overflow a
    // long long; the range is checked on the long long before narrowing.
    if (field.empty() || field.size() > digits ||
        field.find_first_not_of("0123456789") != std::string::npos)
        return false;
    long long number = std::stoll(field);
    // value is written even when the range check then fails.
    value = static_cast<int>(number);
    return number >= lo && number <= hi;
}

// A date and time as ScoreTimeNow writes them, each part in range.
bool Moment(const std::string& date, const std::string& time)
{
    // Each part is checked only against its own range, not against the month: "2026-02-31" passes.
    int unused;
    return date.size() == 10 && date[4] == '-' && date[7] == '-' && time.size() == 5 &&
           time[2] == ':' && Number(date.substr(0, 4), 4, 1970, 9999, unused) &&
           Number(date.substr(5, 2), 2, 1, 12, unused) &&
           Number(date.substr(8, 2), 2, 1, 31, unused) &&
           Number(time.substr(0, 2), 2, 0, 23, unused) && Number(time.substr(3, 2), 2, 0, 59, unused);
}

// One game's line; false with what is wrong with it.
bool ParseGame(const std::string& line, Score& game, std::string& fault)
{
    std::vector<std::string> fields;
    // Splitting at every single space keeps empty fields, so a doubled space yields an empty field
    // that Number rejects; "5230 4 2026-12-13 07:05 100 1" gives exactly six.
    for (size_t start = 0;;) {
        size_t space = line.find(' ', start);
        // For the last field space is npos, so the length is huge and substr takes the rest of the
        // line.
        fields.push_back(line.substr(start, space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    if (fields.size() != 6) {
        fault = "not six fields";
        return false;
    }
    // Fields are checked in order and only the first wrong one is named; those before it are
    // already stored in game.
    const char* wrong = !Number(fields[0], 10, 1, INT_MAX, game.points)         ? "the score"
                        : !Number(fields[1], 1, 0, LEVEL_COUNT, game.levelsWon) ? "the levels won"
                        : !Moment(fields[2], fields[3])                         ? "the date and time"
                        : !Number(fields[4], 3, 25, 100, game.pace)             ? "the pace"
                        : !Number(fields[5], 1, 1, 2, game.switches)            ? "the switches"
                                                                                : nullptr;
    if (wrong) {
        fault = std::string(wrong) + " is no number or out of range";
        return false;
    }
    // Date and time are joined with one space, as ScoreTimeNow gives them, and FormatTable writes
    // them back as two fields.
    game.when = fields[2] + " " + fields[3];
    return true;
}

}  // namespace

bool operator==(const Score& a, const Score& b)
{
    // Every field counts, so Update can tell whether an unsaved game is still in a merged table.
    return a.points == b.points && a.levelsWon == b.levelsWon && a.when == b.when &&
           a.pace == b.pace && a.switches == b.switches;
}

bool Counts(int points)
{
    return points > 0;
}

int Offer(ScoreTable& table, const Score& game)
{
    if (!Counts(game.points))
        return -1;
    // Fixed-width "YYYY-MM-DD HH:MM" strings compare in time order. With points 500, 300 and 300
    // in the table, a newer 300 gets place 3 and an older one place 1.
    size_t place = 0;
    while (place < table.size() &&
           (table[place].points > game.points ||
            (table[place].points == game.points && table[place].when <= game.when)))
        place++;
    // A place of ten or more is off the table; otherwise the game is inserted and the eleventh
    // entry dropped.
    if (place >= size_t(SCORE_TABLE_SIZE))
        return -1;
    table.insert(table.begin() + place, game);
    if (table.size() > size_t(SCORE_TABLE_SIZE))
        table.resize(SCORE_TABLE_SIZE);
    return int(place);
}

std::string FormatTable(const ScoreTable& table, int reached)
{
    // A level of 1 writes version 1, so older copies of the game can still read the file.
    std::string text = reached > 1 ? std::string(header2) + "\n" + reachedKey +
                                         std::to_string(reached) + "\n"
                                   : std::string(header1) + "\n";
    for (const Score& game : table) {
        char line[longestLine + 1];
        std::snprintf(line, sizeof line, "%d %d %s %d %d\n", game.points, game.levelsWon,
                      game.when.c_str(), game.pace, game.switches);
        text += line;
    }
    return text;
}

bool ParseTable(const std::string& text, ScoreTable& table, std::string& why, int* reached)
{
    // The table is cleared at the start and on every failure, so it is empty whenever this returns
    // false.
    table.clear();
    int level = 1;  // version 1 has no "reached" line
    int heads = 1;  // the lines before the games
    auto fail = [&](int line, const std::string& fault) {
        why = line ? "line " + std::to_string(line) + ": " + fault : fault;
        table.clear();
        return false;
    };
    if (text.empty())
        return fail(0, "the file is empty");
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        number++;
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        // A final line without a line end sets start to the end; a text ending in "\n" stops
        // without an empty extra line.
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.size() > longestLine)
            return fail(number, "too long");
        Score game;
        std::string fault;
        // The first line picks the version: header2 means two head lines, header1 one.
        if (number == 1 && line == header2)
            heads = 2;
        else if (number == 1 && line != header1)
            return fail(number, "not the best scores of this game");
        else if (number == 2 && heads == 2 &&
                 (line.compare(0, sizeof reachedKey - 1, reachedKey) != 0 ||
                  !Number(line.substr(sizeof reachedKey - 1), 1, 1, LEVEL_COUNT, level)))
            return fail(number, "not the level reached");
        else if (number > heads && !ParseGame(line, game, fault))
            return fail(number, fault);
        // Every line, the last game's included, must end with a line end.
        if (end == std::string::npos)
            return fail(number, "cut short");
        if (number <= heads)
            continue;
        if (table.size() == size_t(SCORE_TABLE_SIZE))
            return fail(number, "more than ten games");
        // Only descending points are checked; ties are accepted in any order of time.
        if (!table.empty() && game.points > table.back().points)
            return fail(number, "better than the game above it");
        table.push_back(game);
    }
    // A version-2 header with no second line ends here: number 1 is below heads 2.
    if (number < heads)
        return fail(number, "cut short");
    if (reached)
        *reached = level;
    return true;
}

std::string ScoreTimeNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    char text[32];
    // On failure the fallback is a moment that Moment accepts, so the line still parses.
    if (!localtime_r(&now, &local) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local))
        return "1970-01-01 00:00";
    return text;
}

// Without a folder both paths stay empty.
ScoreFile::ScoreFile(const std::string& folder)
    : folder(folder), path(folder.empty() ? "" : folder + "/scores"),
      lockPath(folder.empty() ? "" : folder + "/scores.lock")
{
}

bool ScoreFile::Load(ScoreTable& table, int& reached, std::string& why)
{
    table.clear();
    reached = 1;
    std::string text, fault;
    FileRead read = ReadFileText(path, text, fault, biggestFile);
    // A missing file is an empty table at level 1. A failed parse leaves reached at 1, since
    // ParseTable sets it only on success.
    if (read == FILE_MISSING || (read == FILE_READ && ParseTable(text, table, fault, &reached)))
        return true;
    // An empty name from SetAside means the file stays in place and must not be replaced.
    std::string bad = SetAside(path);
    if (bad.empty()) {
        why = path + " cannot be read (" + fault + ") nor set aside: " + std::strerror(errno);
        return false;
    }
    std::fprintf(stderr, "orbitpub: the best scores in %s cannot be read (%s): kept as %s, "
                         "a new table begun\n", path.c_str(), fault.c_str(), bad.c_str());
    return true;
}

void ScoreFile::CannotSave(const std::string& why)
{
    // Only the first reason in a run reaches stderr.
    if (!told)
        std::fprintf(stderr, "orbitpub: the best scores cannot be saved: %s\n", why.c_str());
    told = true;
}

int ScoreFile::Update(ScoreTable& shown)
{
    std::string why;
    // MakeFolder is called only when there is a folder.
    bool made = !folder.empty() && MakeFolder(folder);
    if (folder.empty())
        why = "there is no home folder to keep them in";
    else if (!made)
        why = "cannot make the folder " + folder + ": " + std::strerror(errno);
    // The lock is held until return, over the load, the merge and the replace.
    FileLock lock(lockPath);
    ScoreTable table;
    int reached;
    // When the folder is missing or the file cannot be set aside, nothing is written and why keeps
    // the reason.
    bool replaceable = made && Load(table, reached, why);
    int place = -1;
    // A save is needed when this run's level beats the file's or any unsaved game gets in; place
    // ends as that of the last game offered, the one Record just added.
    bool changed = reachedHere > reached;
    reached = std::max(reached, reachedHere);
    for (const Score& s : unsaved) {
        place = Offer(table, s);
        changed = changed || place >= 0;
    }
    shown = table;
    if (replaceable)
        RemoveCutOffSaves(path);  // only here, under the lock
    // With no change, games that did not get in are dropped along with the rest of unsaved.
    if (!changed || (replaceable && ReplaceFile(path, FormatTable(table, reached), why))) {
        unsaved.clear();
        return place;
    }
    // Only unsaved games still in the merged table are kept for the next try; one pushed to
    // eleventh is dropped.
    CannotSave(why);
    // Games that fell off the table will never get back onto it.
    unsaved.erase(std::remove_if(unsaved.begin(), unsaved.end(),
                                 [&](const Score& s) {
                                     return std::find(table.begin(), table.end(), s) == table.end();
                                 }),
                  unsaved.end());
    return place;
}

int ScoreFile::Record(const Score& game, ScoreTable& shown, int reached)
{
    // A game of 0 points returns before any lock or read, leaving shown untouched.
    if (!Counts(game.points))
        return -1;
    reachedHere = std::max(reachedHere, reached);
    unsaved.push_back(game);
    return Update(shown);
}

void ScoreFile::Reach(int level)
{
    // Only a new, higher level triggers a save.
    if (level <= reachedHere)
        return;
    reachedHere = level;
    ScoreTable shown;
    Update(shown);
}

void ScoreFile::LoadLocked(ScoreTable& table, int& reached)
{
    FileLock lock(lockPath);
    std::string why;
    if (!Load(table, reached, why))
        CannotSave(why);
}

ScoreTable ScoreFile::Read()
{
    ScoreTable table;
    int reached;
    LoadLocked(table, reached);
    // Unsaved games are merged in memory only; nothing is written.
    for (const Score& s : unsaved)
        Offer(table, s);
    return table;
}

int ScoreFile::Reached()
{
    ScoreTable table;
    int reached;
    LoadLocked(table, reached);
    return std::max(reached, reachedHere);
}

ScoreFile& PlayerScores()
{
    // The one player's, then each player's, all made at the first call (a
    // save from another thread at the end of a run may be the first).
    static const std::vector<std::unique_ptr<ScoreFile>> files = [] {
        std::string data = PlayerFolder("XDG_DATA_HOME", ".local/share");
        std::vector<std::unique_ptr<ScoreFile>> made;
        made.emplace_back(new ScoreFile(data));
        for (int player = 0; player < MAX_PLAYERS; player++)
            made.emplace_back(
                new ScoreFile(data.empty() ? "" : data + "/players/" + PlayerName(player)));
        return made;
    }();
    static_assert(NO_PLAYER == -1, "the one player's table first");
    // NO_PLAYER maps to index 0, the one player's file, and player p to index p + 1.
    return *files[CurrentPlayer() + 1];
}
