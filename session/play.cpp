#include "session/play.h"

#include <cstdio>

#include "base/globals.h"
#include "base/options.h"
#include "ui/phrases.h"
#include "base/poll.h"
#include "session/scores.h"
#include "game/classes.h"
#include "session/bestscores.h"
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

// The game being played and its count of levels won, from the start of Play
// until the game is offered to the best scores; what KeepGameUnderWay keeps.
struct GameUnderWay {
    const Game* game;
    const int* levelsWon;
};
GameUnderWay underWay = {nullptr, nullptr};

// Offers a game that ended to the player's best scores; when it got in and
// show is true, the table follows with it lit.
void KeepScore(int points, int levelsWon, bool show)
{
    ScoreTable table;
    int place = PlayerScores().Record(
        {points, levelsWon, ScoreTimeNow(), options.pace, options.switches}, table);
    if (show && place >= 0)
        ShowBestScores(table, place);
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
    char text[64];
    PlayEffect(DAT_SAMPLE_BONUS);
    std::snprintf(text, sizeof text, "%s %d %s", Shown(SAY_LEVEL_COMPLETION), completionPoints,
                  Shown(SAY_PTS));
    Message(text);
    game.score += completionPoints;
    game.PrintScore();

    int timeBonus = startbonus;
    std::snprintf(text, sizeof text, "%s %d %s", Shown(SAY_TIME_BONUS), timeBonus, Shown(SAY_PTS));
    if (timeBonus != 0)
        PlayEffect(DAT_SAMPLE_BONUS);
    Message(text);
    game.score += timeBonus;
    game.PrintScore();
}

void KeepGameUnderWay()
{
    GameUnderWay kept = underWay;
    underWay = {nullptr, nullptr};
    if (kept.game)
        KeepScore(kept.game->score, *kept.levelsWon, false);
}

int Play()
{
    Place* places = new Place[PLACE_COUNT];
    BuildField(places);
    Game* game = new Game(places, 200, 40);
    blit(DATA_BITMAP(DAT_BACKGROUND), screen, 0, 0, 0, 0, 640, 480);
    game->score = 0;
    game->PrintScore();

    int r = 0;
    int levelsWon = 0;
    underWay = {game, &levelsWon};
    for (int level = 1; level <= LEVEL_COUNT && r == 0; level++) {
        const Level& l = levels[level - 1];
        if (level > 1) {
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
    if (r == 0)
        Message(Shown(SAY_COMPLETED));
    if (r == 1)
        Message(Shown(SAY_GAME_OVER));
    // A game left with the escape key ends the program: its score is kept
    // all the same, without a page.
    underWay = {nullptr, nullptr};
    KeepScore(game->score, levelsWon, r != 2);

    game->ClearField();
    delete game;
    delete[] places;
    return r == 2 ? PLAY_LEFT : 0;
}
