// The settings files: the main file, $XDG_CONFIG_HOME/orbitpub/orbitpub.cfg
// (~/.config/orbitpub/orbitpub.cfg when the variable is unset), with the two
// volumes, the switch settings, the graphics, the carer's lock and the
// number of players; and with players, each player's own file of switch
// settings and volumes (base/players.h). They are read and written with the
// library's configuration routines. Beside the program an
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
// that also tidies away what saves cut off by a kill left behind. A checked
// file (a player's own) is never replaced while what stands on the disk is
// no settings text (SettingsText).
class SettingsFile {
public:
    explicit SettingsFile(std::string path = "", bool checked = false);

    const std::string& Path() const { return path; }

    // Check, then Read.
    bool Open();

    // Makes the file's folder when missing. Returns whether the file can be
    // saved, after one line on stderr when it cannot.
    bool Check();

    // Reads the file (none yet, or something that is no file, reads as
    // empty), saying nothing.
    void Read();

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
    bool checked;      // a damaged file on the disk is left as it is
    std::string text;  // as last read (Open, Save) or saved (Save)
    std::string told;  // the last reason written on stderr, so that each is said once; reset
                       // by Check
};

// Whether text is a settings file as the game and a carer's editor write
// one: lines of "key = value", comments (#), [section] heads and blank
// lines, at most 64 KiB and no control characters but tabs and line ends.
// False, with what is wrong and its line in why, when it is not.
bool SettingsText(const std::string& text, std::string& why);

// The main settings file, at SettingsPath() as it was at the last
// ReadMainSettings.
SettingsFile& MainSettings();

// The settings file of the player playing, which the Switch Settings screen
// and the shut-down save into: the main file, unless SetPlayerSettings made
// a player's own file it.
SettingsFile& PlayerSettings();

// Makes file the player's settings file from now on; null: the main file
// again. The file must last until another is set.
void SetPlayerSettings(SettingsFile* file);

// Puts a settings file's text into the library's configuration, which then
// stays in memory and is read from.
void UseSettingsText(const SettingsFile& file);

// Reads the main settings file at SettingsPath() into MainSettings()
// (SettingsFile::Read), its folder left as it is: start-up reads it so
// before the window opens, for the options and the number of players.
void ReadMainSettings();

// Opens the main settings file: reads it (ReadMainSettings), unless read is
// false (start-up, which read it already), checks it can be saved
// (SettingsFile::Check), makes it the player's (SetPlayerSettings(nullptr))
// and puts its text into the library's configuration. Returns false, after
// one line on stderr, when the file cannot be saved (its folder cannot be
// made or written to, or the file is read-only or no file): the game then
// plays on with what it could read.
bool OpenSettings(bool read = true);

// Reads a number from the default section as the library's get_config_int
// does (decimal, "0x" hex or "0" octal, text after the number ignored).
// False when the key is missing or its text does not start with a number.
bool ReadSettingNumber(const char* name, long& value);

// The same with a key's text already looked up: false when text is null or
// does not start with a number.
bool ParseSettingNumber(const char* text, long& value);

// The volumes' default, "medium".
const int DEFAULT_VOLUME = 128;

// Reads gv.soundVolume ("sound") and gv.musicVolume ("midi") from the
// default section; a missing key or text that is no number gives the
// fallback (a player's file falls back to the main file's volumes).
void ReadVolumes(int soundFallback = DEFAULT_VOLUME, int musicFallback = DEFAULT_VOLUME);

// Whether a carer locked the switch settings: "lock = 1" in the default
// section (no command-line option can undo it), of the main file for every
// player or of a player's own file for that player. Anything else is
// unlocked.
bool ReadLock();

// Saves the player's settings file with the volumes written into it ("midi"
// and then "sound"): as a player leaves, and as the game ends. Nothing when
// it cannot be saved (said once on stderr).
void SaveVolumes();

// SaveVolumes as the game ends: the library's configuration is left empty
// afterwards.
void SaveSettings();

#endif
