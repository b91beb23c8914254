/*
 * Interposes the library's mode, volume, sample, MIDI and message calls in the test binary, and
 * each call not forwarded unconditionally falls back to the library's definition through
 * dlsym(RTLD_NEXT). While a SoundLog lives, the sound calls become formatted lines in its calls,
 * and the MIDI calls also move midi_pos the way a playing song would. Setting modeHook turns
 * set_gfx_mode into a recorded request, and FakeModeRequest builds a screen bitmap at the size
 * recorded. FakeDesktop swaps the system driver's desktop entry and puts it back. allegro_message
 * is always captured and never reaches the library.
 */
#include "spies.h"

#include <allegro.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "base/globals.h"

// While set, set_gfx_mode records the requested size and returns what the hook gives for the card.
std::function<int(int)> modeHook;

namespace {

// The desktop's size get_desktop_resolution gives while faked, and the
// system driver's own entry it stands in for (null while not faked).
int fakeWidth, fakeHeight;
// The library's entry is saved once, so a second fake does not save FakedDesktop as the original.
int (*libraryDesktop)(int*, int*) = nullptr;

int FakedDesktop(int* width, int* height)
{
    *width = fakeWidth;
    *height = fakeHeight;
    return 0;
}

// The size of the last mode asked for through the hook.
int askedWidth = 640, askedHeight = 480;

}  // namespace
std::vector<std::string> libraryMessages;

namespace {

SoundLog* soundLog = nullptr;
const DATAFILE* spiedVoice = nullptr;  // set by SpyOnVoice

template <class Fn>
Fn Real(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// A linear search of the data file, giving -1 when thedata is null or the object is not in it.
int IndexOf(const void* object)
{
    for (int i = 0; thedata && i < DATA_COUNT; i++)
        if (thedata[i].dat == object)
            return i;
    return -1;
}

// Fills up to five ints into a 96-byte line, which snprintf truncates. Callers must have checked
// that soundLog is non-null.
void Log(const char* format, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0)
{
    char line[96];
    std::snprintf(line, sizeof line, format, a, b, c, d, e);
    soundLog->calls.push_back(line);
}

}  // namespace

SoundLog::SoundLog()
{
    soundLog = this;
}

SoundLog::~SoundLog()
{
    soundLog = nullptr;
}

void SpyOnVoice(const DATAFILE* voice)
{
    spiedVoice = voice;
}

// The library's get_desktop_resolution is an inline call of the system
// driver's entry, so the entry itself is swapped.
void FakeDesktop(int w, int h)
{
    // Without a system driver there is no entry to swap, so the call does nothing.
    if (!system_driver)
        return;
    if (w > 0) {
        if (!libraryDesktop)
            libraryDesktop = system_driver->get_desktop_resolution;
        fakeWidth = w;
        fakeHeight = h;
        system_driver->get_desktop_resolution = FakedDesktop;
    } else if (libraryDesktop) {
        system_driver->get_desktop_resolution = libraryDesktop;
        libraryDesktop = nullptr;
    }
}

int FakeModeRequest(bool granted)
{
    // The old screen is destroyed either way, so a refused request leaves screen null.
    if (screen)
        destroy_bitmap(screen);
    screen = granted ? create_bitmap_ex(get_color_depth(), askedWidth, askedHeight) : nullptr;
    if (screen)
        clear_to_color(screen, 0);
    return granted ? 0 : -1;
}

extern "C" int set_gfx_mode(int card, int w, int h, int v_w, int v_h)
{
    if (modeHook) {
        askedWidth = w;
        askedHeight = h;
        return modeHook(card);
    }
    static auto real = Real<int (*)(int, int, int, int, int)>("set_gfx_mode");
    return real(card, w, h, v_w, v_h);
}

extern "C" void set_volume(int digi, int midi)
{
    if (soundLog)
        return Log("set_volume %d %d", digi, midi);
    static auto real = Real<void (*)(int, int)>("set_volume");
    real(digi, midi);
}

extern "C" int play_sample(const SAMPLE* sample, int vol, int pan, int freq, int loop)
{
    if (soundLog) {
        // Samples from the spied voice are logged by their voice index, before the data-file
        // lookup.
        for (int i = 0; spiedVoice && spiedVoice[i].type != DAT_END; i++)
            if (spiedVoice[i].dat == sample)
                return Log("play_sample voice %d %d %d %d %d", i, vol, pan, freq, loop), 0;
        Log("play_sample %d %d %d %d %d", IndexOf(sample), vol, pan, freq, loop);
        return 0;
    }
    static auto real = Real<int (*)(const SAMPLE*, int, int, int, int)>("play_sample");
    return real(sample, vol, pan, freq, loop);
}

extern "C" int play_midi(MIDI* midi, int loop)
{
    if (soundLog) {
        Log("play_midi %d %d", IndexOf(midi), loop);
        // midi_pos 0 marks a song as playing, and stop_midi sets it back to -1; tests end a song
        // by setting it to -1 themselves.
        midi_pos = 0;
        return 0;
    }
    static auto real = Real<int (*)(MIDI*, int)>("play_midi");
    return real(midi, loop);
}

extern "C" void stop_midi()
{
    if (soundLog) {
        Log("stop_midi");
        midi_pos = -1;
        return;
    }
    static auto real = Real<void (*)()>("stop_midi");
    real();
}

extern "C" void allegro_message(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    libraryMessages.push_back(text);
}
