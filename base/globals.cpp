/*
 * Defines the shared settings, data-file and font globals, and the two helpers that play data.dat
 * sounds.
 */
#include "base/globals.h"

GlobalVars gv = {128, 128, false, false};
DATAFILE* thedata = nullptr;
DATAFILE* thedata1 = nullptr;
FONT* oldfont = nullptr;
FONT* newfont = nullptr;

void PlayEffect(int index)
{
    play_sample(DATA_SAMPLE(index), 255, 128, 1000, 0);
}

void PlayMenuMusic()
{
    // The library keeps midi_pos negative while no MIDI plays, so a song already playing is not
    // restarted.
    if (gv.musicVolume != 0 && midi_pos < 0)
        play_midi(DATA_MIDI(DAT_SONG_PITCH1_MELODY), true);
}
