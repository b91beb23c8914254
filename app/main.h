// The program as a whole: start-up, the main menu and shut-down.
#ifndef ORBITPUB_APP_MAIN_H
#define ORBITPUB_APP_MAIN_H

#include "base/options.h"

// Exit statuses of the program.
enum ExitStatus {
    EXIT_OK = 0,
    EXIT_NO_DISPLAY = 1,    // no X display to open a window on
    EXIT_USAGE = 2,         // an unknown option or a bad value on the command line
    EXIT_BAD_DATA = 3,      // a data file is missing, unreadable or does not fit
    EXIT_NO_GRAPHICS = 4,   // no graphics mode could be set, at start-up or after a change
    EXIT_DISPLAY_LOST = 5,  // the display went away while the game ran
    EXIT_SIGNAL = 128,      // plus N: ended by signal N (SIGHUP 129, SIGINT 130, SIGTERM 143)
};

// Runs the whole program with its command line and returns its exit status.
int RunProgram(int argc, char** argv);

// Brings the library up as far as a screen: the library, its timers, the
// random generator, the options (the settings file's, then the command
// line's), the number of players, and a 640 x 480 mode (32 then 24 bits in
// a window, then full screen). Returns EXIT_OK, or the failure after one
// line on stderr (the library is shut down again then): EXIT_USAGE when
// --player names none of the players the settings file gives.
int StartLibrary(const CommandLine& line);

// Tries the four start-up modes in order (the chain of "32 bit windowed", or
// of "32 bit fullscreen" when options.fullscreen is 1); true once one is set,
// with windowed telling whether it is a window.
bool FindGraphicsMode(bool& windowed);

// The main menu of nine entries ("Switch Settings" seventh; eight when a
// carer locked the switch settings with "lock = 1"; with players, "Change
// Player" just above "Quit", under the player's picture and name), run
// until "Quit" or a game left with the escape key (EXIT_OK), "Change
// Player" (CHANGE_PLAYER), or a change of graphics mode that left no screen
// (EXIT_NO_GRAPHICS).
const int CHANGE_PLAYER = -1;
int MainMenu();

// With players, who is playing (the player given, or else "Who is
// playing?") and their main menu, again at each "Change Player"; with one
// player, the main menu. Returns as MainMenu does, at "Quit" in either
// menu.
int PlayersAndMainMenu(int player);

// Unloads the data, saves (SaveFiles, once in the run), pauses a second and
// shuts the library down.
void ShutDown();

// What the shut-down saves, none of which needs the display: the settings
// with the volumes, and a game ended (or left) before it reached the best
// scores.
void SaveFiles();

#endif
