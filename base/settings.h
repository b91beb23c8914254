// The player's settings file: the two volumes, the switch settings and the
// carer's lock, kept per user in $XDG_CONFIG_HOME/orbitpub/orbitpub.cfg
// (~/.config/orbitpub/orbitpub.cfg when the variable is unset), read and
// written with the library's configuration routines. Beside the program an
// installed game could not write them. A settings file is never written in
// place: it is saved whole into a new file that replaces it
// (base/savefile.h), keeping every line the game does not change. The
// volumes are saved when the game ends; a switch setting as soon as the
// player keeps it.
#ifndef ORBITPUB_BASE_SETTINGS_H
#define ORBITPUB_BASE_SETTINGS_H

#include <string>
#include <vector>

// The file's path for the current environment.
std::string SettingsPath();

// One key of a settings file's default section and its text.
struct SettingText {
    std::string key;
    std::string value;
};

// Why a settings file was not saved.
enum SaveResult {
    SAVED,
    SAVE_READ_ONLY,  // the player made the file read-only: it is left as it is
    SAVE_FAILED,     // no folder to keep it in, a folder that takes no new file, or the
                     // new file could not be written, flushed or renamed
};

// One settings file of the player's, at a path of its own, saved whole
// under a lock beside it (path + ".lock") that every saver of it takes, and
// that also tidies away what saves cut off by a kill left behind.
class SettingsFile {
public:
    explicit SettingsFile(std::string path = "");

    const std::string& Path() const { return path; }

    // Reads the file (none yet reads as empty) and makes its folder when
    // missing. Returns whether it can be saved, after one line on stderr
    // when it cannot.
    bool Open();

    // The file's text as last read or saved here (or read by a save that
    // failed).
    const std::string& Text() const { return text; }

    // Saves the file: its text as it stands on the disk under the lock (or,
    // when there is none, as last read or saved here) with the keys set in
    // its default section (a key already there keeps its line, a new one is
    // added), into a new file renamed over the old one, and reads it back.
    // So what another copy of the game saved meanwhile is kept. A file made
    // read-only since, or a folder that takes no new file, is checked again
    // at each save. When the save fails, the file on the disk stays as it
    // was and the reason goes to stderr (once for each reason). The
    // library's configuration in force is kept as it was.
    SaveResult Save(const std::vector<SettingText>& keys);

private:
    // Whether the file can be saved now; the reason in why when not.
    SaveResult Savable(std::string& why) const;
    // Writes the reason on stderr unless it was the last one written.
    void Tell(const std::string& why);

    std::string path;  // where the file lives; empty: there is no home folder to keep it in
    std::string text;  // as last read (Open, Save) or saved (Save)
    std::string told;  // the last reason written on stderr, so that each is said once; reset
                       // by Open
};

// The player's own settings file, at SettingsPath() as it was at the last
// OpenSettings.
SettingsFile& PlayerSettings();

// Opens the player's settings file (SettingsFile::Open) at SettingsPath()
// and puts its text into the library's configuration, which then stays in
// memory for the run. Returns false, after one line on stderr, when the file
// cannot be saved (its folder cannot be made or written to, or the file is
// read-only or no file): the game then plays on with what it could read.
bool OpenSettings();

// Reads a number from the default section as the library's get_config_int
// does (decimal, "0x" hex or "0" octal, text after the number ignored).
// False when the key is missing or its text does not start with a number.
bool ReadSettingNumber(const char* name, long& value);

// Reads gv.soundVolume ("sound") and gv.musicVolume ("midi") from the
// default section; a missing key or text that is no number gives the
// default, 128.
void ReadVolumes();

// Whether a carer locked the switch settings: "lock = 1" in the default
// section (no command-line option can undo it). Anything else is unlocked.
bool ReadLock();

// Saves the player's settings file with the volumes written into it ("midi"
// and then "sound"), as the game ends. Nothing when it cannot be saved (said
// once on stderr). The library's configuration is left empty afterwards.
void SaveSettings();

#endif
