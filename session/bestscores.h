// The "Best Scores" page: the player's table of the ten best games on an
// information page, one game lit, closed with the switch like the other
// pages. Shown after a game that reached the table and from the main menu.
// With players (base/players.h) its title is the player's ("Moon's best
// scores"), with their picture at its left.
#ifndef ORBITPUB_SESSION_BESTSCORES_H
#define ORBITPUB_SESSION_BESTSCORES_H

#include <allegro.h>

#include "base/players.h"
#include "session/scores.h"

// Shows the table with the game at place lit (none when -1) until the
// switch closes the page; an empty table says so in a friendly line.
// Returns with the switch up and the screen as it was.
void ShowBestScores(const ScoreTable& table, int lit);

// What the page's text box shows: its object's dp points at one.
struct ScoreTableView {
    const ScoreTable* table;
    int lit;                    // the place lit, or -1
    int player = NO_PLAYER;     // whose table it is, for the title; none: "Best Scores"
};

// The page's text box: draws the table of the ScoreTableView in dp, in the
// place and colours of a page's text box, composed aside and copied once.
int ScoreTableProc(int msg, DIALOG* d, int c);

#endif
