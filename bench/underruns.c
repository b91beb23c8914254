/* Counts the underruns of the game's audio streams (the MP3 page's): loaded
 * into the game with LD_PRELOAD, it wraps the library's
 * get_audio_stream_buffer, which the game calls at every poll of a stream. A
 * stream's voice loops over a sample of two halves; the library hands out one
 * half for refilling while the voice plays the other. Following the voice's
 * position at every call, each time the voice enters a half it is checked
 * that this half was refilled while the voice played the other one; if not,
 * the player hears stale sound there: an underrun. (The voice's first pass
 * over the first half is the library's own silence.) The position is
 * followed between calls only as long as they come less than half a sample
 * apart, so the longest time between two calls is kept as well. After every
 * refill or underrun the figures are written to the file named by
 * ORBITPUB_UNDERRUNS:
 *     refills underruns longest-time-between-calls-ms half-sample-ms
 */
#define _GNU_SOURCE
#include <allegro.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static AUDIOSTREAM* followed;   /* the stream followed; a new one starts afresh */
static long refills, underruns;
static long laps, checked;      /* whole loops of the voice; the last half checked */
static long lastPos;
static long refilledAt[2];      /* where the voice was (frames from its start) */
static double lastCall, longestGap;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void Report(double halfSeconds)
{
    const char* path = getenv("ORBITPUB_UNDERRUNS");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f)
        return;
    fprintf(f, "%ld %ld %.1f %.1f\n", refills, underruns, 1000.0 * longestGap,
            1000.0 * halfSeconds);
    fclose(f);
}

void* get_audio_stream_buffer(AUDIOSTREAM* stream)
{
    typedef void* (*Get)(AUDIOSTREAM*);
    static Get real;
    if (!real)
        real = (Get)dlsym(RTLD_NEXT, "get_audio_stream_buffer");
    long half = (long)stream->len * stream->bufcount; /* frames */
    double now = Now();
    if (stream != followed) {
        followed = stream;
        laps = 0;
        checked = 0;
        lastPos = 0;
        refilledAt[0] = refilledAt[1] = -1;
        lastCall = now;
    }
    if (now - lastCall > longestGap)
        longestGap = now - lastCall;
    lastCall = now;

    long before = underruns;
    long pos = voice_get_position(stream->voice);
    if (pos >= 0) {
        if (pos < lastPos)
            laps++;
        lastPos = pos;
        long played = laps * 2 * half + pos;
        for (long n = checked + 1; n <= played / half; n++)
            if (refilledAt[n % 2] < (n - 1) * half)
                underruns++;
        checked = played / half;
    }

    char* data = real(stream);
    if (data) {
        SAMPLE* s = stream->samp;
        long offset = (data - (char*)s->data) / ((s->bits / 8) * (s->stereo ? 2 : 1));
        refilledAt[(offset / half) % 2] = laps * 2 * half + (pos >= 0 ? pos : lastPos);
        refills++;
    }
    if (data || underruns != before)
        Report(half / (double)stream->samp->freq);
    return data;
}
