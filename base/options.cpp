#include "base/options.h"

#include <allegro.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/settings.h"

Options options = DefaultOptions();

namespace {

// The words of "scanning", in the order of Scanning.
const char* const scanningWords[] = {"auto", "hold", "step", nullptr};

// One option: its key in the settings file (and name on the command line),
// its place in Options, its default and its range; an option of words has
// them, the value being the word's place among them. The computer's options
// belong to the window, not to a player.
struct OptionEntry {
    const char* name;
    int Options::*field;
    int fallback;
    int low;
    int high;
    const char* const* words = nullptr;
    bool computer = false;
};

const OptionEntry table[] = {
    {"scan", &Options::scan, 500, 250, 5000},
    {"cues", &Options::cues, 0, 0, 1},
    {"pace", &Options::pace, 100, 25, 100},
    {"hold", &Options::hold, 0, 0, 5000},
    {"debounce", &Options::debounce, 0, 0, 5000},
    {"scale", &Options::scale, 1, 0, 8, nullptr, true},
    {"fullscreen", &Options::fullscreen, 0, 0, 1, nullptr, true},
    {"switches", &Options::switches, 1, 1, 2},
    {"speech", &Options::speech, 0, 0, 1},
    {"firstpause", &Options::firstpause, 0, 0, 5000},
    {"loops", &Options::loops, 0, 0, 10},
    {"scanning", &Options::scanning, SCAN_AUTO, SCAN_AUTO, SCAN_STEP, scanningWords},
    {"autopick", &Options::autopick, 3000, 1000, 20000},
    {"highlight", &Options::highlight, 0, 0, 1},
    {"startlevel", &Options::startlevel, 0, 0, 1},
};
const int tableSize = sizeof table / sizeof table[0];
static_assert(tableSize == OPTION_COUNT, "one entry per option");

// One of the option's words, exactly; its place among them.
bool ParseWord(const OptionEntry& option, const char* text, long& value)
{
    for (int i = 0; option.words[i]; i++)
        if (std::strcmp(text, option.words[i]) == 0) {
            value = i;
            return true;
        }
    return false;
}

const OptionEntry& EntryOf(int Options::*field)
{
    for (const OptionEntry& option : table)
        if (option.field == field)
            return option;
    return table[0];  // every field of Options has its entry (see the count above)
}

// A whole decimal number and nothing else, as a command line value must be.
bool ParseNumber(const char* text, long& value)
{
    if (!*text)
        return false;
    char* end;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return *end == '\0' && errno != ERANGE;
}

// The command line of the run, kept by ApplyCommandLine; none (nothing
// given) until then.
CommandLine given = {RUN_GAME, {}, {}, nullptr, nullptr};

// Reads the keys of the current configuration file into values, the
// computer's options too when computer is set. A key counts when it is
// there and fits its option (a number in range, or one of its words); a
// missing or bad key leaves its value as it is.
void ReadKeys(Options& values, bool computer)
{
    for (const OptionEntry& option : table) {
        if (option.computer && !computer)
            continue;
        long read;
        const char* text = get_config_string(nullptr, option.name, nullptr);
        bool fits = option.words ? text && ParseWord(option, text, read)
                                 : ParseSettingNumber(text, read);
        if (fits && read >= option.low && read <= option.high)
            values.*option.field = int(read);
    }
}

}  // namespace

Options DefaultOptions()
{
    Options o;
    for (const OptionEntry& option : table)
        o.*option.field = option.fallback;
    return o;
}

int PacedDuration(int value)
{
    return value * 100 / options.pace;
}

CommandLine ParseCommandLine(int argc, char** argv)
{
    CommandLine line{RUN_GAME, DefaultOptions(), {}, nullptr, nullptr};
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            line.action = SHOW_HELP;
            return line;
        }
        if (std::strcmp(arg, "--version") == 0) {
            line.action = SHOW_VERSION;
            return line;
        }
        // The player is checked against the players there are once the
        // settings file has said how many.
        if (std::strncmp(arg, "--player=", 9) == 0) {
            line.player = arg + 9;
            continue;
        }
        // "--window" is "--fullscreen=0", for one run in a window when the
        // settings file asks for full screen.
        if (std::strcmp(arg, "--window") == 0)
            arg = "--fullscreen=0";
        bool known = false;
        for (int s = 0; s < tableSize && !known; s++) {
            const OptionEntry& option = table[s];
            size_t n = std::strlen(option.name);
            if (std::strncmp(arg, "--", 2) != 0 || std::strncmp(arg + 2, option.name, n) != 0)
                continue;
            const char* rest = arg + 2 + n;
            if (*rest != '=' && *rest != '\0')
                continue;  // another option whose name begins alike ("scan", "scanning")
            long value;
            if (*rest == '\0' && option.high == 1 && option.low == 0 && !option.words)
                value = 1;  // a switch given by its bare name
            else if (*rest != '=' ||
                     !(option.words ? ParseWord(option, rest + 1, value)
                                    : ParseNumber(rest + 1, value)) ||
                     value < option.low || value > option.high)
                break;
            line.values.*option.field = int(value);
            line.given[s] = true;
            known = true;
        }
        if (!known) {
            line.action = BAD_COMMAND;
            line.bad = arg;
            return line;
        }
    }
    return line;
}

void ApplyCommandLine(const CommandLine& line)
{
    given = line;
    for (int s = 0; s < tableSize; s++)
        if (line.given[s])
            options.*table[s].field = line.values.*table[s].field;
}

const char* OptionKey(int Options::*field)
{
    return EntryOf(field).name;
}

std::string OptionText(int Options::*field, const Options& values)
{
    const OptionEntry& option = EntryOf(field);
    int value = values.*field;
    return option.words ? option.words[value] : std::to_string(value);
}

void ReadOptions()
{
    options = DefaultOptions();
    ReadKeys(options, true);
}

std::vector<SettingText> PlayerOptionKeys(const Options& values)
{
    std::vector<SettingText> keys;
    for (const OptionEntry& option : table)
        if (!option.computer)
            keys.push_back({option.name, OptionText(option.field, values)});
    return keys;
}

Options ReadPlayerOptions(const Options& fallback)
{
    Options values = fallback;
    ReadKeys(values, false);
    return values;
}

void UsePlayerOptions(const Options& values)
{
    for (int s = 0; s < tableSize; s++) {
        const OptionEntry& option = table[s];
        if (!option.computer)
            options.*option.field = given.given[s] ? given.values.*option.field
                                                   : values.*option.field;
    }
}

void PrintUsage(FILE* out)
{
    std::fputs(
        "Usage: orbitpub [OPTION]...\n"
        "Gurk and Tamm at the Orbit Pub: a one-key arcade puzzle. The space key, the left\n"
        "mouse button or any joystick button is the one key.\n"
        "\n"
        "  --scan=MS       milliseconds per highlight step in the menus (250 to 5000;\n"
        "                  default 500)\n"
        "  --cues          a tick at each highlight step and a sound at each pick\n"
        "  --pace=PCT      the game's speed in percent (25 to 100; default 100)\n"
        "  --hold=MS       a press counts once held this long (0 to 5000; default 0)\n"
        "  --debounce=MS   presses this soon after a release are ignored (0 to 5000;\n"
        "                  default 0)\n"
        "  --scale=N       the window's scale, 1 to 8, or 0 for the largest that fits\n"
        "                  the desktop (default 1)\n"
        "  --fullscreen    start in full screen, the picture as large as the screen\n"
        "                  allows\n"
        "  --window        start in a window, whatever the settings file says\n"
        "  --switches=N    1: one switch (default); 2: switch 1 (space) moves the\n"
        "                  highlight or the arrow, switch 2 (Return) picks or fires\n"
        "  --speech        speak every menu entry, page and message\n"
        "  --firstpause=MS the menus' first entry stays lit this much longer each\n"
        "                  time the walk comes to it (0 to 5000; default 0)\n"
        "  --loops=N       the highlight rests after N walks through a menu without a\n"
        "                  press, and a press wakes it (1 to 10; 0, the default: never)\n"
        "  --scanning=WORD how one switch works the menus and the arrow: auto (the\n"
        "                  default: the highlight walks by itself, a press picks), hold\n"
        "                  (it walks while the switch is held, letting go picks) or step\n"
        "                  (each press moves it, waiting picks)\n"
        "  --autopick=MS   with step scanning, the wait before the lit entry is picked\n"
        "                  or the shot fires (1000 to 20000; default 3000)\n"
        "  --highlight     a strong ring around the lit entry, with a bar of the time\n"
        "                  left\n"
        "  --startlevel    \"Play\" asks which level to start at, up to the highest\n"
        "                  level reached; a game started past level 1 is practice\n"
        "  --player=NAME   with players set in the settings file: play as NAME\n"
        "                  (rocket, moon, star, comet, planet, sun, robot or alien,\n"
        "                  one of those the file gives) without being asked\n"
        "  --help          show this help and exit\n"
        "  --version       show the version and exit\n"
        "\n"
        "The options set here count for this run only; the same keys in the settings\n"
        "file ($XDG_CONFIG_HOME/orbitpub/orbitpub.cfg) count for every run.\n"
        "\n"
        "\"Switch Settings\" in the main menu changes every option above but --scale,\n"
        "--fullscreen, --window and --player from inside the game, with the switch\n"
        "itself, and saves each change into the settings file at once. A change of how\n"
        "the switch works (switches, scanning, scan, hold, debounce, firstpause, loops,\n"
        "autopick) then asks \"Keep this setting?\", worked with the new setting: unless\n"
        "\"Keep\" is picked within 15 seconds, the old setting comes back by itself. A\n"
        "carer's \"lock = 1\" in the settings file (there is no option for it) hides the\n"
        "screen.\n"
        "\n"
        "\"players = N\" in the settings file (2 to 8; there is no option for it) asks\n"
        "\"Who is playing?\" after the title: each player, picked by a picture, has\n"
        "their own switch settings and volumes (players/NAME.cfg beside the settings\n"
        "file) and best scores ($XDG_DATA_HOME/orbitpub/players/NAME/scores).\n",
        out);
}

void PrintVersion(FILE* out)
{
    std::fprintf(out, "orbitpub %s\n", ORBITPUB_VERSION);
}
