#include "base/players.h"

#include <allegro.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/globals.h"
#include "base/options.h"
#include "base/paths.h"
#include "base/savefile.h"
#include "base/settings.h"

namespace {

const char* const names[MAX_PLAYERS] = {"rocket", "moon", "star", "comet",
                                        "planet", "sun", "robot", "alien"};

// Read from the main file at start-up, for the run.
int playerCount = 0;

// Who is playing; set by UsePlayer, back to NO_PLAYER by LeavePlayer. Read
// by the saves of a run that ends without its display, on another thread.
std::atomic<int> current{NO_PLAYER};

// The settings file of the player playing; made afresh by each UsePlayer.
SettingsFile playerFile;

// Opens the player's file, setting a damaged one aside; its text, empty
// when there is none (or it was set aside), in playerFile.
void OpenPlayerFile(int player)
{
    std::string path = PlayerSettingsPath(player);
    playerFile = SettingsFile(path, true);
    playerFile.Open();
    std::string fault;
    if (SettingsText(playerFile.Text(), fault))
        return;
    std::string bad = SetAside(path);
    if (bad.empty()) {
        std::fprintf(stderr,
                     "orbitpub: the settings of %s in %s cannot be read (%s) nor set aside (%s): "
                     "%s plays with the main settings\n",
                     names[player], path.c_str(), fault.c_str(), std::strerror(errno),
                     names[player]);
        return;
    }
    std::fprintf(stderr,
                 "orbitpub: the settings of %s in %s cannot be read (%s): kept as %s, "
                 "%s's settings begun again from the main settings\n",
                 names[player], path.c_str(), fault.c_str(), bad.c_str(), names[player]);
    playerFile.Open();
}

// Back to the main file's values: its text in the library's configuration
// and its volumes in force. Returns its player options, which the caller
// puts in force or keeps as a player's fallback.
Options MainFileValues()
{
    UseSettingsText(MainSettings());
    ReadVolumes();
    return ReadPlayerOptions(DefaultOptions());
}

}  // namespace

const char* PlayerName(int player)
{
    return names[player];
}

int FindPlayer(const char* name)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
        if (std::strcmp(name, names[i]) == 0)
            return i;
    return NO_PLAYER;
}

void ReadPlayerCount()
{
    long value;
    bool read = ReadSettingNumber("players", value) && value >= 2 && value <= MAX_PLAYERS;
    playerCount = read ? int(value) : 0;
}

int PlayerCount()
{
    return playerCount;
}

std::string PlayerSettingsPath(int player)
{
    std::string main = SettingsPath();
    return main.empty() ? "" : Parent(main) + "/players/" + names[player] + ".cfg";
}

int CurrentPlayer()
{
    return current;
}

void UsePlayer(int player)
{
    // The main file's values: what a new file is made of, and what a key
    // missing from the player's file falls back to.
    Options main = MainFileValues();
    int sound = gv.soundVolume, music = gv.musicVolume;

    OpenPlayerFile(player);
    if (playerFile.Text().empty()) {
        std::vector<SettingText> keys = PlayerOptionKeys(main);
        keys.push_back({"sound", std::to_string(sound)});
        keys.push_back({"midi", std::to_string(music)});
        // The library puts each new key first in its section: given last
        // to first, they read in the order of the switch settings.
        playerFile.Save({keys.rbegin(), keys.rend()});
    }
    std::string fault;
    if (SettingsText(playerFile.Text(), fault))
        UseSettingsText(playerFile);
    UsePlayerOptions(ReadPlayerOptions(main));
    ReadVolumes(sound, music);
    SetPlayerSettings(&playerFile);
    current = player;
}

void LeavePlayer()
{
    if (current == NO_PLAYER)
        return;
    SaveVolumes();
    SetPlayerSettings(nullptr);
    current = NO_PLAYER;
    UsePlayerOptions(MainFileValues());
}
