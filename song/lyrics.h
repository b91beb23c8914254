// The karaoke's words: a lyrics file read into pieces of text, each with the
// song position in beats at which it is sung, and line ends. Reading needs
// nothing of the screen, the switch or the sound: any bytes give a model
// that keeps the rules below, which the lyrics fuzzer checks.
#ifndef ORBITPUB_SONG_LYRICS_H
#define ORBITPUB_SONG_LYRICS_H

#include <string>
#include <vector>

// One piece of lyrics; a text of one line feed is a line end.
struct Snippet {
    std::string text;  // exactly as in the file, or "\n" for a line end
    int time;          // song position (beats) at which it is sung

    Snippet(std::string text, int time);
};

// Whether a snippet is a line end.
bool IsLineEnd(const Snippet& s);

// Keeps a value from a damaged file (a huge stamp, an absurd line count)
// inside int, so no sum or product of such values overflows.
int ClampToInt(long long value);

// A lyrics file as read: every piece in file order, line ends included.
// The file is a text of "text[beat]" groups; a line feed where the reading
// stands makes a line end, a "[" without a "]" after it ends the reading.
// All of it is set by one Read.
struct Lyrics {
    std::vector<Snippet> snippets;
    int startTime = 0;  // stamp at the first line end: scrolling starts after it
    int lastTime = 0;   // the last stamp read; 0 before the first one
    int timeSpan = 0;   // lastTime - startTime, held inside int
    int lines = 0;      // number of line-end snippets

    // Reads fileName. False, with nothing read, when the file cannot be
    // opened or read, or is larger than the memory there is.
    bool Read(const char* fileName);

private:
    bool ReadWhole(const char* fileName);
    void Split(const std::string& text);
};

#endif
