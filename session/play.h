// One game session: the four levels in order, their layouts, bonuses and
// messages. A game starts at level 1, or with the startlevel setting at a
// level the player has reached, picked under "Start at level?"; a game
// started past level 1 is practice: its end says so ("Practice: 1234 pts")
// and it is not kept in the best scores.
#ifndef ORBITPUB_SESSION_PLAY_H
#define ORBITPUB_SESSION_PLAY_H

#include "session/scores.h"

class Game;
class Place;

// What Play returns for a game left with the escape key.
const int PLAY_LEFT = 6;

// Plays a game from the level StartLevel gives; returns PLAY_LEFT when the
// player left it with the escape key (the program then ends), else 0. A
// game with points that is not practice is offered to the player's best
// scores, and the "Best Scores" page follows the last message when it got
// in (session/scores.h, session/bestscores.h).
int Play();

// The level a game starts at: 1, or with the startlevel setting and a level
// past the first reached, the one the player picks under "Start at level?"
// ("Level 1" up to the highest level reached).
int StartLevel();

// A game that ended, as it is kept.
struct GameEnd {
    int points;
    int levelsWon;
    int startLevel;  // the level it started at
};

// Whether a game started at that level is practice: past level 1.
bool Practice(int startLevel);

// Keeps a game that ended in the player's file: the highest level it
// reached (the one it ended in, the last when it was completed) and, unless
// it is practice, the game among the best scores. Returns its place in
// shown, as ScoreFile::Record does; -1 for practice, shown left as it was.
int KeepGame(ScoreFile& file, const GameEnd& game, ScoreTable& shown);

// Offers the game under way to the player's best scores without a page, as
// a game left with the escape key is: for a run that ends in the middle of a
// game or at its last message. Nothing when no game is under way or it has
// been offered already.
void KeepGameUnderWay();

// Puts the items of level (1 to 4) on the empty places of the field.
void LayOutLevel(Place* places, int level);

// Pays a won level's bonuses in two message boxes: completion points, then
// the time bonus left; the score box shows each after its message.
void PayBonuses(Game& game, int completionPoints);

#endif
