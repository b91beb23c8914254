#include <allegro.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/main.h"
#include "base/datafiles.h"
#include "base/display.h"
#include "base/ending.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/paths.h"
#include "base/players.h"
#include "base/poll.h"
#include "base/settings.h"
#include "base/switch.h"
#include "session/bestscores.h"
#include "session/play.h"
#include "session/scores.h"
#include "song/songmenu.h"
#include "ui/dialogs.h"
#include "ui/graphicsmodes.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/settings.h"
#include "ui/speech.h"
#include "ui/switchsettings.h"
#include "ui/whoisplaying.h"

namespace {

const char windowTitle[] = "Gurk and Tamm at the Orbit Pub";

// The library's X driver crashes in its timer set-up when there is no display
// to talk to, so look for one first.
bool DisplayAvailable()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

int Fail(int status, const std::string& why)
{
    std::fprintf(stderr, "orbitpub: %s\n", why.c_str());
    return status;
}

// Sound, auto-detected. Without a sound device the sound library reports
// every device it tried on stderr; the player gets one line of ours instead
// and the game plays on in silence.
void InstallSound()
{
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0)
        dup2(quiet, STDERR_FILENO);
    int result = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    std::fflush(stderr);
    if (saved >= 0 && quiet >= 0)
        dup2(saved, STDERR_FILENO);
    for (int fd : {saved, quiet})
        if (fd >= 0)
            close(fd);
    if (result != 0)
        std::fputs("orbitpub: no sound device found: playing without sound\n", stderr);
}

void PlayMusic(int index, bool loop)
{
    play_midi(DATA_MIDI(index), loop);
}

// The options are needed before the window opens (its scale comes from
// them), while the library's drivers installed until the settings file is
// opened read the library's own configuration: so the file's text is read
// aside, with the number of players, and opened later.
void ReadOptionsFirst(const CommandLine& line)
{
    ReadMainSettings();
    push_config_state();
    UseSettingsText(MainSettings());
    ReadOptions();
    ReadPlayerCount();
    pop_config_state();
    ApplyCommandLine(line);
}

// The list of names for a line: "rocket, moon and star".
std::string Names(int count)
{
    std::string names;
    for (int i = 0; i < count; i++)
        names += std::string(i == 0 ? "" : i + 1 == count ? " and " : ", ") + PlayerName(i);
    return names;
}

// The player --player names, or NO_PLAYER when it names none of the eight
// (or was not given).
int NamedPlayer(const CommandLine& line)
{
    return line.player ? FindPlayer(line.player) : NO_PLAYER;
}

// Why --player names none of the players the settings file gives, in one
// line; empty when it names one (or was not given).
std::string PlayerRefused(const CommandLine& line)
{
    int player = NamedPlayer(line);
    if (!line.player || (player != NO_PLAYER && player < PlayerCount()))
        return "";
    std::string why = std::string("--player=") + line.player + ": ";
    if (player == NO_PLAYER)
        why += "no such player (the players are " + Names(MAX_PLAYERS) + ")";
    else if (PlayerCount() == 0)
        why += "this computer has one player (no \"players = 2\" to 8 in " + SettingsPath() + ")";
    else
        why += "the players here are " + Names(PlayerCount()) + " (players = " +
               std::to_string(PlayerCount()) + " in " + SettingsPath() + ")";
    return why;
}

// With players, as one player comes or goes: the volumes in force (theirs,
// or the carer's) handed to the mixer, and the menu music on unless they
// are off.
void HearVolumes()
{
    set_volume(gv.soundVolume, gv.musicVolume);
    if (gv.musicVolume == 0)
        stop_midi();
    PlayMenuMusic();
}

// With players: the player's picture and name over the main menu.
void ShowCurrentPlayer(const Menu& menu)
{
    ShowPlayer(CurrentPlayer(), menu);
}

}  // namespace

bool FindGraphicsMode(bool& windowed)
{
    const GraphicsMode* chain = modeChains[options.fullscreen ? MODE_32_FULLSCREEN
                                                              : MODE_32_WINDOWED];
    int granted = SetModeFromChain(chain);
    windowed = granted >= 0 && chain[granted].card == GFX_AUTODETECT_WINDOWED;
    return granted >= 0;
}

int StartLibrary(const CommandLine& line)
{
    if (!DisplayAvailable())
        return Fail(EXIT_NO_DISPLAY, "no X display to open the game's window on (is DISPLAY set?)");
    if (allegro_init() != 0)
        return Fail(EXIT_NO_DISPLAY, std::string("the game library cannot start: ") + allegro_error);
    install_timer();
    srand(time(nullptr));
    for (int i = 0; i < 5; i++)
        rand();
    ReadOptionsFirst(line);
    std::string refused = PlayerRefused(line);
    if (!refused.empty()) {
        allegro_exit();
        return Fail(EXIT_USAGE, refused);
    }
    bool windowed = false;
    if (!FindGraphicsMode(windowed)) {
        bailout();
        allegro_exit();
        return Fail(EXIT_NO_GRAPHICS, "no 640 x 480 graphics mode at 32 or 24 bits");
    }
    InstallEndHandlers(EXIT_SIGNAL, EXIT_DISPLAY_LOST);
    if (windowed) {
        set_window_title(windowTitle);
        set_close_button_callback(SetEscaping);
    }
    return EXIT_OK;
}

int MainMenu()
{
    // The menu draws the background before each walk; the screens it opens
    // each leave with the switch up. A carer's lock takes "Switch Settings"
    // away.
    std::vector<Phrase> entries = {SAY_PLAY, SAY_HELP, SAY_ABOUT, SAY_SONGS, SAY_GFX_SETTINGS,
                                   SAY_SOUND_SETTINGS, SAY_SWITCH_SETTINGS, SAY_BEST_SCORES,
                                   SAY_QUIT};
    if (ReadLock())
        entries.erase(std::find(entries.begin(), entries.end(), SAY_SWITCH_SETTINGS));
    Menu menu;
    if (CurrentPlayer() != NO_PLAYER) {
        entries.insert(entries.end() - 1, SAY_CHANGE_PLAYER);
        menu.scenery = ShowCurrentPlayer;
    }
    for (Phrase entry : entries)
        menu.entries.push_back(Shown(entry));
    menu.x = 255;
    menu.y = 150;
    menu.background = true;
    menu.release = false;
    int status = EXIT_OK;
    RunMenuScreen(menu, [&status, &entries](int choice) {
        switch (entries[choice]) {
        case SAY_PLAY: {
            PlayMenuMusic();
            // A game left with the escape key ends the program.
            bool left = Play() == PLAY_LEFT;
            WaitSwitchUp();
            return !left;
        }
        case SAY_HELP:
            ShowBackground();
            Help();
            break;
        case SAY_ABOUT:
            ShowBackground();
            About();
            break;
        case SAY_SONGS:
            ShowBackground();
            RunKaraoke();
            break;
        case SAY_GFX_SETTINGS:
            ShowBackground();
            if (!Settings()) {
                status = EXIT_NO_GRAPHICS;
                return false;
            }
            break;
        case SAY_SOUND_SETTINGS:
            ShowBackground();
            SoundSettings();
            break;
        case SAY_SWITCH_SETTINGS:
            SwitchSettings();
            break;
        case SAY_BEST_SCORES:
            ShowBackground();
            ShowBestScores(PlayerScores().Read(), -1);
            break;
        case SAY_CHANGE_PLAYER:
            status = CHANGE_PLAYER;
            return false;
        default:  // "Quit"
            return false;
        }
        return true;
    });
    return status;
}

int PlayersAndMainMenu(int player)
{
    if (PlayerCount() == 0)
        return MainMenu();
    for (;;) {
        if (player == NO_PLAYER)
            player = WhoIsPlaying(PlayerCount());
        if (player == NO_PLAYER)
            return EXIT_OK;
        UsePlayer(player);
        HearVolumes();
        // The player's own speech setting needs its voice.
        LoadVoice();
        int status = MainMenu();
        if (status != CHANGE_PLAYER)
            return status;
        LeavePlayer();
        HearVolumes();
        player = NO_PLAYER;
    }
}

void ShutDown()
{
    UnloadVoice();
    UnloadGameData();
    SaveOnce();
    Pause(1000);
    // A page that a signal cut short still shows the pointer, on the picture
    // ReleasePicture frees.
    show_mouse(nullptr);
    ReleasePicture();
    allegro_exit();
}

void SaveFiles()
{
    SaveSettings();
    KeepGameUnderWay();
}

int RunProgram(int argc, char** argv)
{
    CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case SHOW_HELP:
        PrintUsage(stdout);
        return EXIT_OK;
    case SHOW_VERSION:
        PrintVersion(stdout);
        return EXIT_OK;
    case BAD_COMMAND:
        std::fprintf(stderr, "orbitpub: unknown option or bad value: %s\n", line.bad);
        PrintUsage(stderr);
        return EXIT_USAGE;
    case RUN_GAME:
        break;
    }
    // A name that is none of the eight is refused before anything starts;
    // one that this computer's players leave out once the file is read.
    if (line.player && NamedPlayer(line) == NO_PLAYER)
        return Fail(EXIT_USAGE, PlayerRefused(line));

    // A write to a connection that went away (the display, a sound server)
    // must end in an error the library handles, not kill the game outright:
    // the library's threads can still be talking to the display while an
    // early failure shuts it down.
    signal(SIGPIPE, SIG_IGN);
    int status = StartLibrary(line);
    if (status != EXIT_OK)
        return status;
    set_uformat(U_ASCII);
    install_keyboard();
    InstallSwitch();
    std::string why;
    if (!UseDataFolder(why)) {
        ReleasePicture();
        allegro_exit();
        return Fail(EXIT_BAD_DATA, why);
    }
    InstallSound();
    if (!LoadGameData(why)) {
        ReleasePicture();
        allegro_exit();
        return Fail(EXIT_BAD_DATA, why);
    }
    LoadVoice();
    OpenSettings(false);
    ReadVolumes();
    SetShutDown(ShutDown, SaveFiles);
    set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    newfont = static_cast<FONT*>(thedata[DAT_GAME_FONT].dat);
    oldfont = font;
    font = newfont;
    if (gv.musicVolume > 0)
        PlayMusic(DAT_TITLE_MUSIC, false);
    Startup();
    if (gv.musicVolume > 0)
        PlayMusic(DAT_SONG_PITCH1_MELODY, true);
    status = PlayersAndMainMenu(NamedPlayer(line));
    ShutDown();
    if (int signal = EndingSignal())
        return EXIT_SIGNAL + signal;
    if (status != EXIT_OK)
        return Fail(status, "the change of graphics mode left no 640 x 480 mode at 32 or 24 bits");
    return EXIT_OK;
}
