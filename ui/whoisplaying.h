// "Who is playing?": on a computer with players (base/players.h), the menu
// that asks after the title, a column of the players' pictures each beside
// its name, then "Quit"; and the player's picture and name that stand above
// the main menu while they play. The eight pictures are data.dat's, each
// 40 x 40 with a cream rim, told apart by shape as well as by colour.
//
// The column: the menu's frame centred on the screen, the title in a row of
// its own, then one row 42 pixels high for each entry, its picture at the
// left of the box and the name centred right of it, 7 pixels between two
// rows (just room for the highlight's ring): eight players and "Quit" take
// 473 of the screen's 480 rows.
#ifndef ORBITPUB_UI_WHOISPLAYING_H
#define ORBITPUB_UI_WHOISPLAYING_H

#include <allegro.h>

#include "ui/phrases.h"

struct Menu;

// A player's picture and name, as shown and said ("Moon").
BITMAP* PlayerPicture(int player);
Phrase PlayerNamePhrase(int player);

// Asks who is playing, of the first count players, worked with the
// settings in force (the carer's); returns the player picked, or NO_PLAYER
// for "Quit".
int WhoIsPlaying(int count);

// Draws the player's picture and name in a box just above the menu's frame
// (the main menu's) and as wide as it, in its colour.
void ShowPlayer(int player, const Menu& menu);

#endif
