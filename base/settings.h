// The player's settings file: the two volumes, kept per user in
// $XDG_CONFIG_HOME/orbitpub/orbitpub.cfg (~/.config/orbitpub/orbitpub.cfg when
// the variable is unset), read and written with the library's configuration
// routines. Beside the program an installed game could not write them.
#ifndef ORBITPUB_BASE_SETTINGS_H
#define ORBITPUB_BASE_SETTINGS_H

#include <string>

// The file's path for the current environment.
std::string SettingsPath();

// Makes the settings file the library's configuration file, creating its
// folder when missing. Returns false, after one line on stderr, when the file
// cannot be written: the game then plays on with what it could read.
bool OpenSettings();

// Reads a number from the default section as the library's get_config_int
// does (decimal, "0x" hex or "0" octal, text after the number ignored).
// False when the key is missing or its text does not start with a number.
bool ReadSettingNumber(const char* name, long& value);

// Reads gv.soundVolume ("sound") and gv.musicVolume ("midi") from the
// default section; a missing key or text that is no number gives the
// default, 128.
void ReadVolumes();

// Writes "midi" and then "sound" into the default section; the library saves
// the file when it shuts down.
void WriteVolumes();

#endif
