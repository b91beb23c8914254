#include "song/lyrics.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace {

// One read of the lyrics file takes at most this many characters; a longer
// line is read on in pieces.
const int lineBufferSize = 256;

// A stamp's number read the way atoi reads it: leading blanks skipped, an
// optional sign, the digits up to the first other character, 0 without
// digits; out-of-range numbers are held at the ends of int.
int StampValue(const std::string& stamp)
{
    return ClampToInt(std::strtoll(stamp.c_str(), nullptr, 10));
}

}  // namespace

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

Snippet::Snippet(std::string text, int time) : text(std::move(text)), time(time) {}

bool IsLineEnd(const Snippet& s)
{
    return s.text == "\n";
}

bool Lyrics::Read(const char* fileName)
{
    *this = Lyrics();
    // A file larger than the memory there is is as good as an unreadable one.
    try {
        return ReadWhole(fileName);
    } catch (const std::bad_alloc&) {
        *this = Lyrics();
        return false;
    }
}

// Gathers the whole file as one text, every line closed by a line feed (the
// read that meets the end of the file closes what it got too), carriage
// returns before a line feed dropped, and splits it.
bool Lyrics::ReadWhole(const char* fileName)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName, "r"), std::fclose);
    if (!file)
        return false;
    std::string text;
    char line[lineBufferSize];
    for (;;) {
        int n = 0;
        int c = 0;
        while (n < lineBufferSize && (c = std::getc(file.get())) != EOF && c != '\n')
            line[n++] = char(c);
        text.append(line, n);
        if (c != '\n' && c != EOF)
            continue;  // the buffer is full: the line goes on
        if (c == '\n' && !text.empty() && text.back() == '\r')
            text.pop_back();
        text += '\n';
        if (c == EOF)
            break;
    }
    bool failed = std::ferror(file.get()) != 0;
    file.reset();
    if (failed)
        return false;
    Split(text);
    return true;
}

// Cuts the text into "piece[stamp]" snippets and line ends. A line feed makes
// a line end only where the scan stands on it; a "[" without a "]" after it
// ends the scan, and so does the end of the text.
void Lyrics::Split(const std::string& text)
{
    bool firstLine = true;
    std::string::size_type p = 0;
    for (;;) {
        if (p < text.size() && text[p] == '\n') {
            snippets.emplace_back("\n", lastTime);
            lines++;
            if (firstLine) {
                startTime = lastTime;
                firstLine = false;
            }
            p++;
            continue;
        }
        std::string::size_type open = text.find('[', p);
        if (open == std::string::npos)
            break;
        std::string piece = text.substr(p, open - p);
        p = open + 1;
        std::string::size_type close = text.find(']', p);
        if (close == std::string::npos)
            break;
        lastTime = StampValue(text.substr(p, close - p));
        snippets.emplace_back(std::move(piece), lastTime);
        p = close + 1;
    }
    timeSpan = ClampToInt((long long)lastTime - startTime);
}

