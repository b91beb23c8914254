// The player's options beyond the two volumes: the switch-access settings and
// the window's scale. Each is an integer key in the settings file's default
// section, and each can be set for one run on the command line, which wins
// over the file for that run. Every default is the game as it always was, so
// a player who sets nothing sees no change. The switch settings screen
// (ui/switchsettings.h) changes the switch settings during a run and saves
// each one kept into the file at once, a value from the command line
// included.
#ifndef ORBITPUB_BASE_OPTIONS_H
#define ORBITPUB_BASE_OPTIONS_H

#include <cstdio>
#include <string>
#include <vector>

#include "base/settings.h"

struct Options {
    int scan;      // ms per highlight step of every one-key menu, 250..5000 (500)
    int cues;      // 1: a tick at each highlight step and a sound at each pick (0)
    int pace;      // game speed in percent, 25..100 (100)
    int hold;      // ms a press must be held before it counts, 0..5000 (0)
    int debounce;  // ms after a release in which presses are ignored, 0..5000 (0)
    int scale;     // window scale 1..8, or 0 for the largest that fits (1)
    int fullscreen;  // 1: start in full screen, the picture scaled to the desktop (0)
    int switches;    // 1: one switch, the menus scan and the arrow swings by itself;
                     // 2: switch 1 moves the highlight or the arrow, switch 2 picks (1)
    int speech;      // 1: menu entries, pages and messages are spoken (0)
    int firstpause;  // ms added to the step that lights a menu's first entry, 0..5000 (0)
    int loops;       // whole walks through a menu before the highlight rests, 1..10;
                     // 0 walks for ever (0)
    int scanning;    // how one switch works the menus and the arrow: SCAN_AUTO, SCAN_HOLD
                     // or SCAN_STEP; a word in the file and on the line (auto)
    int autopick;    // with step scanning, ms without a press before the lit entry is
                     // picked or the shot fires, 1000..20000 (3000)
    int highlight;   // 1: the lit entry framed by a strong ring, with a bar of the time
                     // left (0)
    int startlevel;  // 1: "Play" asks which level to start at, up to the highest level
                     // the player has reached (0)
};

// The number of options above, each one entry of the settings file.
const int OPTION_COUNT = 15;

// The ways one switch scans (options.scanning): the highlight walks by
// itself and a press picks; it walks while the switch is held and letting
// go picks; or each press moves it and waiting picks.
enum Scanning { SCAN_AUTO, SCAN_HOLD, SCAN_STEP };

// The options in force; the defaults until start-up reads the settings file
// and the command line. The computer's (scale, fullscreen) are then fixed for
// the run; the player's change with the player (base/players.h) and with the
// Switch Settings screen.
extern Options options;

// The defaults: the game as it has always played.
Options DefaultOptions();

// A duration of the game (ticks or milliseconds) stretched for the player's
// pace: value * 100 / pace, the value itself at the default pace.
int PacedDuration(int value);

// What the command line asks for.
enum CommandAction {
    RUN_GAME,      // play, with the options set on the line applied
    SHOW_HELP,     // --help: usage on stdout, status 0
    SHOW_VERSION,  // --version: "orbitpub <version>", status 0
    BAD_COMMAND,   // an unknown option or a bad value: usage on stderr, status 2
};

// The options given on one command line: which were set, and to what.
struct CommandLine {
    CommandAction action;
    Options values;   // the values given; only those marked in given count
    bool given[OPTION_COUNT];  // in the order of Options
    const char* bad;  // the argument that was refused, for BAD_COMMAND
    const char* player;  // the NAME of "--player=NAME", unchecked; null when not given
};

// Reads the arguments (argv[1..argc-1]). Takes "--name=value" (a word for
// --scanning), for an option of 0 or 1 the bare name ("--cues"), "--window"
// for "--fullscreen=0", and "--player=NAME".
CommandLine ParseCommandLine(int argc, char** argv);

// Sets the options the command line gave over those already in force, and
// keeps the line for the rest of the run (UsePlayerOptions applies it again).
void ApplyCommandLine(const CommandLine& line);

// An option's key in the settings file (and name on the command line), and
// its value as the file has it: a number, or for "scanning" its word; the
// value in force, or the one in values.
const char* OptionKey(int Options::*field);
std::string OptionText(int Options::*field, const Options& values = options);

// Reads the keys from the current configuration file into options; a
// missing key, text that is no number (or not one of the words of
// "scanning"), or a value out of range gives that key's default.
void ReadOptions();

// The player's options are all but the computer's (scale and fullscreen,
// which only the main settings file holds): the keys of a player's own file
// (base/players.h), or of the main file with one player.

// The player's options of values as settings file keys, in the table's
// order: what a player's new file is made of.
std::vector<SettingText> PlayerOptionKeys(const Options& values);

// The player's options as the current configuration file gives them, each
// read as ReadOptions reads it, but a missing or bad key gives its value in
// fallback; the computer's options are fallback's.
Options ReadPlayerOptions(const Options& fallback);

// Puts the player's options of values in force, with those the command line
// gave over them; the computer's options stay as they are.
void UsePlayerOptions(const Options& values);

// The usage text, and the version line, written to out.
void PrintUsage(FILE* out);
void PrintVersion(FILE* out);

#endif
