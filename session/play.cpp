#include "session/play.h"

#include <algorithm>
#include <string>

#include "base/globals.h"
#include "base/options.h"
#include "ui/phrases.h"
#include "base/poll.h"
#include "session/scores.h"
#include "game/classes.h"
#include "session/bestscores.h"
#include "ui/menu.h"
#include "ui/message.h"

namespace {

const int NONE = -1;

// The layouts of levels 1 to 3, kinds by place from place 0; level 4 fills
// places 0 to 37 by a rule.
const int level1[] = {0, 1, 2, 3, 0, 1, 2, 3};
const int level2[] = {
    NONE, NONE, NONE, 0, 0, NONE, NONE, NONE,  // row 0
    NONE, NONE, NONE, 1, NONE, NONE, NONE,     // row 1
    NONE, NONE, NONE, 2, 2, NONE, NONE, NONE,  // row 2
    NONE, NONE, NONE, 3, NONE, NONE, NONE,
    NONE, NONE, NONE, 4, 4, NONE, NONE, NONE,
    NONE, NONE, NONE, 5, NONE, NONE, NONE,
    NONE, NONE, NONE, 0, 0, NONE, NONE, NONE,
    NONE, NONE, NONE, 1, NONE, NONE, NONE,
    NONE, NONE, NONE, 2, 2, NONE, NONE, NONE,  // row 8
};
const int level3[] = {
    0, NONE, 1, 8, 1, NONE, 0, NONE,
    2, NONE, 3, NONE, 3, NONE, 2,
    4, NONE, 5, NONE, 5, NONE, 4, NONE,
    6, NONE, 7, NONE, 7, NONE, 6,
};
const int level4Places = 38;

struct Level {
    int bonus;        // the time bonus it starts with
    int completion;   // paid when it is won
    const char* before;  // the message before it, if any
};
const Level levels[LEVEL_COUNT] = {
    {1000, 500, nullptr},
    {2000, 1000, Shown(SAY_LEVEL_2)},
    {3000, 1500, Shown(SAY_LEVEL_3)},
    {4000, 2000, Shown(SAY_LAST_LEVEL)},
};

template <int N>
void Lay(Place* places, const int (&kinds)[N])
{
    for (int i = 0; i < N; i++)
        if (kinds[i] != NONE)
            places[i].NewBall(kinds[i]);
}

// The game being played, its count of levels won and the level it started
// at, from the start of Play until the game is kept; what KeepGameUnderWay
// keeps.
struct GameUnderWay {
    const Game* game;
    const int* levelsWon;
    int startLevel;
};
GameUnderWay underWay = {nullptr, nullptr, 1};

// Keeps a game that ended in the player's files; when it got into the best
// scores and show is true, the table follows with it lit.
void KeepScore(int points, int levelsWon, int startLevel, bool show)
{
    ScoreTable table;
    int place = KeepGame(PlayerScores(), {points, levelsWon, startLevel}, table);
    if (show && place >= 0)
        ShowBestScores(table, place);
}

// Points as a message says them: "Time bonus: 960 pts".
std::string PointsText(Phrase what, int points)
{
    return std::string(Shown(what)) + " " + std::to_string(points) + " " + Shown(SAY_PTS);
}

}  // namespace

void LayOutLevel(Place* places, int level)
{
    switch (level) {
    case 1:
        Lay(places, level1);
        break;
    case 2:
        Lay(places, level2);
        break;
    case 3:
        Lay(places, level3);
        break;
    case 4:
        for (int i = 0; i < level4Places; i++)
            places[i].NewBall(((8 - 2 * i) % KIND_COUNT + KIND_COUNT) % KIND_COUNT);
        break;
    }
}

void PayBonuses(Game& game, int completionPoints)
{
    PlayEffect(DAT_SAMPLE_BONUS);
    Message(PointsText(SAY_LEVEL_COMPLETION, completionPoints).c_str());
    game.score += completionPoints;
    game.PrintScore();

    int timeBonus = startbonus;
    if (timeBonus != 0)
        PlayEffect(DAT_SAMPLE_BONUS);
    Message(PointsText(SAY_TIME_BONUS, timeBonus).c_str());
    game.score += timeBonus;
    game.PrintScore();
}

bool Practice(int startLevel)
{
    return startLevel > 1;
}

int KeepGame(ScoreFile& file, const GameEnd& game, ScoreTable& shown)
{
    int reached = std::min(game.startLevel + game.levelsWon, LEVEL_COUNT);
    if (Practice(game.startLevel) || !Counts(game.points)) {
        file.Reach(reached);
        return -1;
    }
    // The game and the level it reached in one save.
    return file.Record(
        {game.points, game.levelsWon, ScoreTimeNow(), options.pace, options.switches}, shown,
        reached);
}

int StartLevel()
{
    int reached = options.startlevel ? PlayerScores().Reached() : 1;
    if (reached < 2)
        return 1;
    Menu menu;
    for (int level = 1; level <= reached; level++)
        menu.entries.push_back(std::string(Shown(SAY_LEVEL)) + " " + std::to_string(level));
    menu.title = Shown(SAY_START_AT_LEVEL);
    menu.fitWidth = false;  // boxes of 100 pixels, so that the title fits in the frame
    menu.x = 255;
    menu.y = 150;
    menu.background = true;
    return RunMenu(menu) + 1;
}

void KeepGameUnderWay()
{
    GameUnderWay kept = underWay;
    underWay = {nullptr, nullptr, 1};
    if (kept.game)
        KeepScore(kept.game->score, *kept.levelsWon, kept.startLevel, false);
}

int Play()
{
    int first = StartLevel();
    Place* places = new Place[PLACE_COUNT];
    BuildField(places);
    Game* game = new Game(places, 200, 40);
    ShowBackground();
    game->score = 0;
    game->PrintScore();

    int r = 0;
    int levelsWon = 0;
    underWay = {game, &levelsWon, first};
    for (int level = first; level <= LEVEL_COUNT && r == 0; level++) {
        const Level& l = levels[level - 1];
        if (level > first) {
            // Level 3 clears before its message, level 2 after, and the last
            // level finds the field empty after a won level.
            if (level == 3)
                game->ClearField();
            Message(l.before);
            if (level == 2)
                game->ClearField();
        }
        LayOutLevel(places, level);
        r = game->Play(l.bonus);
        if (level < LEVEL_COUNT)
            Pause(500);
        if (r == 0) {
            PayBonuses(*game, l.completion);
            levelsWon++;
        }
    }
    // Practice says so under the last message, with its score.
    std::string practice = Practice(first) ? PointsText(SAY_PRACTICE, game->score) : "";
    const char* second = practice.empty() ? nullptr : practice.c_str();
    if (r == 0)
        Message(Shown(SAY_COMPLETED), second);
    if (r == 1)
        Message(Shown(SAY_GAME_OVER), second);
    // A game left with the escape key ends the program: it is kept all the
    // same, without a page.
    underWay = {nullptr, nullptr, 1};
    KeepScore(game->score, levelsWon, first, r != 2);

    game->ClearField();
    delete game;
    delete[] places;
    return r == 2 ? PLAY_LEFT : 0;
}
