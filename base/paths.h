// Finding the game's own files. The program looks for data.dat in the working
// directory first (a run from the build folder), then in the installed data
// folder, ../share/games/orbitpub from the folder the program is in (so one
// binary works under any prefix), then beside the program. Every file the game
// loads (both data files, the patch set, the lyrics and the recording) lies in
// the folder where data.dat was found, and the game works from that folder.
// The files the game writes (settings, best scores) live in folders of the
// player's own, found here too.
#ifndef ORBITPUB_BASE_PATHS_H
#define ORBITPUB_BASE_PATHS_H

#include <string>
#include <vector>

// The folder a path names a file in: "/" for a file at the top, "." for a
// bare name.
std::string Parent(const std::string& path);

// A folder of the player's own for the game's files: $variable/orbitpub, or
// HOME/underHome/orbitpub when the variable is unset, empty or not an
// absolute path (as the XDG Base Directory rules ask), HOME being $HOME or,
// when that is unset or empty, the home the password database gives. Empty when there is
// no home folder either: then the game keeps no files. The settings use
// XDG_CONFIG_HOME and .config, the best scores XDG_DATA_HOME and
// .local/share.
std::string PlayerFolder(const char* variable, const char* underHome);

// Makes the folder and every missing one above it (mkdir -p); true when it
// is a folder afterwards.
bool MakeFolder(const std::string& path);

// The working directory, or "." when it cannot be told.
std::string CurrentFolder();

// The folder the running program is in, as /proc/self/exe tells; empty when
// it cannot be told.
std::string ProgramFolder();

// The folders to look in, in order and without repeats: the working
// directory, then (when the program's folder is known) the installed data
// folder relative to it and the program's folder itself.
std::vector<std::string> DataFolders(const std::string& working, const std::string& program);

// The first of folders that holds a file called name, or "" when none does.
std::string FolderHolding(const char* name, const std::vector<std::string>& folders);

// Finds the folder holding data.dat, makes it the working directory and
// points the library's software synthesizer at the patch set there (when
// there is none there, it looks beside the program as always). Call it
// after the library is up and before the sound is installed. False when no
// folder holds data.dat, with the line for the player in why (naming every
// folder tried).
bool UseDataFolder(std::string& why);

#endif
