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

#include "base/globals.h"
#include "base/paths.h"
#include "base/savefile.h"

namespace {

const int defaultVolume = 128;

// The settings file as OpenSettings read it, and whether it can be saved;
// set by each OpenSettings.
std::string readText;
bool savable = false;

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

bool OpenSettings()
{
    std::string folder = ConfigFolder();
    std::string path = SettingsPath();
    readText.clear();
    set_config_data("", 0);
    if (folder.empty()) {
        savable = false;
        std::fputs("orbitpub: the settings cannot be saved: there is no home folder to keep "
                   "them in\n", stderr);
        return false;
    }
    // Saving makes a new file in the folder and renames it over the old
    // one: the folder must take new files, and a file the player made
    // read-only (or a folder in its place) is left as it is.
    savable = MakeFolder(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
    struct stat st;
    if (savable && stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            savable = false;
            errno = EISDIR;
        } else {
            savable = access(path.c_str(), W_OK) == 0;
        }
    }
    if (!savable)
        std::fprintf(stderr, "orbitpub: the settings cannot be saved in %s: %s\n", folder.c_str(),
                     std::strerror(errno));
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        readText.assign(std::istreambuf_iterator<char>(in), {});
    }
    set_config_data(readText.c_str(), int(readText.size()));
    return savable;
}

void ReadVolumes()
{
    gv.soundVolume = ReadVolume("sound");
    gv.musicVolume = ReadVolume("midi");
}

void WriteVolumes()
{
    set_config_int(nullptr, "midi", gv.musicVolume);
    set_config_int(nullptr, "sound", gv.soundVolume);
}

void SaveSettings()
{
    if (savable) {
        std::string path = SettingsPath(), why;
        // Under the lock every saver of the file takes, what saves cut off
        // by a kill left beside it is tidied away first.
        FileLock lock(path + ".lock");
        RemoveCutOffSaves(path);
        bool saved = ReplaceFile(
            path,
            [](const std::string& temp) {
                // The library writes the file it reads: the text read at the
                // start, then the volumes, written by the library as it
                // writes every settings file.
                std::ofstream(temp, std::ios::binary) << readText;
                set_config_file(temp.c_str());
                WriteVolumes();
                flush_config_file();
                // Read back: the library says nothing when it cannot write.
                set_config_file(temp.c_str());
                long sound, music;
                return ReadSettingNumber("sound", sound) && sound == gv.soundVolume &&
                       ReadSettingNumber("midi", music) && music == gv.musicVolume;
            },
            why);
        if (!saved)
            std::fprintf(stderr, "orbitpub: the settings could not be saved: %s\n", why.c_str());
    }
    set_config_data("", 0);
}
