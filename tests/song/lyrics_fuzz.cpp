// Fuzzes the lyrics reader: any bytes as a lyrics file must read without a
// crash, a leak or undefined behaviour into a model that keeps its own rules:
// its line count, its span, and no text piece that begins a new line.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "song/lyrics.h"
#include "tests/fuzz/fuzz_file.h"

namespace {

const FuzzFile file("lyrics_fuzz");

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "lyrics_fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!file.Write(data, size))
        return 0;

    Lyrics lyrics;
    Check(lyrics.Read(file.path.c_str()), "a readable file was not read");
    int lineEnds = 0;
    for (const Snippet& s : lyrics.snippets) {
        if (IsLineEnd(s))
            lineEnds++;
        else
            Check(s.text.empty() || s.text[0] != '\n', "a text snippet begins with a line feed");
    }
    Check(lineEnds == lyrics.lines, "lines is not the number of line ends");
    long long span = (long long)lyrics.lastTime - lyrics.startTime;
    Check(span > INT_MAX || span < INT_MIN || lyrics.timeSpan == span, "timeSpan is not the span");
    return 0;
}
