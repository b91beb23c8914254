/*
 * Stands in for the alert box, the audio-stream calls and pack_fread by defining them with C
 * linkage in the test binary, so they are found before the library's. Each checks a file-scope
 * pointer that its spy's constructor sets and its destructor clears; while that pointer is null
 * the call goes to the library's own definition, found through dlsym(RTLD_NEXT). A pretend stream
 * lives from play_audio_stream to stop_audio_stream. Each buffer handed out by
 * get_audio_stream_buffer uses up one grant, and free_audio_stream_buffer appends the buffer to
 * played. Global operator new and delete are replaced too, over malloc and free, with a size cap
 * set by AllocationLimit.
 */
#include "songspies.h"

#include <allegro.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Null, or SIZE_MAX for the limit, means the call passes through to the library, or the allocation
// is not capped.
AlertLog* alertLog = nullptr;
std::size_t allocationLimit = SIZE_MAX;
AudioSpy* audioSpy = nullptr;
ReadLog* readLog = nullptr;

// RTLD_NEXT skips this binary's own definition, so the returned pointer is the library's function
// of that name.
template <class Fn>
Fn Real(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// The pretend stream: the library's record (whose locked field points back
// here) and one transfer's buffer.
struct FakeStream {
    AUDIOSTREAM stream;
    std::vector<uint16_t> buffer;
};

}  // namespace

AlertLog::AlertLog() { alertLog = this; }
AlertLog::~AlertLog() { alertLog = nullptr; }
AudioSpy::AudioSpy() { audioSpy = this; }
AudioSpy::~AudioSpy() { audioSpy = nullptr; }
AllocationLimit::AllocationLimit(std::size_t bytes) { allocationLimit = bytes; }
AllocationLimit::~AllocationLimit() { allocationLimit = SIZE_MAX; }
ReadLog::ReadLog() { readLog = this; }
ReadLog::~ReadLog() { readLog = nullptr; }

extern "C" int alert(const char* s1, const char* s2, const char* s3, const char* b1,
                     const char* b2, int c1, int c2)
{
    if (alertLog) {
        alertLog->messages.push_back(s1 ? s1 : "");
        return 1;
    }
    // Static, so the lookup happens once, on the first call made while no AlertLog lives.
    static auto real = Real<int (*)(const char*, const char*, const char*, const char*,
                                    const char*, int, int)>("alert");
    return real(s1, s2, s3, b1, b2, c1, c2);
}

extern "C" AUDIOSTREAM* play_audio_stream(int len, int bits, int stereo, int freq, int vol,
                                          int pan)
{
    if (!audioSpy) {
        static auto real = Real<AUDIOSTREAM* (*)(int, int, int, int, int, int)>(
            "play_audio_stream");
        return real(len, bits, stereo, freq, vol, pan);
    }
    AudioSpy& spy = *audioSpy;
    spy.streams++;
    spy.len = len, spy.bits = bits, spy.stereo = stereo, spy.freq = freq, spy.vol = vol,
    spy.pan = pan;
    // A refused request is still counted, and its arguments are still recorded.
    if (spy.refuse)
        return nullptr;
    FakeStream* fake = new FakeStream();
    fake->stream.len = len;
    fake->stream.bufcount = 1;
    // Pointing locked back at the FakeStream lets the other calls reach the buffer from the
    // AUDIOSTREAM pointer alone.
    fake->stream.locked = fake;
    // The buffer holds one sample per channel per frame; for example, len 1024 in stereo gives
    // 2048 zeroed samples.
    fake->buffer.assign(size_t(len) * (stereo ? 2 : 1), 0);
    return &fake->stream;
}

extern "C" void* get_audio_stream_buffer(AUDIOSTREAM* stream)
{
    if (!audioSpy) {
        static auto real = Real<void* (*)(AUDIOSTREAM*)>("get_audio_stream_buffer");
        return real(stream);
    }
    // With no grants left, the call gives null, as if the voice had not moved on yet.
    if (audioSpy->grants <= 0)
        return nullptr;
    audioSpy->grants--;
    return static_cast<FakeStream*>(stream->locked)->buffer.data();
}

extern "C" void free_audio_stream_buffer(AUDIOSTREAM* stream)
{
    if (!audioSpy) {
        static auto real = Real<void (*)(AUDIOSTREAM*)>("free_audio_stream_buffer");
        return real(stream);
    }
    const std::vector<uint16_t>& buffer = static_cast<FakeStream*>(stream->locked)->buffer;
    // This is only recorded when the first buffer comes back, while played is still empty.
    if (audioSpy->played.empty() && readLog)
        audioSpy->readsBeforeFirstSound = int(readLog->results.size());
    audioSpy->played.insert(audioSpy->played.end(), buffer.begin(), buffer.end());
}

extern "C" void stop_audio_stream(AUDIOSTREAM* stream)
{
    if (!audioSpy) {
        static auto real = Real<void (*)(AUDIOSTREAM*)>("stop_audio_stream");
        return real(stream);
    }
    audioSpy->stopped = true;
    // The AUDIOSTREAM lies inside the FakeStream, so the stream pointer dangles after this call.
    delete static_cast<FakeStream*>(stream->locked);
}

extern "C" long pack_fread(void* p, long n, PACKFILE* f)
{
    static auto real = Real<long (*)(void*, long, PACKFILE*)>("pack_fread");
    // The read is always forwarded; the spy only records its result.
    long result = real(p, n, f);
    if (readLog)
        readLog->results.push_back(result);
    return result;
}

namespace {

void* Allocate(std::size_t n) noexcept
{
    // Requests above the cap fail; for example, 4 MiB against a 1 MiB cap. A zero-size request
    // asks malloc for 1 byte.
    return n > allocationLimit ? nullptr : std::malloc(n ? n : 1);
}

void* AllocateOrThrow(std::size_t n)
{
    void* p = Allocate(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

}  // namespace

// The throwing forms raise std::bad_alloc when the cap is exceeded. Every delete form is free,
// because every allocation here comes from malloc.
void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
