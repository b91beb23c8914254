#include "ui/speech.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/datafiles.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/paths.h"
#include "ui/phrases.h"

namespace {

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
    if (!options.speech || VoiceLoaded())
        return;
    std::string why;
    DATAFILE* voice = LoadCheckedVoice("voice.dat", why);
    if (!voice)
        std::fprintf(stderr, "orbitpub: %s: playing without speech\n", why.c_str());
    UseVoice(voice);
}

void UnloadVoice()
{
    UseVoice(nullptr);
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
    if (!options.speech || !VoiceLoaded() || gv.soundVolume == 0)
        return 0;
    std::vector<int> pieces = SpokenPieces(text);
    if (then) {
        std::vector<int> more = SpokenPieces(then);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    return SaySamples(pieces);
}
