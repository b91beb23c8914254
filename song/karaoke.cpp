#include "song/karaoke.h"

#include <new>
#include <utility>

#include "base/poll.h"
#include "base/switch.h"
#include "ui/page.h"
#include "ui/phrases.h"

namespace {

// The largest work area the page asks the library for (a lyrics line tens of
// thousands of pixels wide is not a page but a broken file).
const long long maxWorkareaBytes = 64LL << 20;

}  // namespace

Karaoke::Karaoke(const char* fileName, FONT* font, RGB* firstPalette, RGB* secondPalette,
                 MIDI* song)
    : workarea(nullptr), tile(nullptr), startTime(0), lastTime(0), scrollRate(0), timeSpan(0),
      scrollHeight(0), lines(0), lyricFont(font), sungPalette(firstPalette),
      unsungPalette(secondPalette), song(song),
      ok(font && firstPalette && secondPalette && song)
{
    Lyrics words;
    ok = ok && words.Read(fileName);
    if (!ok)
        return;
    snippets = std::move(words.snippets);
    startTime = words.startTime;
    lastTime = words.lastTime;
    timeSpan = words.timeSpan;
    lines = words.lines;
}

Karaoke::~Karaoke()
{
    if (workarea)
        destroy_bitmap(workarea);
}

int Karaoke::Width()
{
    int widest = 0;
    std::string line;
    for (const Snippet& s : snippets) {
        if (IsLineEnd(s)) {
            int width = text_length(lyricFont, line.c_str());
            if (width > widest)
                widest = width;
            line.clear();
        } else {
            line += s.text;
        }
    }
    return widest;
}

void Karaoke::CreateWindow(int width, int height, BITMAP* tileBitmap)
{
    if (width > 0 && height > 0 && (long long)width * height * 4 <= maxWorkareaBytes)
        workarea = create_bitmap(width, height);
    if (!workarea)
        Alert(Shown(SAY_WORKAREA_FAILED), "OK");
    tile = tileBitmap;
    scrollHeight = ClampToInt((long long)(lines - 1) * text_height(lyricFont));
    // Without a span (one stamped line) the page has nowhere to scroll to.
    scrollRate = timeSpan == 0 ? 0.0f : float(double(scrollHeight) / double(timeSpan));
}

void Karaoke::FillBackground()
{
    if (!tile || tile->w <= 0 || tile->h <= 0) {
        clear_to_color(workarea, makecol(180, 100, 0));
        return;
    }
    for (int y = 0; y < workarea->h; y += tile->h)
        for (int x = 0; x < workarea->w; x += tile->w)
            blit(tile, workarea, 0, 0, x, y, tile->w, tile->h);
}

int Karaoke::PageTop()
{
    int middle = workarea->h / 2;
    if (!(startTime < midi_pos))
        return middle;
    double top = middle - double(midi_pos - startTime) * double(scrollRate);
    // Far outside the page any position draws the same; keep it an int.
    const double limit = 1 << 30;
    if (top > limit)
        top = limit;
    if (top < -limit)
        top = -limit;
    return int(top);  // cut towards zero
}

void Karaoke::ComposeFrame()
{
    FillBackground();
    int fontHeight = text_height(lyricFont);
    int x = 20;
    int y = PageTop();
    set_palette(sungPalette);
    bool switchArmed = true;
    for (std::size_t i = 0; i < snippets.size() && y < workarea->h; i++) {
        const Snippet& s = snippets[i];
        if (switchArmed && s.time > midi_pos) {
            set_palette(unsungPalette);
            switchArmed = false;
        }
        if (IsLineEnd(s)) {
            x = 20;
            y += fontHeight;
        } else if (y > -fontHeight) {
            textout_ex(workarea, lyricFont, s.text.c_str(), x, y, -1, -1);
            x += text_length(lyricFont, s.text.c_str());
        }
    }
}

void Karaoke::Play(int x, int y)
{
    if (!workarea)
        return;
    Pause(300);
    if (play_midi(song, FALSE) != 0)
        Alert(Shown(SAY_MIDI_FAILED), "OK");
    text_mode(-1);
    // The page depends on nothing but the song position, which moves on once
    // a beat: a frame is composed and copied only when the position differs
    // from the one of the frame shown, and the page polls at the menus'
    // rhythm. A position that moves during composing is shown at the next poll.
    bool shown = false;
    long shownPos = 0;
    PollUntil([&] {
        if (midi_pos < 0 || SwitchDown())
            return true;
        long pos = midi_pos;
        if (!shown || pos != shownPos) {
            ComposeFrame();
            blit(workarea, screen, 0, 0, x, y, workarea->w, workarea->h);
            shown = true;
            shownPos = pos;
        }
        return false;
    }, menuPoll);
    stop_midi();
}
