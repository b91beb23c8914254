// Who is playing, on a computer that several players share. With
// "players = N" (2 to 8) in the main settings file the computer has N
// players: the first N of Rocket, Moon, Star, Comet, Planet, Sun, Robot and
// Alien, each picked by a picture, never by a typed name. Each has files of
// their own: the switch settings and the two volumes in
// $XDG_CONFIG_HOME/orbitpub/players/NAME.cfg, made from the main file's
// values at the player's first pick, and the best scores with the highest
// level reached in $XDG_DATA_HOME/orbitpub/players/NAME/scores
// (session/scores.h). The graphics, the carer's lock and the number of
// players stay the computer's, in the main file, whose switch settings are
// the carer's: they work "Who is playing?". With players = 0 (the default,
// and what any value out of range counts as) there is one player, whose
// files are the main ones, as they always were.
#ifndef ORBITPUB_BASE_PLAYERS_H
#define ORBITPUB_BASE_PLAYERS_H

#include <string>

const int MAX_PLAYERS = 8;
const int NO_PLAYER = -1;

// A player's name as the files and the command line have it: "rocket" for
// player 0 up to "alien" for player 7.
const char* PlayerName(int player);

// The player of that name (lower case, exactly), or NO_PLAYER.
int FindPlayer(const char* name);

// Reads "players" from the current configuration (the main file's) and
// keeps it for the run: 2 to 8, or 0 for one player (no key, text that is
// no number, or a number out of range).
void ReadPlayerCount();

// The number of players as ReadPlayerCount last read it: 0 (one player),
// or 2 to 8.
int PlayerCount();

// A player's settings file, beside the main one in a folder "players";
// empty when there is no home folder.
std::string PlayerSettingsPath(int player);

// Who is playing: a player, or NO_PLAYER with one player and before a pick.
int CurrentPlayer();

// Makes player the one playing. Their settings file is opened, made from
// the main file's values at their first pick, and becomes the file the
// Switch Settings screen and the shut-down save into; their options (the
// command line's over them) and their volumes come into force, a key
// missing from their file taking the main file's value. A damaged file is
// set aside as NAME.cfg.bad (.bad.1 to .9 when taken) and begun again from
// the main file's values, with one line on stderr; a file that cannot be
// saved (the players folder cannot be written to) gives one line too, and
// the player plays with what could be read, nothing saved.
void UsePlayer(int player);

// Back to the main file's settings, the carer's, for "Who is playing?":
// the leaving player's volumes are saved into their file first. Nothing
// when no player plays.
void LeavePlayer();

#endif
