// The game's voice as sound: the samples of voice.dat, played one after
// another as one speech by their numbers. Which sample says which text is
// the business of the screens (ui/speech.h); here a speech is a list of
// sample numbers. Speaking is always "say this now": it cuts off whatever
// is being said.
#ifndef ORBITPUB_BASE_VOICE_H
#define ORBITPUB_BASE_VOICE_H

#include <allegro.h>

#include <vector>

// The silence between two samples of one speech, in milliseconds.
const int pieceGap = 100;

// Makes voice (a loaded voice file, or null for none) the one spoken from,
// unloading the one before; the voice is owned from then on. Every sample
// of it has one format (bits, channels, rate).
void UseVoice(DATAFILE* voice);

// Whether a voice is in use.
bool VoiceLoaded();

// Plays the voice's samples given, in order with pieceGap between them, at
// the effect volume, cutting off what is being said. Returns how long the
// speech lasts in milliseconds: 0 when nothing is played (no voice, no
// samples, no memory to join them).
int SaySamples(const std::vector<int>& samples);

// Cuts off what is being spoken.
void StopSpeech();

#endif
