// The player's best scores: the ten best games and the highest level the
// player has reached, kept in a small text file of the player's own, scores
// in $XDG_DATA_HOME/orbitpub (~/.local/share/orbitpub when the variable is
// unset), or with players (base/players.h) in players/NAME/scores there.
// Nobody types a name: the table belongs to the player whose files these
// are, and each entry says when and how the game was played. The file is
// read, merged and written under a lock on a lock file beside it (never
// replaced itself), so two copies of the game running at once keep each
// other's games, and it is replaced whole (base/savefile.h).
//
// The file: a first line "orbitpub scores 2", a second "reached N" with the
// highest level reached (1 to 4), then one line per game, best first, at
// most ten, each "POINTS LEVELS YYYY-MM-DD HH:MM PACE SWITCHES" with single
// spaces and a line end after every line, e.g.
//     orbitpub scores 2
//     reached 3
//     5230 4 2026-12-13 07:05 100 1
//     1250 1 2026-12-12 21:40 50 2
// Version 1, the same without the "reached" line, is read as a player who
// reached level 1, and a table of such a player is still written in it, so
// that older copies of the game read it. A file that is not such a table is
// damaged (or someone else's): it is set aside as scores.bad and a new table
// begun.
#ifndef ORBITPUB_SESSION_SCORES_H
#define ORBITPUB_SESSION_SCORES_H

#include <string>
#include <vector>

// A game's levels: the most a game wins, and the highest a player reaches.
const int LEVEL_COUNT = 4;

// One game in the table.
struct Score {
    int points;        // the game's score, 1 and up
    int levelsWon;     // 0 to LEVEL_COUNT
    std::string when;  // local date and time it ended, "YYYY-MM-DD HH:MM"
    int pace;          // options.pace it was played at, 25 to 100
    int switches;      // options.switches it was played with, 1 or 2
};
bool operator==(const Score& a, const Score& b);

// The best games, best first, at most SCORE_TABLE_SIZE.
using ScoreTable = std::vector<Score>;
const int SCORE_TABLE_SIZE = 10;

// Whether a game of these points is offered to the table at all: a game of
// 0 points is not.
bool Counts(int points);

// Puts the game into the table in its place, below every better game and
// every equal one that ended no later (so of two ties the older stays
// first), and cuts the table at ten. Returns the game's place (0 is the
// best), or -1 when it does not count or falls off the end.
int Offer(ScoreTable& table, const Score& game);

// The file's text for a table of a player who reached that level.
std::string FormatTable(const ScoreTable& table, int reached = 1);

// Reads a file's text into table, and when asked the level reached into
// reached. False, with the fault and its line in why, when it is not a table
// as FormatTable writes it: empty, another first line, a "reached" line
// missing or out of range, a line too long or cut short, a field that is no
// number or out of range, games out of order or more than ten.
bool ParseTable(const std::string& text, ScoreTable& table, std::string& why,
                int* reached = nullptr);

// The local date and time now, as Score::when has it.
std::string ScoreTimeNow();

// The table file in one folder, and this run's games that it does not hold
// yet because it could not be written. Without a folder (no home folder)
// nothing is read or written, and the games are kept for the run only.
class ScoreFile {
public:
    explicit ScoreFile(const std::string& folder);

    // Records a game that ended: under the lock, reads the file, offers it
    // this run's unsaved games and then this one, and writes it back when it
    // changed (removing what saves cut off by a kill left). A file that
    // cannot be read is set aside first (one line on stderr). A folder that cannot be written to gets one line on stderr in
    // a run, and the game is kept in memory for the next try. shown is the
    // table as it stands now, this run's games included; returns the game's
    // place in it, or -1 when it did not reach it. A game that does not
    // count touches nothing and leaves shown as it was. reached is the
    // level the game reached, kept in the same save when it is higher than
    // the file's (as Reach keeps it).
    int Record(const Score& game, ScoreTable& shown, int reached = 1);

    // Records that the player reached a level, when it is higher than the
    // file says: as Record records a game (a file that cannot be read set
    // aside, one line in a run when the folder cannot be written to, and the
    // level kept in memory meanwhile).
    void Reach(int level);

    // The table to show: as the file holds it, with this run's unsaved games.
    ScoreTable Read();

    // The highest level reached, as the file holds it or this run reached.
    int Reached();

    const std::string folder, path, lockPath;

private:
    // Under the lock: the file's table and level reached (empty and 1 when
    // there is none or it was set aside, with one line on stderr). False,
    // with the reason in why, when the file is there, cannot be read and
    // cannot be set aside: it must not be replaced then.
    bool Load(ScoreTable& table, int& reached, std::string& why);
    // Takes the lock and loads the table and the level reached, telling
    // once a run that a file that cannot be read nor set aside cannot be
    // saved either.
    void LoadLocked(ScoreTable& table, int& reached);
    // Under the lock: the file with this run's unsaved games and level
    // offered to it, written back when that changed it; shown is the table
    // then. Returns the place of the last game offered (-1 when none got
    // in).
    int Update(ScoreTable& shown);
    // One line on stderr, once a run, that the folder cannot take the table.
    void CannotSave(const std::string& why);

    ScoreTable unsaved;  // this run's games the file lacks; emptied by a save
    int reachedHere = 1; // the highest level reached in this run; raised by Reach
    bool told = false;   // the player was told the table cannot be saved; set once
};

// The table of the player playing (base/players.h): in $XDG_DATA_HOME/orbitpub
// with one player, in players/NAME there with players. Each lasts the whole
// run, from the first call.
ScoreFile& PlayerScores();

#endif
