#include "base/speech.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/datafiles.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/paths.h"
#include "base/phrases.h"

namespace {

DATAFILE* voice = nullptr;   // voice.dat: loaded at start-up when speech is on, unloaded at shut-down
SAMPLE* joined = nullptr;    // the pieces of the last speech as one; freed when speech stops
SAMPLE* speaking = nullptr;  // the last speech started (a sample of voice, or joined); cleared when speech stops

const SAMPLE* Piece(int i)
{
    return static_cast<const SAMPLE*>(voice[i].dat);
}

// A sample at every index of the voice file.
const CatalogueEntry* VoiceCatalogue()
{
    static CatalogueEntry catalogue[PHRASE_COUNT];
    for (CatalogueEntry& entry : catalogue)
        entry = {DAT_SAMPLE, 0, 0, false};
    return catalogue;
}

int FindShown(const char* text, size_t length)
{
    for (int i = 0; i < PHRASE_COUNT; i++) {
        const char* shown = phrases[i].shown;
        if (shown && std::strlen(shown) == length && std::strncmp(shown, text, length) == 0)
            return i;
    }
    return -1;
}

// The words of n (below a million), as the voice's number words.
void AddNumber(long n, std::vector<int>& pieces)
{
    if (n >= 1000) {
        AddNumber(n / 1000, pieces);
        pieces.push_back(SAY_THOUSAND);
        n %= 1000;
        if (n == 0)
            return;
    }
    if (n >= 100) {
        pieces.push_back(SAY_ZERO + int(n / 100));
        pieces.push_back(SAY_HUNDRED);
        n %= 100;
        if (n == 0)
            return;
    }
    if (n >= 20) {
        pieces.push_back(SAY_TWENTY + int(n / 10) - 2);
        n %= 10;
        if (n == 0)
            return;
    }
    pieces.push_back(SAY_ZERO + int(n));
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

std::string CheckVoice(const DATAFILE* data)
{
    std::string mismatch = CheckDatafile(data, VoiceCatalogue(), PHRASE_COUNT);
    if (!mismatch.empty())
        return mismatch;
    if (data[PHRASE_COUNT].type != DAT_END)
        return "it holds more samples than the game speaks";
    const SAMPLE* first = static_cast<const SAMPLE*>(data[0].dat);
    for (int i = 1; i < PHRASE_COUNT; i++) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        if (s->bits != first->bits || s->stereo != first->stereo || s->freq != first->freq) {
            char why[80];
            std::snprintf(why, sizeof why, "sample %d is not of the format of sample 0", i);
            return why;
        }
    }
    return "";
}

DATAFILE* LoadCheckedVoice(const char* name, std::string& why)
{
    // The walk and the catalogue first; then what only a voice must be.
    DATAFILE* data = LoadCheckedDatafile(name, VoiceCatalogue(), PHRASE_COUNT, why);
    if (!data)
        return nullptr;
    std::string mismatch = CheckVoice(data);
    if (mismatch.empty())
        return data;
    unload_datafile(data);
    why = std::string(name) + " in " + CurrentFolder() + " does not fit the game: " + mismatch;
    return nullptr;
}

void LoadVoice()
{
    if (!options.speech || voice)
        return;
    std::string why;
    voice = LoadCheckedVoice("voice.dat", why);
    if (!voice)
        std::fprintf(stderr, "orbitpub: %s: playing without speech\n", why.c_str());
}

void UnloadVoice()
{
    StopSpeech();
    if (voice)
        unload_datafile(voice);
    voice = nullptr;
}

std::vector<int> SpokenPieces(const char* text)
{
    size_t length = std::strlen(text);
    int whole = FindShown(text, length);
    if (whole >= 0)
        return {whole};
    // A phrase, a number and a phrase, one space between each.
    const char* digits = std::strpbrk(text, "0123456789");
    if (!digits || digits == text || digits[-1] != ' ')
        return {};
    char* rest;
    long number = std::strtol(digits, &rest, 10);
    int before = FindShown(text, digits - 1 - text);
    int after = *rest == ' ' ? FindShown(rest + 1, std::strlen(rest + 1)) : -1;
    if (before < 0 || after < 0 || number >= 1000000)
        return {};
    std::vector<int> pieces{before};
    AddNumber(number, pieces);
    pieces.push_back(after);
    return pieces;
}

int Speak(const char* text, const char* then)
{
    StopSpeech();
    // Speech plays at the effect volume: with the effects off it is not
    // heard, and nothing waits for it.
    if (!options.speech || !voice || gv.soundVolume == 0)
        return 0;
    std::vector<int> pieces = SpokenPieces(text);
    if (then) {
        std::vector<int> more = SpokenPieces(then);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    if (pieces.empty())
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
