#include "ui/speech.h"

#include <cctype>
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
    // A number with a phrase before it, after it or both, one space between
    // each: a bonus ("Time bonus 90 pts"), a setting's value ("Scan time
    // 1.5 s", "Loops 3"), or a value alone in a list ("0.25 s", "7"), which
    // only a unit may follow.
    const char* digits = std::strpbrk(text, "0123456789");
    if (!digits || (digits != text && digits[-1] != ' '))
        return {};
    int before = digits == text ? -1 : FindShown(text, digits - 1 - text);
    char* parsed;
    long number = std::strtol(digits, &parsed, 10);
    // The digits after a decimal point, if any, run from decimals to end.
    const char* decimals =
        *parsed == '.' && std::isdigit(static_cast<unsigned char>(parsed[1])) ? parsed + 1 : parsed;
    const char* end = decimals + std::strspn(decimals, "0123456789");
    int after = *end == ' ' ? FindShown(end + 1, std::strlen(end + 1)) : -1;
    bool unit = after == SAY_SECONDS || after == SAY_PERCENT;
    if ((digits != text && before < 0) || (*end && after < 0) || (before < 0 && *end && !unit) ||
        number >= 1000000)
        return {};
    std::vector<int> pieces;
    if (before >= 0)
        pieces.push_back(before);
    AddNumber(number, pieces);
    if (decimals != end) {
        pieces.push_back(SAY_POINT);
        for (const char* d = decimals; d != end; d++)
            pieces.push_back(SAY_ZERO + (*d - '0'));
    }
    // "1 s" is one second.
    if (after >= 0)
        pieces.push_back(after == SAY_SECONDS && number == 1 && decimals == end ? SAY_SECOND
                                                                                 : after);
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
