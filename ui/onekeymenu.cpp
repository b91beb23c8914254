#include "ui/onekeymenu.h"

#include <algorithm>

#include "base/globals.h"
#include "base/options.h"
#include "base/poll.h"
#include "ui/speech.h"
#include "base/switch.h"

Onekeymenu::Onekeymenu(FONT* font, int selBoxColor, int boxColor, int selTextColor, int textColor)
    : count(0), width(100), height(15), top(10), gap(8), bottom(15), side(15),
      frameColor(makecol(140, 140, 140)), selBoxColor(selBoxColor), boxColor(boxColor),
      selTextColor(selTextColor), textColor(textColor), menuFont(font), waitPick(-1), timeLimit(0)
{
    titleSpace = 2 * (height + gap);
}

Onekeymenu Onekeymenu::Standard(FONT* font)
{
    return Onekeymenu(font, makecol(180, 0, 0), makecol(134, 134, 134), 0, makecol(70, 40, 40));
}

void Onekeymenu::add(const char* text, BITMAP* picture)
{
    items.push_back(text);
    pictures.push_back(picture);
    count = static_cast<int>(items.size());
}

namespace {

// The ring around the lit entry with the highlight setting: a band of
// yellow between two one-pixel edges of black, all outside the box, so it
// fits in the gap between two rows and inside the frame.
const int ringWidth = 4;
const int ringReach = ringWidth + 2;  // from the box's edge to the ring's outer edge

// The title's text stands this far above the first entry's box: a text
// row's height and gap, less the text's place in its row (15 + 8 - 4).
const int titleAbove = 19;

int RingColor()
{
    return makecol(255, 230, 0);
}

// The ring around the box (x1, y1)-(x2, y2) on the screen, one outline
// after another out from the box, which it leaves untouched: its two edges
// in edge, the band between them in band.
void Ring(int x1, int y1, int x2, int y2, int edge, int band)
{
    for (int d = 1; d <= ringReach; d++)
        rect(screen, x1 - d, y1 - d, x2 + d, y2 + d, d == 1 || d == ringReach ? edge : band);
}

// Polls of the menus' rhythm that make up ms milliseconds; at least one.
int Polls(int ms)
{
    return ms / int(menuPoll) > 0 ? ms / int(menuPoll) : 1;
}

}  // namespace

void Onekeymenu::fit_pictures()
{
    titleSpace = height + gap;
    for (BITMAP* picture : pictures)
        if (picture)
            height = std::max(height, picture->h + 1);
    gap = ringReach + 1;
}

int Onekeymenu::PictureWidth() const
{
    int widest = 0;
    for (BITMAP* picture : pictures)
        if (picture)
            widest = std::max(widest, picture->w);
    return widest;
}

void Onekeymenu::fix_widths(int margin)
{
    int widest = 0;
    for (const std::string& item : items) {
        int w = text_length(menuFont, item.c_str());
        if (w > widest)
            widest = w;
    }
    int pictured = PictureWidth();
    width = widest + 2 * margin + (pictured ? pictured + 2 : 0);
}

int Onekeymenu::FrameWidth() const
{
    return width + 2 * side;
}

int Onekeymenu::FrameHeight(bool titled) const
{
    return Head(titled) + count * height + (count - 1) * gap + top + bottom;
}

int Onekeymenu::Head(bool titled) const
{
    return titled ? titleSpace : 0;
}

int Onekeymenu::RowTop(int y, int row) const
{
    return y + top + row * (height + gap);
}

void Onekeymenu::DrawFrame(int x, int y, bool titled)
{
    box(screen, x, y, x + FrameWidth(), y + FrameHeight(titled), frameColor);
    text_mode(-1);
}

int DrawTimeBar(BITMAP* target, int x1, int y1, int x2, int y2, int left, int whole, int back,
                int shown)
{
    int full = x2 - x1 + 1;
    int length = whole > 0 ? (full * std::clamp(left, 0, whole) + whole - 1) / whole : 0;
    if (length == shown)
        return length;
    if (length > 0)
        rectfill(target, x1, y1, x1 + length - 1, y2, RingColor());
    if (length < full)
        rectfill(target, x1 + length, y1, x2, y2, back);
    return length;
}

void Onekeymenu::DrawEntries(int x, int y, int lit)
{
    int left = x + side, right = x + side + width;
    int pictured = PictureWidth();
    // The text stands in the box right of the pictures' room.
    int textCentre = (left + (pictured ? pictured + 2 : 0) + right) / 2;
    if (options.highlight) {
        // Rings drawn as outlines around the boxes, which they never touch:
        // the last ring cleared from every row not lit, then the lit entry's
        // drawn over what it shares with its neighbours' in the gaps.
        for (int j = 0; j < count; j++)
            if (j != lit)
                Ring(left, RowTop(y, j), right, RowTop(y, j) + height, frameColor, frameColor);
        if (lit >= 0)
            Ring(left, RowTop(y, lit), right, RowTop(y, lit) + height, makecol(0, 0, 0),
                 RingColor());
    }
    for (int j = 0; j < count; j++) {
        int rowTop = RowTop(y, j), rowBottom = rowTop + height;
        box(screen, left, rowTop, right, rowBottom, j == lit ? selBoxColor : boxColor);
        if (pictures[j])
            draw_sprite(screen, pictures[j], left + 2, rowTop + (height + 1 - pictures[j]->h) / 2);
        textout_centre_ex(screen, menuFont, items[j].c_str(), textCentre,
                          rowTop + (height - 7) / 2, j == lit ? selTextColor : textColor, -1);
    }
}

int Onekeymenu::DrawBar(int x, int y, int row, int left, int whole, int shown)
{
    // Under the text of the lit box, clear of its bevel and of a picture.
    int top = RowTop(y, row) + height - 3;
    int pictured = PictureWidth();
    return DrawTimeBar(screen, x + side + (pictured ? pictured + 2 : 0) + 3, top,
                       x + side + width - 3, top + 1, left, whole, selBoxColor, shown);
}

int Onekeymenu::Light(int x, int y, int lit, const char*& title, bool cue)
{
    DrawEntries(x, y, lit);
    if (cue && options.cues)
        PlayEffect(DAT_SAMPLE_CUE_STEP);
    // The title is said once, before the first entry.
    int speech = title ? Speak(title, items[lit].c_str()) : Speak(items[lit].c_str());
    title = nullptr;
    return speech;
}

int Onekeymenu::Picked(int lit)
{
    StopSpeech();  // the pick is what was heard; what it opens speaks next
    if (options.cues)
        PlayEffect(DAT_SAMPLE_CUE_PICK);
    return lit;
}

bool Onekeymenu::TimeUp(int& polled) const
{
    if (timeLimit > 0 && ++polled * int(menuPoll) > timeLimit) {
        StopSpeech();
        return true;
    }
    return false;
}

bool Onekeymenu::WaitSwitch(bool down, int key, int& polled) const
{
    while (SwitchDown(key) != down) {
        if (TimeUp(polled))
            return false;
        Pause(menuPoll);
    }
    return true;
}

int Onekeymenu::Walk(int x, int y, int interval, int key, const char* title)
{
    switch (CurrentWay()) {
    case WAY_STEP:
        return StepWalk(x, y, key, title);
    case WAY_HOLD:
        return HoldWalk(x, y, interval, key, title);
    case WAY_AUTO:
        break;
    }
    int polled = 0;  // polls of this run, for the time limit
    int lit = 0;
    int speech = Light(x, y, lit, title, true);
    // walked: entries lit since the walk began or began again.
    for (int walked = 1;; walked++) {
        int polls = Polls(StepTime(interval, speech) + (lit == 0 ? options.firstpause : 0));
        int bar = -1;  // the length of the time bar shown
        for (int i = 0; i < polls;) {
            if (SwitchDown(key))
                return Picked(lit);
            if (TimeUp(polled))
                return -1;
            // The highlight waits for a press that is being held towards
            // the acceptance time, so the press picks what was lit.
            if (!SwitchPending())
                i++;
            if (options.highlight)
                bar = DrawBar(x, y, lit, polls - i, polls, bar);
            Pause(menuPoll);
        }
        lit = (lit + 1) % count;
        if (options.loops > 0 && walked == options.loops * count) {
            // The walk rests, no entry lit and nothing said, until a press;
            // the press lights the first entry and picks nothing, and the
            // walk goes on once it is let go.
            StopSpeech();
            DrawEntries(x, y, -1);
            if (!WaitSwitch(true, key, polled))
                return -1;
            speech = Light(x, y, lit, title, true);
            if (!WaitSwitch(false, key, polled))
                return -1;
            walked = 0;
        } else {
            speech = Light(x, y, lit, title, true);
        }
    }
}

int Onekeymenu::HoldWalk(int x, int y, int interval, int key, const char* title)
{
    int polled = 0;  // polls of this run before the hold, for the time limit
    int lit = 0;
    int speech = Light(x, y, lit, title, false);
    // A hold begins with a press made in this menu: one still held from
    // before is let go first. Once the hold has begun the player is
    // choosing, and the time limit waits.
    if (!WaitSwitch(false, key, polled) || !WaitSwitch(true, key, polled))
        return -1;
    int polls = Polls(StepTime(interval, speech) + options.firstpause);
    for (int held = 1;; held++) {
        Pause(menuPoll);
        if (!SwitchDown(key))
            return Picked(lit);
        if (held >= polls) {
            lit = (lit + 1) % count;
            polls = Polls(StepTime(interval, Light(x, y, lit, title, true)));
            held = 0;
        }
    }
}

int Onekeymenu::StepWalk(int x, int y, int key, const char* title)
{
    // With one switch, a wait picks: the countdown begins when the menu is
    // drawn, begins again at each press and stands full while the switch
    // is down (or being held towards the acceptance time).
    bool autoPick = AutoPicks();
    int pickPolls = Polls(options.autopick);
    int lit = autoPick && waitPick >= 0 ? waitPick : 0;
    Light(x, y, lit, title, false);
    int bar = -1;  // the length of the time bar shown
    for (int polled = 0, waited = 0;;) {
        Switches s = PollSwitches(key);
        if (s.pick || (autoPick && waited >= pickPolls))
            return Picked(lit);
        // Moving on cuts off what is being said.
        if (s.moved) {
            lit = (lit + 1) % count;
            Light(x, y, lit, title, true);
            bar = -1;
        }
        waited = s.move || SwitchPending() ? 0 : waited + 1;
        if (autoPick && options.highlight)
            bar = DrawBar(x, y, lit, pickPolls - waited, pickPolls, bar);
        if (TimeUp(polled))
            return -1;
        Pause(menuPoll);
    }
}

int Onekeymenu::do_menu(int x, int y, int interval, int key)
{
    DrawFrame(x, y, false);
    return Walk(x, y, interval, key);
}

int Onekeymenu::do_menu2(const char* title, int x, int y, int interval, int key)
{
    WaitSwitchUp(key);
    DrawFrame(x, y, true);
    int rows = y + Head(true);
    textout_centre_ex(screen, menuFont, title, x + FrameWidth() / 2, RowTop(rows, 0) - titleAbove,
                      selTextColor, -1);
    int picked = Walk(x, rows, interval, key, title);
    WaitSwitchUp(key);
    return picked;
}

void Onekeymenu::box(BITMAP* target, int x1, int y1, int x2, int y2, int color)
{
    rectfill(target, x1, y1, x2, y2, color);
    int light = hilite(color);
    int dark = lolite(color);
    line(target, x1, y1, x2, y1, light);
    line(target, x1, y1, x1, y2, light);
    line(target, x2, y1, x2, y2, dark);
    line(target, x1, y2, x2, y2, dark);
}

int Onekeymenu::hilite(int color)
{
    int r = getr(color), g = getg(color), b = getb(color);
    return makecol(r + (255 - r) / 2, g + (255 - g) / 2, b + (255 - b) / 2);
}

int Onekeymenu::lolite(int color)
{
    return makecol(getr(color) / 2, getg(color) / 2, getb(color) / 2);
}
