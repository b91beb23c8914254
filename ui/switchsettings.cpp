#include "ui/switchsettings.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "base/poll.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/speech.h"

namespace {

// The acceptance time and the debounce share their list.
const std::vector<int> pressTimes = {0, 100, 200, 300, 500, 750, 1000, 2000};

// The settings, in the order of the menus: the first seven in the screen's
// own menu, the rest in "Switch timing". Ranges offer eight values, so that a
// list with its "Return" is nine entries long; the first values are the
// defaults or the usual starts (iOS, Android and the communication aids
// pause 0.7 to 1 s on the first entry, loop 2 or 3 times, pick after 1 to
// 3 s), the last the most a player may need.
const SwitchSetting settings[] = {
    {&Options::scan, {250, 500, 750, 1000, 1500, 2000, 3000, 5000}, {}, true, SAY_SCAN_TIME,
     UNIT_MS},
    {&Options::switches, {1, 2}, {SAY_SWITCHES_ONE, SAY_SWITCHES_TWO}, true},
    {&Options::scanning, {SCAN_AUTO, SCAN_HOLD, SCAN_STEP},
     {SAY_SCANNING_AUTO, SAY_SCANNING_HOLD, SAY_SCANNING_STEP}, true},
    {&Options::speech, {0, 1}, {SAY_SPEECH_OFF, SAY_SPEECH_ON}, false},
    {&Options::pace, {25, 40, 50, 60, 70, 80, 90, 100}, {}, false, SAY_PACE, UNIT_PERCENT},
    {&Options::cues, {0, 1}, {SAY_CUES_OFF, SAY_CUES_ON}, false},
    {&Options::highlight, {0, 1}, {SAY_HIGHLIGHT_NORMAL, SAY_HIGHLIGHT_STRONG}, false},

    {&Options::hold, pressTimes, {}, true, SAY_HOLD, UNIT_MS},
    {&Options::debounce, pressTimes, {}, true, SAY_DEBOUNCE, UNIT_MS},
    {&Options::firstpause, {0, 250, 500, 750, 1000, 1500, 2000, 3000}, {}, true, SAY_FIRST_PAUSE,
     UNIT_MS},
    {&Options::loops, {1, 2, 3, 4, 5, 7, 10, 0}, {}, true, SAY_LOOPS, UNIT_COUNT, SAY_FOR_EVER,
     SAY_LOOPS_FOR_EVER},
    {&Options::autopick, {1000, 1500, 2000, 3000, 4000, 6000, 10000, 20000}, {}, true,
     SAY_AUTOPICK, UNIT_MS},
    {&Options::startlevel, {0, 1}, {SAY_START_LEVEL_1, SAY_START_CHOOSE}, false},
};
const int settingCount = sizeof settings / sizeof settings[0];
const int firstMenuCount = 7;  // the settings in the screen's own menu; the rest are timing

// Where the screen's texts stand: the line under a settings menu, and the
// question's box with its menu under it.
const int noticeTop = 350, questionTop = 90, questionX = 255;

// A number of the setting's unit: milliseconds as seconds with up to three
// decimals ("0.25 s", "1 s"), a percentage, or the number alone.
std::string Number(const SwitchSetting& setting, int value)
{
    std::string text = std::to_string(setting.unit == UNIT_MS ? value / 1000 : value);
    if (setting.unit == UNIT_PERCENT)
        return text + " %";
    if (setting.unit != UNIT_MS)
        return text;
    if (value % 1000) {
        char decimals[8];
        std::snprintf(decimals, sizeof decimals, ".%03d", value % 1000);
        text += decimals;
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text + " s";
}

bool Unlimited(const SwitchSetting& setting, int value)
{
    return value == 0 && setting.unlimited != PHRASE_COUNT;
}

// The height of Announce's box of that many lines, its frame left out.
int AnnounceHeight(int lines)
{
    return 16 + lines * (text_height(font) + 4);
}

// Draws a light box centred across the screen with one line of the game
// font for each text, its top at top, and says said (then then); returns
// once it is said.
void Announce(const std::vector<std::string>& lines, int top, const char* said,
             const char* then = nullptr)
{
    // The box and its frame, 5 pixels around it, composed aside and shown
    // at once.
    int half = LightBoxHalf(lines), height = AnnounceHeight(int(lines.size())), edge = 5;
    BITMAP* box = create_bitmap(2 * (half + edge) + 1, height + 2 * edge + 1);
    if (box) {
        DrawLightBox(box, edge + half, edge, edge + height, lines, edge + 10,
                     text_height(font) + 4);
        blit(box, screen, 0, 0, 320 - half - edge, top - edge, box->w, box->h);
        destroy_bitmap(box);
    }
    // The walk that follows speaks its first entry at once, cutting off
    // what is being said: so it waits.
    int spoken = Speak(said, then);
    if (spoken > 0)
        Pause(spoken + speechPause);
}

// Asks "Keep this setting?" about the setting now shown as entry, worked
// with that setting; true when "Keep" is picked within keepTime.
bool KeepSetting(const std::string& entry)
{
    enum { UNDO, KEEP };
    Menu question = MenuOf({SAY_UNDO, SAY_KEEP});
    question.x = questionX;
    question.y = questionTop + AnnounceHeight(3) + 25;
    question.fitWidth = false;
    question.background = true;
    question.scenery = [&entry](const Menu&) {
        Announce({Shown(SAY_KEEP_SETTING), entry, Shown(SAY_UNDONE_IN_15)}, questionTop,
                 Shown(SAY_KEEP_SETTING), Shown(SAY_UNDONE_IN_15));
    };
    // The time runs once the question has been read: from when it can be
    // answered.
    question.timeLimit = keepTime;
    return RunMenu(question) == KEEP;
}

// What the line under the menu says after a change; PHRASE_COUNT: nothing.
Phrase Notice(ChangeResult result)
{
    switch (result) {
    case CHANGE_SAVED: return PHRASE_COUNT;
    case CHANGE_KEPT_READ_ONLY: return SAY_NOT_SAVED_READ_ONLY;
    case CHANGE_KEPT_NOT_SAVED: return SAY_NOT_SAVED;
    case CHANGE_UNDONE: return SAY_SETTING_UNDONE;
    }
    return PHRASE_COUNT;
}

// A pick of the setting's entry: a toggle moves on, a range opens its list
// (headed by its name) and takes the value picked there. Returns the notice
// for the menu (PHRASE_COUNT: none).
Phrase PickSetting(const SwitchSetting& setting)
{
    int value;
    if (!setting.words.empty()) {
        value = NextValue(setting, options.*setting.field);
    } else {
        Menu list;
        list.entries = ValueEntries(setting);
        list.title = Shown(setting.name);
        list.background = true;
        int pick = RunMenu(list);
        if (pick < 0 || pick >= int(setting.values.size()))
            return PHRASE_COUNT;  // "Return"
        value = setting.values[pick];
    }
    return Notice(ChangeSetting(setting, value, PlayerSettings()));
}

// One menu of the screen: count settings from first, then "Switch timing"
// when timing is set, then "Return"; run until "Return". Its entries show
// the values in force, and a change's notice stands under it until the next
// pick.
void SettingsMenu(const SwitchSetting* first, int count, bool timing)
{
    Phrase notice = PHRASE_COUNT;  // the last pick's notice; none at first, reset at each pick
    Menu menu;
    menu.background = true;
    menu.scenery = [&notice](const Menu&) {
        if (notice != PHRASE_COUNT)
            Announce({Shown(notice)}, noticeTop, Shown(notice));
    };
    auto fill = [&] {
        menu.entries.clear();
        for (int i = 0; i < count; i++)
            menu.entries.push_back(SettingEntry(first[i]));
        if (timing)
            menu.entries.push_back(Shown(SAY_SWITCH_TIMING));
        menu.entries.push_back(Shown(SAY_RETURN));
    };
    fill();
    RunMenuScreen(menu, [&](int pick) {
        notice = PHRASE_COUNT;
        if (pick < count)
            notice = PickSetting(first[pick]);
        else if (timing && pick == count)
            SettingsMenu(first + count, settingCount - firstMenuCount, false);
        else
            return false;
        fill();
        return true;
    });
}

}  // namespace

const SwitchSetting& SettingOf(int Options::*field)
{
    for (const SwitchSetting& setting : settings)
        if (setting.field == field)
            return setting;
    return settings[0];  // every setting of the screen is in the table
}

std::string SettingEntry(const SwitchSetting& setting)
{
    int value = options.*setting.field;
    if (!setting.words.empty()) {
        auto at = std::find(setting.values.begin(), setting.values.end(), value);
        return Shown(setting.words[at == setting.values.end() ? 0 : at - setting.values.begin()]);
    }
    if (Unlimited(setting, value))
        return Shown(setting.unlimitedEntry);
    return std::string(Shown(setting.name)) + " " + Number(setting, value);
}

std::vector<std::string> ValueEntries(const SwitchSetting& setting)
{
    std::vector<std::string> entries;
    for (int value : setting.values)
        entries.push_back(Unlimited(setting, value) ? Shown(setting.unlimited)
                                                    : Number(setting, value));
    entries.push_back(Shown(SAY_RETURN));
    return entries;
}

int NextValue(const SwitchSetting& setting, int value)
{
    auto at = std::find(setting.values.begin(), setting.values.end(), value);
    if (at == setting.values.end() || ++at == setting.values.end())
        return setting.values.front();
    return *at;
}

ChangeResult ChangeSetting(const SwitchSetting& setting, int value, SettingsFile& file)
{
    int old = options.*setting.field;
    options.*setting.field = value;
    // Speech turned on needs its voice.
    LoadVoice();
    if (setting.tried && value != old && !KeepSetting(SettingEntry(setting))) {
        options.*setting.field = old;
        return CHANGE_UNDONE;
    }
    switch (file.Save({{OptionKey(setting.field), OptionText(setting.field)}})) {
    case SAVED: return CHANGE_SAVED;
    case SAVE_READ_ONLY: return CHANGE_KEPT_READ_ONLY;
    case SAVE_FAILED: break;
    }
    return CHANGE_KEPT_NOT_SAVED;
}

void SwitchSettings()
{
    SettingsMenu(settings, firstMenuCount, true);
}
