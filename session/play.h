// One game session: the four levels in order, their layouts, bonuses and
// messages.
#ifndef ORBITPUB_SESSION_PLAY_H
#define ORBITPUB_SESSION_PLAY_H

class Game;
class Place;

const int LEVEL_COUNT = 4;

// What Play returns for a game left with the escape key.
const int PLAY_LEFT = 6;

// Plays a game from level 1; returns PLAY_LEFT when the player left it with
// the escape key (the program then ends), else 0. A game with points is
// offered to the player's best scores, and the "Best Scores" page follows
// the last message when it got in (session/scores.h, session/bestscores.h).
int Play();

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
