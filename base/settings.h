// The player's settings file: the two volumes, kept per user in
// $XDG_CONFIG_HOME/orbitpub/orbitpub.cfg (~/.config/orbitpub/orbitpub.cfg when
// the variable is unset), read and written with the library's configuration
// routines. Beside the program an installed game could not write them. The
// file is never written in place: it is saved whole into a new file that
// replaces it (base/savefile.h).
#ifndef ORBITPUB_BASE_SETTINGS_H
#define ORBITPUB_BASE_SETTINGS_H

#include <string>

// The file's path for the current environment.
std::string SettingsPath();

// Reads the settings file into the library's configuration, which then
// stays in memory for the run, and creates its folder when missing. Returns
// false, after one line on stderr, when the file cannot be saved (its
// folder cannot be made or written to, or the file is read-only or no
// file): the game then plays on with what it could read, and saves nothing.
bool OpenSettings();

// Reads a number from the default section as the library's get_config_int
// does (decimal, "0x" hex or "0" octal, text after the number ignored).
// False when the key is missing or its text does not start with a number.
bool ReadSettingNumber(const char* name, long& value);

// Reads gv.soundVolume ("sound") and gv.musicVolume ("midi") from the
// default section; a missing key or text that is no number gives the
// default, 128.
void ReadVolumes();

// Writes "midi" and then "sound" into the default section.
void WriteVolumes();

// Saves the settings: the file as OpenSettings read it, with the volumes
// written into it (WriteVolumes), replaces the file on the disk. Nothing when
// OpenSettings found it could not be saved; one line on stderr when the save
// fails, the old file then kept as it was. The library's configuration is
// left empty afterwards.
void SaveSettings();

#endif
