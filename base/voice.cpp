#include "base/voice.h"

#include <cstdint>
#include <cstring>

namespace {

DATAFILE* voice = nullptr;   // the voice in use; set at start-up, unloaded at shut-down
SAMPLE* joined = nullptr;    // the pieces of the last speech as one; freed when speech stops
SAMPLE* speaking = nullptr;  // the last speech started (a sample of voice, or joined); cleared when speech stops

const SAMPLE* Piece(int i)
{
    return static_cast<const SAMPLE*>(voice[i].dat);
}

// The pieces, one after another with a short silence between them, as one
// new sample (the voice's samples share one format); null without memory.
SAMPLE* Join(const std::vector<int>& pieces)
{
    const SAMPLE* first = Piece(pieces[0]);
    unsigned long gap = first->freq * pieceGap / 1000;
    unsigned long length = gap * (pieces.size() - 1);
    for (int p : pieces)
        length += Piece(p)->len;
    SAMPLE* whole = create_sample(first->bits, first->stereo, first->freq, length);
    if (!whole)
        return nullptr;
    int values = first->stereo ? 2 : 1;
    size_t frame = (first->bits / 8) * values;
    unsigned char* at = static_cast<unsigned char*>(whole->data);
    for (size_t i = 0; i < pieces.size(); i++) {
        // The library's samples are unsigned: silence is the middle value.
        for (unsigned long j = 0; i > 0 && j < gap * values; j++, at += first->bits / 8) {
            if (first->bits == 8)
                *at = 0x80;
            else
                *reinterpret_cast<uint16_t*>(at) = 0x8000;
        }
        const SAMPLE* piece = Piece(pieces[i]);
        std::memcpy(at, piece->data, piece->len * frame);
        at += piece->len * frame;
    }
    return whole;
}

}  // namespace

void UseVoice(DATAFILE* data)
{
    StopSpeech();
    if (voice)
        unload_datafile(voice);
    voice = data;
}

bool VoiceLoaded()
{
    return voice != nullptr;
}

int SaySamples(const std::vector<int>& pieces)
{
    StopSpeech();
    if (!voice || pieces.empty())
        return 0;
    if (pieces.size() == 1)
        speaking = static_cast<SAMPLE*>(voice[pieces[0]].dat);
    else
        speaking = joined = Join(pieces);
    if (!speaking)
        return 0;
    play_sample(speaking, 255, 128, 1000, 0);
    return int(speaking->len * 1000ULL / speaking->freq);
}

void StopSpeech()
{
    if (speaking)
        stop_sample(speaking);
    speaking = nullptr;
    if (joined)
        destroy_sample(joined);
    joined = nullptr;
}
