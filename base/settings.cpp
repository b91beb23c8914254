#include "base/settings.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/globals.h"
#include "base/paths.h"
#include "base/savefile.h"

namespace {

// The main settings file; its path is set by each ReadMainSettings.
SettingsFile mainSettings;

// The file the player playing saves into: the main file (null) until
// SetPlayerSettings gives another. Read by the saves of a run that ends
// without its display, on another thread.
std::atomic<SettingsFile*> playerSettings{nullptr};

// The longest settings file read: far more than any carer writes.
const size_t longestSettings = 64 * 1024;

std::string ConfigFolder()
{
    return PlayerFolder("XDG_CONFIG_HOME", ".config");
}

int ReadVolume(const char* name, int fallback)
{
    long value;
    if (!ReadSettingNumber(name, value) || value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

}  // namespace

bool ReadSettingNumber(const char* name, long& value)
{
    return ParseSettingNumber(get_config_string(nullptr, name, nullptr), value);
}

bool ParseSettingNumber(const char* text, long& value)
{
    if (!text)
        return false;
    // As the library's own get_config_int reads it: decimal, 0x hex or 0
    // octal, anything after the number ignored.
    char* end;
    errno = 0;
    value = std::strtol(text, &end, 0);
    return end != text && errno != ERANGE;
}

std::string SettingsPath()
{
    std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/orbitpub.cfg";
}

SettingsFile::SettingsFile(std::string path, bool checked) : path(std::move(path)), checked(checked)
{
}

SaveResult SettingsFile::Savable(std::string& why) const
{
    if (path.empty()) {
        why = "the settings cannot be saved: there is no home folder to keep them in";
        return SAVE_FAILED;
    }
    // Saving makes a new file in the folder and renames it over the old
    // one: the folder must take new files, and a file the player made
    // read-only (or a folder in its place) is left as it is.
    std::string folder = Parent(path);
    struct stat st;
    if (!MakeFolder(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        why = "the settings cannot be saved in " + folder + ": " + std::strerror(errno);
        return SAVE_FAILED;
    }
    if (stat(path.c_str(), &st) != 0)
        return SAVED;  // a new file
    if (!S_ISREG(st.st_mode)) {
        why = "the settings cannot be saved in " + folder + ": " + std::strerror(EISDIR);
        return SAVE_FAILED;
    }
    if (access(path.c_str(), W_OK) != 0) {
        why = "the settings cannot be saved: " + path + " is read-only";
        return SAVE_READ_ONLY;
    }
    return SAVED;
}

void SettingsFile::Tell(const std::string& why)
{
    if (why == told)
        return;
    told = why;
    std::fprintf(stderr, "orbitpub: %s\n", why.c_str());
}

bool SettingsFile::Open()
{
    bool savable = Check();
    Read();
    return savable;
}

bool SettingsFile::Check()
{
    told.clear();
    std::string why;
    bool savable = Savable(why) == SAVED;
    if (!savable)
        Tell(why);
    return savable;
}

void SettingsFile::Read()
{
    // Whatever cannot be read as a file reads as none.
    std::string fault;
    text.clear();
    if (!path.empty())
        ReadFileText(path, text, fault);
}

SaveResult SettingsFile::Save(const std::vector<SettingText>& keys)
{
    std::string why;
    SaveResult result = Savable(why);
    if (result == SAVED) {
        // Under the lock every saver of the file takes, what saves cut off
        // by a kill left beside it is tidied away first.
        FileLock lock(path + ".lock");
        RemoveCutOffSaves(path);
        // The file as it stands now: another copy of the game, or a carer
        // with an editor, may have changed it since.
        std::string now, fault;
        if (ReadFileText(path, now, fault) != FILE_MISSING)
            text = now;
        if (checked && !SettingsText(text, fault)) {
            Tell("the settings cannot be saved: " + path + " is no settings file (" + fault +
                 ")");
            return SAVE_FAILED;
        }
        std::string saved;
        push_config_state();
        bool replaced = ReplaceFile(
            path,
            [this, &keys, &saved](const std::string& temp) {
                // The library writes the file it reads: the text, then the
                // keys, written by the library as it writes every settings
                // file.
                if (!WriteText(temp, text))
                    return false;
                set_config_file(temp.c_str());
                for (const SettingText& setting : keys)
                    set_config_string(nullptr, setting.key.c_str(), setting.value.c_str());
                flush_config_file();
                // Read back: the library says nothing when it cannot write.
                set_config_file(temp.c_str());
                for (const SettingText& setting : keys) {
                    const char* read = get_config_string(nullptr, setting.key.c_str(), nullptr);
                    if (!read || setting.value != read)
                        return false;
                }
                std::string fault;
                return ReadFileText(temp, saved, fault) == FILE_READ;
            },
            why);
        pop_config_state();
        if (replaced) {
            text = saved;
            return SAVED;
        }
        why = "the settings could not be saved: " + why;
        result = SAVE_FAILED;
    }
    Tell(why);
    return result;
}

bool SettingsText(const std::string& text, std::string& why)
{
    if (text.size() > longestSettings) {
        why = "far too long";
        return false;
    }
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        number++;
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto control = [](unsigned char c) { return c < 32 && c != '\t'; };
        size_t first = line.find_first_not_of(" \t"), equals = line.find('=');
        const char* fault = std::any_of(line.begin(), line.end(), control) ? "not text"
                            : first == std::string::npos || line[first] == '#' ||
                                    line[first] == '[' ||
                                    (equals != std::string::npos && equals > first)
                                ? nullptr
                                : "not \"key = value\"";
        if (fault) {
            why = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
    }
    return true;
}

SettingsFile& MainSettings()
{
    return mainSettings;
}

SettingsFile& PlayerSettings()
{
    SettingsFile* file = playerSettings;
    return file ? *file : mainSettings;
}

void SetPlayerSettings(SettingsFile* file)
{
    playerSettings = file;
}

void UseSettingsText(const SettingsFile& file)
{
    const std::string& text = file.Text();
    set_config_data(text.c_str(), int(text.size()));
}

void ReadMainSettings()
{
    mainSettings = SettingsFile(SettingsPath());
    mainSettings.Read();
}

bool OpenSettings(bool read)
{
    SetPlayerSettings(nullptr);
    if (read)
        ReadMainSettings();
    bool savable = mainSettings.Check();
    UseSettingsText(mainSettings);
    return savable;
}

void ReadVolumes(int soundFallback, int musicFallback)
{
    gv.soundVolume = ReadVolume("sound", soundFallback);
    gv.musicVolume = ReadVolume("midi", musicFallback);
}

bool ReadLock()
{
    auto locked = [] {
        long value;
        return ReadSettingNumber("lock", value) && value == 1;
    };
    if (locked())
        return true;
    if (&PlayerSettings() == &mainSettings)
        return false;
    push_config_state();
    UseSettingsText(mainSettings);
    bool carer = locked();
    pop_config_state();
    return carer;
}

void SaveVolumes()
{
    PlayerSettings().Save({{"midi", std::to_string(gv.musicVolume)},
                           {"sound", std::to_string(gv.soundVolume)}});
}

void SaveSettings()
{
    SaveVolumes();
    set_config_data("", 0);
}
