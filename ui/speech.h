// What the game says: with the speech setting on, menu entries, pages and
// message boxes are read aloud from voice.dat, whose sample n speaks phrase n
// of ui/phrases.h. A text is turned into the samples that say it here and
// played by base/voice.h, which cuts off whatever is being said, so a walk
// that moves on simply speaks the next entry.
#ifndef ORBITPUB_UI_SPEECH_H
#define ORBITPUB_UI_SPEECH_H

#include <allegro.h>

#include <string>
#include <vector>

#include "base/voice.h"

// Loads voice.dat from the working directory when the speech setting is on.
// A missing or damaged file costs only the voice: one line on stderr, and
// the game plays on silent.
void LoadVoice();

// Stops the voice and unloads voice.dat.
void UnloadVoice();

// Checks a loaded voice file: one sample for each phrase and no more, all
// of one format. Empty when it fits, else the reason.
std::string CheckVoice(const DATAFILE* voice);

// Loads and checks a voice file (the data-file walk, then CheckVoice); null
// with the player's line in why when it does not fit.
DATAFILE* LoadCheckedVoice(const char* name, std::string& why);

// The samples that speak text, in order: the phrase shown as text, or for a
// text with a number, the number's words with the phrase before it, after
// it or both: "<phrase> <number> <phrase>" (a bonus, "Scan time 1.5 s"),
// "<phrase> <number>" ("Loops 3"), "<number>" or "<number> <unit>" ("0.25 s",
// "50 %"). A number may have decimals, said one digit at a time after
// "point". Empty when the text has no voice.
std::vector<int> SpokenPieces(const char* text);

// Speaks text (then text then, when given), cutting off what is being
// spoken. Returns how long the speech lasts in milliseconds: 0 when nothing
// is spoken (speech off, the effects off, no voice, a text without one).
int Speak(const char* text, const char* then = nullptr);

// The pause after an entry's speech before the walk moves on.
const int speechPause = 200;

// How long a step of the one-switch walk lasts: the scan time, or the
// entry's speech and the pause after it when that is longer.
inline int StepTime(int scan, int speechLength)
{
    int spoken = speechLength > 0 ? speechLength + speechPause : 0;
    return scan > spoken ? scan : spoken;
}

#endif
