/*
 * The table of every text the game shows and speaks, one entry per Phrase in the enum's order:
 * entry n is phrase n, and voice sample n speaks it, so an entry added, dropped or moved here must
 * be matched in the enum, or every later text lands on the wrong phrase and sample. The shown text
 * is what the screen prints and what FindShown compares a whole text against to find its sample. A
 * null spoken text means the shown one is said. The number words have no shown text, so no screen
 * text ever matches them; SpokenPieces reaches them only by index, through AddNumber.
 */
#include "ui/phrases.h"

// Counts here must fit the enum's arithmetic: the player block has eight names and then eight
// score titles, because the enum reserves MAX_PLAYERS slots for each. The number words are twenty
// entries from zero to nineteen and eight tens, because SAY_TWENTY is SAY_ZERO + 20 and
// SAY_HUNDRED is SAY_TWENTY + 8. For example, "Time bonus 90 pts" is spoken as SAY_TIME_BONUS,
// then ninety (SAY_TWENTY + 9 - 2, the seventh ten after twenty), then SAY_PTS, which the voice
// says as "points". FindShown returns the first matching entry, so a shown text repeated later in
// the table would never be reached.
const PhraseText phrases[PHRASE_COUNT] = {
    {"Play", nullptr},
    {"Help", nullptr},
    {"About", nullptr},
    {"Song & Music", nullptr},
    {"GFX Settings", "Graphics settings"},
    {"Sound Settings", nullptr},
    {"Switch Settings", nullptr},
    {"Best Scores", nullptr},
    {"Quit", nullptr},

    {"No best scores yet.", nullptr},
    {"Play a game: your ten best are kept here.", nullptr},

    {"32 bit windowed", nullptr},
    {"24 bit windowed", nullptr},
    {"32 bit fullscreen", nullptr},
    {"24 bit fullscreen", nullptr},
    {"Cancel", nullptr},

    {"Music full", nullptr},
    {"Music medium", nullptr},
    {"Music off", nullptr},
    {"Sound fx full", "Sound effects full"},
    {"Sound fx medium", "Sound effects medium"},
    {"Sound fx off", "Sound effects off"},
    {"Return", nullptr},

    {"Listen to mp3", "Listen to M P 3"},
    {"Karaoke, pitch 1 with melody", nullptr},
    {"Karaoke, pitch 1 without melody", nullptr},
    {"Karaoke, pitch 2 with melody", nullptr},
    {"Karaoke, pitch 2 without melody", nullptr},

    {"Escape?", nullptr},
    {"Yes", nullptr},
    {"No", nullptr},

    {"Prepare for level 2", nullptr},
    {"Prepare for level 3", nullptr},
    {"Prepare for last level!", nullptr},
    {"Completed game!", nullptr},
    {"Game Over", nullptr},
    {"No first ball", nullptr},
    {"Level completion", nullptr},
    {"Time bonus", nullptr},
    {"pts", "points"},

    {"Depth 24!", nullptr},
    {"Depth 32!", nullptr},
    {"Fullscreen!", nullptr},
    {"Fullscreen 24!", nullptr},
    {"Fullscreen 32!", nullptr},
    {"Windowed!", nullptr},
    {"Windowed 24!", nullptr},
    {"Windowed 32!", nullptr},

    {"myKaraoke not ok", "My karaoke not OK"},
    {"workarea failed", "Work area failed"},
    {"midi failed", "MIDI failed"},

    {"The topic of this game is about the dangers of playing around with alcoholic beverages. "
     "Gurk and Tamm are about to travel to space and they know that a real astronaut doesn't "
     "touch the booze. So they want to get rid of all beer they have. You have to help them. "
     "Shoot away the pints and bottles with the space bar while Gurk helps you by aiming the "
     "arrow. When three or more of same kind are connected, they are sucked away and will be "
     "lost in space forever. Unfortunately there will be some messing, which might affect Gurk "
     "and Tamm in their noble task.\n\n"
     "This is the main help page. Submenus might have their own help pages, that tell about the "
     "functions in the menus.\n\n"
     "Just remember: Orbit Pub Rules!",
     nullptr},
    {"Scoring and stuff:\n\n"
     "The more items you blow away in one turn, the more you score per item. OTOH don't waste "
     "too much time bonus on building big clusters. Only completed levels score time and level "
     "bonuses.\n\n"
     "Normally you have 3 to 5 seconds time to fire the pint. If you wait too long, the pint may "
     "explode and flush the beer all over poor Gurk and Tamm. If they get drunk, they won't act "
     "properly. Gurk might accidentally fire off the gun by himself.\n\n"
     "This is the main help page. Submenus might have their own help pages, that tell about the "
     "functions in the menus.\n\n"
     "Just remember: Orbit Pub Rules!",
     nullptr},
    {"Set the graphics.\nDon't count on it, though.\nYou might experience sound troubles etc.",
     nullptr},
    {"Gurk and Tamm at the Orbit Pub\n"
     "Made by the Orbit Pub team.\n"
     "\n"
     "Built with the Allegro 4 game library.\n"
     "Text in Comic Neue (Debian's fonts-comic-neue).\n"
     "Music played with the TimGM6mb General MIDI set.\n"
     "Singing by espeak-ng, sounds by sox. Cheers!",
     nullptr},
    {"Listen to a mp3 file, where the bartender sings the song.\n\n"
     "Sing along with a midi file and a scrolling lyrics page, you can choose between two "
     "pitches and either with or without the trombone melody line.",
     nullptr},

    {"Scan time", nullptr},
    {"Switches: one", nullptr},
    {"Switches: two", nullptr},
    {"Scanning: auto", "Scanning: automatic"},
    {"Scanning: hold", nullptr},
    {"Scanning: step", nullptr},
    {"Speech: off", nullptr},
    {"Speech: on", nullptr},
    {"Pace", nullptr},
    {"Cues: off", nullptr},
    {"Cues: on", nullptr},
    {"Highlight: normal", nullptr},
    {"Highlight: strong", nullptr},
    {"Switch timing", nullptr},
    {"Hold", nullptr},
    {"Debounce", nullptr},
    {"First pause", nullptr},
    {"Loops", nullptr},
    {"Loops: for ever", nullptr},
    {"For ever", nullptr},
    {"Autopick", "Auto pick"},
    {"s", "seconds"},
    {"%", "percent"},

    {"Keep this setting?", nullptr},
    {"If not kept, undone after 15 s", "If not kept, undone after fifteen seconds"},
    {"Undo", nullptr},
    {"Keep", nullptr},
    {"Setting undone", nullptr},
    {"Not saved, for this game only: the settings file is read-only", nullptr},
    {"Not saved, for this game only: the settings file cannot be written", nullptr},

    {"Who is playing?", nullptr},
    {"Rocket", nullptr}, {"Moon", nullptr}, {"Star", nullptr}, {"Comet", nullptr},
    {"Planet", nullptr}, {"Sun", nullptr}, {"Robot", nullptr}, {"Alien", nullptr},
    {"Rocket's best scores", nullptr}, {"Moon's best scores", nullptr},
    {"Star's best scores", nullptr}, {"Comet's best scores", nullptr},
    {"Planet's best scores", nullptr}, {"Sun's best scores", nullptr},
    {"Robot's best scores", nullptr}, {"Alien's best scores", nullptr},
    {"Change Player", nullptr},

    {"Start: level 1", "Start at level one"},
    {"Start: choose", "Start at a level to choose"},
    {"Start at level?", nullptr},
    {"Level", nullptr},
    {"Practice:", "Practice"},

    {nullptr, "zero"}, {nullptr, "one"}, {nullptr, "two"}, {nullptr, "three"},
    {nullptr, "four"}, {nullptr, "five"}, {nullptr, "six"}, {nullptr, "seven"},
    {nullptr, "eight"}, {nullptr, "nine"}, {nullptr, "ten"}, {nullptr, "eleven"},
    {nullptr, "twelve"}, {nullptr, "thirteen"}, {nullptr, "fourteen"}, {nullptr, "fifteen"},
    {nullptr, "sixteen"}, {nullptr, "seventeen"}, {nullptr, "eighteen"}, {nullptr, "nineteen"},
    {nullptr, "twenty"}, {nullptr, "thirty"}, {nullptr, "forty"}, {nullptr, "fifty"},
    {nullptr, "sixty"}, {nullptr, "seventy"}, {nullptr, "eighty"}, {nullptr, "ninety"},
    {nullptr, "hundred"}, {nullptr, "thousand"}, {nullptr, "point"}, {nullptr, "second"},
};
