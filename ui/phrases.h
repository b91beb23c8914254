// Every text the game speaks, each written here once: the menus, pages and
// message boxes show these texts, and the build renders the same table into
// voice.dat (sample n speaks phrase n), so a text cannot change on the screen
// without its voice changing with it.
#ifndef ORBITPUB_UI_PHRASES_H
#define ORBITPUB_UI_PHRASES_H

#include "base/players.h"

enum Phrase {
    // The main menu.
    SAY_PLAY, SAY_HELP, SAY_ABOUT, SAY_SONGS, SAY_GFX_SETTINGS, SAY_SOUND_SETTINGS,
    SAY_SWITCH_SETTINGS, SAY_BEST_SCORES, SAY_QUIT,
    // The best scores page (its title is SAY_BEST_SCORES) when the table is empty.
    SAY_NO_SCORES, SAY_SCORES_KEPT,
    // The graphics settings (their "Help" is SAY_HELP).
    SAY_32_WINDOWED, SAY_24_WINDOWED, SAY_32_FULLSCREEN, SAY_24_FULLSCREEN, SAY_CANCEL,
    // The sound settings.
    SAY_MUSIC_FULL, SAY_MUSIC_MEDIUM, SAY_MUSIC_OFF, SAY_FX_FULL, SAY_FX_MEDIUM, SAY_FX_OFF,
    SAY_RETURN,
    // The song menu (its "Help" and "Return" are SAY_HELP and SAY_RETURN).
    SAY_LISTEN, SAY_P1_MELODY, SAY_P1_BACKING, SAY_P2_MELODY, SAY_P2_BACKING,
    // The question during a shot.
    SAY_ESCAPE, SAY_YES, SAY_NO,
    // The level's messages; a bonus is "Level completion 500 pts", its number
    // spoken from the number words below.
    SAY_LEVEL_2, SAY_LEVEL_3, SAY_LAST_LEVEL, SAY_COMPLETED, SAY_GAME_OVER, SAY_NO_FIRST_BALL,
    SAY_LEVEL_COMPLETION, SAY_TIME_BONUS, SAY_PTS,
    // The graphics fallbacks.
    SAY_DEPTH_24, SAY_DEPTH_32, SAY_FULLSCREEN, SAY_FULLSCREEN_24, SAY_FULLSCREEN_32,
    SAY_WINDOWED, SAY_WINDOWED_24, SAY_WINDOWED_32,
    // The song menu's alerts.
    SAY_KARAOKE_NOT_OK, SAY_WORKAREA_FAILED, SAY_MIDI_FAILED,
    // The information pages.
    SAY_HELP_PAGE_1, SAY_HELP_PAGE_2, SAY_GRAPHICS_HELP, SAY_CREDITS, SAY_SONG_HELP,
    // The switch settings. A setting of a few values shows each as a phrase
    // of its own; a number is shown between the setting's name and its unit
    // ("Scan time 1.5 s", "Pace 50 %", "Loops 3"), or alone with its unit in
    // a list of values, and said from the number words below.
    SAY_SCAN_TIME, SAY_SWITCHES_ONE, SAY_SWITCHES_TWO, SAY_SCANNING_AUTO, SAY_SCANNING_HOLD,
    SAY_SCANNING_STEP, SAY_SPEECH_OFF, SAY_SPEECH_ON, SAY_PACE, SAY_CUES_OFF, SAY_CUES_ON,
    SAY_HIGHLIGHT_NORMAL, SAY_HIGHLIGHT_STRONG, SAY_SWITCH_TIMING, SAY_HOLD, SAY_DEBOUNCE,
    SAY_FIRST_PAUSE, SAY_LOOPS, SAY_LOOPS_FOR_EVER, SAY_FOR_EVER, SAY_AUTOPICK,
    SAY_SECONDS, SAY_PERCENT,
    // The question after a change of how the switch works, and what may follow.
    SAY_KEEP_SETTING, SAY_UNDONE_IN_15, SAY_UNDO, SAY_KEEP, SAY_SETTING_UNDONE,
    SAY_NOT_SAVED_READ_ONLY, SAY_NOT_SAVED,
    // The players: the question, each player's name in the order of
    // base/players.h, then the title of each one's best scores; the main
    // menu's entry that asks again.
    SAY_WHO_IS_PLAYING, SAY_ROCKET, SAY_ROCKETS_SCORES = SAY_ROCKET + MAX_PLAYERS,
    SAY_CHANGE_PLAYER = SAY_ROCKETS_SCORES + MAX_PLAYERS,
    // Starting at a level reached: the setting, the question and its
    // entries ("Level 3"), and the end of a practice game ("Practice: 1234
    // pts").
    SAY_START_LEVEL_1, SAY_START_CHOOSE, SAY_START_AT_LEVEL, SAY_LEVEL, SAY_PRACTICE,
    // Number words: zero to nineteen, the tens, hundred and thousand; the
    // decimal point, and "second" for a value of 1 s.
    SAY_ZERO, SAY_TWENTY = SAY_ZERO + 20, SAY_HUNDRED = SAY_TWENTY + 8, SAY_THOUSAND, SAY_POINT,
    SAY_SECOND,
    PHRASE_COUNT
};

struct PhraseText {
    const char* shown;   // as the screen shows it (null for the number words)
    const char* spoken;  // what the voice says, when it differs from shown
};

extern const PhraseText phrases[PHRASE_COUNT];

// The text the screen shows for p.
inline const char* Shown(Phrase p)
{
    return phrases[p].shown;
}

// The text the voice says for phrase index i.
inline const char* SpokenText(int i)
{
    return phrases[i].spoken ? phrases[i].spoken : phrases[i].shown;
}

#endif
