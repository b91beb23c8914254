// The Switch Settings screen: every setting a switch user needs, changed
// with the switch itself. Its menus, each ending with "Return":
//
//   Switch Settings   Scan time, Switches, Scanning, Speech, Pace, Cues,
//                     Highlight, Switch timing, Return
//   Switch timing     Hold, Debounce, First pause, Loops, Autopick, Start,
//                     Return
//
// Scan time and Switches come first, then the settings players change most;
// those a carer sets once are grouped under "Switch timing", with where
// "Play" starts ("Start: level 1", or "Start: choose" a level reached),
// which came last and so takes no place another entry had. Each entry
// shows its setting's value in force ("Scan time 0.5 s", "Switches: one"),
// one given on the command line included. Picking a setting of a few values
// moves it to the next; picking one with a range opens the list of its
// values, smallest first. A change applies at once. A change of how the
// switch works is tried first: "Keep this setting?" asks, worked with the
// new setting, with "Undo" first, so that no way of scanning keeps it without
// the player; unless "Keep" is picked within 15 s, the old value comes back
// and the screen says "Setting undone". A change kept is saved into the
// settings file at once; when it cannot be, it lasts for this run and a
// line under the menu says so.
#ifndef ORBITPUB_UI_SWITCHSETTINGS_H
#define ORBITPUB_UI_SWITCHSETTINGS_H

#include <string>
#include <vector>

#include "base/options.h"
#include "base/settings.h"
#include "ui/phrases.h"

// How a setting's numbers are shown.
enum SettingUnit {
    UNIT_MS,       // milliseconds, shown as seconds: "0.25 s"
    UNIT_PERCENT,  // "50 %"
    UNIT_COUNT,    // a bare number: "3"
};

// One setting of the screen. A toggle has words, one for each of its values
// in the order a pick moves through them; a range has a list of values.
struct SwitchSetting {
    int Options::*field;
    std::vector<int> values;     // a toggle's values in turn; a range's list, smallest first
    std::vector<Phrase> words;   // a toggle's entry for each value; empty for a range
    bool tried;                  // it changes how the switch works: asks "Keep this setting?"
    Phrase name = PHRASE_COUNT;  // a range's name, before its value ("Scan time")
    SettingUnit unit = UNIT_COUNT;         // a range's unit
    Phrase unlimited = PHRASE_COUNT;       // a range whose 0 means no end: 0 in its list
                                           // ("For ever")
    Phrase unlimitedEntry = PHRASE_COUNT;  // and its entry then ("Loops: for ever")
};

// The setting of the screen that changes the option.
const SwitchSetting& SettingOf(int Options::*field);

// The setting's entry, with its value in force: "Scan time 0.5 s".
std::string SettingEntry(const SwitchSetting& setting);

// A range's list: each value as it is shown ("0.25 s"), then "Return".
std::vector<std::string> ValueEntries(const SwitchSetting& setting);

// A toggle's value after value: the next of its values, the first after
// the last.
int NextValue(const SwitchSetting& setting, int value);

// What became of a change.
enum ChangeResult {
    CHANGE_SAVED,            // in force and saved
    CHANGE_KEPT_READ_ONLY,   // in force for this run; the settings file is read-only
    CHANGE_KEPT_NOT_SAVED,   // in force for this run; the settings file could not be saved
    CHANGE_UNDONE,           // not kept: the old value is back
};

// The time "Keep this setting?" waits for "Keep", in milliseconds, from when
// its menu is drawn (with speech, once the question has been read).
const int keepTime = 15000;

// Sets the option to value for this run. A setting that is tried then asks
// "Keep this setting?" (unless the value was in force already) and puts the
// old value back unless "Keep" is picked within keepTime. What is kept is
// saved into file at once.
ChangeResult ChangeSetting(const SwitchSetting& setting, int value, SettingsFile& file);

// The screen, from the main menu: runs until "Return" and leaves with the
// switch up.
void SwitchSettings();

#endif
