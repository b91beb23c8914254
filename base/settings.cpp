#include "base/settings.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/globals.h"
#include "base/paths.h"
#include "base/savefile.h"

namespace {

const int defaultVolume = 128;

// The player's settings file; its path is set by each OpenSettings.
SettingsFile playerSettings;

std::string ConfigFolder()
{
    return PlayerFolder("XDG_CONFIG_HOME", ".config");
}

int ReadVolume(const char* name)
{
    long value;
    if (!ReadSettingNumber(name, value) || value < INT_MIN || value > INT_MAX)
        return defaultVolume;
    return static_cast<int>(value);
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool ReadSettingNumber(const char* name, long& value)
{
    const char* text = get_config_string(nullptr, name, nullptr);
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

SettingsFile::SettingsFile(std::string path) : path(std::move(path))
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
    told.clear();
    std::string why;
    bool savable = Savable(why) == SAVED;
    if (!savable)
        Tell(why);
    struct stat st;
    text.clear();
    if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        text = ReadWhole(path);
    return savable;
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
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            text = ReadWhole(path);
        std::string saved;
        push_config_state();
        bool replaced = ReplaceFile(
            path,
            [this, &keys, &saved](const std::string& temp) {
                // The library writes the file it reads: the text, then the
                // keys, written by the library as it writes every settings
                // file.
                std::ofstream(temp, std::ios::binary) << text;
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
                saved = ReadWhole(temp);
                return true;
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

SettingsFile& PlayerSettings()
{
    return playerSettings;
}

bool OpenSettings()
{
    playerSettings = SettingsFile(SettingsPath());
    bool savable = playerSettings.Open();
    const std::string& text = playerSettings.Text();
    set_config_data(text.c_str(), int(text.size()));
    return savable;
}

void ReadVolumes()
{
    gv.soundVolume = ReadVolume("sound");
    gv.musicVolume = ReadVolume("midi");
}

bool ReadLock()
{
    long value;
    return ReadSettingNumber("lock", value) && value == 1;
}

void SaveSettings()
{
    playerSettings.Save({{"midi", std::to_string(gv.musicVolume)},
                         {"sound", std::to_string(gv.soundVolume)}});
    set_config_data("", 0);
}
